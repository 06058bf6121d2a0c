#pragma once

#include "render/results/result_row.h"

#include <QString>
#include <QVariant>

// The result row of one titre cell: the parameter's name, range, unit and group as the
// parameter holds them (a null one stays null, a missing one is empty), the chosen `value`, and
// the test it belongs to. A parameter without its own range takes its low bound.
ResultRow titration_result_row(const ResultRow& parameter, const QString& value, const QVariant& test_id,
                               const QString& test_name);
