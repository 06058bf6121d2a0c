#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The dashboard charts' colours. A palette is indexed by position modulo its length.

struct NamedChartColour {
    QString name;
    QString colour;
};

// The named chart colours, in the table's order; secondary and success are one green.
inline const QList<NamedChartColour> CHART_COLORS{
    {QStringLiteral("primary"), QStringLiteral("#3B82F6")}, {QStringLiteral("secondary"), QStringLiteral("#10B981")},
    {QStringLiteral("success"), QStringLiteral("#10B981")}, {QStringLiteral("warning"), QStringLiteral("#F59E0B")},
    {QStringLiteral("error"), QStringLiteral("#EF4444")},   {QStringLiteral("purple"), QStringLiteral("#8B5CF6")},
    {QStringLiteral("teal"), QStringLiteral("#06B6D4")},    {QStringLiteral("orange"), QStringLiteral("#F97316")},
};

// The colour CHART_COLORS gives `name`; empty for a name it lacks.
inline QString chart_colour(const QString& name)
{
    for (const NamedChartColour& entry : CHART_COLORS) {
        if (entry.name == name) return entry.colour;
    }
    return {};
}

// What each chart draws in, taken from the named colours.
struct ChartColours {
    QString revenue_line = chart_colour(QStringLiteral("primary"));
    QString report_bars = chart_colour(QStringLiteral("secondary"));
    QString income_line = chart_colour(QStringLiteral("teal"));
    // Growth bars from 0 up, and below it.
    QString rising = chart_colour(QStringLiteral("success"));
    QString falling = chart_colour(QStringLiteral("error"));
};

inline const ChartColours CHART_ROLES;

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
