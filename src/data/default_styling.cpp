/*
 * Builds the complete default styling as one nested JSON document, with small helpers for the
 * parts that repeat or are long. Nothing is cached: every call assembles the document anew from
 * literals. Braced lists become objects because each entry is a pair that starts with a string;
 * the library turns a level into an array as soon as one entry has another shape. Keys keep the
 * order in which they are written.
 */
#include "data/default_styling.h"

namespace {

// Sides run clockwise from the top, as in CSS: box(6, 15, 6, 15) gives 6 above and below and 15 at
// the left and right.
Json box(int top, int right, int bottom, int left)
{
    return {{"top", top}, {"right", right}, {"bottom", bottom}, {"left", left}};
}

// Shared by header and footer, which differ only in height and margin. The path is present with a
// null value rather than left out.
Json image_band(int height, const Json& margin)
{
    return {
        {"path", nullptr},
        {"height", height},
        {"width", 794},
        {"bgColor", "#FFFFFF"},
        {"border", {{"width", 0}, {"style", "solid"}, {"color", "#000000"}}},
        {"padding", box(10, 10, 10, 10)},
        {"margin", margin},
    };
}

void add_flex_fields(Json& section)
{
    // Produces six keys, from flex_field_1_label and flex_field_1_value to flex_field_3_value. The
    // patient and pathologist sections both get this set, so a name or count changed here changes
    // both.
    for (int field = 1; field <= 3; ++field) {
        section["flex_field_" + std::to_string(field) + "_label"] = "";
        section["flex_field_" + std::to_string(field) + "_value"] = "";
    }
}

Json patient_section()
{
    Json patient = {
        {"height", 80},        {"bg_color", "#F5F5F5"},   {"text_color", "#333333"}, {"label_color", "#666666"},
        {"border_width", 1},   {"border_style", "solid"}, {"border_bottom", true},   {"border_color", "#E0E0E0"},
        {"font_size", 9},      {"layout", "Horizontal"},  {"show_name", true},       {"show_age", true},
        {"show_gender", true}, {"show_doctor", true},     {"show_date", true},       {"show_sample_id", true},
    };
    add_flex_fields(patient);
    return patient;
}

Json pathologist_section()
{
    Json pathologist = {
        {"height", 80},           {"bg_color", "#FFFFFF"},   {"text_color", "#333333"},   {"label_color", "#666666"},
        {"border_width", 0},      {"border_style", "solid"}, {"border_color", "#000000"}, {"font_size", 9},
        {"layout", "Horizontal"}, {"align", "Right"},        {"show_name", true},         {"show_designation", true},
        {"show_education", true}, {"show_signature", false},
    };
    add_flex_fields(pathologist);
    return pathologist;
}

Json table_section()
{
    // The four column percentages add up to 100 (35 + 20 + 15 + 30), so raising one means lowering
    // another.
    return {
        {"margin", box(6, 15, 6, 15)},
        {"header",
         {{"textColor", "#FFFFFF"},
          {"fontSize", 8},
          {"height", 26},
          {"borderWidth", 0},
          {"borderStyle", "solid"},
          {"borderColor", "#000000"},
          {"padH", 4},
          {"padV", 2},
          {"marginBottom", 2}}},
        {"row",
         {{"fontSize", 8},
          {"height", 24},
          {"bgColor", "#FFFFFF"},
          {"altColor", "#F9FAFB"},
          {"abnormalColor", "#FFEBEE"},
          {"borderWidth", 1},
          {"borderStyle", "solid"},
          {"borderColor", "#E5E7EB"},
          {"padH", 4},
          {"padV", 1},
          {"spacing", 0}}},
        {"columns",
         {{"col1Pct", 35},
          {"col2Pct", 20},
          {"col3Pct", 15},
          {"col4Pct", 30},
          {"separatorWidth", 0},
          {"separatorStyle", "solid"},
          {"separatorColor", "#E5E7EB"}}},
    };
}

}  // namespace

Json get_default_styling()
{
    // The header leaves 20 below itself and the footer 20 above. The outer border's width is the
    // text "1px", unlike the integer widths of the sections' borders.
    return {
        {"images", {{"header", image_band(100, box(0, 0, 20, 0))}, {"footer", image_band(80, box(20, 0, 0, 0))}}},
        {"patient", patient_section()},
        {"pathologist", pathologist_section()},
        {"notes",
         {{"height", 60},
          {"bg_color", "#FFFDE7"},
          {"text_color", "#333333"},
          {"font_size", 9},
          {"border_width", 1},
          {"border_style", "solid"},
          {"border_color", "#E0E0E0"},
          {"notes_text", ""}}},
        {"border", {{"width", "1px"}, {"style", "solid"}, {"color", "#000000"}}},
        {"padding", box(20, 20, 20, 20)},
        {"margin", box(10, 10, 10, 10)},
        {"watermark", {{"enabled", false}, {"text", ""}, {"opacity", 0.1}, {"color", "#000000"}}},
        {"colors", {{"text", "#000000"}, {"background", "#FFFFFF"}, {"tableHeader", "#0D9488"}}},
        {"title",
         {{"color", "#0D9488"},
          {"fontSize", 12},
          {"align", "Left"},
          {"bold", true},
          {"marginBottom", 8},
          {"separator", true},
          {"separatorColor", "#0D9488"},
          {"separatorHeight", 2}}},
        {"table", table_section()},
    };
}
