#include "data/repositories/report_worth_sql.h"

QString report_worth_joins(const QString& report_id, const QString& own_test)
{
    return QStringLiteral(
               "LEFT JOIN report_tests rt ON rt.report_id = %1 JOIN diagnostic_tests t ON t.id = COALESCE(rt.test_id, "
               "%2)")
        .arg(report_id, own_test);
}

const QString kReportWorthJoins = report_worth_joins(QStringLiteral("r.id"), QStringLiteral("r.test_id"));

// Driven from the links, each report is found by rowid, which costs a third of looking up a
// report's links in the link index; the reports without links come from one merge of both
// tables in report order (the LIMIT keeps the ORDER BY that makes it a merge rather than a
// temporary tree).
const QString kAllReportsWorthSql = QStringLiteral(
    "SELECT COALESCE(SUM(t.price), 0) AS total FROM ("
    "SELECT rt.test_id FROM report_tests rt CROSS JOIN reports r ON r.id = rt.report_id "
    "UNION ALL SELECT r.test_id FROM (SELECT id FROM reports NOT INDEXED EXCEPT SELECT report_id FROM report_tests "
    "ORDER BY 1 LIMIT -1) u "
    "CROSS JOIN reports r ON r.id = u.id) w CROSS JOIN diagnostic_tests t ON t.id = w.test_id");
