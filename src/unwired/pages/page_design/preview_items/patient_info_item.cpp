/*
 * Draws the patient section of the page preview: background, bottom line, optional code image and
 * the report's fields, or a placeholder when there is no report. set_report_data is the single
 * redraw path: it deletes the previous items, lets the code image take its share of the rectangle,
 * then hands the remaining area to PatientBlockLayout. Settings start from patient_defaults and
 * are edited through the popup rows, whose keys must match the ones read while drawing. The report
 * is kept, so a settings change can redraw without the caller supplying it again.
 */
#include "unwired/pages/page_design/preview_items/patient_info_item.h"

#include "render/codes/barcode_content.h"
#include "render/codes/code_images.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/settings_values.h"
#include "ui/theme_colors.h"
#include "unwired/pages/page_design/preview_items/patient_block_layout.h"

#include <QBrush>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QPen>
#include <QPixmap>

#include <array>

namespace {

// One patient field: key is its name in field_order, short_key the suffix of its settings keys,
// shown and label the defaults for those settings, and caption the text of its popup row. The two
// keys differ only for the patient's name, "patient_name" against "name".
struct FieldDef {
    const char* key;
    const char* short_key;
    bool shown;
    const char* label;
    const char* caption;
};

// The row order is also the default field order and the order of the popup's checkboxes. A new row
// brings its default settings and popup checks with it, but the "Label Names" rows in
// _get_popup_fields are listed by hand. The array size must grow along with the rows.
constexpr std::array<FieldDef, 15> kFields{{
    {"patient_name", "name", true, "Patient", "Patient Name"},
    {"age", "age", true, "Age", "Age"},
    {"gender", "gender", true, "Gender", "Gender"},
    {"doctor", "doctor", true, "Doctor", "Doctor / Ref. By"},
    {"date", "date", true, "Date", "Date"},
    {"sample_id", "sample_id", true, "Sample ID", "Sample ID"},
    {"phone", "phone", false, "Phone", "Phone"},
    {"email", "email", false, "Email", "Email"},
    {"dob", "dob", false, "DOB", "DOB"},
    {"clinic", "clinic", false, "Hospital", "Hospital"},
    {"lab", "lab", false, "Lab", "Lab"},
    {"test_name", "test_name", false, "Test", "Test Name"},
    {"collection_date", "collection_date", true, "Collection Date", "Collection Date"},
    {"collected_by", "collected_by", false, "Collected By", "Collected By"},
    {"center_name", "center_name", false, "Center", "Center Name"},
}};

// Reads the bytes as Latin-1, so table texts must stay within that set; the popup's emoji headings
// use QStringLiteral instead.
QString latin(const char* text) { return QString::fromLatin1(text); }

// Builds the full starting settings, so the popup has a value for the rows it shows. Note the
// parameter order, height before width, the reverse of the constructor's.
QVariantMap patient_defaults(int height, int width)
{
    // Several values repeat the fallbacks in PatientBlockLayout, such as font size 9, 2 columns
    // and table padding 6. Change both together, or settings that lack a key will draw differently
    // from a new item.
    QVariantMap s{
        {QStringLiteral("height"), height},
        {QStringLiteral("width"), width},
        {QStringLiteral("bg_color"), PRINT_SHADE},
        {QStringLiteral("text_color"), PRINT_TEXT},
        {QStringLiteral("label_color"), PRINT_LABEL},
        {QStringLiteral("border_width"), 1},
        {QStringLiteral("border_style"), QStringLiteral("solid")},
        {QStringLiteral("border_bottom"), true},
        {QStringLiteral("border_color"), PRINT_RULE},
        {QStringLiteral("font_size"), 9},
        {QStringLiteral("layout"), QStringLiteral("Horizontal")},
        {QStringLiteral("column_count"), 2},
        {QStringLiteral("label_position"), QStringLiteral("Left")},
        {QStringLiteral("compact_separator"), QStringLiteral(" | ")},
        {QStringLiteral("field_order"), PatientInfoItem::DEFAULT_FIELD_ORDER},
        {QStringLiteral("show_qr_code"), true},
        {QStringLiteral("barcode_type"), QStringLiteral("QR Code")},
        {QStringLiteral("barcode_content"), QStringLiteral("Sample ID")},
        {QStringLiteral("barcode_position"), QStringLiteral("Right")},
        {QStringLiteral("barcode_custom_text"), QString()},
        {QStringLiteral("date_format"), QStringLiteral("DD-MM-YYYY")},
        {QStringLiteral("divider_show"), false},
        {QStringLiteral("divider_color"), PRINT_GREY_300},
        {QStringLiteral("divider_width"), 1},
        {QStringLiteral("divider_style"), QStringLiteral("solid")},
        {QStringLiteral("table_border"), true},
        {QStringLiteral("table_border_width"), 1},
        {QStringLiteral("table_padding"), 6},
        {QStringLiteral("table_header_bg"), PRINT_GREY_100},
        {QStringLiteral("table_alt_row_color"), PRINT_PAPER},
        {QStringLiteral("table_align"), QStringLiteral("Center")},
        {QStringLiteral("table_border_color"), PRINT_SLATE_200},
        {QStringLiteral("table_label_bg"), PRINT_SLATE_50},
        {QStringLiteral("table_value_bg"), PRINT_PAPER},
        {QStringLiteral("table_alt_value_bg"), PRINT_ZINC_100},
        {QStringLiteral("table_label_color"), PRINT_SLATE_900},
        {QStringLiteral("table_value_color"), PRINT_SLATE_700},
        {QStringLiteral("table_border_radius"), 0},
    };
    // The "patient_name" row, for example, yields show_name, label_name, label_bold_name and
    // value_bold_name. Labels start normal and values bold.
    for (const FieldDef& field : kFields) {
        const QString short_key = latin(field.short_key);
        s.insert(QStringLiteral("show_") + short_key, field.shown);
        s.insert(QStringLiteral("label_") + short_key, latin(field.label));
        s.insert(QStringLiteral("label_bold_") + short_key, false);
        s.insert(QStringLiteral("value_bold_") + short_key, true);
    }
    // Numbered from 1 to 3, giving flex_field_1_label to flex_field_3_value; the popup builds the
    // same keys with the same range.
    for (int i = 1; i <= 3; ++i) {
        s.insert(QStringLiteral("flex_field_%1_label").arg(i), QString());
        s.insert(QStringLiteral("flex_field_%1_value").arg(i), QString());
    }
    return s;
}

// The code's data and the size asked of it, by barcode_type.
struct CodeRequest {
    QString data;
    int width;
    int height;
};

}  // namespace

// Filled during static initialization from kFields, which is constexpr and therefore ready by
// then. Static objects in other source files cannot count on this list being filled yet.
const QStringList PatientInfoItem::DEFAULT_FIELD_ORDER = [] {
    QStringList order;
    for (const FieldDef& field : kFields) order << latin(field.key);
    return order;
}();

// The brush is set here as well as in set_report_data, so the item has its background before any
// report or settings arrive.
PatientInfoItem::PatientInfoItem(double x, double y, double w, double h)
    : SectionContentItem(x, y, w, h, QStringLiteral("PATIENT INFO"), QStringLiteral("patient"), true)
{
    _highlight_pen = QPen(QColor(DESIGN_OUTLINE_PATIENT), 2, Qt::DashLine);
    _settings = patient_defaults(whole(h), whole(w));
    setBrush(QBrush(QColor(PRINT_SHADE)));
}

// Redraws the whole block from the current settings, with or without a report. apply_settings
// passes the stored report itself, so the assignment must leave the argument usable, as copying an
// optional onto itself does.
void PatientInfoItem::set_report_data(const std::optional<ReportHeading>& report)
{
    _current_report = report;
    // Old items go first; otherwise each redraw would stack another copy on top of the last.
    clear_block();
    setBrush(QBrush(setting_color(_settings, QStringLiteral("bg_color"), PRINT_SHADE)));
    const QRectF r = rect();
    // The line is a filled strip 1 high just inside the lower edge, and it shows even without a
    // report. The defaults turn it on; the fallback of off applies to settings without the key.
    if (setting_flag(_settings, QStringLiteral("border_bottom"), false)) {
        auto* line = new QGraphicsRectItem(r.x(), r.y() + r.height() - 1, r.width(), 1, this);
        line->setBrush(QBrush(setting_color(_settings, QStringLiteral("border_color"), PRINT_RULE)));
        line->setPen(QPen(Qt::NoPen));
        _data_items << line;
    }
    // Background and line are already in place here, so an empty block keeps its look and adds
    // only the placeholder.
    if (!report) {
        _has_patient_data = false;
        show_placeholder(true);
        _show_handles(false);
        return;
    }
    _has_patient_data = true;
    show_placeholder(false);
    const QList<PatientField> entries = _collect_fields(*report);
    // The text area starts with a margin of 10 at the sides and 6 at the top: a 500 wide block
    // leaves 480 for text.
    double x0 = r.x() + 10;
    double y0 = r.y() + 6;
    double avail_w = r.width() - 20;
    // This must run before the layout, because it changes x0, y0 and avail_w by reference to keep
    // the text clear of the image.
    if (setting_flag(_settings, QStringLiteral("show_qr_code"), true)) place_code_image(*report, x0, y0, avail_w);
    PatientBlockLayout(this, _settings, _data_items).lay_out(entries, x0, y0, avail_w);
}

// The base class gets the settings before the redraw, which reads them from _settings.
void PatientInfoItem::apply_settings(const QVariantMap& s)
{
    SectionContentItem::apply_settings(s);
    set_report_data(_current_report);
}

// Assembles the rows in panel order: size, fixed style groups, per-field checks, label names, then
// the free fields. Only the checks and free fields come from loops; a key that differs from the
// one read while drawing would leave its row without effect.
QList<PopupField> PatientInfoItem::_get_popup_fields() const
{
    using namespace popup_rows;
    QList<PopupField> visible{separator(), heading(QStringLiteral("👁️ Visible Fields"))};
    for (const FieldDef& field : kFields) {
        const QString short_key = latin(field.short_key);
        visible << check(QStringLiteral("show_") + short_key, latin(field.caption))
                << check(QStringLiteral("label_bold_") + short_key, QStringLiteral("  ↳ Bold Label"))
                << check(QStringLiteral("value_bold_") + short_key, QStringLiteral("  ↳ Bold Value"));
    }
    QList<PopupField> flex{separator(), heading(QStringLiteral("✏️ Flex Data (Custom Fields)"))};
    for (int i = 1; i <= 3; ++i) {
        flex << text(QStringLiteral("flex_field_%1_label").arg(i), QStringLiteral("Field %1 Label").arg(i))
             << text(QStringLiteral("flex_field_%1_value").arg(i), QStringLiteral("Field %1 Value").arg(i));
    }
    // The "Columns" choices are texts, which _on_popup_applied turns into integers before they are
    // stored.
    return dimensions(300)
           + QList<PopupField>{heading(QStringLiteral("🎨 Styling")),
                               color(QStringLiteral("bg_color"), QStringLiteral("BG Color")),
                               color(QStringLiteral("text_color"), QStringLiteral("Text Color")),
                               color(QStringLiteral("label_color"), QStringLiteral("Label Color")),
                               spin(QStringLiteral("font_size"), QStringLiteral("Font Size"), 7, 16,
                                    QStringLiteral("pt")),
                               separator(),
                               heading(QStringLiteral("📊 Layout")),
                               combo(QStringLiteral("layout"), QStringLiteral("Layout"),
                                     {QStringLiteral("Horizontal"), QStringLiteral("Vertical"), QStringLiteral("Table"),
                                      QStringLiteral("Compact"), QStringLiteral("3-Column")}),
                               combo(QStringLiteral("column_count"), QStringLiteral("Columns"),
                                     {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
                               combo(QStringLiteral("label_position"), QStringLiteral("Label Position"),
                                     {QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Inline"),
                                      QStringLiteral("Hidden")}),
                               separator(),
                               heading(QStringLiteral("📊 Barcode")),
                               check(QStringLiteral("show_qr_code"), QStringLiteral("Show Barcode")),
                               combo(QStringLiteral("barcode_type"), QStringLiteral("Type"),
                                     {QStringLiteral("QR Code"), QStringLiteral("Code128"), QStringLiteral("Code39"),
                                      QStringLiteral("PDF417")}),
                               combo(QStringLiteral("barcode_content"), QStringLiteral("Content"),
                                     {QStringLiteral("Sample ID"), QStringLiteral("Patient ID"),
                                      QStringLiteral("Report ID"), QStringLiteral("Custom Text")}),
                               combo(QStringLiteral("barcode_position"), QStringLiteral("Position"),
                                     {QStringLiteral("Right"), QStringLiteral("Left"), QStringLiteral("Center"),
                                      QStringLiteral("Top Right")}),
                               text(QStringLiteral("barcode_custom_text"), QStringLiteral("Custom Text")),
                               separator(),
                               heading(QStringLiteral("📅 Date Format")),
                               combo(QStringLiteral("date_format"), QStringLiteral("Format"),
                                     {QStringLiteral("DD-MM-YYYY"), QStringLiteral("YYYY-MM-DD"),
                                      QStringLiteral("DD MMM YYYY"), QStringLiteral("MMM DD, YYYY")}),
                               separator(),
                               heading(QStringLiteral("➖ Divider")),
                               check(QStringLiteral("divider_show"), QStringLiteral("Show Column Divider")),
                               color(QStringLiteral("divider_color"), QStringLiteral("Color")),
                               spin(QStringLiteral("divider_width"), QStringLiteral("Width"), 1, 5),
                               combo(QStringLiteral("divider_style"), QStringLiteral("Style"),
                                     {QStringLiteral("solid"), QStringLiteral("dashed"), QStringLiteral("dotted")}),
                               separator(),
                               heading(QStringLiteral("📊 Table Settings")),
                               check(QStringLiteral("table_border"), QStringLiteral("Show Border")),
                               spin(QStringLiteral("table_border_width"), QStringLiteral("Border Width"), 1, 5),
                               spin(QStringLiteral("table_padding"), QStringLiteral("Cell Padding"), 0, 20),
                               color(QStringLiteral("table_header_bg"), QStringLiteral("Label BG")),
                               color(QStringLiteral("table_alt_row_color"), QStringLiteral("Alt Row BG")),
                               separator(),
                               heading(QStringLiteral("🔲 Border")),
                               spin(QStringLiteral("border_width"), QStringLiteral("Width"), 0, 10),
                               combo(QStringLiteral("border_style"), QStringLiteral("Style"),
                                     {QStringLiteral("solid"), QStringLiteral("dashed"), QStringLiteral("dotted"),
                                      QStringLiteral("dash-dot")}),
                               color(QStringLiteral("border_color"), QStringLiteral("Color")),
                               check(QStringLiteral("border_bottom"), QStringLiteral("Bottom line only"))}
           + visible
           + QList<PopupField>{separator(),
                               heading(QStringLiteral("🏷️ Label Names")),
                               text(QStringLiteral("label_name"), QStringLiteral("Patient Label")),
                               text(QStringLiteral("label_age"), QStringLiteral("Age Label")),
                               text(QStringLiteral("label_gender"), QStringLiteral("Gender Label")),
                               text(QStringLiteral("label_doctor"), QStringLiteral("Doctor Label")),
                               text(QStringLiteral("label_date"), QStringLiteral("Date Label")),
                               text(QStringLiteral("label_sample_id"), QStringLiteral("Sample ID Label"))}
           + flex;
}

// Normalizes the panel's values on a copy before the base class receives them. Keys absent from
// the input are not invented, apart from the twin of a bold flag that is present.
void PatientInfoItem::_on_popup_applied(const QVariantMap& new_settings)
{
    QVariantMap values = new_settings;
    const QString columns = QStringLiteral("column_count");
    // The panel offers "1", "2" and "3" as text while the defaults hold an int; text that is no
    // number becomes 2.
    if (values.contains(columns)) values.insert(columns, static_cast<int>(safe_int(values.value(columns), 2)));
    // The name's bold flags exist under a short and a long key, and both are kept equal. The short
    // key wins when both arrive, since it is the one the panel edits: label_bold_name set to true
    // also sets label_bold_patient_name to true.
    for (const char* prefix : {"label_bold_", "value_bold_"}) {
        const QString short_key = latin(prefix) + QStringLiteral("name");
        const QString long_key = latin(prefix) + QStringLiteral("patient_name");
        if (values.contains(short_key)) {
            values.insert(long_key, values.value(short_key));
        } else if (values.contains(long_key)) {
            values.insert(short_key, values.value(long_key));
        }
    }
    SectionContentItem::_on_popup_applied(values);
}

// Completes the stored field order before the entries are assembled, which is why this method
// writes to _settings and cannot be const.
QList<PatientField> PatientInfoItem::_collect_fields(const ReportHeading& report)
{
    const QString order_key = QStringLiteral("field_order");
    QStringList order = _settings.contains(order_key) ? _settings.value(order_key).toStringList() : DEFAULT_FIELD_ORDER;
    // Missing keys go to the end in default order, so a field the saved order does not know is
    // still considered. A saved order of age, date becomes age, date, patient_name, gender and so
    // on; unknown keys stay where they are.
    for (const QString& key : DEFAULT_FIELD_ORDER) {
        if (!order.contains(key)) order << key;
    }
    // Stored before the call below, which receives the order only as part of the settings.
    _settings.insert(order_key, order);
    return assemble_patient_fields(_settings, report);
}

// Deleting a graphics item also detaches it from its parent and scene. The list must be emptied
// too, or the next redraw would delete the same pointers again.
void PatientInfoItem::clear_block()
{
    qDeleteAll(_data_items);
    _data_items.clear();
}

// Places the code image and shrinks the text area to match. If no image can be made, the three
// references stay untouched and the text uses the full area.
void PatientInfoItem::place_code_image(const ReportHeading& report, double& x0, double& y0, double& avail_w)
{
    const QString type = setting_text(_settings, QStringLiteral("barcode_type"), QStringLiteral("QR Code"));
    // The size for types other than QR Code and PDF417, so Code128 and Code39 ask for 130 by 40.
    CodeRequest request{code_content(report), 130, 40};
    if (type == QLatin1String("QR Code")) {
        // A QR code takes its data from the report alone; barcode_content and the custom text
        // count only for the other types.
        request = {build_patient_qr_data(report), 70, 70};
    } else if (type == QLatin1String("PDF417")) {
        request.width = 110;
        request.height = 45;
    }
    const QImage image = generate_barcode(request.data, type, request.width, request.height);
    if (image.isNull()) return;
    const QRectF r = rect();
    // The placement uses the size of the image actually returned, not the size requested.
    const double w = image.width();
    const double h = image.height();
    const QString position = setting_text(_settings, QStringLiteral("barcode_position"), QStringLiteral("Right"));
    QPointF corner;
    // With a 70 wide image the text starts 86 from the left edge, leaving 10 between them, and
    // avail_w drops by the same 86.
    if (position == QLatin1String("Left")) {
        corner = {r.x() + 6, r.y() + 6};
        x0 = r.x() + w + 16;
        avail_w -= w + 16;
    } else if (position == QLatin1String("Center")) {
        // A centred image pushes the text down instead of narrowing it: 70 high moves y0 from 6 to
        // 84 below the top, while the image ends at 74.
        corner = {r.x() + (r.width() - w) / 2, r.y() + 4};
        y0 += h + 8;
    } else if (position == QLatin1String("Top Right")) {
        corner = {r.x() + r.width() - w - 6, r.y() + 4};
        avail_w -= w + 12;
    } else {
        // "Right" and unknown positions centre the image vertically. In a 500 wide block a 70 wide
        // image starts at 424 and the text area ends at 408, so 16 stay free.
        corner = {r.x() + r.width() - w - 6, r.y() + (r.height() - h) / 2};
        avail_w -= w + 12;
    }
    auto* code = new QGraphicsPixmapItem(QPixmap::fromImage(image), this);
    code->setPos(whole(corner.x()), whole(corner.y()));
    // Raised above siblings at the default level 0, so texts added later that run too wide do not
    // paint over the code.
    code->setZValue(5);
    // Listed with the other items so that clear_block removes it on the next redraw.
    _data_items << code;
}

// The custom text is used only when it is chosen and not empty; otherwise the chosen content name
// goes to get_barcode_content, even when that name is "Custom Text".
QString PatientInfoItem::code_content(const ReportHeading& report) const
{
    const QString content = setting_text(_settings, QStringLiteral("barcode_content"), QStringLiteral("Sample ID"));
    const QString custom = setting_text(_settings, QStringLiteral("barcode_custom_text"), QString());
    if (content == QLatin1String("Custom Text") && !custom.isEmpty()) return custom;
    return get_barcode_content(report, content);
}
