#pragma once

#include "operations/diagnostic_tests/diagnostic_test.h"

#include <QList>

#include <optional>

// The columns of a parameter row, as a row's inputs are saved.
enum ParameterColumn : unsigned {
    kNameColumn = 1,
    kLowColumn = 2,
    kHighColumn = 4,
    kUnitColumn = 8,
    kGroupColumn = 16,
};

// The stored parameter a section row was built from. A row built from one with an id saves it
// back as it was stored, with only the columns of the inputs the user changed rewritten, so an
// untouched save keeps the row's id, its texts and the columns the row has no input for. A row
// without a stored id saves what its inputs hold.
class StoredParameter {
public:
    explicit StoredParameter(const TestParameterRow& stored = {});

    // What the row gives once its inputs are filled, before the user touches them.
    void note_built(const TestParameterRow& built);
    // `edited` is what the row's inputs give now; `inputs` holds, per input, the columns it is
    // saved as (ParameterColumn flags). An input counts as changed when any of its columns
    // differs from the built row, or when no built row was noted.
    TestParameterRow saved(const TestParameterRow& edited, const QList<unsigned>& inputs) const;

private:
    TestParameterRow stored_;
    std::optional<TestParameterRow> built_;
};
