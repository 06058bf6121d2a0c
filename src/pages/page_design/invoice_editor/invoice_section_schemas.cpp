/*
 * Describes, as data, which design keys each section of the invoice page lets the user edit, with
 * the label, control and range for each. The rows are made by the popup_rows helpers, gathered
 * into one list of schemas and looked up by section name. The list is built at the first lookup
 * and kept, so callers share the same read-only schemas. A key is the link to the design: the same
 * key in two places edits one value.
 */
#include "pages/page_design/invoice_editor/invoice_section_schemas.h"

#include <QStringList>

namespace {

using namespace popup_rows;

QString pct() { return QStringLiteral("%"); }
QString px() { return QStringLiteral("px"); }

// Stored in the design as they stand, so these are values as well as the texts offered. Shared by
// the alignment rows of the header image, the title and the table columns.
QStringList sides() { return {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")}; }
// One list for the header border, the row border and the column separator, so a style added here
// is offered for all three.
QStringList line_kinds()
{
    return {QStringLiteral("solid"), QStringLiteral("dashed"), QStringLiteral("dotted"), QStringLiteral("dash-dot")};
}

// The items table has far more fields than the other sections, so its list is put together here:
// the header row first, then the body rows, the four columns, the column separator, the outer
// margins and finally the border colour and striping. That order is the order in the panel.
// Several keys are also written from the toolbar, such as table_header_bg by a preset and
// table_zebra by a preset or a table theme.
QList<PopupField> items_table_fields()
{
    QList<PopupField> fields = {
        color(QStringLiteral("table_header_bg"), QStringLiteral("Header Background")),
        color(QStringLiteral("table_header_text_color"), QStringLiteral("Header Text Color")),
        spin(QStringLiteral("table_header_font_size"), QStringLiteral("Header Font Size"), 6, 18, px()),
        spin(QStringLiteral("table_header_height"), QStringLiteral("Header Row Height"), 16, 60, px()),
        spin(QStringLiteral("table_header_border_width"), QStringLiteral("Header Border Width"), 0, 5, px()),
        combo(QStringLiteral("table_header_border_style"), QStringLiteral("Header Border Style"), line_kinds()),
        color(QStringLiteral("table_header_border_color"), QStringLiteral("Header Border Color")),
        spin(QStringLiteral("table_header_pad_h"), QStringLiteral("Header Pad H"), 0, 30, px()),
        spin(QStringLiteral("table_header_pad_v"), QStringLiteral("Header Pad V"), 0, 30, px()),
        spin(QStringLiteral("table_header_margin_bottom"), QStringLiteral("Header Margin Bottom"), 0, 20, px()),
        color(QStringLiteral("table_row_bg"), QStringLiteral("Row Background")),
        color(QStringLiteral("table_alt_row_bg"), QStringLiteral("Alt Row Background")),
        color(QStringLiteral("table_row_text_color"), QStringLiteral("Row Text Color")),
        spin(QStringLiteral("table_row_font_size"), QStringLiteral("Row Font Size"), 6, 18, px()),
        spin(QStringLiteral("table_row_height"), QStringLiteral("Row Height"), 16, 60, px()),
        spin(QStringLiteral("table_row_border_width"), QStringLiteral("Row Border Width"), 0, 5, px()),
        combo(QStringLiteral("table_row_border_style"), QStringLiteral("Row Border Style"), line_kinds()),
        color(QStringLiteral("table_row_border_color"), QStringLiteral("Row Border Color")),
        spin(QStringLiteral("table_row_pad_h"), QStringLiteral("Row Pad H"), 0, 30, px()),
        spin(QStringLiteral("table_row_pad_v"), QStringLiteral("Row Pad V"), 0, 30, px()),
        spin(QStringLiteral("table_row_spacing"), QStringLiteral("Row Spacing"), 0, 10, px()),
    };
    // Used only in the labels. The list needs one name for every column the loop below visits,
    // since at() must not be asked for an index past the end.
    const QStringList column_names = {QStringLiteral("Desc"), QStringLiteral("Price"), QStringLiteral("Qty"),
                                      QStringLiteral("Amt")};
    // Columns count from 1 in keys and labels while the names count from 0, hence the column - 1
    // in the lookup.
    for (int column = 1; column <= 4; ++column) {
        // Column 2 gives "table_col2_", and from it the keys "table_col2_width_pct" and
        // "table_col2_align".
        const QString prefix = QStringLiteral("table_col%1_").arg(column);
        // The chained arg calls fill the lowest marker first, the number and then the name, so
        // column 1 reads "Col 1 (Desc) %". The last percent sign has no digit after it and is
        // therefore kept as text.
        fields << spin(prefix + QStringLiteral("width_pct"),
                       QStringLiteral("Col %1 (%2) %").arg(column).arg(column_names.at(column - 1)), 5, 80, pct())
               << combo(prefix + QStringLiteral("align"), QStringLiteral("Col %1 Alignment").arg(column), sides());
    }
    // table_col_border is the flag the table themes set: "Borders Only" turns it on, the other two
    // turn it off.
    fields << check(QStringLiteral("table_col_border"), QStringLiteral("Show Column Borders"))
           << spin(QStringLiteral("table_col_separator_width"), QStringLiteral("Separator Width"), 0, 5, px())
           << combo(QStringLiteral("table_col_separator_style"), QStringLiteral("Separator Style"), line_kinds())
           << color(QStringLiteral("table_col_separator_color"), QStringLiteral("Separator Color"));
    // The side serves twice: as it stands in the label and in lower case in the key, so "Top"
    // gives "Table Margin Top" and "table_margin_top". These are margins of the table; the page's
    // own are margin_top and its siblings, edited in the layout bar.
    for (const QString& side :
         {QStringLiteral("Top"), QStringLiteral("Right"), QStringLiteral("Bottom"), QStringLiteral("Left")}) {
        fields << spin(QStringLiteral("table_margin_") + side.toLower(), QStringLiteral("Table Margin ") + side, 0, 60,
                       px());
    }
    fields << color(QStringLiteral("table_border_color"), QStringLiteral("Table Border Color"))
           << check(QStringLiteral("table_zebra"), QStringLiteral("Zebra Striping"));
    return fields;
}

// Builds the complete list by value, which is why invoice_section_schema keeps the result instead
// of calling this for each lookup. The section names are what a lookup has to match; titles and
// labels are for display and can change without affecting it.
QList<InvoiceSectionSchema> schemas()
{
    // The header_img and company sections both list header_img_path, header_img_width and
    // header_img_height, so an edit in one panel changes what the other shows; their height ranges
    // differ, 0 to 400 and 20 to 600. The terms text is written out as a PopupField, where the
    // label comes before the key, the reverse of the helpers' argument order.
    return {
        {QStringLiteral("header_img"),
         QStringLiteral("Header Image"),
         QStringLiteral("show_header_img"),
         {file(QStringLiteral("header_img_path"), QStringLiteral("Header Image")),
          spin(QStringLiteral("header_img_width"), QStringLiteral("Width"), 10, 100, pct()),
          spin(QStringLiteral("header_img_height"), QStringLiteral("Height (0=auto)"), 0, 400, px()),
          combo(QStringLiteral("header_img_alignment"), QStringLiteral("Alignment"), sides())}},
        {QStringLiteral("company"),
         QStringLiteral("Company Header"),
         QStringLiteral("show_company"),
         {combo(QStringLiteral("header_mode"), QStringLiteral("Header Mode"),
                {QStringLiteral("logo"), QStringLiteral("image")}),
          file(QStringLiteral("logo_path"), QStringLiteral("Logo Image")),
          file(QStringLiteral("header_img_path"), QStringLiteral("Image Path")),
          spin(QStringLiteral("header_img_width"), QStringLiteral("Width"), 10, 100, pct()),
          spin(QStringLiteral("header_img_height"), QStringLiteral("Height"), 20, 600, px()),
          color(QStringLiteral("header_bg"), QStringLiteral("Background Color")),
          color(QStringLiteral("header_text_color"), QStringLiteral("Text Color")),
          color(QStringLiteral("primary_color"), QStringLiteral("Primary Color"))}},
        {QStringLiteral("title"),
         QStringLiteral("Receipt Title"),
         QStringLiteral("show_title"),
         {color(QStringLiteral("title_color"), QStringLiteral("Title Color")),
          combo(QStringLiteral("title_alignment"), QStringLiteral("Alignment"), sides()),
          spin(QStringLiteral("title_size"), QStringLiteral("Font Size"), 10, 36, px())}},
        {QStringLiteral("patient_info"),
         QStringLiteral("Patient Info"),
         QStringLiteral("show_patient_info"),
         {combo(QStringLiteral("patient_layout"), QStringLiteral("Layout Mode"),
                {QStringLiteral("table"), QStringLiteral("horizontal"), QStringLiteral("vertical")}),
          color(QStringLiteral("patient_label_color"), QStringLiteral("Label Color")),
          color(QStringLiteral("patient_value_color"), QStringLiteral("Value Color")),
          color(QStringLiteral("patient_bg"), QStringLiteral("Background Color")),
          color(QStringLiteral("patient_border_color"), QStringLiteral("Border Color")),
          spin(QStringLiteral("patient_border_width"), QStringLiteral("Border Width"), 0, 5, px()),
          spin(QStringLiteral("patient_border_radius"), QStringLiteral("Border Radius"), 0, 20, px()),
          spin(QStringLiteral("patient_label_font_size"), QStringLiteral("Label Size"), 8, 18, px()),
          check(QStringLiteral("patient_label_bold"), QStringLiteral("Bold Labels"))}},
        {QStringLiteral("items_table"), QStringLiteral("Items Table"), QStringLiteral("show_items_table"),
         items_table_fields()},
        {QStringLiteral("totals"),
         QStringLiteral("Totals"),
         QStringLiteral("show_totals"),
         {color(QStringLiteral("totals_bg"), QStringLiteral("Background Color")),
          color(QStringLiteral("totals_text_color"), QStringLiteral("Text Color")),
          color(QStringLiteral("totals_highlight_bg"), QStringLiteral("Highlight Row Color")),
          color(QStringLiteral("totals_border_color"), QStringLiteral("Border Color"))}},
        {QStringLiteral("signature"),
         QStringLiteral("Signature"),
         QStringLiteral("show_signature"),
         {file(QStringLiteral("sig_path"), QStringLiteral("Signature Image")),
          spin(QStringLiteral("sig_width"), QStringLiteral("Width"), 50, 400, px()),
          spin(QStringLiteral("sig_height"), QStringLiteral("Height"), 20, 200, px()),
          spin(QStringLiteral("sig_opacity"), QStringLiteral("Opacity"), 10, 100, pct())}},
        {QStringLiteral("terms"),
         QStringLiteral("Terms & Conditions"),
         QStringLiteral("show_terms"),
         {text(QStringLiteral("terms_title"), QStringLiteral("Terms Title")),
          PopupField{QStringLiteral("textarea"),
                     QStringLiteral("Terms & Conditions"),
                     QStringLiteral("terms_text"),
                     {},
                     {},
                     {},
                     {}}}},
        {QStringLiteral("footer_img"),
         QStringLiteral("Footer Image"),
         QStringLiteral("show_footer_img"),
         {file(QStringLiteral("footer_img_path"), QStringLiteral("Footer Image")),
          spin(QStringLiteral("footer_img_width"), QStringLiteral("Width"), 10, 100, pct()),
          spin(QStringLiteral("footer_img_height"), QStringLiteral("Height (0=auto)"), 0, 300, px())}},
    };
}

}  // namespace

// A linear search with an exact, case-sensitive match: "totals" finds its schema, "Totals" gives
// null. The caller has to test for null and must not delete the result, which points into the
// shared list.
const InvoiceSectionSchema* invoice_section_schema(const QString& section)
{
    // Static, so the returned pointer stays valid after the call, and const, so nothing can
    // reallocate the list beneath it.
    static const QList<InvoiceSectionSchema> all = schemas();
    // Taken by reference: with a copy, the address returned would be that of a loop variable that
    // is about to vanish.
    for (const InvoiceSectionSchema& schema : all) {
        if (schema.section == section) return &schema;
    }
    return nullptr;
}
