#pragma once

#include "operations/diagnostic_tests/diagnostic_test.h"

#include <QString>

// The texts the catalogue list shows for one test.

// "—" for a test without a category.
QString test_category_text(const DiagnosticTest& test);
// "Ref. Range", "Pos / Neg", "Titration", "Descriptive"; another stored type spelt out
// ("culture_sensitivity" -> "Culture Sensitivity").
QString test_report_type_text(const QString& report_type);
// The fixed rupee sign and two decimals ("₹-5.00").
QString test_price_text(const DiagnosticTest& test);
// "No Parameters", "1 Parameter", "12 Parameters".
QString test_parameter_count_text(const DiagnosticTest& test);
