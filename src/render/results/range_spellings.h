#pragma once

#include <QString>

// Reference ranges as labs spell them, rewritten into the forms the zones are read in. Each
// takes a text whose numbers numbers_for_reading has prepared.

// A centre and its spread ("5.5 ± 0.4", "5.5 +/- 0.4", "± 1.5" about zero) as the range from
// one bound to the other ("5.1 - 5.9"), written to the decimals of the two numbers.
QString spreads_as_ranges(const QString& text);

// A unit written after the lower bound as well as the upper ("2.0 mmol/L - 2.6 mmol/L", "70
// mg/dL to 100 mg/dL") left out there, so that the range reads with one unit after it. An age
// ("1 month - 1 year") is no unit and stays.
QString without_units_between_bounds(const QString& text);

// A zone's text without a unit written before its numbers ("mmol/L 2.0 - 2.6", "% 40 - 50").
QString without_leading_unit(const QString& zone_text);

// A zone's text without the brackets its range or bound is written in ("(4.0-10.0)", "[3.5-5.0]
// g/dL", "Male (13-17)", "(<5)"); a bracket after the range ("4.0-10.0 (4000-10000)") stays.
QString without_brackets_around_range(const QString& zone_text);

// An age after the word "Age" written without its unit ("Age 40-49: <2.5", "Age >70", "Age
// 13+") counted in years, as labs mean it.
QString ages_in_years(const QString& text);

// An age in two units written together ("2y6m", "1yr6mths") with a blank between its parts
// ("2y 6m"), as it is read.
QString ages_apart(const QString& text);
