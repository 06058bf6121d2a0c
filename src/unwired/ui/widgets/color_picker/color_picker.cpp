/*
 * Keeps a colour as text and shows it as a swatch and a label. Once built, the widget changes
 * colour through set_color, which updates the text, the swatch and the label together and then
 * emits the signal; pick_color ends there too. Writing to current_color directly would leave the
 * display behind.
 */
#include "unwired/ui/widgets/color_picker/color_picker.h"

#include "ui/colour_chooser.h"
#include "ui/theme_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QString swatch_style(const QString& color)
{
    return QStringLiteral("QWidget { background-color: %1; border: 1px solid %2; border-radius: 4px; }")
        .arg(color, SWATCH_BORDER);
}

}  // namespace

ColorPicker::ColorPicker(const QString& initial_color, const QString& label_text, QWidget* parent)
    : QWidget(parent), current_color(initial_color)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (!label_text.isEmpty()) {
        auto* caption = new QLabel(label_text);
        caption->setMinimumWidth(80);
        layout->addWidget(caption);
    }
    preview = new QWidget;
    preview->setFixedSize(30, 30);
    // The first colour is shown without set_color, so construction emits no colorChanged.
    preview->setStyleSheet(swatch_style(initial_color));
    layout->addWidget(preview);
    hex_label = new QLabel(initial_color);
    hex_label->setMinimumWidth(70);
    hex_label->setObjectName(QStringLiteral("ColourPickerHex"));
    layout->addWidget(hex_label);
    auto* pick_btn = new QPushButton(QStringLiteral("Pick Color"));
    pick_btn->setFixedHeight(30);
    pick_btn->setCursor(Qt::PointingHandCursor);
    connect(pick_btn, &QPushButton::clicked, this, &ColorPicker::pick_color);
    layout->addWidget(pick_btn);
    layout->addStretch();
}

void ColorPicker::pick_color()
{
    const QColor color =
        colour_chooser()(this, QColor::fromString(current_color), QStringLiteral("Select Color"), QString());
    // An invalid colour changes nothing and emits nothing. A valid one is stored in hex form, so
    // picking red over an initial "red" stores "#ff0000".
    if (color.isValid()) set_color(color.name());
}

void ColorPicker::set_color(const QString& hex_color)
{
    // Stored before the signal, so a slot that calls get_color() already reads the new colour.
    current_color = hex_color;
    preview->setStyleSheet(swatch_style(hex_color));
    hex_label->setText(hex_color);
    emit colorChanged(hex_color);
}

QString ColorPicker::get_color() const { return current_color; }
