/*
 * Translates the entry text of the designer's preset and table-theme boxes into a handful of
 * design keys, which the editor merges over the current design. The lookup compares the whole text
 * with its case, so an entry renamed in a list has to be renamed in its branch too.
 */
#include "pages/page_design/invoice_editor/invoice_design_presets.h"

#include "render/print_palette.h"
#include "ui/style/designer_colours.h"

const QStringList INVOICE_PRESETS = {QStringLiteral("Modern"), QStringLiteral("Classic"), QStringLiteral("Minimal"),
                                     QStringLiteral("Thermal")};
// No lookup belongs to this list: the editor stores the entry in lower case, so "Table" becomes
// the patient_layout value "table".
const QStringList INVOICE_PATIENT_LAYOUTS = {QStringLiteral("Table"), QStringLiteral("Horizontal"),
                                             QStringLiteral("Vertical")};
const QStringList INVOICE_TABLE_THEMES = {QStringLiteral("Zebra Stripe"), QStringLiteral("Plain Clean"),
                                          QStringLiteral("Borders Only")};

namespace {

DesignSettings preset(const char* font, bool zebra, const QString& header_bg, const QString& header_text,
                      const char* layout)
{
    // table_col_border is not among the keys, so a preset leaves the column borders as a table
    // theme last set them.
    return {{QStringLiteral("font_family"), QString::fromLatin1(font)},
            {QStringLiteral("table_zebra"), zebra},
            {QStringLiteral("table_header_bg"), header_bg},
            {QStringLiteral("table_header_text_color"), header_text},
            {QStringLiteral("patient_layout"), QString::fromLatin1(layout)}};
}

DesignSettings theme(bool zebra, bool column_borders)
{
    // Both keys are written each time, so "Borders Only" chosen after "Zebra Stripe" also switches
    // the stripes off.
    return {{QStringLiteral("table_zebra"), zebra}, {QStringLiteral("table_col_border"), column_borders}};
}

}  // namespace

DesignSettings invoice_preset(const QString& entry)
{
    if (entry == QLatin1String("Modern"))
        return preset("Segoe UI", false, PRINT_INVOICE_HEADER, PRINT_INVOICE_BLUE, "table");
    if (entry == QLatin1String("Classic"))
        return preset("Times New Roman", true, PRESET_CLASSIC_HEADER, PRINT_TEXT, "table");
    if (entry == QLatin1String("Minimal")) return preset("Arial", false, PRINT_PAPER, PRINT_BLACK, "horizontal");
    if (entry == QLatin1String("Thermal")) return preset("Courier New", false, PRINT_PAPER, PRINT_BLACK, "vertical");
    return {};
}

DesignSettings invoice_table_theme(const QString& entry)
{
    if (entry == QLatin1String("Zebra Stripe")) return theme(true, false);
    if (entry == QLatin1String("Plain Clean")) return theme(false, false);
    if (entry == QLatin1String("Borders Only")) return theme(false, true);
    return {};
}
