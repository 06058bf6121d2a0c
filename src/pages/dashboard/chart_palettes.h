#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The dashboard charts' colours. A palette is indexed by position modulo its length.

// Colours by role: the daily revenue line is "primary", the monthly report bars "secondary",
// the income line "teal"; growth bars are "success" from 0 up and "error" below it.
inline const QHash<QString, QString> CHART_COLORS{
    {QStringLiteral("primary"), QStringLiteral("#3B82F6")}, {QStringLiteral("secondary"), QStringLiteral("#10B981")},
    {QStringLiteral("success"), QStringLiteral("#10B981")}, {QStringLiteral("warning"), QStringLiteral("#F59E0B")},
    {QStringLiteral("error"), QStringLiteral("#EF4444")},   {QStringLiteral("purple"), QStringLiteral("#8B5CF6")},
    {QStringLiteral("teal"), QStringLiteral("#06B6D4")},    {QStringLiteral("orange"), QStringLiteral("#F97316")},
};

// The bar sets of "Reports by Test".
inline const QStringList BAR_PALETTE{
    QStringLiteral("#3B82F6"), QStringLiteral("#10B981"), QStringLiteral("#F59E0B"), QStringLiteral("#8B5CF6"),
    QStringLiteral("#06B6D4"), QStringLiteral("#F97316"), QStringLiteral("#EF4444"), QStringLiteral("#EC4899"),
};

// The slices of "Test Categories": the bar colours, then two more.
inline const QStringList PIE_PALETTE{
    QStringLiteral("#3B82F6"), QStringLiteral("#10B981"), QStringLiteral("#F59E0B"), QStringLiteral("#8B5CF6"),
    QStringLiteral("#06B6D4"), QStringLiteral("#F97316"), QStringLiteral("#EF4444"), QStringLiteral("#EC4899"),
    QStringLiteral("#14B8A6"), QStringLiteral("#A78BFA"),
};
