/*
 * Creates the basic spin boxes and lists and moves single map values into controls. A panel picks
 * a value with chosen_value and hands it to the apply_ function for its control, which checks the
 * value's kind before touching the control, so a mismatch changes and emits nothing.
 */
#include "unwired/pages/page_design/body_styling/styling_panel_kit.h"

#include "unwired/ui/widgets/color_picker/color_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace body_styling {

namespace {

// A whole number brought into an int (beyond one the control would clamp anyway); none for
// any other kind of value.
std::optional<int> whole_number(const Json& value)
{
    if (!value.is_number_integer()) return std::nullopt;
    constexpr qint64 lowest = std::numeric_limits<int>::min();
    constexpr qint64 highest = std::numeric_limits<int>::max();
    // Unsigned values are capped before the cast, since one above the qint64 maximum would turn
    // negative and end at the lowest int. 3000000000 becomes 2147483647, which an 8 to 18 spin box
    // then brings to 18.
    const qint64 number = value.is_number_unsigned() ? qint64(std::min<quint64>(value.get<quint64>(), highest))
                                                     : std::clamp(value.get<qint64>(), lowest, highest);
    return int(number);
}

}  // namespace

QSpinBox* px_spin_box(int minimum, int maximum, int value)
{
    auto* spin = new QSpinBox;
    // The range comes first because a new QSpinBox spans 0 to 99: 200 set before a range of 0 to
    // 360 would end as 99.
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    spin->setSuffix(QStringLiteral(" px"));
    return spin;
}

QComboBox* option_list(const QStringList& options)
{
    auto* list = new QComboBox;
    list->addItems(options);
    return list;
}

const Json& chosen_value(const Json& cfg, const Json& defaults, const char* key)
{
    if (cfg.is_object()) {
        const auto own = cfg.find(key);
        // A key that holds null counts as present, so the default is not used.
        if (own != cfg.end()) return *own;
    }
    return defaults.at(key);
}

void apply_colour(ColorPicker* picker, const Json& value)
{
    if (value.is_string()) picker->set_color(QString::fromStdString(value.get<std::string>()));
}

void apply_size(QSpinBox* spin, const Json& value)
{
    if (const std::optional<int> number = whole_number(value)) spin->setValue(*number);
}

void apply_size(QSlider* slider, const Json& value)
{
    if (const std::optional<int> number = whole_number(value)) slider->setValue(*number);
}

void apply_decimal(QDoubleSpinBox* spin, const Json& value)
{
    // A value of number kind can still be NaN or infinite; those leave the spin box as it is.
    if (value.is_number() && std::isfinite(value.get<double>())) spin->setValue(value.get<double>());
}

void apply_option(QComboBox* list, const Json& value)
{
    if (value.is_string()) list->setCurrentText(QString::fromStdString(value.get<std::string>()));
}

void apply_number_option(QComboBox* list, const Json& value)
{
    // Keeps all 64 bits instead of narrowing to int, so 4294967298 is looked up as that text and
    // cannot wrap to "2". 2.0 is not an integer value and changes nothing.
    if (value.is_number_integer()) {
        list->setCurrentText(value.is_number_unsigned() ? QString::number(value.get<quint64>())
                                                        : QString::number(value.get<qint64>()));
    } else {
        apply_option(list, value);
    }
}

void apply_flag(QCheckBox* box, const Json& value)
{
    if (value.is_boolean()) box->setChecked(value.get<bool>());
}

QString default_text(const Json& defaults, const char* key)
{
    return QString::fromStdString(defaults.at(key).get<std::string>());
}

int default_int(const Json& defaults, const char* key) { return defaults.at(key).get<int>(); }

}  // namespace body_styling
