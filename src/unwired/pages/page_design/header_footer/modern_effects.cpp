/*
 * Shows the controls for a band's decorative effects and maps them to a nested JSON object, with
 * one group per effect and corner_radius as a lone number beside the groups. _build creates the
 * controls through helpers that tie them to `changed`, and get_config reads them back whether or
 * not the effect is switched on. set_config looks up each value in the given map, then in
 * defaults(), and reset is set_config with an empty map. A new setting therefore needs an entry in
 * _build, defaults(), get_config and set_config alike.
 */
#include "unwired/pages/page_design/header_footer/modern_effects.h"

#include "render/print_palette.h"
#include "unwired/pages/page_design/body_styling/styling_panel_kit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

using namespace body_styling;

// The entry texts are also the saved values. Renaming one means that a design saved under the old
// name no longer matches and leaves the list as it was. "None" comes first, so it is what a new
// list shows, in step with defaults().
const QStringList ModernEffects::BORDER_STYLES = {QStringLiteral("None"), QStringLiteral("Solid"),
                                                  QStringLiteral("Dashed"), QStringLiteral("Dotted"),
                                                  QStringLiteral("Double")};
// Has "Groove" beyond the border's styles, so the two lists are not interchangeable.
const QStringList ModernEffects::DIVIDER_STYLES = {QStringLiteral("None"),   QStringLiteral("Solid"),
                                                   QStringLiteral("Dashed"), QStringLiteral("Dotted"),
                                                   QStringLiteral("Double"), QStringLiteral("Groove")};
const QStringList ModernEffects::SVG_SHAPES = {QStringLiteral("None"),     QStringLiteral("Wave"),
                                               QStringLiteral("Triangle"), QStringLiteral("Curve"),
                                               QStringLiteral("Zigzag"),   QStringLiteral("Tilt")};

namespace {

// A row of captioned widgets, with a stretch at its end when asked.
QHBoxLayout* row_of(std::initializer_list<std::pair<const char*, QWidget*>> items, bool stretch = true)
{
    auto* row = new QHBoxLayout;
    for (const auto& [caption, widget] : items) {
        // A null caption adds the widget without a label, for pickers that carry their own caption
        // and for the opacity read-out.
        if (caption) row->addWidget(new QLabel(QString::fromUtf8(caption)));
        row->addWidget(widget);
    }
    // The trailing stretch takes the spare width and keeps the widgets together at the start of
    // the row.
    if (stretch) row->addStretch();
    return row;
}

}  // namespace

ModernEffects::ModernEffects(QWidget* parent) : QWidget(parent) { _build(); }

const Json& ModernEffects::defaults()
{
    // Built on the first call and kept, so the references that set_config takes into it stay
    // valid. The numbers repeat the start values in _build, such as 4 for the shadow's y and 15
    // for the wave height, and the two must be changed together.
    static const Json values = {
        {"shadow", {{"enabled", false}, {"x", 0}, {"y", 4}, {"blur", 10}, {"color", PRINT_SOFT_SHADOW.toStdString()}}},
        {"glass", {{"enabled", false}, {"blur", 10}, {"opacity", 60}}},
        {"corner_radius", 0},
        {"border", {{"style", "None"}, {"width", 0}, {"color", PRINT_BLACK.toStdString()}}},
        {"divider", {{"style", "None"}, {"thickness", 1}, {"color", PRINT_SLATE_200.toStdString()}}},
        {"wave_separator", {{"enabled", false}, {"color", PRINT_TEAL.toStdString()}, {"height", 15}}},
        {"svg_divider", {{"shape", "None"}, {"color", PRINT_TEAL.toStdString()}}},
    };
    return values;
}

// Takes the start value first and the range after it, while linked_spin takes the range first.
// _spin(4, -20, 20) starts at 4 and runs from -20 to 20; swapping the order still compiles.
QSpinBox* ModernEffects::_spin(int val, int lo, int hi)
{
    return linked_spin(this, &ModernEffects::changed, lo, hi, val);
}

void ModernEffects::_build()
{
    // Being constexpr, it can be used inside the picker lambda, which captures only `this`.
    constexpr auto announce = &ModernEffects::changed;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const auto picker = [this](const QString& colour, const QString& caption) {
        return linked_picker(this, announce, colour, caption);
    };

    shadow_on = linked_check(this, announce, QStringLiteral("Enable Shadow"), false);
    layout->addWidget(shadow_on);
    sh_x = _spin(0, -20, 20);
    sh_y = _spin(4, -20, 20);
    sh_blur = _spin(10, 0, 50);
    layout->addLayout(row_of({{"X:", sh_x}, {"Y:", sh_y}, {"Blur:", sh_blur}}));
    sh_color = picker(PRINT_SOFT_SHADOW, QStringLiteral("Shadow Color:"));
    layout->addWidget(sh_color);

    glass_on = linked_check(this, announce, QStringLiteral("Glassmorphism Effect"), false);
    layout->addWidget(glass_on);
    glass_blur = _spin(10, 0, 30);
    // Must exist before the next statement, which passes the pointer on to linked_percent.
    glass_opval = new QLabel;
    // The slider works in whole numbers from 10 to 90, and get_config writes that number as it is:
    // 60, not 0.6.
    glass_opacity = linked_percent(this, announce, 10, 90, 60, glass_opval);
    // No stretch here, so no empty space competes with the slider for the row's width.
    layout->addLayout(row_of({{"Blur:", glass_blur}, {"Opacity:", glass_opacity}, {nullptr, glass_opval}}, false));

    corner_radius = _spin(0, 0, 30);
    layout->addLayout(row_of({{"Rounded Corners:", corner_radius}}));

    border_style = linked_list(this, announce, BORDER_STYLES);
    // A width of 0 is allowed and is the default, so choosing a border style alone leaves the
    // width at 0.
    border_width = _spin(0, 0, 10);
    layout->addLayout(row_of({{"Border Style:", border_style}, {"Width:", border_width}}));
    border_color = picker(PRINT_BLACK, QStringLiteral("Border Color:"));
    layout->addWidget(border_color);

    divider_style = linked_list(this, announce, DIVIDER_STYLES);
    // The thickness starts at 1 and cannot reach 0; having no divider is expressed by the style
    // "None" instead.
    divider_thick = _spin(1, 1, 8);
    layout->addLayout(row_of({{"Divider:", divider_style}, {"Thick:", divider_thick}}));
    divider_color = picker(PRINT_SLATE_200, QStringLiteral("Divider Color:"));
    layout->addWidget(divider_color);

    wave_sep_on = linked_check(this, announce, QStringLiteral("Wave Separator"), false);
    layout->addWidget(wave_sep_on);
    wave_sep_color = picker(PRINT_TEAL, QStringLiteral("Wave:"));
    wave_sep_h = _spin(15, 5, 40);
    layout->addLayout(row_of({{nullptr, wave_sep_color}, {"H:", wave_sep_h}}));

    svg_shape = linked_list(this, announce, SVG_SHAPES);
    svg_color = picker(PRINT_TEAL, QStringLiteral("Color:"));
    layout->addLayout(row_of({{"Shape Divider:", svg_shape}, {nullptr, svg_color}}));
}

Json ModernEffects::get_config() const
{
    const auto colour = [](const ColorPicker* picker) { return picker->get_color().toStdString(); };
    const auto text = [](const QComboBox* list) { return list->currentText().toStdString(); };
    // Settings of an effect that is off are written too. With the shadow unchecked the map still
    // holds x, y, blur and colour beside "enabled": false, so loading it and switching the shadow
    // on brings them back.
    return {
        {"shadow",
         {{"enabled", shadow_on->isChecked()},
          {"x", sh_x->value()},
          {"y", sh_y->value()},
          {"blur", sh_blur->value()},
          {"color", colour(sh_color)}}},
        {"glass",
         {{"enabled", glass_on->isChecked()}, {"blur", glass_blur->value()}, {"opacity", glass_opacity->value()}}},
        {"corner_radius", corner_radius->value()},
        {"border", {{"style", text(border_style)}, {"width", border_width->value()}, {"color", colour(border_color)}}},
        {"divider",
         {{"style", text(divider_style)}, {"thickness", divider_thick->value()}, {"color", colour(divider_color)}}},
        {"wave_separator",
         {{"enabled", wave_sep_on->isChecked()}, {"color", colour(wave_sep_color)}, {"height", wave_sep_h->value()}}},
        {"svg_divider", {{"shape", text(svg_shape)}, {"color", colour(svg_color)}}},
    };
}

void ModernEffects::set_config(const Json& cfg)
{
    // The defaults serve twice below: as the fallback for a whole group and as the fallback for
    // one key inside it.
    const Json& d = defaults();
    // The value under `key` of the group `group`: an absent group counts as an empty map.
    const auto value = [&](const char* group, const char* key) -> const Json& {
        // The inner call picks the group, the outer one the key within it. For {"shadow": {"x":
        // 5}}, x is 5, y is missing from the given group and becomes 4, and the border's style
        // comes from the default group as "None". The `at` call throws for a group that defaults()
        // lacks, so a new group must be added there first.
        return chosen_value(chosen_value(cfg, d, group), d.at(group), key);
    };
    // Controls emit `changed` while the load is still running, so get_config called from a
    // listener can return a mix of loaded and former values.
    apply_flag(shadow_on, value("shadow", "enabled"));
    apply_size(sh_x, value("shadow", "x"));
    apply_size(sh_y, value("shadow", "y"));
    apply_size(sh_blur, value("shadow", "blur"));
    apply_colour(sh_color, value("shadow", "color"));
    apply_flag(glass_on, value("glass", "enabled"));
    apply_size(glass_blur, value("glass", "blur"));
    apply_size(glass_opacity, value("glass", "opacity"));
    // Not part of a group, so it is looked up directly in `cfg` and the defaults.
    apply_size(corner_radius, chosen_value(cfg, d, "corner_radius"));
    apply_option(border_style, value("border", "style"));
    apply_size(border_width, value("border", "width"));
    apply_colour(border_color, value("border", "color"));
    apply_option(divider_style, value("divider", "style"));
    // The control's range has the last word: a thickness of 0 becomes 1 and one of 20 becomes 8.
    apply_size(divider_thick, value("divider", "thickness"));
    apply_colour(divider_color, value("divider", "color"));
    apply_flag(wave_sep_on, value("wave_separator", "enabled"));
    apply_colour(wave_sep_color, value("wave_separator", "color"));
    apply_size(wave_sep_h, value("wave_separator", "height"));
    apply_option(svg_shape, value("svg_divider", "shape"));
    apply_colour(svg_color, value("svg_divider", "color"));
}

// With an empty map no group is found, so the lookups all end in defaults().
void ModernEffects::reset() { set_config(Json::object()); }
