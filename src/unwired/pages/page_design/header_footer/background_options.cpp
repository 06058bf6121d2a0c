/*
 * Offers six kinds of background, each with its own page of controls in a stack, and converts the
 * chosen kind to and from a settings map. The type list drives the rest: a new entry goes through
 * _on_type_change, which shows the page of the same index and emits `changed`. get_config writes
 * the keys of the current type alone, and set_config fills that type's page alone, so the other
 * pages keep their values. The order of BG_TYPES, the order in which the constructor adds pages
 * and the case numbers in both switches have to agree.
 */
#include "unwired/pages/page_design/header_footer/background_options.h"

#include "pages/page_design/header_footer/design_image.h"
#include "render/print_palette.h"
#include "unwired/pages/page_design/body_styling/styling_panel_kit.h"
#include "unwired/pages/page_design/header_footer/shown_page_sizing.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace body_styling;

// These texts are also the stored "type" values and the keys of defaults(). A renamed entry makes
// set_config treat maps with the old name as unknown and turn to the first entry.
const QStringList BackgroundOptions::BG_TYPES = {
    QStringLiteral("Solid Color"),     QStringLiteral("Linear Gradient"),  QStringLiteral("Radial Gradient"),
    QStringLiteral("Wavy Background"), QStringLiteral("Background Image"), QStringLiteral("Pattern Background"),
};
// "Dots" has to stay first: the constructor's list starts at its first entry, and defaults() names
// the same pattern.
const QStringList BackgroundOptions::PATTERNS = {
    QStringLiteral("Dots"),    QStringLiteral("Stripes"),     QStringLiteral("Grid"),  QStringLiteral("Diagonal Lines"),
    QStringLiteral("Chevron"), QStringLiteral("Cross Hatch"), QStringLiteral("Waves"), QStringLiteral("Circles"),
};

const Json& BackgroundOptions::defaults()
{
    // set_config falls back to these values, while the constructor sets its start values itself
    // (angle 90, wave height 20, image opacity 80), so a change here needs the same change there.
    static const Json values = {
        {"Solid Color", {{"color", PRINT_PAPER.toStdString()}}},
        {"Linear Gradient",
         {{"color1", PRINT_TEAL.toStdString()},
          {"color2", PRINT_TEAL_DEEP.toStdString()},
          {"angle", 90},
          {"opacity", 100}}},
        {"Radial Gradient",
         {{"color1", PRINT_TEAL_LIGHT.toStdString()}, {"color2", PRINT_SLATE_900.toStdString()}, {"opacity", 100}}},
        {"Wavy Background",
         {{"wave_color", PRINT_TEAL.toStdString()}, {"base_color", PRINT_MINT.toStdString()}, {"wave_height", 20}}},
        {"Background Image", {{"image_path", nullptr}, {"opacity", 80}}},
        {"Pattern Background",
         {{"pattern", "Dots"}, {"fg", PRINT_TEAL.toStdString()}, {"bg", PRINT_MINT.toStdString()}}},
    };
    return values;
}

BackgroundOptions::BackgroundOptions(QWidget* parent) : QWidget(parent)
{
    constexpr auto announce = &BackgroundOptions::changed;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* type_row = new QHBoxLayout;
    type_row->addWidget(new QLabel(QStringLiteral("Background Type:")));
    bg_type = option_list(BG_TYPES);
    bg_type->setFixedHeight(34);
    // Connected after the entries are added, because filling the list moves its index to 0 and
    // would call _on_type_change before `stack` exists.
    connect(bg_type, &QComboBox::currentIndexChanged, this, &BackgroundOptions::_on_type_change);
    type_row->addWidget(bg_type, 1);
    layout->addLayout(type_row);

    stack = new QStackedWidget;
    layout->addWidget(stack);
    // Each call adds the next page, so the first call makes index 0 and the sixth index 5,
    // matching the entries of BG_TYPES.
    const auto page = [this] {
        auto* made = new QWidget;
        auto* rows = new QVBoxLayout(made);
        rows->setContentsMargins(0, 4, 0, 0);
        stack->addWidget(made);
        return rows;
    };
    const auto picker = [&](QVBoxLayout* rows, const QString& colour, const QString& caption) {
        ColorPicker* made = linked_picker(this, announce, colour, caption);
        rows->addWidget(made);
        return made;
    };

    QVBoxLayout* solid = page();
    solid_color = picker(solid, PRINT_PAPER, QStringLiteral("Color:"));

    QVBoxLayout* linear = page();
    lg_color1 = picker(linear, PRINT_TEAL, QStringLiteral("Start:"));
    lg_color2 = picker(linear, PRINT_TEAL_DEEP, QStringLiteral("End:"));
    lg_angle = linked_spin(this, announce, 0, 360, 90);
    // Replaces the " px" that px_spin_box gives every box.
    lg_angle->setSuffix(QStringLiteral("°"));
    // The label has to exist before the slider, as linked_percent writes "100%" into it while
    // setting up.
    lg_opval = new QLabel;
    lg_opacity = linked_percent(this, announce, 10, 100, 100, lg_opval);
    auto* linear_row = new QHBoxLayout;
    linear_row->addWidget(new QLabel(QStringLiteral("Angle:")));
    linear_row->addWidget(lg_angle);
    linear_row->addSpacing(12);
    linear_row->addWidget(new QLabel(QStringLiteral("Opacity:")));
    linear_row->addWidget(lg_opacity);
    linear_row->addWidget(lg_opval);
    linear->addLayout(linear_row);

    QVBoxLayout* radial = page();
    rg_color1 = picker(radial, PRINT_TEAL_LIGHT, QStringLiteral("Inner:"));
    rg_color2 = picker(radial, PRINT_SLATE_900, QStringLiteral("Outer:"));
    rg_opval = new QLabel;
    rg_opacity = linked_percent(this, announce, 10, 100, 100, rg_opval);
    auto* radial_row = new QHBoxLayout;
    radial_row->addWidget(new QLabel(QStringLiteral("Opacity:")));
    radial_row->addWidget(rg_opacity);
    radial_row->addWidget(rg_opval);
    radial->addLayout(radial_row);

    QVBoxLayout* wavy = page();
    wave_color = picker(wavy, PRINT_TEAL, QStringLiteral("Wave Color:"));
    wave_bg = picker(wavy, PRINT_MINT, QStringLiteral("Base Color:"));
    wave_height = linked_spin(this, announce, 5, 60, 20);
    auto* wave_row = new QHBoxLayout;
    wave_row->addWidget(new QLabel(QStringLiteral("Wave Height:")));
    wave_row->addWidget(wave_height);
    wave_row->addStretch();
    wavy->addLayout(wave_row);

    QVBoxLayout* image = page();
    auto* upload = new QPushButton(QStringLiteral("📤 Upload Background Image"));
    upload->setFixedHeight(36);
    connect(upload, &QPushButton::clicked, this, &BackgroundOptions::_pick_bg_image);
    image->addWidget(upload);
    bg_img_label = new QLabel(QStringLiteral("No image selected"));
    bg_img_label->setObjectName(QStringLiteral("BackgroundImageName"));
    image->addWidget(bg_img_label);
    bg_img_opval = new QLabel;
    bg_img_opacity = linked_percent(this, announce, 10, 100, 80, bg_img_opval);
    auto* image_row = new QHBoxLayout;
    image_row->addWidget(new QLabel(QStringLiteral("Opacity:")));
    image_row->addWidget(bg_img_opacity);
    image_row->addWidget(bg_img_opval);
    image->addLayout(image_row);

    QVBoxLayout* pattern = page();
    pattern_type = linked_list(this, announce, PATTERNS);
    auto* pattern_row = new QHBoxLayout;
    pattern_row->addWidget(new QLabel(QStringLiteral("Pattern:")));
    pattern_row->addWidget(pattern_type, 1);
    pattern->addLayout(pattern_row);
    pattern_fg = picker(pattern, PRINT_TEAL, QStringLiteral("Foreground:"));
    pattern_bg = picker(pattern, PRINT_MINT, QStringLiteral("Background:"));

    size_by_shown_page(stack);
    // The list already stands at entry 0 and sends no signal for it, so the handler is called
    // directly. Its `changed` goes out before a creator of this widget can have connected.
    _on_type_change(0);
}

void BackgroundOptions::_on_type_change(int index)
{
    // The page is switched before the signal, so listeners find the stack and the type list in
    // agreement.
    stack->setCurrentIndex(index);
    emit changed();
}

void BackgroundOptions::_pick_bg_image()
{
    const std::optional<QString> stored =
        pick_design_image(this, QStringLiteral("Select Background Image"),
                          QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp)"), QStringLiteral("background"));
    // Without a result the earlier path and label stay and nothing is announced.
    if (!stored) return;
    bg_img_path = *stored;
    bg_img_label->setText(design_file_name(*stored));
    emit changed();
}

Json BackgroundOptions::get_config() const
{
    const auto colour = [](const ColorPicker* picker) { return picker->get_color().toStdString(); };
    const QString type = bg_type->currentText();
    Json config = {{"type", type.toStdString()}};
    switch (BG_TYPES.indexOf(type)) {
    case 0: config["color"] = colour(solid_color); break;
    case 1:
        config["color1"] = colour(lg_color1);
        config["color2"] = colour(lg_color2);
        config["angle"] = lg_angle->value();
        config["opacity"] = lg_opacity->value();
        break;
    case 2:
        config["color1"] = colour(rg_color1);
        config["color2"] = colour(rg_color2);
        config["opacity"] = rg_opacity->value();
        break;
    case 3:
        config["wave_color"] = colour(wave_color);
        config["base_color"] = colour(wave_bg);
        config["wave_height"] = wave_height->value();
        break;
    case 4:
        // The key is kept with null when no image is set, which set_config reads back as no path.
        config["image_path"] = bg_img_path ? Json(bg_img_path->toStdString()) : Json(nullptr);
        config["opacity"] = bg_img_opacity->value();
        break;
    // Stands for index 5, the pattern page; -1 cannot occur because the list's entries are
    // BG_TYPES itself.
    default:
        config["pattern"] = pattern_type->currentText().toStdString();
        config["fg"] = colour(pattern_fg);
        config["bg"] = colour(pattern_bg);
        break;
    }
    return config;
}

void BackgroundOptions::set_config(const Json& cfg)
{
    static const Json type_default = {{"type", "Solid Color"}};
    const Json& type_value = chosen_value(cfg, type_default, "type");
    const QString type = type_value.is_string() ? QString::fromStdString(type_value.get<std::string>()) : QString();
    const int index = BG_TYPES.indexOf(type);
    // A missing type gives "Solid Color"; an unknown one has index -1, raised to 0 here. When the
    // entry changes, the page switches and `changed` goes out while this type's controls still
    // hold their earlier values.
    bg_type->setCurrentIndex(std::max(index, 0));
    // For an unknown type the other keys cannot be assigned to a page, so the solid colour stays
    // as it was.
    if (index < 0) return;
    // The lookup cannot throw here, since a type found in BG_TYPES is also a key of defaults(). A
    // seventh type would need its own entry there.
    const Json& d = defaults().at(type.toStdString());
    const auto value = [&](const char* key) -> const Json& { return chosen_value(cfg, d, key); };
    switch (index) {
    case 0: apply_colour(solid_color, value("color")); break;
    case 1:
        apply_colour(lg_color1, value("color1"));
        apply_colour(lg_color2, value("color2"));
        // Out of range numbers are clamped by the control: an angle of 400 becomes 360 and an
        // opacity of 5 becomes 10.
        apply_size(lg_angle, value("angle"));
        apply_size(lg_opacity, value("opacity"));
        break;
    case 2:
        apply_colour(rg_color1, value("color1"));
        apply_colour(rg_color2, value("color2"));
        apply_size(rg_opacity, value("opacity"));
        break;
    case 3:
        apply_colour(wave_color, value("wave_color"));
        apply_colour(wave_bg, value("base_color"));
        apply_size(wave_height, value("wave_height"));
        break;
    case 4: {
        const Json& path = value("image_path");
        // Unlike the apply_ functions, which ignore a value of another kind, this clears the path
        // for anything that is not text.
        bg_img_path = path.is_string() ? std::optional(QString::fromStdString(path.get<std::string>())) : std::nullopt;
        if (bg_img_path && !bg_img_path->isEmpty()) bg_img_label->setText(design_file_name(*bg_img_path));
        apply_size(bg_img_opacity, value("opacity"));
        break;
    }
    default:
        apply_option(pattern_type, value("pattern"));
        apply_colour(pattern_fg, value("fg"));
        apply_colour(pattern_bg, value("bg"));
        break;
    }
}

// Returns to the solid page and its default colour; the gradient, wave, image and pattern pages
// keep their settings for when their type is chosen again. set_color announces even an unchanged
// colour, so `changed` is emitted at least once, and twice when the type was another.
void BackgroundOptions::reset()
{
    bg_type->setCurrentIndex(0);
    solid_color->set_color(PRINT_PAPER);
}
