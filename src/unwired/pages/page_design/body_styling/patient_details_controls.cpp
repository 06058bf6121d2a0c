/*
 * Builds a column of colour pickers, spin boxes, lists and check boxes and turns their state into
 * a settings map and back. The defaults map feeds two paths: _build takes start values from it and
 * set_config falls back to it, so a new panel and a reset one agree. get_config reads the controls
 * directly, as no copy of the settings is kept beside them. Keys tie these steps together by text
 * alone, so an option needs the same key in the defaults, get_config and set_config. The
 * constructor runs _build first because both config methods use the controls unchecked.
 */
#include "unwired/pages/page_design/body_styling/patient_details_controls.h"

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

PatientDetailsControls::PatientDetailsControls(QWidget* parent) : QWidget(parent) { _build(); }

// The map is a function-local static: it is built on the first call, when the PRINT_ colours are
// read, and the same object is returned from then on. set_config can therefore work with
// references into it.
const Json& PatientDetailsControls::defaults()
{
    // The kind of each value matters as much as its key. Text where _build reads a number throws
    // while the panel is being built, and a size written as 12.0 would be skipped by apply_size on
    // reset, because it is no longer an integer value.
    static const Json values = {
        {"section_bg", PRINT_MINT.toStdString()},
        {"label_color", PRINT_TEAL.toStdString()},
        {"value_color", PRINT_GREY_800.toStdString()},
        {"font_size", 12},
        {"font_family", "Segoe UI"},
        {"border_radius", 8},
        {"padding", 12},
        {"layout_style", "Horizontal"},
        {"column_count", 2},
        {"label_position", "Left"},
        {"date_format", "DD-MM-YYYY"},
        {"table_border_color", PRINT_SLATE_200.toStdString()},
        {"table_label_bg", PRINT_SLATE_50.toStdString()},
        {"table_value_bg", PRINT_PAPER.toStdString()},
        {"table_alt_value_bg", PRINT_ZINC_100.toStdString()},
        {"table_label_color", PRINT_SLATE_900.toStdString()},
        {"table_value_color", PRINT_SLATE_700.toStdString()},
        {"table_border_width", 1},
        {"table_border_radius", 0},
        {"divider_show", false},
        {"divider_color", PRINT_GREY_300.toStdString()},
        {"divider_width", 1},
        {"divider_style", "solid"},
        {"show_qr_code", true},
        {"barcode_type", "QR Code"},
        {"barcode_content", "Sample ID"},
        {"barcode_position", "Right"},
        {"show_border", true},
        {"border_color", PRINT_MINT_BORDER.toStdString()},
    };
    return values;
}

// Controls are made without a parent and become children of the panel when they are placed in its
// layouts, which is what gets them deleted with it. A control that is created but never added to a
// row would be neither shown nor deleted.
void PatientDetailsControls::_build()
{
    const Json& d = defaults();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    constexpr auto announce = &PatientDetailsControls::changed;
    const auto picker = [&](const char* key, const QString& caption) {
        return linked_picker(this, announce, default_text(d, key), caption);
    };
    // The range given here also limits loaded values, since apply_size relies on the spin box to
    // clamp. A default outside it would be altered at once: with 8 to 18, a default of 20 would
    // start at 18.
    const auto spin = [&](const char* key, int minimum, int maximum) {
        return linked_spin(this, announce, minimum, maximum, default_int(d, key));
    };
    // Takes no key: the list starts at its first entry, so that entry has to be the text in the
    // defaults map. With "Vertical" moved before "Horizontal", a new panel would start at
    // "Vertical" while reset still gave "Horizontal".
    const auto list = [&](const QStringList& options) { return linked_list(this, announce, options); };
    const auto check = [&](const char* key, const QString& text) {
        return linked_check(this, announce, text, d.at(key).get<bool>());
    };
    // Appends the new row to the column at once, so the place of the call decides where the row
    // sits among the widgets added directly to `layout`.
    const auto row = [&] {
        auto* made = new QHBoxLayout;
        layout->addLayout(made);
        return made;
    };
    const auto caption = [](const QString& text) { return new QLabel(text); };

    section_bg = picker("section_bg", QStringLiteral("Section Background:"));
    layout->addWidget(section_bg);
    label_color = picker("label_color", QStringLiteral("Label Color:"));
    layout->addWidget(label_color);
    value_color = picker("value_color", QStringLiteral("Value Color:"));
    layout->addWidget(value_color);

    QHBoxLayout* font_row = row();
    font_size = spin("font_size", 8, 18);
    font_family = list({QStringLiteral("Segoe UI"), QStringLiteral("Inter"), QStringLiteral("Roboto"),
                        QStringLiteral("Arial"), QStringLiteral("Georgia")});
    font_row->addWidget(caption(QStringLiteral("Font Size:")));
    font_row->addWidget(font_size);
    font_row->addWidget(caption(QStringLiteral("Font:")));
    font_row->addWidget(font_family, 1);

    QHBoxLayout* box_row = row();
    border_radius = spin("border_radius", 0, 16);
    padding = spin("padding", 4, 30);
    box_row->addWidget(caption(QStringLiteral("Border Radius:")));
    box_row->addWidget(border_radius);
    box_row->addWidget(caption(QStringLiteral("Padding:")));
    box_row->addWidget(padding);
    box_row->addStretch();

    QHBoxLayout* layout_row = row();
    layout_style = list({QStringLiteral("Horizontal"), QStringLiteral("Vertical"), QStringLiteral("Table"),
                         QStringLiteral("Compact"), QStringLiteral("3-Column")});
    // The default is 2, the second entry, so this list cannot rely on starting at its first one
    // and is given the number as text: 2 becomes "2", which matches an entry.
    column_count = linked_list(this, announce, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                               QString::number(default_int(d, "column_count")));
    layout_row->addWidget(caption(QStringLiteral("Layout:")));
    layout_row->addWidget(layout_style, 1);
    layout_row->addWidget(caption(QStringLiteral("Columns:")));
    layout_row->addWidget(column_count);

    QHBoxLayout* label_row = row();
    label_position =
        list({QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Inline"), QStringLiteral("Hidden")});
    date_format = list({QStringLiteral("DD-MM-YYYY"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("DD MMM YYYY"),
                        QStringLiteral("MMM DD, YYYY")});
    label_row->addWidget(caption(QStringLiteral("Label Position:")));
    label_row->addWidget(label_position, 1);
    label_row->addWidget(caption(QStringLiteral("Date Format:")));
    label_row->addWidget(date_format, 1);

    table_border_color = picker("table_border_color", QStringLiteral("Table Border:"));
    layout->addWidget(table_border_color);

    QHBoxLayout* table_bg_row = row();
    // These pickers get no caption of their own, because the labels placed before them in the row
    // name them.
    table_label_bg = picker("table_label_bg", QString());
    table_value_bg = picker("table_value_bg", QString());
    table_bg_row->addWidget(caption(QStringLiteral("Table Label BG:")));
    table_bg_row->addWidget(table_label_bg, 1);
    table_bg_row->addWidget(caption(QStringLiteral("Table Value BG:")));
    table_bg_row->addWidget(table_value_bg, 1);

    QHBoxLayout* table_text_row = row();
    table_alt_value_bg = picker("table_alt_value_bg", QString());
    table_label_color = picker("table_label_color", QString());
    table_value_color = picker("table_value_color", QString());
    table_text_row->addWidget(caption(QStringLiteral("Table Alt Value BG:")));
    table_text_row->addWidget(table_alt_value_bg, 1);
    table_text_row->addWidget(caption(QStringLiteral("Table Label Text:")));
    table_text_row->addWidget(table_label_color, 1);
    table_text_row->addWidget(caption(QStringLiteral("Table Value Text:")));
    table_text_row->addWidget(table_value_color, 1);

    QHBoxLayout* table_border_row = row();
    // Zero is a valid width here, while divider_width starts at 1: a loaded 0 stays 0 in this box
    // but becomes 1 in the divider's.
    table_border_width = spin("table_border_width", 0, 5);
    table_border_radius = spin("table_border_radius", 0, 16);
    table_border_row->addWidget(caption(QStringLiteral("Table Border Width:")));
    table_border_row->addWidget(table_border_width);
    table_border_row->addWidget(caption(QStringLiteral("Table Border Radius:")));
    table_border_row->addWidget(table_border_radius);
    table_border_row->addStretch();

    divider_show = check("divider_show", QStringLiteral("Show Column Divider"));
    layout->addWidget(divider_show);

    QHBoxLayout* divider_row = row();
    divider_color = picker("divider_color", QString());
    divider_width = spin("divider_width", 1, 10);
    divider_style = list({QStringLiteral("solid"), QStringLiteral("dashed"), QStringLiteral("dotted")});
    divider_row->addWidget(caption(QStringLiteral("Divider Color:")));
    divider_row->addWidget(divider_color, 1);
    divider_row->addWidget(caption(QStringLiteral("Width:")));
    divider_row->addWidget(divider_width);
    divider_row->addWidget(caption(QStringLiteral("Style:")));
    divider_row->addWidget(divider_style, 1);

    show_qr_code = check("show_qr_code", QStringLiteral("Show Barcode/QR"));
    layout->addWidget(show_qr_code);

    QHBoxLayout* code_row = row();
    barcode_type = list(
        {QStringLiteral("QR Code"), QStringLiteral("Code128"), QStringLiteral("Code39"), QStringLiteral("PDF417")});
    barcode_content = list({QStringLiteral("Sample ID"), QStringLiteral("Patient ID"), QStringLiteral("Report ID"),
                            QStringLiteral("Custom Text")});
    barcode_position =
        list({QStringLiteral("Right"), QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Top Right")});
    code_row->addWidget(caption(QStringLiteral("Type:")));
    code_row->addWidget(barcode_type, 1);
    code_row->addWidget(caption(QStringLiteral("Content:")));
    code_row->addWidget(barcode_content, 1);
    code_row->addWidget(caption(QStringLiteral("Position:")));
    code_row->addWidget(barcode_position, 1);

    show_border = check("show_border", QStringLiteral("Show section border"));
    layout->addWidget(show_border);
    border_color = picker("border_color", QStringLiteral("Section Border Color:"));
    layout->addWidget(border_color);
}

// Keys are written whatever the check boxes say: divider_color is included even when divider_show
// is off. The result is what the controls accepted, not what was loaded, so a font_size of 40
// given to set_config comes back as 18.
Json PatientDetailsControls::get_config() const
{
    const auto colour = [](const ColorPicker* picker) { return picker->get_color().toStdString(); };
    const auto text = [](const QComboBox* list) { return list->currentText().toStdString(); };
    // column_count is the one list returned as a number: the current text "3" becomes 3, and toInt
    // cannot fail because its entries are plain digits. The other lists give their entry text, so
    // rewording an entry changes the stored value, and maps holding the old text no longer match.
    return {
        {"section_bg", colour(section_bg)},
        {"label_color", colour(label_color)},
        {"value_color", colour(value_color)},
        {"font_size", font_size->value()},
        {"font_family", text(font_family)},
        {"border_radius", border_radius->value()},
        {"padding", padding->value()},
        {"layout_style", text(layout_style)},
        {"column_count", column_count->currentText().toInt()},
        {"label_position", text(label_position)},
        {"date_format", text(date_format)},
        {"table_border_color", colour(table_border_color)},
        {"table_label_bg", colour(table_label_bg)},
        {"table_value_bg", colour(table_value_bg)},
        {"table_alt_value_bg", colour(table_alt_value_bg)},
        {"table_label_color", colour(table_label_color)},
        {"table_value_color", colour(table_value_color)},
        {"table_border_width", table_border_width->value()},
        {"table_border_radius", table_border_radius->value()},
        {"divider_show", divider_show->isChecked()},
        {"divider_color", colour(divider_color)},
        {"divider_width", divider_width->value()},
        {"divider_style", text(divider_style)},
        {"show_qr_code", show_qr_code->isChecked()},
        {"barcode_type", text(barcode_type)},
        {"barcode_content", text(barcode_content)},
        {"barcode_position", text(barcode_position)},
        {"show_border", show_border->isChecked()},
        {"border_color", colour(border_color)},
    };
}

// The controls are set one after another and announce as they go, so a listener that calls
// get_config during this run sees new values for the keys already handled and old ones for the
// rest.
void PatientDetailsControls::set_config(const Json& cfg)
{
    // The explicit return type keeps this a reference into cfg or the defaults; without it the
    // lambda would copy the value on each call.
    const auto value = [&](const char* key) -> const Json& { return chosen_value(cfg, defaults(), key); };
    apply_colour(section_bg, value("section_bg"));
    apply_colour(label_color, value("label_color"));
    apply_colour(value_color, value("value_color"));
    apply_size(font_size, value("font_size"));
    apply_option(font_family, value("font_family"));
    apply_size(border_radius, value("border_radius"));
    apply_size(padding, value("padding"));
    apply_option(layout_style, value("layout_style"));
    // Goes by entry text and not by range: 3 selects "3", whereas 5 matches nothing and leaves the
    // list where it was, unlike a size, which would be clamped to the nearest limit.
    apply_number_option(column_count, value("column_count"));
    apply_option(label_position, value("label_position"));
    apply_option(date_format, value("date_format"));
    apply_colour(table_border_color, value("table_border_color"));
    apply_colour(table_label_bg, value("table_label_bg"));
    apply_colour(table_value_bg, value("table_value_bg"));
    apply_colour(table_alt_value_bg, value("table_alt_value_bg"));
    apply_colour(table_label_color, value("table_label_color"));
    apply_colour(table_value_color, value("table_value_color"));
    apply_size(table_border_width, value("table_border_width"));
    apply_size(table_border_radius, value("table_border_radius"));
    apply_flag(divider_show, value("divider_show"));
    apply_colour(divider_color, value("divider_color"));
    apply_size(divider_width, value("divider_width"));
    apply_option(divider_style, value("divider_style"));
    apply_flag(show_qr_code, value("show_qr_code"));
    apply_option(barcode_type, value("barcode_type"));
    apply_option(barcode_content, value("barcode_content"));
    apply_option(barcode_position, value("barcode_position"));
    apply_flag(show_border, value("show_border"));
    apply_colour(border_color, value("border_color"));
}

// An empty map has none of the keys, so chosen_value falls back to the default for each one, and
// reset needs no second list of controls to keep in step.
void PatientDetailsControls::reset() { set_config(Json::object()); }
