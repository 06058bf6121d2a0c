#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The key/value application settings, each call on a connection of its own. Values are handed
// out as stored: the AI provider key only ever in its sealed form.
class SettingsService {
public:
    // Nothing when no row has the key or its value is null.
    std::optional<QString> get(const QString& key) const;
    // Stores the pair and commits. An AI provider key given in clear is sealed before it is stored.
    void set(const QString& key, const QString& value) const;
    // Every key with its value (null values as null).
    QVariantMap all() const;
};
