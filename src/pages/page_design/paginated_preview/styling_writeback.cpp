/*
 * Turns one page section's flat settings into the nested maps a template stores.
 * write_section_settings picks one of three writers by section name: header and footer go under
 * "images", patient, pathologist and notes each get a flat map of their own name, and content
 * spreads over several groups at the top level. The band and content writers work through fixed
 * tables of key pairs, while the flat writer copies whatever keys arrive after renaming them. Each
 * map is reached through group, which creates it on the way, so references into the styling must
 * be used up before a sibling is added beside them.
 */
#include "pages/page_design/paginated_preview/styling_writeback.h"

#include "pages/page_design/pagination_engine/section_key_aliases.h"

#include <initializer_list>
#include <utility>

namespace {

using KeyMap = std::initializer_list<std::pair<const char*, const char*>>;

// Returns the member as a map, replacing a missing or non-map value with an empty one, so whatever
// such a value held is lost. `parent` must itself be a map already. The result is a reference into
// `parent` and may dangle once `parent` gains another member.
Json& group(Json& parent, const char* key)
{
    Json& member = parent[key];
    if (!member.is_object()) member = Json::object();
    return member;
}

// Each pair is the flat name, then the stored name: {"bg_color", "bgColor"} reads bg_color and
// writes bgColor. A key missing from `flat` leaves the stored value as it was, so a partial set of
// settings changes only what it carries.
void write_keys(Json& target, const DesignSettings& flat, KeyMap keys)
{
    for (const auto& [flat_key, stored_key] : keys) {
        const QString name = QString::fromLatin1(flat_key);
        if (flat.contains(name)) target[stored_key] = variant_to_json(flat.value(name));
    }
}

// Writes to images.header or images.footer. Both the "border" and "padding" maps exist afterwards,
// even when `flat` has no key for them.
void write_band(Json& styling, const char* band, const DesignSettings& flat)
{
    Json& map = group(group(styling, "images"), band);
    // A document's members move when their map grows, so each is looked up as it is written.
    group(map, "border");
    group(map, "padding");
    write_keys(map, flat,
               {{"height", "height"},
                {"width", "width"},
                {"bg_color", "bgColor"},
                {"image_scale", "imageScale"},
                {"image_path", "path"}});
    // Looked up again rather than kept from above, because the writes to `map` just before may
    // have added members and moved the border.
    write_keys(group(map, "border"), flat,
               {{"border_width", "width"}, {"border_style", "style"}, {"border_color", "color"}});
    write_keys(group(map, "padding"), flat,
               {{"pad_top", "top"}, {"pad_right", "right"}, {"pad_bottom", "bottom"}, {"pad_left", "left"}});
}

// Brings the patient settings to the names the template stores. It changes its argument, so the
// caller passes a copy.
void convert_patient_keys(DesignSettings& copy)
{
    copy.rename(QStringLiteral("section_bg"), QStringLiteral("bg_color"));
    copy.rename(QStringLiteral("layout_style"), QStringLiteral("layout"));
    copy.rename(QStringLiteral("show_border"), QStringLiteral("border_bottom"));
    copy.rename(QStringLiteral("value_color"), QStringLiteral("text_color"));
    // The short name wins when both of a pair arrive.
    const std::pair<QString, QString> pairs[] = {
        {QStringLiteral("label_bold_name"), QStringLiteral("label_bold_patient_name")},
        {QStringLiteral("value_bold_name"), QStringLiteral("value_bold_patient_name")},
    };
    // With label_bold_name true and label_bold_patient_name false, the long key ends up true. The
    // short key stays in the copy and is stored as well.
    for (const auto& [short_key, long_key] : pairs) {
        if (copy.contains(short_key)) copy.insert(long_key, copy.value(short_key));
    }
    // Runs after the loop, so it sees the long keys already settled. The page's properties popup
    // prepares patient settings with this same call and the same column count conversion, so
    // change both places together.
    fill_name_bold_pairs(copy);
    if (copy.contains(QStringLiteral("column_count"))) {
        copy.insert(QStringLiteral("column_count"), whole_column_count(copy.value(QStringLiteral("column_count"))));
    }
}

// Unlike the patient section, where show_border is only renamed to border_bottom, here it turns
// into a width.
void convert_pathologist_keys(DesignSettings& copy)
{
    copy.rename(QStringLiteral("section_bg"), QStringLiteral("bg_color"));
    copy.rename(QStringLiteral("name_color"), QStringLiteral("text_color"));
    copy.rename(QStringLiteral("title_color"), QStringLiteral("label_color"));
    copy.rename(QStringLiteral("name_font_size"), QStringLiteral("font_size"));
    copy.rename(QStringLiteral("alignment"), QStringLiteral("align"));
    copy.rename(QStringLiteral("line_color"), QStringLiteral("border_color"));
    if (copy.contains(QStringLiteral("show_border"))) {
        // take removes show_border while reading it, so true leaves just border_width 1 and false
        // leaves border_width 0. This comes after the renames and sets border_width whatever value
        // arrived with the settings.
        copy.insert(QStringLiteral("border_width"), copy.take(QStringLiteral("show_border")).toBool() ? 1 : 0);
    }
}

// Has no key table: every key left in the converted copy is stored under its own name. Notes
// settings go through without conversion.
void write_flat_section(Json& styling, const QString& section, const DesignSettings& flat)
{
    DesignSettings copy = flat;
    if (section == QLatin1String("patient")) convert_patient_keys(copy);
    if (section == QLatin1String("pathologist")) convert_pathologist_keys(copy);
    Json& map = group(styling, section.toUtf8().constData());
    // Stored keys that the copy lacks survive this loop, which is why the old names have to be
    // erased separately below.
    for (auto it = copy.begin(); it != copy.end(); ++it) map[it.key().toStdString()] = variant_to_json(it.value());
    // Names older templates used; the renamed keys above replace them.
    for (const char* old_key : {"section_bg", "layout_style", "show_border", "value_color", "name_color", "title_color",
                                "name_font_size", "alignment", "line_color"}) {
        // Erasing a key that is not there does nothing, so one list serves all three sections.
        map.erase(old_key);
    }
}

// Content has no map of its own; its groups sit directly in `styling`. All of them are created
// even when `flat` holds none of their keys.
void write_content(Json& styling, const DesignSettings& flat)
{
    write_keys(group(styling, "colors"), flat,
               {{"bg_color", "background"}, {"text_color", "text"}, {"table_header_color", "tableHeader"}});
    write_keys(group(styling, "title"), flat,
               {{"title_color", "color"},
                {"title_font_size", "fontSize"},
                {"title_align", "align"},
                {"title_bold", "bold"},
                {"title_margin_bottom", "marginBottom"},
                {"title_separator", "separator"},
                {"title_separator_color", "separatorColor"},
                {"title_separator_height", "separatorHeight"}});
    // This reference is used up before "padding" is added to `styling`, which could move it. Keep
    // every border write above that call.
    Json& border = group(styling, "border");
    if (flat.contains(QStringLiteral("border_width"))) {
        // Stored as text with its unit, so a width of 2 becomes "2px". The band's border width, by
        // contrast, is stored as it arrives.
        border["width"] = (flat.text(QStringLiteral("border_width")) + QStringLiteral("px")).toStdString();
    }
    write_keys(border, flat, {{"border_style", "style"}, {"border_color", "color"}});
    write_keys(
        group(styling, "padding"), flat,
        {{"padding_top", "top"}, {"padding_right", "right"}, {"padding_bottom", "bottom"}, {"padding_left", "left"}});
    // The four table groups are siblings inside `table`, so each is fetched and filled in one call
    // before the next is added. `table` itself stays valid because `styling` gains nothing until
    // "watermark".
    Json& table = group(styling, "table");
    write_keys(group(table, "margin"), flat,
               {{"table_margin_top", "top"},
                {"table_margin_right", "right"},
                {"table_margin_bottom", "bottom"},
                {"table_margin_left", "left"}});
    write_keys(group(table, "header"), flat,
               {{"table_header_text_color", "textColor"},
                {"table_header_font_size", "fontSize"},
                {"table_header_height", "height"},
                {"table_header_border_width", "borderWidth"},
                {"table_header_border_style", "borderStyle"},
                {"table_header_border_color", "borderColor"},
                {"table_header_pad_h", "padH"},
                {"table_header_pad_v", "padV"},
                {"table_header_margin_bottom", "marginBottom"}});
    write_keys(group(table, "row"), flat,
               {{"table_row_font_size", "fontSize"},
                {"table_row_height", "height"},
                {"table_row_bg_color", "bgColor"},
                {"table_row_alt_color", "altColor"},
                {"table_abnormal_color", "abnormalColor"},
                {"table_high_text_color", "highTextColor"},
                {"table_low_text_color", "lowTextColor"},
                {"table_show_hl_badge", "showHlBadge"},
                {"table_row_border_width", "borderWidth"},
                {"table_row_border_style", "borderStyle"},
                {"table_row_border_color", "borderColor"},
                {"table_row_pad_h", "padH"},
                {"table_row_pad_v", "padV"},
                {"table_row_spacing", "spacing"}});
    write_keys(group(table, "columns"), flat,
               {{"col1_width_pct", "col1Pct"},
                {"col2_width_pct", "col2Pct"},
                {"col3_width_pct", "col3Pct"},
                {"col4_width_pct", "col4Pct"},
                {"col_separator_width", "separatorWidth"},
                {"col_separator_style", "separatorStyle"},
                {"col_separator_color", "separatorColor"}});
    Json& watermark = group(styling, "watermark");
    write_keys(watermark, flat,
               {{"watermark_enabled", "enabled"}, {"watermark_text", "text"}, {"watermark_color", "color"}});
    // The popup edits a percentage; the stored styling keeps a fraction.
    if (flat.contains(QStringLiteral("watermark_opacity"))) {
        // 15 in the popup is stored as 0.15. A value that does not convert to a number becomes 0.
        watermark["opacity"] = flat.value(QStringLiteral("watermark_opacity")).toDouble() / 100.0;
    }
}

}  // namespace

// The only entry point. `section` is matched exactly, in lower case.
void write_section_settings(Json& styling, const QString& section, const DesignSettings& flat)
{
    // The writers index into `styling` by key, which needs a map, so this comes before the choice
    // of section.
    if (!styling.is_object()) styling = Json::object();
    if (section == QLatin1String("header") || section == QLatin1String("footer")) {
        write_band(styling, section == QLatin1String("header") ? "header" : "footer", flat);
    } else if (section == QLatin1String("patient") || section == QLatin1String("pathologist")
               || section == QLatin1String("notes")) {
        write_flat_section(styling, section, flat);
    } else if (section == QLatin1String("content")) {
        write_content(styling, flat);
    }
}
