/*
 * Builds small label pills whose colours are written into a style sheet once, in the constructor.
 * The status pill looks its type up in a table made from the current theme, while the other pill
 * takes its two colours from the caller. Neither follows a later theme change, so a pill keeps its
 * colours until it is built again.
 */
#include "ui/widgets/badges.h"

#include "ui/theme.h"

QHash<QString, StatusBadge::ColorPair> StatusBadge::badge_colors(const Theme& theme)
{
    // "warning" and "pending" share one pair and look alike.
    return {{QStringLiteral("success"), {theme.badge_success_bg, theme.badge_success_fg}},
            {QStringLiteral("warning"), {theme.badge_pending_bg, theme.badge_pending_fg}},
            {QStringLiteral("pending"), {theme.badge_pending_bg, theme.badge_pending_fg}},
            {QStringLiteral("error"), {theme.badge_error_bg, theme.badge_error_fg}},
            {QStringLiteral("info"), {theme.badge_info_bg, theme.badge_info_fg}},
            {QStringLiteral("neutral"), {theme.badge_neutral_bg, theme.badge_neutral_fg}}};
}

StatusBadge::StatusBadge(const QString& text, const QString& badge_type, QWidget* parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    const QHash<QString, ColorPair> pairs = badge_colors(current_theme);
    const auto found = pairs.constFind(badge_type);
    // The lookup is exact, so "Success" with a capital misses the table and gets the neutral pair.
    const ColorPair colors =
        found != pairs.cend() ? *found : ColorPair{current_theme.badge_neutral_bg, current_theme.badge_neutral_fg};
    // Half the fixed height: a style sheet draws square corners for a radius the label cannot fit.
    setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; border-radius: 12px; padding: 4px 10px; "
                                 "font-size: 12px; font-weight: 600; border: none; }")
                      .arg(colors.first, colors.second));
    setFixedHeight(24);
}

PillBadge::PillBadge(const QString& text, const QString& bg_color, const QString& fg_color, QWidget* parent)
    : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    // Both colours go in through one arg() call, so a % inside the caller's text is not taken for
    // a placeholder.
    setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 12px; padding: 4px 12px; "
                                 "font-weight: 500; font-size: 13px; }")
                      .arg(bg_color, fg_color));
}
