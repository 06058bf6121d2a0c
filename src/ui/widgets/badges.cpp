#include "ui/widgets/badges.h"

#include "ui/theme.h"

namespace {

using Pairs = QHash<QString, StatusBadge::ColorPair>;

}  // namespace

const QHash<QString, QHash<QString, StatusBadge::ColorPair>> StatusBadge::BADGE_COLORS = {
    {QStringLiteral("light"),
     Pairs{{QStringLiteral("success"), {QStringLiteral("#D1FADF"), QStringLiteral("#067647")}},
           {QStringLiteral("warning"), {QStringLiteral("#FEF0C7"), QStringLiteral("#B54708")}},
           {QStringLiteral("pending"), {QStringLiteral("#FEF0C7"), QStringLiteral("#B54708")}},
           {QStringLiteral("error"), {QStringLiteral("#FEE2E2"), QStringLiteral("#B42318")}},
           {QStringLiteral("info"), {QStringLiteral("#E0F2FE"), QStringLiteral("#0369A1")}},
           {QStringLiteral("neutral"), {QStringLiteral("#F8FBFF"), QStringLiteral("#6B7C93")}}}},
    {QStringLiteral("dark"),
     Pairs{{QStringLiteral("success"), {QStringLiteral("#064E3B"), QStringLiteral("#34D399")}},
           {QStringLiteral("warning"), {QStringLiteral("#78350F"), QStringLiteral("#FBBF24")}},
           {QStringLiteral("pending"), {QStringLiteral("#78350F"), QStringLiteral("#FBBF24")}},
           {QStringLiteral("error"), {QStringLiteral("#7F1D1D"), QStringLiteral("#F87171")}},
           {QStringLiteral("info"), {QStringLiteral("#0C4A6E"), QStringLiteral("#38BDF8")}},
           {QStringLiteral("neutral"), {QStringLiteral("#2C3A4F"), QStringLiteral("#94A3B8")}}}},
};

StatusBadge::StatusBadge(const QString& text, const QString& badge_type, QWidget* parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    const QString mode = current_theme.name == QLatin1String("dark") ? QStringLiteral("dark") : QStringLiteral("light");
    const Pairs& pairs = BADGE_COLORS[mode];
    const ColorPair colors = pairs.value(badge_type, pairs[QStringLiteral("neutral")]);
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
    setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 12px; padding: 4px 12px; "
                                 "font-weight: 500; font-size: 13px; }")
                      .arg(bg_color, fg_color));
}
