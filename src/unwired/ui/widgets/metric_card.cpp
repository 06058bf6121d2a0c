#include "unwired/ui/widgets/metric_card.h"

#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString indicator_color(const QString& indicator_type)
{
    const Theme& t = current_theme;
    if (indicator_type == QLatin1String("success")) return t.success;
    if (indicator_type == QLatin1String("warning")) return t.warning;
    if (indicator_type == QLatin1String("error")) return t.error;
    if (indicator_type == QLatin1String("info")) return t.primary;
    return t.text_secondary;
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
    const QString border = t.name == QLatin1String("light") ? QStringLiteral("rgba(0,0,0,0.08)")
                                                            : QStringLiteral("rgba(255,255,255,0.08)");
    // The type selector reaches the labels too; each label clears its own background and border.
    setStyleSheet(QStringLiteral("QFrame { background-color: %1; border-radius: 8px; border: 1px solid %2; }")
                      .arg(background, border));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    if (!icon_text.isEmpty()) {
        auto* icon = new QLabel(icon_text);
        icon->setStyleSheet(QStringLiteral("font-size: 16px; background: transparent; border: none;"));
        top->addWidget(icon);
    }
    auto* caption = new QLabel(label);
    caption->setStyleSheet(
        QStringLiteral("font-size: 13px; color: %1; font-weight: 500; background: transparent; border: none;")
            .arg(t.text_secondary));
    top->addWidget(caption);
    top->addStretch();
    layout->addLayout(top);

    value_lbl = new QLabel(value.toString());
    value_lbl->setStyleSheet(
        QStringLiteral("font-size: 26px; font-weight: 700; color: %1; background: transparent; border: none;")
            .arg(t.text_primary));
    layout->addWidget(value_lbl);

    if (!indicator.isEmpty()) {
        indicator_lbl = new QLabel(indicator);
        indicator_lbl->setStyleSheet(
            QStringLiteral("font-size: 12px; color: %1; font-weight: 500; background: transparent; border: none;")
                .arg(indicator_color(indicator_type)));
        layout->addWidget(indicator_lbl);
    }
    layout->addStretch();
}
