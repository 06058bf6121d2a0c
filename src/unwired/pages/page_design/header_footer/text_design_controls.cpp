/*
 * Offers the font, alignment, colour and spacing of a band's text and maps them to a flat JSON
 * object. The constructor builds the controls and ties them to `changed`, and get_config reads
 * them directly, with no copy of the values kept elsewhere. set_config takes each key from the
 * given map or else from defaults(), and reset passes it an empty map. The start values in the
 * constructor and those in defaults() are written separately and have to agree.
 */
#include "unwired/pages/page_design/header_footer/text_design_controls.h"

#include "render/print_palette.h"
#include "unwired/pages/page_design/body_styling/styling_panel_kit.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace body_styling;

// The entries are both what the list shows and what get_config saves, so renaming one cuts off
// designs saved with the old name. The first entry is what a new list shows and matches
// "font_family" in defaults().
const QStringList TextDesignControls::FONT_FAMILIES = {
    QStringLiteral("Segoe UI"),        QStringLiteral("Inter"),   QStringLiteral("Roboto"),
    QStringLiteral("Open Sans"),       QStringLiteral("Lato"),    QStringLiteral("Montserrat"),
    QStringLiteral("Poppins"),         QStringLiteral("Nunito"),  QStringLiteral("Raleway"),
    QStringLiteral("Source Sans Pro"), QStringLiteral("Arial"),   QStringLiteral("Helvetica"),
    QStringLiteral("Times New Roman"), QStringLiteral("Georgia"), QStringLiteral("Courier New"),
};
// Saved as these words, not as numeric weights; "Normal" must stay first to agree with defaults().
const QStringList TextDesignControls::FONT_WEIGHTS = {QStringLiteral("Normal"), QStringLiteral("Medium"),
                                                      QStringLiteral("SemiBold"), QStringLiteral("Bold"),
                                                      QStringLiteral("ExtraBold")};
const QStringList TextDesignControls::TEXT_ALIGNS = {QStringLiteral("Left"), QStringLiteral("Center"),
                                                     QStringLiteral("Right"), QStringLiteral("Justify")};

const Json& TextDesignControls::defaults()
{
    // Kept for the life of the program, because set_config works with references into it. Its
    // names have to be entries of the three lists above: one that matched none would leave the
    // control unchanged on a reset.
    static const Json values = {
        {"font_family", "Segoe UI"},
        {"font_size", 14},
        {"font_weight", "Normal"},
        {"text_align", "Left"},
        {"text_color", PRINT_BLACK.toStdString()},
        {"letter_spacing", 0},
        {"line_height", 1.4},
    };
    return values;
}

TextDesignControls::TextDesignControls(QWidget* parent) : QWidget(parent)
{
    constexpr auto announce = &TextDesignControls::changed;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    font_family = linked_list(this, announce, FONT_FAMILIES);
    // Range first, then the start value: sizes from 8 to 72, starting at 14.
    font_size = linked_spin(this, announce, 8, 72, 14);
    auto* font_row = new QHBoxLayout;
    font_row->addWidget(new QLabel(QStringLiteral("Font:")));
    font_row->addWidget(font_family);
    font_row->addSpacing(12);
    font_row->addWidget(new QLabel(QStringLiteral("Size:")));
    font_row->addWidget(font_size);
    layout->addLayout(font_row);

    font_weight = linked_list(this, announce, FONT_WEIGHTS);
    text_align = linked_list(this, announce, TEXT_ALIGNS);
    auto* weight_row = new QHBoxLayout;
    weight_row->addWidget(new QLabel(QStringLiteral("Weight:")));
    weight_row->addWidget(font_weight);
    weight_row->addSpacing(12);
    weight_row->addWidget(new QLabel(QStringLiteral("Align:")));
    weight_row->addWidget(text_align);
    weight_row->addStretch();
    layout->addLayout(weight_row);

    text_color = linked_picker(this, announce, PRINT_BLACK, QStringLiteral("Text Color:"));
    layout->addWidget(text_color);

    letter_spacing = linked_spin(this, announce, 0, 10, 0);
    // Built by hand, as the one control here with a fractional value.
    line_height = new QDoubleSpinBox;
    // The range comes before the value, because a spin box bounds what it is given. One step up
    // from 1.4 gives 1.5, and stepping stops at 1.0 and 3.0.
    line_height->setRange(1.0, 3.0);
    line_height->setSingleStep(0.1);
    line_height->setValue(1.4);
    line_height->setFixedWidth(80);
    // Connected after setValue, so the start value does not emit `changed`. The signal's number is
    // dropped, and listeners call get_config for the values.
    connect(line_height, &QDoubleSpinBox::valueChanged, this, announce);
    auto* spacing_row = new QHBoxLayout;
    spacing_row->addWidget(new QLabel(QStringLiteral("Letter Spacing:")));
    spacing_row->addWidget(letter_spacing);
    spacing_row->addSpacing(12);
    spacing_row->addWidget(new QLabel(QStringLiteral("Line Height:")));
    spacing_row->addWidget(line_height);
    spacing_row->addStretch();
    layout->addLayout(spacing_row);
}

Json TextDesignControls::get_config() const
{
    // Letter spacing is written as a whole number, the line height as a fraction such as 1.4.
    return {
        {"font_family", font_family->currentText().toStdString()},
        {"font_size", font_size->value()},
        {"font_weight", font_weight->currentText().toStdString()},
        {"text_align", text_align->currentText().toStdString()},
        {"text_color", text_color->get_color().toStdString()},
        {"letter_spacing", letter_spacing->value()},
        {"line_height", line_height->value()},
    };
}

void TextDesignControls::set_config(const Json& cfg)
{
    // Returns a reference into `cfg` or the static defaults. For {"font_size": 20} the size is 20,
    // and the family falls back to "Segoe UI".
    const auto value = [&](const char* key) -> const Json& { return chosen_value(cfg, defaults(), key); };
    apply_option(font_family, value("font_family"));
    apply_size(font_size, value("font_size"));
    apply_option(font_weight, value("font_weight"));
    apply_option(text_align, value("text_align"));
    apply_colour(text_color, value("text_color"));
    apply_size(letter_spacing, value("letter_spacing"));
    // The control limits and rounds what it gets: 5 becomes 3.0 and 1.456 becomes 1.46.
    apply_decimal(line_height, value("line_height"));
}

void TextDesignControls::reset() { set_config(Json::object()); }
