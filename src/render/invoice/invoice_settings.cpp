/*
 * Builds the default design as a map from setting name to typed value, and holds the list of body
 * section names. The defaults are written as a list of pairs and then inserted into the map one by
 * one; the section names are both a function of their own and the default of `section_order`, so
 * the two cannot drift apart.
 */
#include "render/invoice/invoice_settings.h"

#include <QList>
#include <QPair>

namespace {

using Entry = QPair<const char*, QVariant>;

// In the stored order.
QList<Entry> default_entries()
{
    // One string for all the text settings without a default, so that these keys are still present
    // and hold a QString in their QVariant.
    const QString empty;
    // The type of each value counts as much as the value: flags are bool, numbers int, texts and
    // colours QString, and `section_order` a QStringList. A few values are tied to each other or
    // to a painter. The four column widths are percentages that add up to 45 + 20 + 10 + 25 = 100,
    // and `sig_opacity` is a percentage too, which draw_signature() divides by 100.
    return {
        {"company_name", QStringLiteral("Laboratory Name")},
        {"company_tagline", empty},
        {"company_address", empty},
        {"logo_path", empty},
        {"header_img_path", empty},
        {"header_mode", QStringLiteral("logo")},
        {"primary_color", QStringLiteral("#0067C0")},
        {"header_bg", QStringLiteral("#F0F7FF")},
        {"header_text_color", QStringLiteral("#333333")},
        {"show_header_img", true},
        {"show_logo", true},
        {"show_company", true},
        {"header_img_width", 100},
        {"header_img_height", 80},
        {"header_img_alignment", QStringLiteral("center")},
        {"header_img_fit", QStringLiteral("stretch")},
        {"title_alignment", QStringLiteral("center")},
        {"title_color", QStringLiteral("#333333")},
        {"title_size", 20},
        {"show_title", true},
        {"text_color", QStringLiteral("#333333")},
        {"bg_color", QStringLiteral("#FFFFFF")},
        {"font_family", QStringLiteral("Segoe UI")},
        {"font_size", 12},
        {"margin_top", 20},
        {"margin_bottom", 20},
        {"margin_left", 25},
        {"margin_right", 25},
        {"show_patient_info", true},
        {"show_items_table", true},
        {"show_totals", true},
        {"show_signature", true},
        {"show_terms", true},
        {"show_footer_img", true},
        {"sig_path", empty},
        {"sig_width", 150},
        {"sig_height", 60},
        {"sig_opacity", 80},
        {"page_width_mm", 210},
        {"page_height_mm", 297},
        {"footer_img_path", empty},
        {"footer_img_width", 100},
        {"footer_img_height", 60},
        {"table_header_bg", QStringLiteral("#F0F0F0")},
        {"table_border_color", QStringLiteral("#DDDDDD")},
        {"table_header_text_color", QStringLiteral("#333333")},
        {"table_header_font_size", 11},
        {"table_header_padding", 8},
        {"table_header_height", 28},
        {"table_header_border_width", 1},
        {"table_header_border_style", QStringLiteral("solid")},
        {"table_header_border_color", QStringLiteral("#E5E7EB")},
        {"table_header_pad_h", 8},
        {"table_header_pad_v", 4},
        {"table_header_margin_bottom", 0},
        {"table_row_bg", QStringLiteral("#FFFFFF")},
        {"table_row_alt_color", QStringLiteral("#FAFAFA")},
        {"table_alt_row_bg", QStringLiteral("#FAFAFA")},
        {"table_row_text_color", QStringLiteral("#333333")},
        {"table_row_font_size", 11},
        {"table_row_padding", 8},
        {"table_row_border_color", QStringLiteral("#EEEEEE")},
        {"table_row_height", 28},
        {"table_row_border_width", 1},
        {"table_row_border_style", QStringLiteral("solid")},
        {"table_row_pad_h", 8},
        {"table_row_pad_v", 4},
        {"table_row_spacing", 0},
        {"table_col_border", false},
        {"table_col1_width_pct", 45},
        {"table_col2_width_pct", 20},
        {"table_col3_width_pct", 10},
        {"table_col4_width_pct", 25},
        {"table_col1_align", QStringLiteral("left")},
        {"table_col2_align", QStringLiteral("right")},
        {"table_col3_align", QStringLiteral("right")},
        {"table_col4_align", QStringLiteral("right")},
        {"table_col_separator_width", 0},
        {"table_col_separator_style", QStringLiteral("solid")},
        {"table_col_separator_color", QStringLiteral("#E5E7EB")},
        {"table_margin_top", 0},
        {"table_margin_right", 0},
        {"table_margin_bottom", 0},
        {"table_margin_left", 0},
        {"patient_layout", QStringLiteral("table")},
        {"patient_label_color", QStringLiteral("#555555")},
        {"patient_value_color", QStringLiteral("#333333")},
        {"patient_label_font_size", 11},
        {"patient_label_bold", true},
        {"patient_bg", QStringLiteral("#FFFFFF")},
        {"patient_border_color", QStringLiteral("#EEEEEE")},
        {"patient_border_width", 0},
        {"patient_border_radius", 4},
        {"totals_bg", QStringLiteral("#FFFFFF")},
        {"totals_text_color", QStringLiteral("#333333")},
        {"totals_highlight_bg", QStringLiteral("#F5F5F5")},
        {"totals_border_color", QStringLiteral("#EEEEEE")},
        {"terms_title", QStringLiteral("Terms & Conditions:")},
        {"terms_text", QStringLiteral("1. All bills are final and non-refundable.\n"
                                      "2. For discrepancies, contact administration within 7 days.")},
        {"logo_alignment", QStringLiteral("left")},
        {"table_zebra", false},
        {"currency_symbol", QStringLiteral("\u20B9")},
        {"tax_type", QStringLiteral("Percentage (%)")},
        {"discount_type", QStringLiteral("Flat Amount")},
        {"auto_round_off", false},
        {"highlight_negative", false},
        {"header_font", QStringLiteral("Segoe UI")},
        {"table_font", QStringLiteral("Segoe UI")},
        {"letter_spacing", 0},
        {"auto_stamp", false},
        {"watermark_text", empty},
        {"watermark_opacity", 20},
        {"section_order", invoice_section_names()},
    };
}

}  // namespace

// Each call builds a new map, so a caller may change its copy without touching the defaults that
// the next caller gets.
QVariantMap default_invoice_settings()
{
    // A QVariantMap sorts by key, so the order of the list above does not survive here; code that
    // needs the stored order has to go through default_entries().
    QVariantMap settings;
    // Inserting a key twice keeps the later value, so a name repeated in the list would silently
    // replace the earlier entry. The keys are read as Latin-1, which suits their plain ASCII
    // names.
    for (const Entry& entry : default_entries()) settings.insert(QString::fromLatin1(entry.first), entry.second);
    return settings;
}

// Gives a reference to one shared list, so a caller that wants another order must work on a copy.
// Except for "table", each name must also be a key in the table of painters in
// invoice_sections.cpp; there a name without an entry takes no space and draws nothing.
const QStringList& invoice_section_names()
{
    // A local static is built on the first call, so the list is ready even if other static data
    // asks for it during start-up. The order is the default order on the page, from top to bottom.
    static const QStringList names{QStringLiteral("header"), QStringLiteral("title"),  QStringLiteral("patient"),
                                   QStringLiteral("table"),  QStringLiteral("totals"), QStringLiteral("signature"),
                                   QStringLiteral("terms")};
    return names;
}
