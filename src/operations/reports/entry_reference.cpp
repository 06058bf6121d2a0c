/*
 * Reads a chosen id, giving none also for text such as "abc", which toLongLong() turns into 0.
 */
#include "operations/reports/entry_reference.h"

std::optional<qint64> entry_reference(const QVariant& value)
{
    if (!value.isValid() || value.isNull() || value.toLongLong() == 0) return std::nullopt;
    return value.toLongLong();
}
