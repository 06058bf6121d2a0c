/*
 * Builds a column of option controls and converts between their state and a flat JSON map. The
 * constructor creates every control before anything can read or set them, and each is wired to the
 * same change signal. Reading takes the values straight from the controls, which hold the only
 * copy of the current state. Writing goes key by key through the defaults table, which also
 * supplies most starting values, so a key has to be spelled alike in the table, the reader and the
 * writer.
 */
#include "unwired/pages/page_design/body_styling/pathologist_controls.h"

#include "render/print_palette.h"
#include "unwired/pages/page_design/body_styling/styling_panel_kit.h"
#include "unwired/ui/widgets/color_picker/color_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace body_styling;

PathologistControls::PathologistControls(QWidget* parent) : QWidget(parent) { _build(); }

const Json& PathologistControls::defaults()
{
    // Built once, on the first call, and shared by all panels. The option texts here must equal
    // entries of the lists made in _build, since set_config selects by text.
    static const Json values = {
        {"section_bg", PRINT_SLATE_50.toStdString()},
        {"name_color", PRINT_SLATE_800.toStdString()},
        {"title_color", PRINT_SLATE_500.toStdString()},
        {"name_font_size", 14},
        {"title_font_size", 11},
        {"layout", "Horizontal"},
        {"justify_content", "Space Between"},
        {"alignment", "Right"},
        {"sig_position", "After Text"},
        {"padding", 16},
        {"show_line", true},
        {"line_color", PRINT_SLATE_300.toStdString()},
        {"show_border", true},
        {"border_color", PRINT_SLATE_200.toStdString()},
    };
    return values;
}

void PathologistControls::_build()
{
    const Json& d = defaults();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    // The one signal handed to every linked control, so a listener learns that something changed
    // but not which control did.
    constexpr auto announce = &PathologistControls::changed;
    // Adds the picker to the column at once, so the order of these calls is the order on screen.
    // The spin and list helpers leave placing to the caller, who sets them in rows.
    const auto picker = [&](const char* key, const QString& caption) {
        ColorPicker* made = linked_picker(this, announce, default_text(d, key), caption);
        layout->addWidget(made);
        return made;
    };
    const auto spin = [&](const char* key, int minimum, int maximum) {
        return linked_spin(this, announce, minimum, maximum, default_int(d, key));
    };
    const auto list = [&](const QStringList& options, const QString& current) {
        return linked_list(this, announce, options, current);
    };
    const auto check = [&](const QString& text) {
        // Boxes start ticked by this literal, not by the defaults table; changing show_line or
        // show_border there would also need a change here for a new panel to agree with a reset
        // one.
        QCheckBox* box = linked_check(this, announce, text, true);
        layout->addWidget(box);
        return box;
    };

    auto* heading = new QLabel(QStringLiteral("Pathologist Details"));
    heading->setFont(QFont(QStringLiteral("Segoe UI"), 10, QFont::Bold));
    heading->setObjectName(QStringLiteral("StylingHeading"));
    layout->addWidget(heading);

    section_bg = picker("section_bg", QStringLiteral("Section Background:"));
    name_color = picker("name_color", QStringLiteral("Name Color:"));
    title_color = picker("title_color", QStringLiteral("Title/Degree Color:"));

    // The range also limits what set_config can load: a stored name size of 40 ends as 24, and 6
    // as 10.
    name_font_size = spin("name_font_size", 10, 24);
    title_font_size = spin("title_font_size", 8, 18);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(new QLabel(QStringLiteral("Name Font Size:")));
    sizes->addWidget(name_font_size);
    sizes->addWidget(new QLabel(QStringLiteral("Title Font Size:")));
    sizes->addWidget(title_font_size);
    // The stretch takes the spare width, keeping the captions and boxes together at the left.
    sizes->addStretch();
    layout->addLayout(sizes);

    // Unlike its default for set_config, the Justify list starts at its first option.
    layout_style = list({QStringLiteral("Horizontal"), QStringLiteral("Vertical")}, QStringLiteral("Horizontal"));
    justify_content = list({QStringLiteral("Start"), QStringLiteral("Center"), QStringLiteral("End"),
                            QStringLiteral("Space Between"), QStringLiteral("Space Around")},
                           QStringLiteral("Start"));
    auto* arrangement = new QHBoxLayout;
    arrangement->addWidget(new QLabel(QStringLiteral("Layout:")));
    // Both lists have stretch 1 and so share the spare width of the row equally.
    arrangement->addWidget(layout_style, 1);
    arrangement->addWidget(new QLabel(QStringLiteral("Justify:")));
    arrangement->addWidget(justify_content, 1);
    layout->addLayout(arrangement);

    alignment =
        list({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")}, default_text(d, "alignment"));
    sig_position = list({QStringLiteral("After Text"), QStringLiteral("Before Text"),
                         QStringLiteral("Left Before Text"), QStringLiteral("Right After Text")},
                        default_text(d, "sig_position"));
    auto* placement = new QHBoxLayout;
    placement->addWidget(new QLabel(QStringLiteral("Alignment:")));
    placement->addWidget(alignment, 1);
    placement->addWidget(new QLabel(QStringLiteral("Sig Position:")));
    placement->addWidget(sig_position, 1);
    layout->addLayout(placement);

    padding = spin("padding", 4, 30);
    auto* padding_row = new QHBoxLayout;
    padding_row->addWidget(new QLabel(QStringLiteral("Padding:")));
    padding_row->addWidget(padding);
    padding_row->addStretch();
    layout->addLayout(padding_row);

    show_line = check(QStringLiteral("Show signature line"));
    line_color = picker("line_color", QStringLiteral("Signature Line Color:"));
    show_border = check(QStringLiteral("Show section top border"));
    border_color = picker("border_color", QStringLiteral("Border Color:"));
}

Json PathologistControls::get_config() const
{
    // Colours and option texts become std::string because the JSON map holds those, not QString.
    const auto colour = [](const ColorPicker* picker) { return picker->get_color().toStdString(); };
    const auto text = [](const QComboBox* list) { return list->currentText().toStdString(); };
    // The map is complete whatever the panel shows: line_color is included even when show_line is
    // off, so the colour survives switching the line off and on. Option values are the visible
    // list texts, so rewording an entry in _build stops maps saved with the old wording from
    // selecting it.
    return {
        {"section_bg", colour(section_bg)},
        {"name_color", colour(name_color)},
        {"title_color", colour(title_color)},
        {"name_font_size", name_font_size->value()},
        {"title_font_size", title_font_size->value()},
        {"layout", text(layout_style)},
        {"justify_content", text(justify_content)},
        {"alignment", text(alignment)},
        {"sig_position", text(sig_position)},
        {"padding", padding->value()},
        {"show_line", show_line->isChecked()},
        {"line_color", colour(line_color)},
        {"show_border", show_border->isChecked()},
        {"border_color", colour(border_color)},
    };
}

// A partial map is not merged into the current state: {"padding": 20} sets the padding to 20 and
// returns every other control to its default. To change one value and keep the rest, start from
// get_config. The controls change one after another, so a listener that calls get_config on an
// early signal can see new values beside old ones.
void PathologistControls::set_config(const Json& cfg)
{
    // The written return type keeps this a reference; with plain auto the lambda would copy the
    // Json on each lookup.
    const auto value = [&](const char* key) -> const Json& { return chosen_value(cfg, defaults(), key); };
    apply_colour(section_bg, value("section_bg"));
    apply_colour(name_color, value("name_color"));
    apply_colour(title_color, value("title_color"));
    apply_size(name_font_size, value("name_font_size"));
    apply_size(title_font_size, value("title_font_size"));
    apply_option(layout_style, value("layout"));
    apply_option(justify_content, value("justify_content"));
    apply_option(sig_position, value("sig_position"));
    apply_option(alignment, value("alignment"));
    apply_size(padding, value("padding"));
    apply_flag(show_line, value("show_line"));
    apply_colour(line_color, value("line_color"));
    apply_flag(show_border, value("show_border"));
    apply_colour(border_color, value("border_color"));
}

// An empty map has none of the keys, so each lookup in set_config falls through to defaults().
void PathologistControls::reset() { set_config(Json::object()); }
