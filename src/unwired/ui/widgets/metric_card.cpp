/*
 * Builds a fixed-size card from top to bottom: icon and caption, value, then an indicator if there
 * is one. Theme colours are read once, at construction, so a card built before a theme change
 * keeps its old background and border. The value and indicator labels are public so that an owner
 * can change their text later.
 */
#include "unwired/ui/widgets/metric_card.h"

#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The indicator's tone in the application sheet: a known type, else muted.
QString indicator_tone(const QString& indicator_type)
{
    // The match is exact, so "Success" with a capital gives "muted".
    static const QStringList known{QStringLiteral("success"), QStringLiteral("warning"), QStringLiteral("error"),
                                   QStringLiteral("info")};
    return known.contains(indicator_type) ? indicator_type : QStringLiteral("muted");
}

}  // namespace

MetricCard::MetricCard(const QString& label, const QVariant& value, const QString& indicator,
                       const QString& indicator_type, const QString& icon_text, const QString& bg_color,
                       QWidget* parent)
    : QFrame(parent)
{
    const Theme& t = current_theme;
    setFixedSize(240, 140);
    const QString background = bg_color.isEmpty() ? t.bg_surface : bg_color;
    // A faint dark line for the theme named "light", a faint light line for every other theme.
    const QString border = t.name == QLatin1String("light") ? QStringLiteral("rgba(0,0,0,0.08)")
                                                            : QStringLiteral("rgba(255,255,255,0.08)");
    // The background may be the caller's; the labels take their looks from the application sheet.
    setObjectName(QStringLiteral("MetricCard"));
    // The rule names the object because QLabel is itself a QFrame: a plain QFrame rule would draw
    // a box around each label too.
    setStyleSheet(
        QStringLiteral("QFrame#MetricCard { background-color: %1; border-radius: 8px; border: 1px solid %2; }")
            .arg(background, border));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    if (!icon_text.isEmpty()) {
        auto* icon = new QLabel(icon_text);
        icon->setObjectName(QStringLiteral("MetricCardIcon"));
        top->addWidget(icon);
    }
    auto* caption = new QLabel(label);
    caption->setObjectName(QStringLiteral("MetricCardCaption"));
    top->addWidget(caption);
    top->addStretch();
    layout->addLayout(top);

    // Shown as QVariant::toString() gives it, so 42 reads "42" and a type without a text form
    // leaves the label empty.
    value_lbl = new QLabel(value.toString());
    value_lbl->setObjectName(QStringLiteral("MetricCardValue"));
    layout->addWidget(value_lbl);

    if (!indicator.isEmpty()) {
        indicator_lbl = new QLabel(indicator);
        indicator_lbl->setObjectName(QStringLiteral("MetricCardIndicator"));
        // Set before the label is first shown. Qt doesn't restyle a widget when a property
        // changes, so a later change of tone needs the label's style polished again.
        indicator_lbl->setProperty("tone", indicator_tone(indicator_type));
        layout->addWidget(indicator_lbl);
    }
    layout->addStretch();
}
