/*
 * Builds scalar subqueries by placing the caller's expression in the SQL text itself, not as a
 * bound value, so it must be an expression written in code, never user input.
 */
#include "data/repositories/report_tests_sql.h"

QString linked_test_names_sql(const QString& report_id)
{
    return QStringLiteral(
               "(SELECT GROUP_CONCAT(lt.name, ', ') FROM report_tests lrt JOIN diagnostic_tests lt "
               "ON lt.id = lrt.test_id WHERE lrt.report_id = %1)")
        .arg(report_id);
}

QString linked_tests_price_sql(const QString& report_id)
{
    return QStringLiteral(
               "(SELECT SUM(lt.price) FROM report_tests lrt JOIN diagnostic_tests lt "
               "ON lt.id = lrt.test_id WHERE lrt.report_id = %1)")
        .arg(report_id);
}
