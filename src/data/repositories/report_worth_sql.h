#pragma once

#include <QString>

// How the figures price a report: the current catalogue price of every linked test, or of its
// own test when none is linked; a test missing from the catalogue adds nothing.

// The joins that price the report named by the SQL expression `report_id`, as rows of
// diagnostic_tests t; `own_test` is evaluated only for a report without links.
QString report_worth_joins(const QString& report_id, const QString& own_test);
// The same for reports as r.
extern const QString kReportWorthJoins;
// One row, one column `total`: what every report is worth, an integer 0 when none is.
extern const QString kAllReportsWorthSql;
