/*
 * Reads just the id and the name; a missing id becomes 0.
 */
#include "operations/common/named_rows.h"

NamedChoice named_choice(const Record& row)
{
    return {row.value(QStringLiteral("id")).toLongLong(), row.value(QStringLiteral("name")).toString()};
}
