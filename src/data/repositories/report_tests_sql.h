#pragma once

#include <QString>

// SQL fragments over the tests linked to a report through report_tests; `report_id` is the SQL
// expression that names the report (such as "r.id"). Both yield null when no test is linked.

// The linked tests' names joined by ", " (the receipt form splits them at that separator).
QString linked_test_names_sql(const QString& report_id);
// The sum of the linked tests' current catalogue prices.
QString linked_tests_price_sql(const QString& report_id);
