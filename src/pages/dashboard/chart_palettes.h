#pragma once

#include <QString>
#include <QStringList>

// The dashboard charts' colours. A palette is indexed by position modulo its length.

// Colours by role.
struct ChartColours {
    QString revenue_line = QStringLiteral("#3B82F6");
    QString report_bars = QStringLiteral("#10B981");
    QString income_line = QStringLiteral("#06B6D4");
    // Growth bars from 0 up, and below it.
    QString rising = QStringLiteral("#10B981");
    QString falling = QStringLiteral("#EF4444");
};

inline const ChartColours CHART_COLORS;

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
