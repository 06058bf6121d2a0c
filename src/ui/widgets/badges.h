#pragma once

#include <QHash>
#include <QLabel>
#include <QPair>

struct Theme;

// A 24 px status pill coloured by badge type ("success", "warning", "pending", "error", "info",
// "neutral") and theme; an unknown type shows as "neutral".
class StatusBadge : public QLabel {
    Q_OBJECT

public:
    using ColorPair = QPair<QString, QString>;
    // Badge type -> (background, text), the theme's badge colours.
    static QHash<QString, ColorPair> badge_colors(const Theme& theme);

    explicit StatusBadge(const QString& text, const QString& badge_type = QStringLiteral("neutral"),
                         QWidget* parent = nullptr);
};

// A pill in the caller's colours; `bg_color` may be any style-sheet background, gradients too.
class PillBadge : public QLabel {
    Q_OBJECT

public:
    PillBadge(const QString& text, const QString& bg_color, const QString& fg_color, QWidget* parent = nullptr);
};
