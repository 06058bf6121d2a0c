/*
 * Trimming the joined text turns "Ana" with no last name into "Ana".
 */
#include "operations/sample_collectors/collector_choices.h"

QString collector_full_name(const QString& first_name, const QString& last_name)
{
    return (first_name + QLatin1Char(' ') + last_name).trimmed();
}
