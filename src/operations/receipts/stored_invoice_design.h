#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// An invoice design as stored (a template's styling, the settings' older single design): its
// design keys, or nothing for text that is empty, not JSON, or JSON that is not an object.
std::optional<QVariantMap> stored_invoice_design(const QString& text);
