#pragma once

#include <QString>

#include <array>

// A window-wide shortcut: a key sequence that opens a page and starts a new record there.
struct ShortcutDef {
    QString keys;
    QString page_id;
    QString method_name;
};

inline const std::array<ShortcutDef, 7> _SHORTCUT_DEFS{{
    {QStringLiteral("Ctrl+H"), QStringLiteral("clinics"), QStringLiteral("add_clinic")},
    {QStringLiteral("Ctrl+D"), QStringLiteral("doctors"), QStringLiteral("add_doctor")},
    {QStringLiteral("Ctrl+P"), QStringLiteral("patients"), QStringLiteral("add_patient_wizard")},
    {QStringLiteral("Ctrl+S"), QStringLiteral("samples"), QStringLiteral("add_sample")},
    {QStringLiteral("Ctrl+R"), QStringLiteral("reports"), QStringLiteral("create_report")},
    {QStringLiteral("Ctrl+A"), QStringLiteral("advance_payments"), QStringLiteral("show_create_dialog")},
    {QStringLiteral("Ctrl+B"), QStringLiteral("receipts"), QStringLiteral("show_create_dialog")},
}};

// The module whose create right decides a shortcut: receipts are billing's.
inline QString shortcut_module(const QString& page_id)
{
    return page_id == QLatin1String("receipts") ? QStringLiteral("billing") : page_id;
}
