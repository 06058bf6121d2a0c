#pragma once

#include "data/json_text.h"
#include "unwired/ui/widgets/color_picker/color_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QString>
#include <QStringList>

class QDoubleSpinBox;

// What the styling panels (the body styling panels and the header and footer designer's)
// share: their spin boxes and lists, and how one value of a settings map reaches its control.
// A value of another kind than the control holds (text for a number, a number for a colour)
// leaves the control as it is, as an option that matches no entry does.
namespace body_styling {

// A new spin box from `minimum` to `maximum` at `value`, showing " px" after the number.
QSpinBox* px_spin_box(int minimum, int maximum, int value);
// A new, not editable list of `options` at its first entry.
QComboBox* option_list(const QStringList& options);

// The value that set_config applies for `key`: the one `cfg` holds when it has the key (a cfg
// that is not a map holds none), else the one in `defaults`.
const Json& chosen_value(const Json& cfg, const Json& defaults, const char* key);

// Text → set_color (always announced).
void apply_colour(ColorPicker* picker, const Json& value);
// A whole number → setValue, clamped to the control's range.
void apply_size(QSpinBox* spin, const Json& value);
void apply_size(QSlider* slider, const Json& value);
// A number → setValue, clamped to the range and rounded to the spin box's decimals.
void apply_decimal(QDoubleSpinBox* spin, const Json& value);
// Text → setCurrentText: a text that is no entry keeps the current one.
void apply_option(QComboBox* list, const Json& value);
// A whole number or a text → the entry of that decimal text, if there is one.
void apply_number_option(QComboBox* list, const Json& value);
// A boolean → setChecked.
void apply_flag(QCheckBox* box, const Json& value);

// The text and the whole number under `key` of a panel's own defaults.
QString default_text(const Json& defaults, const char* key);
int default_int(const Json& defaults, const char* key);

// Controls linked to a panel: each is set up first and connected last, so building emits
// nothing, and from then on every change of its value emits the panel's `changed`.
template <class Panel>
ColorPicker* linked_picker(Panel* panel, void (Panel::*changed)(), const QString& colour, const QString& caption)
{
    auto* picker = new ColorPicker(colour, caption);
    QObject::connect(picker, &ColorPicker::colorChanged, panel, changed);
    return picker;
}

// A px_spin_box 80 px wide.
template <class Panel>
QSpinBox* linked_spin(Panel* panel, void (Panel::*changed)(), int minimum, int maximum, int value)
{
    QSpinBox* spin = px_spin_box(minimum, maximum, value);
    spin->setFixedWidth(80);
    QObject::connect(spin, &QSpinBox::valueChanged, panel, changed);
    return spin;
}

// An option_list at `current` (its first entry when `current` is none of them).
template <class Panel>
QComboBox* linked_list(Panel* panel, void (Panel::*changed)(), const QStringList& options, const QString& current = {})
{
    QComboBox* list = option_list(options);
    if (!current.isEmpty()) list->setCurrentText(current);
    QObject::connect(list, &QComboBox::currentTextChanged, panel, changed);
    return list;
}

template <class Panel>
QCheckBox* linked_check(Panel* panel, void (Panel::*changed)(), const QString& text, bool checked)
{
    auto* box = new QCheckBox(text);
    box->setChecked(checked);
    QObject::connect(box, &QCheckBox::toggled, panel, changed);
    return box;
}

// A horizontal slider of whole percentages; `shown` follows it as the number and "%", set
// after the panel has heard of the change.
template <class Panel>
QSlider* linked_percent(Panel* panel, void (Panel::*changed)(), int minimum, int maximum, int value, QLabel* shown)
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    shown->setText(QString::number(value) + QLatin1Char('%'));
    QObject::connect(slider, &QSlider::valueChanged, panel, changed);
    QObject::connect(slider, &QSlider::valueChanged, shown,
                     [shown](int now) { shown->setText(QString::number(now) + QLatin1Char('%')); });
    return slider;
}

}  // namespace body_styling
