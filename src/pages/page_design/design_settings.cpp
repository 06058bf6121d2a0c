/*
 * Holds the few map operations of DesignSettings that take more than one plain call.
 */
#include "pages/page_design/design_settings.h"

QString DesignSettings::text(const QString& key, const QString& fallback) const
{
    const auto it = _values.constFind(key);
    // The fallback is for a missing key only; a held null value gives empty text.
    return it == _values.constEnd() ? fallback : it->toString();
}

void DesignSettings::rename(const QString& old_key, const QString& new_key)
{
    // A value already under new_key is replaced. take() runs before insert(), so renaming a key to
    // itself keeps it.
    if (_values.contains(old_key)) _values.insert(new_key, _values.take(old_key));
}

void DesignSettings::merge(const DesignSettings& other)
{
    for (auto it = other._values.cbegin(); it != other._values.cend(); ++it) _values.insert(it.key(), it.value());
}
