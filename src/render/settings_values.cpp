/*
 * Looks up one key in a settings map and converts what it finds to text, a number, a flag or a
 * colour. A key stored as null still counts as present, so setting_text then gives the empty text,
 * not the fallback.
 */
#include "render/settings_values.h"

#include "core/number_text.h"

bool is_absent(const QVariant& value) { return !value.isValid() || value.isNull(); }

QString value_text(const QVariant& value)
{
    // Comes before the type switch, where a null of type bool would read as "False".
    if (is_absent(value)) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: return float_repr(value.toDouble());
    default: return value.toString();
    }
}

QVariant setting(const QVariantMap& settings, const QString& key, const QVariant& fallback)
{
    const auto found = settings.constFind(key);
    return found == settings.constEnd() ? fallback : found.value();
}

QString setting_text(const QVariantMap& settings, const QString& key, const QString& fallback)
{
    const auto found = settings.constFind(key);
    return found == settings.constEnd() ? fallback : value_text(found.value());
}

double setting_number(const QVariantMap& settings, const QString& key, double fallback)
{
    const auto found = settings.constFind(key);
    if (found == settings.constEnd()) {
        return fallback;
    }
    bool ok = false;
    const double number = found.value().toDouble(&ok);
    // Unlike the other readers, this one also falls back when a present value does not convert,
    // such as "abc".
    return ok ? number : fallback;
}

bool setting_flag(const QVariantMap& settings, const QString& key, bool fallback)
{
    const auto found = settings.constFind(key);
    return found == settings.constEnd() ? fallback : is_truthy(found.value());
}

QColor setting_color(const QVariantMap& settings, const QString& key, const QString& fallback)
{
    // Text that names no colour gives an invalid QColor, not the fallback.
    return QColor(setting_text(settings, key, fallback));
}
