/*
 * Turns a stored report's content and its template's styling into numbered pages. paginate_report
 * first settles the layout options, then empties the notes text when there are no remarks, and
 * last hands both to PaginationManager::paginate. The styling is changed in place, so the caller's
 * template carries the emptied notes text afterwards. Entries of the wrong shape stop the work
 * with a DataError.
 */
#include "render/page/report_pages.h"

#include "core/errors.h"
#include "render/page/pagination.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"

namespace {

// The saved layout options win; the styling's top level is the older place for the margins.
QVariant layout_value(const Json& saved, const Json& styling, const char* key, const char* top_level_key,
                      const QVariant& fallback)
{
    // A key that is present wins whatever its value: a saved 30 beats a top-level 10, which beats
    // the fallback 20.
    if (saved.contains(key)) return json_to_variant(saved.at(key));
    // `top_level_key` is null for options with no such older place, so it is tested before the
    // lookup.
    if (top_level_key && styling.contains(top_level_key)) return json_to_variant(styling.at(top_level_key));
    return fallback;
}

QVariantMap assemble_layout_options(const Json& styling, bool hide_header_footer)
{
    // A missing entry means all defaults, while one that is there but no map, null included,
    // throws.
    const Json saved = styling.contains("layout_options") ? styling.at("layout_options") : Json::object();
    if (!saved.is_object()) throw DataError(QStringLiteral("The template's layout options are not a map."));
    return {
        {QStringLiteral("page_margin_left"), layout_value(saved, styling, "page_margin_left", "margin_left", 20)},
        {QStringLiteral("page_margin_right"), layout_value(saved, styling, "page_margin_right", "margin_right", 20)},
        {QStringLiteral("page_margin_top"), layout_value(saved, styling, "page_margin_top", "margin_top", 20)},
        {QStringLiteral("page_margin_bottom"), layout_value(saved, styling, "page_margin_bottom", "margin_bottom", 20)},
        {QStringLiteral("section_spacing"), layout_value(saved, styling, "section_spacing", "section_spacing", 2)},
        {QStringLiteral("section_padding"), layout_value(saved, styling, "section_padding", nullptr, 8)},
        {QStringLiteral("hidden_sections"), layout_value(saved, styling, "hidden_sections", nullptr, QVariantList())},
        {QStringLiteral("static_sections"), layout_value(saved, styling, "static_sections", nullptr, QVariantList())},
        {QStringLiteral("global_border_style"),
         layout_value(saved, styling, "global_border_style", nullptr, QStringLiteral("solid"))},
        {QStringLiteral("global_border_color"),
         layout_value(saved, styling, "global_border_color", nullptr, PRINT_RULE)},
        {QStringLiteral("hide_header_footer_content"), hide_header_footer},
    };
}

}  // namespace

Json& styling_object(Json& parent, const char* key)
{
    if (!parent.contains(key)) parent[key] = Json::object();
    Json& member = parent[key];
    if (!member.is_object())
        throw DataError(QStringLiteral("The template's \"%1\" entry is not a map.").arg(QLatin1String(key)));
    // Points into `parent`, so writes through it change the template itself.
    return member;
}

ReportPages paginate_report(ReportContent content, Json& styling, bool hide_header_footer)
{
    ReportPages result;
    result.layout_options = assemble_layout_options(styling, hide_header_footer);
    // Has to come before paginate, which gets this same styling. With remarks present the notes
    // entry is neither touched nor checked.
    if (is_empty(content.heading.remarks)) {
        Json& notes = styling_object(styling, "notes");
        notes["notes_text"] = "";
    }
    // Only the rows are moved out; the heading and pathologists stay readable in `content` during
    // the call.
    result.pages = PaginationManager::paginate(styling, content.heading, std::move(content.parameters),
                                               content.pathologists, result.layout_options, false);
    return result;
}
