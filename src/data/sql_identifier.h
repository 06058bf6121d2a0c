#pragma once

#include <QString>

// A table or column name written into SQL as a quoted identifier, so that a name read from the
// database file or given by a caller cannot change the statement around it.
inline QString quote_identifier(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
