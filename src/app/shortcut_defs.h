#pragma once

#include <QString>

#include <array>

// A window-wide shortcut: a key sequence that opens a page and starts a new record there, the
// page's NewRecordPage operation.
struct ShortcutDef {
    QString keys;
    QString page_id;
};

inline const std::array<ShortcutDef, 7> _SHORTCUT_DEFS{{
    {QStringLiteral("Ctrl+H"), QStringLiteral("clinics")},
    {QStringLiteral("Ctrl+D"), QStringLiteral("doctors")},
    {QStringLiteral("Ctrl+P"), QStringLiteral("patients")},
    {QStringLiteral("Ctrl+S"), QStringLiteral("samples")},
    {QStringLiteral("Ctrl+R"), QStringLiteral("reports")},
    {QStringLiteral("Ctrl+A"), QStringLiteral("advance_payments")},
    {QStringLiteral("Ctrl+B"), QStringLiteral("receipts")},
}};

// The module whose create right decides a shortcut: receipts are billing's.
inline QString shortcut_module(const QString& page_id)
{
    return page_id == QLatin1String("receipts") ? QStringLiteral("billing") : page_id;
}
