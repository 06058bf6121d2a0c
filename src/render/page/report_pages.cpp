#include "render/page/report_pages.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/pathologists.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_templates.h"
#include "data/repositories/reports.h"
#include "render/page/pagination.h"
#include "render/render_helpers.h"

namespace {

Json default_styling()
{
    return Json{{"margin_top", 20},   {"margin_bottom", 20},  {"margin_left", 20},
                {"margin_right", 20}, {"section_spacing", 2}, {"static_sections", Json::array()}};
}

Json& ensure_object(Json& parent, const char* key)
{
    if (!parent.contains(key)) parent[key] = Json::object();
    Json& member = parent[key];
    if (!member.is_object())
        throw DataError(QStringLiteral("The template's \"%1\" entry is not a map.").arg(QLatin1String(key)));
    return member;
}

void fill_band_path(Json& band, const QVariant& row_path)
{
    const QString path = safe_str(row_path);
    if (path.isEmpty()) return;
    const auto current = band.find("path");
    const bool has_own = current != band.end() && current->is_string() && !current->get<std::string>().empty();
    if (!has_own) band["path"] = path.toStdString();
}

// The saved layout options win; the styling's top level is the older place for the margins.
QVariant layout_value(const Json& saved, const Json& styling, const char* key, const char* top_level_key,
                      const QVariant& fallback)
{
    if (saved.contains(key)) return json_to_variant(saved.at(key));
    if (top_level_key && styling.contains(top_level_key)) return json_to_variant(styling.at(top_level_key));
    return fallback;
}

QVariantMap assemble_layout_options(const Json& styling, bool hide_header_footer)
{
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
         layout_value(saved, styling, "global_border_color", nullptr, QStringLiteral("#E0E0E0"))},
        {QStringLiteral("hide_header_footer_content"), hide_header_footer},
    };
}

Records signing_pathologists(Db& db_conn, qint64 report_id)
{
    Records linked = get_report_pathologists(db_conn, report_id);
    if (!linked.isEmpty()) return linked;
    try {
        Records defaults;
        for (const Record& pathologist : list_pathologists(db_conn)) {
            if (safe_int(pathologist.value(QStringLiteral("is_default"))) != 0) defaults.append(pathologist);
        }
        return defaults;
    } catch (const std::exception&) {
        return {};  // the laboratory's defaults are a convenience; the report still prints
    }
}

}  // namespace

Json get_active_styling(Db& db_conn)
{
    try {
        const std::optional<Record> tmpl = get_default_report_template(db_conn);
        if (!tmpl) return default_styling();
        const QString text = safe_str(tmpl->value(QStringLiteral("styling")));
        Json styling = text.isEmpty() ? Json::object() : json_loads(text);
        if (!styling.is_object()) return default_styling();
        Json& images = ensure_object(styling, "images");
        fill_band_path(ensure_object(images, "header"), tmpl->value(QStringLiteral("header_img_path")));
        fill_band_path(ensure_object(images, "footer"), tmpl->value(QStringLiteral("footer_img_path")));
        const Json defaults = default_styling();
        for (const auto& [key, value] : defaults.items()) {
            if (!styling.contains(key)) styling[key] = value;
        }
        return styling;
    } catch (const std::exception&) {
        return default_styling();
    }
}

std::optional<ReportContent> load_report_content(Db& db_conn, qint64 report_id)
{
    const std::optional<Record> report = get_all_tests_for_report(db_conn, report_id);
    if (!report) return std::nullopt;
    ReportContent content;
    content.pathologists = signing_pathologists(db_conn, report_id);
    for (const QVariant& row : report->value(QStringLiteral("parameters")).toList()) {
        content.parameters.append(row.toMap());
    }
    content.detail = *report;
    content.detail.remove(QStringLiteral("parameters"));
    return content;
}

ReportPages paginate_report(const ReportContent& content, Json& styling, bool hide_header_footer)
{
    ReportPages result;
    result.layout_options = assemble_layout_options(styling, hide_header_footer);
    if (is_empty(content.detail.value(QStringLiteral("result_text")))) {
        Json& notes = ensure_object(styling, "notes");
        notes["notes_text"] = "";
    }
    result.pages = PaginationManager::paginate(styling, content.detail, content.parameters, content.pathologists,
                                               result.layout_options, false);
    return result;
}

ReportPages build_pages_for_report(Db& db_conn, qint64 report_id, Json& styling, bool hide_header_footer)
{
    const std::optional<ReportContent> content = load_report_content(db_conn, report_id);
    return content ? paginate_report(*content, styling, hide_header_footer) : ReportPages{};
}
