#pragma once

#include <QString>

// Reference ranges printed in two units, the second in brackets ("2.15-2.55 mmol/L (8.6-10.2
// mg/dL)", "Men: 13.5-17.5 g/dL [135-175 g/L]").

// The reference read in the unit `result` is written in: each range printed in two units as its
// range in that unit ("8.6-10.2 mg/dL" for "9.0 mg/dL", "2.15-2.55 mmol/L" for "2.4 mmol/L").
// The reference as it stands for a result without a unit or in a unit the range does not name.
QString reference_in_unit_of(const QString& reference, const QString& result);

// The reference holds a range printed in two different units.
bool printed_in_two_units(const QString& reference);
