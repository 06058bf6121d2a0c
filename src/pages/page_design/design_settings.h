#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>
#include <utility>

// A design's flat settings as the printed page's painters read them: one report section's,
// taken out of a template's nested styling, or the invoice's whole design. Each key is a
// painter's name and each value a stored one, kept of the kind it came with, so that what is
// written back is what was read unless the designer changed it.
class DesignSettings {
public:
    DesignSettings() = default;
    explicit DesignSettings(QVariantMap values) : _values(std::move(values)) {}
    DesignSettings(std::initializer_list<std::pair<QString, QVariant>> values) : _values(values) {}

    bool isEmpty() const { return _values.isEmpty(); }
    bool contains(const QString& key) const { return _values.contains(key); }
    QStringList keys() const { return _values.keys(); }
    // An invalid value (or `fallback`) for a key not held.
    QVariant value(const QString& key, const QVariant& fallback = {}) const { return _values.value(key, fallback); }
    // The key's value as text; `fallback` for a key not held.
    QString text(const QString& key, const QString& fallback = {}) const;

    void insert(const QString& key, const QVariant& value) { _values.insert(key, value); }
    void remove(const QString& key) { _values.remove(key); }
    QVariant take(const QString& key) { return _values.take(key); }
    // The value of `old_key`, if held, moves to `new_key`.
    void rename(const QString& old_key, const QString& new_key);
    // Every key of `other` over the ones held here.
    void merge(const DesignSettings& other);

    // The keys in order, for walking them with .key() and .value().
    auto begin() const { return _values.cbegin(); }
    auto end() const { return _values.cend(); }

    // What the render layer's painters take.
    const QVariantMap& values() const { return _values; }

    bool operator==(const DesignSettings& other) const { return _values == other._values; }

private:
    QVariantMap _values;
};

Q_DECLARE_METATYPE(DesignSettings)
