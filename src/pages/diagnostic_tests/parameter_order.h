#pragma once

#include "operations/diagnostic_tests/diagnostic_test.h"

#include <QList>

#include <optional>

// A reference-range row as the test form shows it, in the form's order (the rows outside any
// group, then each group's rows), with its place in the stored order while it stands where it
// was stored; none for a new row or one that left its group.
struct ShownParameter {
    TestParameterRow data;
    std::optional<int> stored_place;
};

// The rows in the order a save writes them. The form stands a test's rows by group, but the
// stored order may mix groups; the rows in their stored places keep that order among
// themselves, and each other row follows the furthest row shown before it (or leads when none
// is), so an untouched save writes the order it read.
QList<TestParameterRow> in_saved_order(const QList<ShownParameter>& shown);
