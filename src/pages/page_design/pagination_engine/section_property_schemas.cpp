#include "pages/page_design/pagination_engine/section_property_schemas.h"

#include <utility>

namespace {

using Fields = QList<PopupField>;
using namespace popup_rows;

const QString kPx = QStringLiteral("px");
const QString kPt = QStringLiteral("pt");
const QString kPct = QStringLiteral("%");

Fields flex_data()
{
    Fields fields{heading(QStringLiteral("✏️ Flex Data"))};
    for (int i = 1; i <= 3; ++i) {
        fields << text(QStringLiteral("flex_field_%1_label").arg(i), QStringLiteral("Field %1 Label").arg(i))
               << text(QStringLiteral("flex_field_%1_value").arg(i), QStringLiteral("Field %1 Value").arg(i));
    }
    return fields;
}

Fields band_fields()
{
    return dimensions(400)
           + Fields{heading(QStringLiteral("🎨 Colors")), color(QStringLiteral("bg_color"), QStringLiteral("BG Color")),
                    separator()}
           + border_group(QStringLiteral("🔲 Border")) + Fields{separator()}
           + sides_group(QStringLiteral("📐 Padding"), QStringLiteral("pad_"))
           + Fields{separator(), heading(QStringLiteral("🖼️ Image")),
                    spin(QStringLiteral("image_scale"), QStringLiteral("Scale"), 10, 300, kPct)};
}

Fields patient_field_rows()
{
    const std::pair<QString, QString> fields[] = {
        {QStringLiteral("name"), QStringLiteral("Patient Name")},
        {QStringLiteral("age"), QStringLiteral("Age")},
        {QStringLiteral("gender"), QStringLiteral("Gender")},
        {QStringLiteral("dob"), QStringLiteral("Date of Birth")},
        {QStringLiteral("phone"), QStringLiteral("Phone")},
        {QStringLiteral("email"), QStringLiteral("Email")},
        {QStringLiteral("doctor"), QStringLiteral("Doctor / Ref. By")},
        {QStringLiteral("clinic"), QStringLiteral("Hospital")},
        {QStringLiteral("lab"), QStringLiteral("Lab Name")},
        {QStringLiteral("test_name"), QStringLiteral("Test Name")},
        {QStringLiteral("date"), QStringLiteral("Report Date")},
        {QStringLiteral("sample_id"), QStringLiteral("Sample ID")},
        {QStringLiteral("collection_date"), QStringLiteral("Collection Date")},
        {QStringLiteral("collected_by"), QStringLiteral("Collected By")},
        {QStringLiteral("center_name"), QStringLiteral("Center Name")},
    };
    Fields rows;
    for (const auto& [f, caption] : fields) {
        rows << check(QStringLiteral("show_") + f, caption)
             << text(QStringLiteral("label_") + f, QStringLiteral("  ↳ Label"))
             << check(QStringLiteral("label_bold_") + f, QStringLiteral("  ↳ Bold Label"))
             << check(QStringLiteral("value_bold_") + f, QStringLiteral("  ↳ Bold Value"));
        if (f == QLatin1String("date")) {
            // The forms format_date writes; another name would print as the first.
            rows << combo(QStringLiteral("date_format"), QStringLiteral("Date Format"),
                          {QStringLiteral("DD-MM-YYYY"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("DD MMM YYYY"),
                           QStringLiteral("MMM DD, YYYY")});
        }
    }
    return rows;
}

Fields patient_fields()
{
    const QString tb = QStringLiteral("table_");
    return dimensions(300)
           + Fields{heading(QStringLiteral("🎨 Styling")),
                    color(QStringLiteral("bg_color"), QStringLiteral("BG Color")),
                    color(QStringLiteral("text_color"), QStringLiteral("Text Color")),
                    color(QStringLiteral("label_color"), QStringLiteral("Label Color")),
                    spin(QStringLiteral("font_size"), QStringLiteral("Font Size"), 7, 16, kPt),
                    combo(QStringLiteral("layout"), QStringLiteral("Layout"),
                          {QStringLiteral("Horizontal"), QStringLiteral("Vertical"), QStringLiteral("Table"),
                           QStringLiteral("3-Column"), QStringLiteral("Compact")}),
                    combo(QStringLiteral("label_position"), QStringLiteral("Label Position"),
                          {QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Inline"),
                           QStringLiteral("Hidden")}),
                    spin(QStringLiteral("column_count"), QStringLiteral("Columns"), 1, 6, QString()),
                    separator(),
                    heading(QStringLiteral("➖ Column Dividers")),
                    check(QStringLiteral("divider_show"), QStringLiteral("Show Dividers (Horiz/3-Col)")),
                    color(QStringLiteral("divider_color"), QStringLiteral("Divider Color")),
                    spin(QStringLiteral("divider_width"), QStringLiteral("Divider Width"), 1, 5),
                    combo(QStringLiteral("divider_style"), QStringLiteral("Divider Style"), line_styles()),
                    separator(),
                    heading(QStringLiteral("📊 Table — Border")),
                    color(tb + QStringLiteral("border_color"), QStringLiteral("Border Color")),
                    spin(tb + QStringLiteral("border_width"), QStringLiteral("Border Width"), 0, 5),
                    combo(tb + QStringLiteral("border_style"), QStringLiteral("Border Style"), line_styles()),
                    spin(tb + QStringLiteral("border_radius"), QStringLiteral("Border Radius"), 0, 20, kPx),
                    check(tb + QStringLiteral("show_outer_border"), QStringLiteral("Outer Border")),
                    check(tb + QStringLiteral("show_h_gridlines"), QStringLiteral("Horizontal Lines")),
                    check(tb + QStringLiteral("show_v_gridlines"), QStringLiteral("Vertical Lines")),
                    separator(),
                    heading(QStringLiteral("🎨 Table — Cell Colors")),
                    color(tb + QStringLiteral("label_bg"), QStringLiteral("Label BG")),
                    color(tb + QStringLiteral("value_bg"), QStringLiteral("Value BG")),
                    color(tb + QStringLiteral("alt_value_bg"), QStringLiteral("Alt Row BG")),
                    color(tb + QStringLiteral("label_color"), QStringLiteral("Label Text")),
                    color(tb + QStringLiteral("value_color"), QStringLiteral("Value Text")),
                    separator(),
                    heading(QStringLiteral("✏️ Table — Font")),
                    combo(tb + QStringLiteral("font_family"), QStringLiteral("Font Family"),
                          {QStringLiteral("Segoe UI"), QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                           QStringLiteral("Calibri"), QStringLiteral("Verdana"), QStringLiteral("Tahoma"),
                           QStringLiteral("Courier New"), QStringLiteral("Georgia"), QStringLiteral("Consolas")}),
                    spin(tb + QStringLiteral("label_font_size"), QStringLiteral("Label Font Size"), 6, 16, kPt),
                    spin(tb + QStringLiteral("value_font_size"), QStringLiteral("Value Font Size"), 6, 16, kPt),
                    check(tb + QStringLiteral("label_bold"), QStringLiteral("Label Bold")),
                    check(tb + QStringLiteral("value_bold"), QStringLiteral("Value Bold")),
                    separator(),
                    heading(QStringLiteral("📏 Table — Spacing")),
                    spin(tb + QStringLiteral("row_height"), QStringLiteral("Row Height"), 16, 60, kPx),
                    spin(tb + QStringLiteral("cell_pad_h"), QStringLiteral("Cell Pad H"), 0, 30, kPx),
                    spin(tb + QStringLiteral("cell_pad_v"), QStringLiteral("Cell Pad V"), 0, 20, kPx),
                    spin(tb + QStringLiteral("margin"), QStringLiteral("Table Margin"), 0, 60, kPx),
                    separator(),
                    heading(QStringLiteral("📊 Table — Columns")),
                    spin(tb + QStringLiteral("label_col_pct"), QStringLiteral("Label Width %"), 15, 70, kPct),
                    separator()}
           + border_group(QStringLiteral("🔲 Section Border"))
           + Fields{check(QStringLiteral("border_bottom"), QStringLiteral("Bottom line only")), separator(),
                    heading(QStringLiteral("👁️ Fields & Labels"))}
           + patient_field_rows()
           + Fields{separator(), heading(QStringLiteral("📱 QR Code / Barcode")),
                    check(QStringLiteral("show_qr_code"), QStringLiteral("Show Barcode / QR Code")),
                    combo(QStringLiteral("barcode_type"), QStringLiteral("Barcode Type"),
                          {QStringLiteral("QR Code"), QStringLiteral("Code128"), QStringLiteral("Code39"),
                           QStringLiteral("PDF417")}),
                    // The kinds get_barcode_content writes from a report.
                    combo(QStringLiteral("barcode_content"), QStringLiteral("Barcode Content"),
                          {QStringLiteral("Sample ID"), QStringLiteral("Patient ID"), QStringLiteral("Report ID")}),
                    combo(QStringLiteral("barcode_position"), QStringLiteral("Position"),
                          {QStringLiteral("Right"), QStringLiteral("Left"), QStringLiteral("Center"),
                           QStringLiteral("Top Right")}),
                    separator()}
           + flex_data();
}

Fields content_fields()
{
    const QString th = QStringLiteral("table_header_");
    const QString tr = QStringLiteral("table_row_");
    return dimensions(800)
           + Fields{heading(QStringLiteral("📝 Report Title")),
                    color(QStringLiteral("title_color"), QStringLiteral("Title Color")),
                    spin(QStringLiteral("title_font_size"), QStringLiteral("Font Size"), 8, 24, kPt),
                    combo(QStringLiteral("title_align"), QStringLiteral("Alignment"),
                          {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")}),
                    check(QStringLiteral("title_bold"), QStringLiteral("Bold")),
                    spin(QStringLiteral("title_margin_bottom"), QStringLiteral("Space Below"), 0, 40, kPx),
                    check(QStringLiteral("title_separator"), QStringLiteral("Show Separator")),
                    color(QStringLiteral("title_separator_color"), QStringLiteral("Sep Color")),
                    spin(QStringLiteral("title_separator_height"), QStringLiteral("Sep Height"), 1, 6, kPx),
                    separator(),
                    heading(QStringLiteral("📋 Table Header")),
                    color(QStringLiteral("table_header_color"), QStringLiteral("BG Color")),
                    color(th + QStringLiteral("text_color"), QStringLiteral("Text Color")),
                    spin(th + QStringLiteral("font_size"), QStringLiteral("Font Size"), 6, 16, kPt),
                    spin(th + QStringLiteral("height"), QStringLiteral("Row Height"), 16, 60, kPx),
                    spin(th + QStringLiteral("border_width"), QStringLiteral("Border Width"), 0, 5),
                    combo(th + QStringLiteral("border_style"), QStringLiteral("Border Style"), line_styles()),
                    color(th + QStringLiteral("border_color"), QStringLiteral("Border Color")),
                    spin(th + QStringLiteral("pad_h"), QStringLiteral("Pad H"), 0, 30, kPx),
                    spin(th + QStringLiteral("pad_v"), QStringLiteral("Pad V"), 0, 30, kPx),
                    spin(th + QStringLiteral("margin_bottom"), QStringLiteral("Margin Bottom"), 0, 20, kPx),
                    separator(),
                    heading(QStringLiteral("📄 Table Rows")),
                    color(QStringLiteral("text_color"), QStringLiteral("Text Color")),
                    spin(tr + QStringLiteral("font_size"), QStringLiteral("Font Size"), 6, 16, kPt),
                    spin(tr + QStringLiteral("height"), QStringLiteral("Row Height"), 16, 60, kPx),
                    color(tr + QStringLiteral("bg_color"), QStringLiteral("Row BG")),
                    color(tr + QStringLiteral("alt_color"), QStringLiteral("Alt Row BG")),
                    separator(),
                    heading(QStringLiteral("🚨 Abnormal Highlight")),
                    color(QStringLiteral("table_abnormal_color"), QStringLiteral("Abnormal BG")),
                    color(QStringLiteral("table_high_text_color"), QStringLiteral("High Text Color")),
                    color(QStringLiteral("table_low_text_color"), QStringLiteral("Low Text Color")),
                    check(QStringLiteral("table_show_hl_badge"), QStringLiteral("Show H/L Badge")),
                    spin(tr + QStringLiteral("border_width"), QStringLiteral("Border Width"), 0, 5),
                    combo(tr + QStringLiteral("border_style"), QStringLiteral("Border Style"), line_styles()),
                    color(tr + QStringLiteral("border_color"), QStringLiteral("Border Color")),
                    spin(tr + QStringLiteral("pad_h"), QStringLiteral("Pad H"), 0, 30, kPx),
                    spin(tr + QStringLiteral("pad_v"), QStringLiteral("Pad V"), 0, 30, kPx),
                    spin(tr + QStringLiteral("spacing"), QStringLiteral("Row Spacing"), 0, 10, kPx),
                    separator(),
                    heading(QStringLiteral("📊 Columns")),
                    spin(QStringLiteral("col1_width_pct"), QStringLiteral("Col 1 (Investigation) %"), 5, 80, kPct),
                    spin(QStringLiteral("col2_width_pct"), QStringLiteral("Col 2 (Result) %"), 5, 80, kPct),
                    spin(QStringLiteral("col3_width_pct"), QStringLiteral("Col 3 (Units) %"), 5, 80, kPct),
                    spin(QStringLiteral("col4_width_pct"), QStringLiteral("Col 4 (Ref Range) %"), 5, 80, kPct),
                    spin(QStringLiteral("col_separator_width"), QStringLiteral("Separator Width"), 0, 5, kPx),
                    combo(QStringLiteral("col_separator_style"), QStringLiteral("Separator Style"), line_styles()),
                    color(QStringLiteral("col_separator_color"), QStringLiteral("Separator Color")),
                    separator(),
                    heading(QStringLiteral("📏 Table Margin")),
                    spin(QStringLiteral("table_margin_top"), QStringLiteral("Top"), 0, 60, kPx),
                    spin(QStringLiteral("table_margin_right"), QStringLiteral("Right"), 0, 60, kPx),
                    spin(QStringLiteral("table_margin_bottom"), QStringLiteral("Bottom"), 0, 60, kPx),
                    spin(QStringLiteral("table_margin_left"), QStringLiteral("Left"), 0, 60, kPx),
                    separator(),
                    heading(QStringLiteral("💧 Watermark")),
                    check(QStringLiteral("watermark_enabled"), QStringLiteral("Enable")),
                    text(QStringLiteral("watermark_text"), QStringLiteral("Text")),
                    slider(QStringLiteral("watermark_opacity"), QStringLiteral("Opacity"), 1, 100),
                    color(QStringLiteral("watermark_color"), QStringLiteral("Color"))};
}

Fields notes_fields()
{
    return dimensions(500)
           + Fields{heading(QStringLiteral("🎨 Styling")), color(QStringLiteral("bg_color"), QStringLiteral("BG Color")),
                    color(QStringLiteral("text_color"), QStringLiteral("Text Color")),
                    spin(QStringLiteral("font_size"), QStringLiteral("Font Size"), 7, 16, kPt), separator()}
           + sides_group(QStringLiteral("📐 Padding"), QStringLiteral("padding_")) + Fields{separator()}
           + border_group(QStringLiteral("🔲 Border"));
}

Fields pathologist_fields()
{
    return dimensions(300)
           + Fields{heading(QStringLiteral("🎨 Styling")),
                    color(QStringLiteral("bg_color"), QStringLiteral("BG Color")),
                    color(QStringLiteral("text_color"), QStringLiteral("Text Color")),
                    color(QStringLiteral("label_color"), QStringLiteral("Label Color")),
                    spin(QStringLiteral("font_size"), QStringLiteral("Font Size"), 7, 16, kPt),
                    combo(QStringLiteral("layout"), QStringLiteral("Layout"),
                          {QStringLiteral("Horizontal"), QStringLiteral("Vertical")}),
                    combo(QStringLiteral("align"), QStringLiteral("Align"),
                          {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")}),
                    separator()}
           + border_group(QStringLiteral("🔲 Border"))
           + Fields{separator(),
                    heading(QStringLiteral("👁️ Visible Fields")),
                    check(QStringLiteral("show_name"), QStringLiteral("Name")),
                    check(QStringLiteral("show_designation"), QStringLiteral("Designation")),
                    check(QStringLiteral("show_education"), QStringLiteral("Education / Degree")),
                    check(QStringLiteral("show_signature"), QStringLiteral("Signature")),
                    separator(),
                    heading(QStringLiteral("🖼️ Signature Image")),
                    combo(QStringLiteral("sig_position"), QStringLiteral("Signature Position"),
                          {QStringLiteral("Left Before Text"), QStringLiteral("Before Text"),
                           QStringLiteral("After Text"), QStringLiteral("Right After Text")}),
                    spin(QStringLiteral("sig_height"), QStringLiteral("Height"), 10, 100, kPx),
                    spin(QStringLiteral("sig_width"), QStringLiteral("Width"), 0, 200, kPx),
                    spin(QStringLiteral("sig_opacity"), QStringLiteral("Opacity %"), 1, 100, kPct),
                    spin(QStringLiteral("sig_rotation"), QStringLiteral("Rotation"), -360, 360, QStringLiteral("°")),
                    separator()}
           + flex_data();
}

}  // namespace

QList<PopupField> _get_popup_fields(const QString& section_type)
{
    if (section_type == QLatin1String("header") || section_type == QLatin1String("footer")) return band_fields();
    if (section_type == QLatin1String("patient")) return patient_fields();
    if (section_type == QLatin1String("content")) return content_fields();
    if (section_type == QLatin1String("notes")) return notes_fields();
    if (section_type == QLatin1String("pathologist")) return pathologist_fields();
    return {};
}
