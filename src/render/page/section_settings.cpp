/*
 * Flattens a template's nested styling into one map of settings per section, filling in defaults.
 * Header, footer and content settings are picked key by key through lookup, so stored keys not
 * named there are dropped. Patient, notes, pathologist and watermark settings lay the whole stored
 * group over the defaults through overlay, so unknown keys pass through. In both ways a group that
 * is absent or no map counts as empty, and what decides between stored value and default is
 * whether the key is present, not what it holds. Settings that default to another setting are
 * worked out after the one they follow.
 */
#include "render/page/section_settings.h"

#include "render/print_palette.h"
#include "render/render_helpers.h"

#include <QRegularExpression>

namespace {

// Static because group() returns it by reference; a local object would leave callers with a
// dangling one.
const Json& empty_object()
{
    static const Json empty = Json::object();
    return empty;
}

// A member group of `parent`; an absent or non-object member reads as an empty group.
const Json& group(const Json& parent, const char* name)
{
    // Since the result is always an object, calls can be nested: group(group(styling, "images"),
    // "header") gives the empty group even when "images" is missing. The reference points into
    // `parent` or to the shared empty object, so `parent` must outlive it and stay unchanged
    // meanwhile.
    if (!parent.is_object()) return empty_object();
    const auto it = parent.find(name);
    if (it == parent.end() || !it->is_object()) return empty_object();
    return *it;
}

// The first of `keys` present in `source`, else the fallback.
QVariant lookup(const Json& source, std::initializer_list<const char*> keys, const QVariant& fallback)
{
    // The order of `keys` is their priority: with {"bg_color", "bgColor"} and both stored,
    // "bg_color" wins. A key stored as null still ends the search, and its converted value is
    // returned instead of the fallback.
    for (const char* key : keys) {
        const auto it = source.find(key);
        if (it != source.end()) return json_to_variant(*it);
    }
    return fallback;
}

// `defaults` is taken by value, so the caller's map is left alone. Insert replaces a default of
// the same name and adds keys that have none. Only the top level is merged: a nested map replaces
// its default as a whole.
QVariantMap overlay(QVariantMap defaults, const Json& stored)
{
    for (auto it = stored.begin(); it != stored.end(); ++it)
        defaults.insert(QString::fromStdString(it.key()), json_to_variant(it.value()));
    return defaults;
}

// Brings a band's nested groups up to one level, each key falling back by itself. A stored padding
// of {"top": 5} gives pad_top 5 while the other three sides stay at 10.
QVariantMap band_settings(const Json& styling, const char* band_name, int default_height)
{
    const Json& band = group(group(styling, "images"), band_name);
    const Json& border = group(band, "border");
    const Json& padding = group(band, "padding");
    return {
        {QStringLiteral("height"), lookup(band, {"height"}, default_height)},
        {QStringLiteral("width"), lookup(band, {"width"}, A4_WIDTH)},
        {QStringLiteral("bg_color"), lookup(band, {"bg_color", "bgColor"}, QStringLiteral("#FFFFFF"))},
        {QStringLiteral("image_path"), lookup(band, {"path"}, QVariant())},
        {QStringLiteral("border_width"), lookup(border, {"width"}, 0)},
        {QStringLiteral("border_style"), lookup(border, {"style"}, QStringLiteral("solid"))},
        {QStringLiteral("border_color"), lookup(border, {"color"}, QStringLiteral("#000000"))},
        {QStringLiteral("pad_top"), lookup(padding, {"top"}, 10)},
        {QStringLiteral("pad_right"), lookup(padding, {"right"}, 10)},
        {QStringLiteral("pad_bottom"), lookup(padding, {"bottom"}, 10)},
        {QStringLiteral("pad_left"), lookup(padding, {"left"}, 10)},
        {QStringLiteral("image_scale"), lookup(band, {"image_scale", "imageScale"}, 100)},
    };
}

// The fields that get a label_bold_ and a value_bold_ setting. The patient's name stands here
// under two spellings, which align_name_spellings later brings into line.
const QStringList& emphasis_fields()
{
    static const QStringList fields = {QStringLiteral("patient_name"), QStringLiteral("name"),
                                       QStringLiteral("age"),          QStringLiteral("gender"),
                                       QStringLiteral("doctor"),       QStringLiteral("date"),
                                       QStringLiteral("sample_id"),    QStringLiteral("phone"),
                                       QStringLiteral("email"),        QStringLiteral("dob"),
                                       QStringLiteral("clinic"),       QStringLiteral("lab"),
                                       QStringLiteral("test_name"),    QStringLiteral("collection_date"),
                                       QStringLiteral("collected_by"), QStringLiteral("center_name")};
    return fields;
}

// The keys filled by `derive` in _extract_patient_settings, such as table_label_color, must stay
// out of this map: with a default here they would count as present and no longer follow
// label_color, text_color or font_size. column_count has no default either, so it appears only
// when stored.
QVariantMap patient_defaults()
{
    QVariantMap defaults = {
        {QStringLiteral("height"), 80},
        {QStringLiteral("bg_color"), QStringLiteral("#F5F5F5")},
        {QStringLiteral("text_color"), QStringLiteral("#333333")},
        {QStringLiteral("label_color"), QStringLiteral("#666666")},
        {QStringLiteral("font_size"), 9},
        {QStringLiteral("layout"), QStringLiteral("Horizontal")},
        {QStringLiteral("border_width"), 0},
        {QStringLiteral("border_style"), QStringLiteral("solid")},
        {QStringLiteral("border_color"), QStringLiteral("#E0E0E0")},
        {QStringLiteral("border_bottom"), true},
        {QStringLiteral("table_margin"), 10},
        {QStringLiteral("table_label_col_pct"), 35},
        {QStringLiteral("table_show_h_gridlines"), true},
        {QStringLiteral("table_show_v_gridlines"), true},
        {QStringLiteral("table_border_color"), QStringLiteral("#E2E8F0")},
        {QStringLiteral("table_border_width"), 1},
        {QStringLiteral("table_border_radius"), 0},
        {QStringLiteral("table_border_style"), QStringLiteral("solid")},
        {QStringLiteral("table_label_bg"), QStringLiteral("#F8FAFC")},
        {QStringLiteral("table_value_bg"), QStringLiteral("#FFFFFF")},
        {QStringLiteral("table_alt_value_bg"), QStringLiteral("#F4F4F5")},
        {QStringLiteral("table_cell_pad_h"), 4},
        {QStringLiteral("table_cell_pad_v"), 2},
        {QStringLiteral("table_row_height"), 23},
        {QStringLiteral("table_font_family"), QStringLiteral("Segoe UI")},
        {QStringLiteral("table_label_bold"), false},
        {QStringLiteral("table_value_bold"), true},
        {QStringLiteral("table_show_outer_border"), true},
    };
    for (const char* shown :
         {"show_name", "show_age", "show_gender", "show_doctor", "show_date", "show_sample_id", "show_qr_code"}) {
        defaults.insert(QString::fromLatin1(shown), true);
    }
    for (const char* hidden : {"show_dob", "show_phone", "show_email", "show_clinic", "show_lab", "show_test_name"}) {
        defaults.insert(QString::fromLatin1(hidden), false);
    }
    // Sixteen fields give 32 settings: labels plain and values bold unless the template says
    // otherwise.
    for (const QString& field : emphasis_fields()) {
        defaults.insert(QStringLiteral("label_bold_") + field, false);
        defaults.insert(QStringLiteral("value_bold_") + field, true);
    }
    return defaults;
}

// The two spellings of the name's emphasis always end equal; the short one wins.
void align_name_spellings(QVariantMap& settings, const Json& stored, const QString& prefix)
{
    // Looks for the keys in `stored`, because after the overlay `settings` holds both spellings
    // from the defaults and could not show which one the template chose. A template storing only
    // value_bold_patient_name as false gets value_bold_name false as well. With neither stored,
    // the two defaults are already equal.
    const QString short_key = prefix + QStringLiteral("name");
    const QString long_key = prefix + QStringLiteral("patient_name");
    if (stored.contains(short_key.toStdString())) {
        settings.insert(long_key, settings.value(short_key));
    } else if (stored.contains(long_key.toStdString())) {
        settings.insert(short_key, settings.value(long_key));
    }
}

// Brings a stored column count to a whole number, with 2 for what cannot be read as one. A double
// loses its fraction, so 3.7 gives 3; a boolean or an invalid value ends in the default case and
// gives 2.
QVariant whole_column_count(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int: return value.toLongLong();
    case QMetaType::Double: return static_cast<qlonglong>(value.toDouble());
    case QMetaType::QString: {
        bool ok = false;
        // `ok` tells a real 0 from a failed conversion, which also returns 0. Text " 3 " gives 3,
        // while "3.5" is no whole number and gives 2.
        const qlonglong number = value.toString().trimmed().toLongLong(&ok);
        return ok ? QVariant(number) : QVariant(2);
    }
    default: return 2;
    }
}

// Stored as "1px", "3px" or a number. A number keeps its whole part; text gives its first run
// of digits, and 1 when it holds none.
int content_border_width(const QVariant& stored)
{
    // Numbers are taken before the text search, which would lose a minus sign: the number -3 stays
    // -3, but the text "-3px" gives 3.
    if (stored.typeId() == QMetaType::Double) return static_cast<int>(stored.toDouble());
    if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int) return stored.toInt();
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    // Finds the first run only, so "1.5px" gives 1 and "medium" falls to the default 1.
    const QRegularExpressionMatch match = digits.match(stored.toString());
    return match.hasMatch() ? match.captured().toInt() : 1;
}

// Keeps a fractional size fractional: 8.5 gives 9.5 and 8 gives 9. Other types go through
// toLongLong, where text that is no whole number counts as 0 and so gives 1.
QVariant plus_one(const QVariant& size)
{
    if (size.typeId() == QMetaType::Double) return size.toDouble() + 1;
    return size.toLongLong() + 1;
}

}  // namespace

namespace PaginationManager {

// Shares band_settings with the footer; only the group read and the default height differ.
QVariantMap _extract_header_settings(const Json& styling) { return band_settings(styling, "header", 100); }

QVariantMap _extract_footer_settings(const Json& styling) { return band_settings(styling, "footer", 80); }

QVariantMap _extract_patient_settings(const Json& styling)
{
    const Json& stored = group(styling, "patient");
    QVariantMap settings = overlay(patient_defaults(), stored);
    // Runs after the overlay because it copies values out of `settings`, which must already hold
    // the stored ones.
    align_name_spellings(settings, stored, QStringLiteral("label_bold_"));
    align_name_spellings(settings, stored, QStringLiteral("value_bold_"));
    if (settings.contains(QStringLiteral("column_count"))) {
        settings.insert(QStringLiteral("column_count"),
                        whole_column_count(settings.value(QStringLiteral("column_count"))));
    }
    // Fills a table setting from its general one when the template stores none. It runs after the
    // overlay so that it follows stored values too: a stored font_size of 11 makes both table font
    // sizes 11, unless one of them is stored itself.
    const auto derive = [&](const char* key, const char* from) {
        if (!settings.contains(QString::fromLatin1(key)))
            settings.insert(QString::fromLatin1(key), settings.value(QString::fromLatin1(from)));
    };
    derive("table_label_color", "label_color");
    derive("table_value_color", "text_color");
    derive("table_label_font_size", "font_size");
    derive("table_value_font_size", "font_size");
    return settings;
}

// Most settings here have two accepted names, the flat one used as the setting's key and a short
// one within its group. The flat name is listed first and wins when both are stored.
QVariantMap _extract_content_settings(const Json& styling)
{
    const Json& border = group(styling, "border");
    const Json& colors = group(styling, "colors");
    const Json& padding = group(styling, "padding");
    const Json& title = group(styling, "title");
    const Json& table = group(styling, "table");
    const Json& header = group(table, "header");
    const Json& row = group(table, "row");
    const Json& columns = group(table, "columns");
    const Json& margin = group(table, "margin");
    const Json& heading = group(table, "groupHeading");

    QVariantMap s;
    // Puts the setting and hands it back, for the settings that default to another.
    const auto put = [&](const char* key, const Json& source, std::initializer_list<const char*> names,
                         const QVariant& fallback) {
        // The returned value is the one in effect, stored or default, so a setting built on it
        // follows the template's choice.
        const QVariant value = lookup(source, names, fallback);
        s.insert(QString::fromLatin1(key), value);
        return value;
    };
    put("bg_color", colors, {"bg_color", "background"}, QStringLiteral("#FFFFFF"));
    put("text_color", colors, {"text_color", "text"}, QStringLiteral("#000000"));
    // Kept because the group heading's background defaults to the table header's colour;
    // title_color on the next line is kept for the heading's other two colours.
    const QVariant header_color =
        put("table_header_color", colors, {"table_header_color", "tableHeader"}, PRINT_TEAL);
    const QVariant title_color = put("title_color", title, {"title_color", "color"}, PRINT_TEAL);
    put("title_font_size", title, {"title_font_size", "fontSize"}, 12);
    put("title_align", title, {"title_align", "align"}, QStringLiteral("Left"));
    put("title_bold", title, {"title_bold", "bold"}, true);
    put("title_margin_bottom", title, {"title_margin_bottom", "marginBottom"}, 8);
    put("title_separator", title, {"title_separator", "separator"}, true);
    put("title_separator_color", title, {"title_separator_color", "separatorColor"}, PRINT_TEAL);
    put("title_separator_height", title, {"title_separator_height", "separatorHeight"}, 2);
    put("table_margin_top", margin, {"table_margin_top", "top"}, 6);
    put("table_margin_right", margin, {"table_margin_right", "right"}, 15);
    put("table_margin_bottom", margin, {"table_margin_bottom", "bottom"}, 6);
    put("table_margin_left", margin, {"table_margin_left", "left"}, 15);
    // Bypasses `put` because the stored form may be text such as "3px", while the setting has to
    // be an int. With nothing stored, "1px" gives 1, so the content has a border by default,
    // unlike the other sections, whose width defaults to 0.
    s.insert(QStringLiteral("border_width"), content_border_width(lookup(border, {"width"}, QStringLiteral("1px"))));
    put("border_style", border, {"style"}, QStringLiteral("solid"));
    put("border_color", border, {"color"}, QStringLiteral("#000000"));
    put("padding_top", padding, {"padding_top", "top"}, 20);
    put("padding_right", padding, {"padding_right", "right"}, 20);
    put("padding_bottom", padding, {"padding_bottom", "bottom"}, 20);
    put("padding_left", padding, {"padding_left", "left"}, 20);

    put("table_header_text_color", header, {"table_header_text_color", "textColor"}, QStringLiteral("#FFFFFF"));
    put("table_header_font_size", header, {"table_header_font_size", "fontSize"}, 8);
    put("table_header_height", header, {"table_header_height", "height"}, 26);
    put("table_header_border_width", header, {"table_header_border_width", "borderWidth"}, 0);
    put("table_header_border_style", header, {"table_header_border_style", "borderStyle"}, QStringLiteral("solid"));
    put("table_header_border_color", header, {"table_header_border_color", "borderColor"}, QStringLiteral("#000000"));
    put("table_header_pad_h", header, {"table_header_pad_h", "padH"}, 4);
    put("table_header_pad_v", header, {"table_header_pad_v", "padV"}, 2);
    put("table_header_margin_bottom", header, {"table_header_margin_bottom", "marginBottom"}, 2);

    // Kept as the base of the group heading's font size, so it has to be read before the heading
    // settings below.
    const QVariant row_font_size = put("table_row_font_size", row, {"table_row_font_size", "fontSize"}, 8);
    put("table_row_height", row, {"table_row_height", "height"}, 24);
    put("table_row_bg_color", row, {"table_row_bg_color", "bgColor"}, QStringLiteral("#FFFFFF"));
    put("table_row_alt_color", row, {"table_row_alt_color", "altColor"}, QStringLiteral("#F9FAFB"));
    put("table_abnormal_color", row, {"table_abnormal_color", "abnormalColor"}, QStringLiteral("#FFEBEE"));
    put("table_high_text_color", row, {"table_high_text_color", "highTextColor"}, QStringLiteral("#C62828"));
    put("table_low_text_color", row, {"table_low_text_color", "lowTextColor"}, QStringLiteral("#1565C0"));
    put("table_show_hl_badge", row, {"table_show_hl_badge", "showHlBadge"}, true);
    put("table_row_border_width", row, {"table_row_border_width", "borderWidth"}, 1);
    put("table_row_border_style", row, {"table_row_border_style", "borderStyle"}, QStringLiteral("solid"));
    put("table_row_border_color", row, {"table_row_border_color", "borderColor"}, QStringLiteral("#E5E7EB"));
    put("table_row_pad_h", row, {"table_row_pad_h", "padH"}, 4);
    put("table_row_pad_v", row, {"table_row_pad_v", "padV"}, 1);
    put("table_row_spacing", row, {"table_row_spacing", "spacing"}, 0);

    // The four default widths add up to 100 (35 + 20 + 15 + 30). Stored widths are not rescaled
    // here: storing 45 for the first alone makes the sum 110.
    put("col1_width_pct", columns, {"col1_width_pct", "col1Pct"}, 35);
    put("col2_width_pct", columns, {"col2_width_pct", "col2Pct"}, 20);
    put("col3_width_pct", columns, {"col3_width_pct", "col3Pct"}, 15);
    put("col4_width_pct", columns, {"col4_width_pct", "col4Pct"}, 30);
    put("col_separator_width", columns, {"col_separator_width", "separatorWidth"}, 0);
    put("col_separator_style", columns, {"col_separator_style", "separatorStyle"}, QStringLiteral("solid"));
    put("col_separator_color", columns, {"col_separator_color", "separatorColor"}, QStringLiteral("#E5E7EB"));

    // Headings are one size larger than the rows unless stored: 9 with the default row size 8, 11
    // with a stored row size of 10.
    put("group_heading_font_size", heading, {"fontSize"}, plus_one(row_font_size));
    put("group_heading_color", heading, {"color"}, title_color);
    put("group_heading_bg", heading, {"bgColor"}, header_color);
    // Falls back in three steps: the heading's textColor, then its color, then the title's colour.
    // A heading that stores only "color" therefore gets it for both settings.
    put("group_heading_text_color", heading, {"textColor", "color"}, title_color);
    return s;
}

QVariantMap _extract_notes_settings(const Json& styling)
{
    // A notes_text in the styling replaces the default here, including the one paginate_report
    // writes for a report without remarks.
    return overlay({{QStringLiteral("height"), 60},
                    {QStringLiteral("bg_color"), QStringLiteral("#FFFFFF")},
                    {QStringLiteral("text_color"), QStringLiteral("#333333")},
                    {QStringLiteral("font_size"), 9},
                    {QStringLiteral("border_width"), 0},
                    {QStringLiteral("border_style"), QStringLiteral("solid")},
                    {QStringLiteral("border_color"), QStringLiteral("#000000")},
                    {QStringLiteral("notes_text"), QString()}},
                   group(styling, "notes"));
}

QVariantMap _extract_pathologist_settings(const Json& styling)
{
    QVariantMap settings = overlay({{QStringLiteral("height"), 80},
                                    {QStringLiteral("bg_color"), QStringLiteral("#FFFFFF")},
                                    {QStringLiteral("text_color"), QStringLiteral("#333333")},
                                    {QStringLiteral("label_color"), QStringLiteral("#666666")},
                                    {QStringLiteral("font_size"), 9},
                                    {QStringLiteral("layout"), QStringLiteral("Horizontal")},
                                    {QStringLiteral("align"), QStringLiteral("Right")},
                                    {QStringLiteral("show_name"), true},
                                    {QStringLiteral("show_designation"), true},
                                    {QStringLiteral("show_education"), true},
                                    {QStringLiteral("show_signature"), true},
                                    {QStringLiteral("sig_position"), QStringLiteral("After Text")},
                                    {QStringLiteral("sig_height"), 30},
                                    {QStringLiteral("sig_width"), 0},
                                    {QStringLiteral("sig_opacity"), 100},
                                    {QStringLiteral("sig_rotation"), 0},
                                    {QStringLiteral("border_width"), 0},
                                    {QStringLiteral("border_style"), QStringLiteral("solid")},
                                    {QStringLiteral("border_color"), QStringLiteral("#000000")}},
                                   group(styling, "pathologist"));
    // The shared signature image is stored under "images", outside the pathologist group, so it
    // needs a lookup of its own.
    const Json& signature = group(group(styling, "images"), "signature");
    const QVariant path = lookup(signature, {"path"}, QString());
    // Inserted after the overlay, so it replaces any global_sig_path stored in the pathologist
    // group. The setting is a QString whatever type the path was stored as.
    settings.insert(QStringLiteral("global_sig_path"), path.isValid() ? path.toString() : QString());
    return settings;
}

// Has no defaults: without a stored watermark group the map is empty, so its readers need their
// own fallback for each key.
QVariantMap _extract_watermark_settings(const Json& styling) { return overlay({}, group(styling, "watermark")); }

}  // namespace PaginationManager
