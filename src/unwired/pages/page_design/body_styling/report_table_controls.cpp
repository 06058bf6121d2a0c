/*
 * Lays out three headed groups of controls and maps them to and from a settings map. _build takes
 * the colours and sizes from defaults(), and set_config falls back to the same map, so
 * construction and reset end at the same values. The controls are the only store of the settings,
 * and the constructor creates them through _build before get_config or set_config can use them.
 */
#include "unwired/pages/page_design/body_styling/report_table_controls.h"

#include "render/print_palette.h"
#include "unwired/pages/page_design/body_styling/styling_panel_kit.h"
#include "unwired/ui/widgets/color_picker/color_picker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace body_styling;

ReportTableControls::ReportTableControls(QWidget* parent) : QWidget(parent) { _build(); }

const Json& ReportTableControls::defaults()
{
    // Built once, on the first call. Colours and the font have to stay text and sizes whole
    // numbers, as _build and the apply_ functions read them as those kinds.
    static const Json values = {
        {"th_bg", PRINT_TEAL.toStdString()},
        {"th_text", PRINT_PAPER.toStdString()},
        {"th_font_size", 11},
        {"th_font", "Segoe UI"},
        {"td_bg", PRINT_PAPER.toStdString()},
        {"td_alt_bg", PRINT_GREY_50.toStdString()},
        {"td_text", PRINT_TEXT.toStdString()},
        {"td_font_size", 11},
        {"border_color", PRINT_GREY_200.toStdString()},
        {"border_width", 1},
        {"border_radius", 0},
    };
    return values;
}

// Returns a label without a parent; the caller has to add it to a layout, which makes the panel
// its owner. The three headings share one object name, so a lookup by that name can find several.
QLabel* ReportTableControls::_section_label(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(QFont(QStringLiteral("Segoe UI"), 10, QFont::Bold));
    label->setObjectName(QStringLiteral("StylingSectionLabel"));
    return label;
}

void ReportTableControls::_build()
{
    const Json& d = defaults();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    constexpr auto announce = &ReportTableControls::changed;
    // Creates the picker and also places it, so the order of these calls is the order on screen.
    // The spin lambda below only creates its box, which stays out of the panel until a row adds
    // it.
    const auto colour_row = [&](const char* key, const QString& label) {
        ColorPicker* picker = linked_picker(this, announce, default_text(d, key), label);
        layout->addWidget(picker);
        return picker;
    };
    const auto spin = [&](const char* key, int minimum, int maximum) {
        return linked_spin(this, announce, minimum, maximum, default_int(d, key));
    };

    layout->addWidget(_section_label(QStringLiteral("Table Header Row")));
    th_bg = colour_row("th_bg", QStringLiteral("Background:"));
    th_text = colour_row("th_text", QStringLiteral("Text Color:"));
    th_font_size = spin("th_font_size", 8, 20);
    // No current text is passed, so the list starts at its first entry. "Segoe UI" has to stay
    // first to agree with th_font in the defaults.
    th_font = linked_list(this, announce,
                          {QStringLiteral("Segoe UI"), QStringLiteral("Inter"), QStringLiteral("Roboto"),
                           QStringLiteral("Arial"), QStringLiteral("Georgia"), QStringLiteral("Courier New")});
    auto* header_sizes = new QHBoxLayout;
    header_sizes->addWidget(new QLabel(QStringLiteral("Font Size:")));
    header_sizes->addWidget(th_font_size);
    header_sizes->addWidget(new QLabel(QStringLiteral("Font:")));
    header_sizes->addWidget(th_font, 1);
    layout->addLayout(header_sizes);

    layout->addWidget(_section_label(QStringLiteral("Table Body Rows")));
    td_bg = colour_row("td_bg", QStringLiteral("Row Background:"));
    td_alt_bg = colour_row("td_alt_bg", QStringLiteral("Alt Row Background:"));
    td_text = colour_row("td_text", QStringLiteral("Text Color:"));
    // The upper limit is 18 here but 20 for the header row, so a loaded size of 20 is kept for the
    // header and lowered to 18 for the body.
    td_font_size = spin("td_font_size", 8, 18);
    auto* body_sizes = new QHBoxLayout;
    body_sizes->addWidget(new QLabel(QStringLiteral("Font Size:")));
    body_sizes->addWidget(td_font_size);
    body_sizes->addStretch();
    layout->addLayout(body_sizes);

    layout->addWidget(_section_label(QStringLiteral("Borders")));
    border_color = colour_row("border_color", QStringLiteral("Border Color:"));
    border_width = spin("border_width", 0, 5);
    border_radius = spin("border_radius", 0, 12);
    auto* border_sizes = new QHBoxLayout;
    border_sizes->addWidget(new QLabel(QStringLiteral("Width:")));
    border_sizes->addWidget(border_width);
    border_sizes->addWidget(new QLabel(QStringLiteral("Radius:")));
    border_sizes->addWidget(border_radius);
    border_sizes->addStretch();
    layout->addLayout(border_sizes);
}

// The keys have to match those in defaults() and set_config letter for letter, since set_config
// ignores a key it does not know and takes the default instead.
Json ReportTableControls::get_config() const
{
    return {
        {"th_bg", th_bg->get_color().toStdString()},
        {"th_text", th_text->get_color().toStdString()},
        {"th_font_size", th_font_size->value()},
        {"th_font", th_font->currentText().toStdString()},
        {"td_bg", td_bg->get_color().toStdString()},
        {"td_alt_bg", td_alt_bg->get_color().toStdString()},
        {"td_text", td_text->get_color().toStdString()},
        {"td_font_size", td_font_size->value()},
        {"border_color", border_color->get_color().toStdString()},
        {"border_width", border_width->value()},
        {"border_radius", border_radius->value()},
    };
}

void ReportTableControls::set_config(const Json& cfg)
{
    // Returns a reference into cfg or the static defaults, so nothing is copied, and each apply_
    // call uses it while both still exist.
    const auto value = [&](const char* key) -> const Json& { return chosen_value(cfg, defaults(), key); };
    apply_colour(th_bg, value("th_bg"));
    apply_colour(th_text, value("th_text"));
    apply_size(th_font_size, value("th_font_size"));
    apply_option(th_font, value("th_font"));
    apply_colour(td_bg, value("td_bg"));
    apply_colour(td_alt_bg, value("td_alt_bg"));
    apply_colour(td_text, value("td_text"));
    apply_size(td_font_size, value("td_font_size"));
    apply_colour(border_color, value("border_color"));
    apply_size(border_width, value("border_width"));
    apply_size(border_radius, value("border_radius"));
}

// With no key present, each value comes from defaults(). The pickers announce even when their
// colour stays the same, so a reset is heard on an untouched panel too.
void ReportTableControls::reset() { set_config(Json::object()); }
