/*
 * Builds a lookup key that ignores letter case and outer blanks: test 7, " Glucose " and an empty
 * group give "7_glucose_".
 */
#include "pages/reports/result_key.h"

QString result_key(const QVariant& test_id, const QString& parameter_name, const QString& parameter_group)
{
    return test_id.toString() + QLatin1Char('_') + parameter_name.trimmed().toLower() + QLatin1Char('_')
           + parameter_group.trimmed().toLower();
}
