#include "ui/widgets/stat_card.h"

#include "ui/icon_loader.h"
#include "ui/readable_colours.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

bool counts_as_value(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return false;
    if (value.typeId() == QMetaType::QString) return !value.toString().isEmpty();
    bool numeric = false;
    const double number = value.toDouble(&numeric);
    if (numeric) return number != 0;
    return !value.toString().isEmpty();
}

}  // namespace

StatCard::StatCard(const QString& title, const QVariant& value, const QString&, const QString& icon_name,
                   const QStringList& bg_gradient, const QString& bg_color)
{
    setMinimumHeight(54);
    setMaximumHeight(62);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);

    // Without a colour of its own the card takes the theme's primary; the text takes whichever of
    // white and near-black reads on it.
    const ReadableTile tile = readable_tile(
        bg_gradient.size() == 2 ? bg_gradient : QStringList{bg_color.isEmpty() ? current_theme.primary : bg_color});
    const QString background =
        tile.background.size() == 2
            ? QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2);")
                  .arg(tile.background[0], tile.background[1])
            : QStringLiteral("background-color: %1;").arg(tile.background[0]);
    text_colour = tile.text;
    // The tile's colours are the caller's, so the card carries them in a sheet of its own, the
    // labels' looks with them. Its labels are frames too: the card's rules name the card alone.
    setStyleSheet(QStringLiteral("StatCard { %1 border-radius: 8px; border: none; }"
                                 "StatCard:hover { border: 1px solid rgba(255,255,255,0.35); }"
                                 "QLabel { background: transparent; }"
                                 "QLabel#StatCardTitle { font-size: 13px; color: %2; font-weight: 600; }"
                                 "QLabel#StatCardValue { font-size: 16px; font-weight: bold; color: %2; }")
                      .arg(background, text_colour.name()));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 14, 6);
    layout->setSpacing(10);

    if (!icon_name.isEmpty()) {
        auto* icon = new QLabel;
        icon->setPixmap(load_svg_icon(icon_name, text_colour.name(), 20).pixmap(20, 20));
        icon->setFixedSize(24, 24);
        icon->setAlignment(Qt::AlignCenter);
        layout->addWidget(icon);
    }

    title_lbl = new QLabel(title);
    title_lbl->setObjectName(QStringLiteral("StatCardTitle"));
    layout->addWidget(title_lbl);
    layout->addStretch();

    const bool has_value = counts_as_value(value);
    value_lbl = new QLabel(has_value ? value.toString() : QString());
    value_lbl->setObjectName(QStringLiteral("StatCardValue"));
    value_lbl->setVisible(has_value);
    layout->addWidget(value_lbl);
}

void StatCard::set_value(const QVariant& val)
{
    const QString text = val.isNull() ? QString() : val.toString();
    if (text.isEmpty()) {
        value_lbl->hide();
        return;
    }
    value_lbl->setText(text);
    value_lbl->show();
}

void StatCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit clicked();
    QFrame::mousePressEvent(event);
}
