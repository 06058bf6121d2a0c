#pragma once

#include "data/record.h"

#include <QString>

// The texts the catalogue list shows for one test of list_tests.

// "—" for a test without a category.
QString test_category_text(const Record& test);
// "Ref. Range", "Pos / Neg", "Titration", "Descriptive"; another stored type spelt out
// ("culture_sensitivity" -> "Culture Sensitivity"); a missing type is a reference range.
QString test_report_type_text(const Record& test);
// The fixed rupee sign and two decimals ("₹-5.00").
QString test_price_text(const Record& test);
// "No Parameters", "1 Parameter", "12 Parameters".
QString test_parameter_count_text(const Record& test);
