#pragma once

#include <QVariant>

#include <optional>

// A chosen id as a report entry keeps it: none for a null, invalid or zero value.
std::optional<qint64> entry_reference(const QVariant& value);
