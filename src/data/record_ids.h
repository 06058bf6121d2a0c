#pragma once

#include <QVariant>

#include <optional>

// A row's id column as typed values hold it: nothing for null, and null for nothing.
inline std::optional<qint64> optional_id(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toLongLong();
}

inline QVariant id_or_null(const std::optional<qint64>& id) { return id ? QVariant(*id) : QVariant(); }
