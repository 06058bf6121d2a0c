#pragma once

#include <QString>

// Reference ranges printed in two units, the second in brackets ("2.15-2.55 mmol/L (8.6-10.2
// mg/dL)", "Men: 13.5-17.5 g/dL [135-175 g/L]").

// The reference read in the result's unit: each range printed in two units as its range in that
// unit ("8.6-10.2 mg/dL" for "9.0 mg/dL", "2.15-2.55 mmol/L" for "2.4 mmol/L"). The result's
// unit is the one written in `result`, else the row's own `row_unit` ("9.0" in a row in mg/dL).
// The reference as it stands when neither names a unit of the range.
QString reference_in_unit_of(const QString& reference, const QString& result, const QString& row_unit = {});

// The reference holds a range printed in two different units.
bool printed_in_two_units(const QString& reference);
