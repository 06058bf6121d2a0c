/*
 * Gathers what is needed to draw one stored report: its heading, result rows and signers on one
 * side, the template's styling on the other. A single detail read feeds header, heading and
 * results; load_report_content keeps just the content part, and build_pages_for_report paginates
 * it. A missing report passes up as nullopt and ends as empty ReportPages. Styling and default
 * signers have fallbacks, so a failure there does not stop the report.
 */
#include "operations/reports/stored_report_pages.h"

#include "data/connection.h"
#include "data/repositories/pathologists.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_templates.h"
#include "data/repositories/reports.h"
#include "operations/pathologists/signing_pathologists.h"
#include "operations/report_templates/template_styling.h"
#include "operations/reports/report_heading_record.h"
#include "render/render_helpers.h"

namespace {

Json default_styling()
{
    return Json{{"margin_top", 20},   {"margin_bottom", 20},  {"margin_left", 20},
                {"margin_right", 20}, {"section_spacing", 2}, {"static_sections", Json::array()}};
}

}  // namespace

// Linked pathologists win outright; the defaults are considered only when there are none and none
// were deleted.
Records signing_pathologists(Db& db_conn, qint64 report_id)
{
    Records linked = get_report_pathologists(db_conn, report_id);
    if (!linked.isEmpty()) return linked;
    // Its chosen signers were deleted: the defaults never signed it.
    if (signers_were_deleted(db_conn, report_id)) return {};
    // Only the defaults are guarded: an exception from the two reads above still reaches the
    // caller.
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

Json get_active_styling(Db& db_conn)
{
    try {
        const std::optional<Record> tmpl = get_default_report_template(db_conn);
        if (!tmpl) return default_styling();
        const QString text = safe_str(tmpl->value(QStringLiteral("styling")));
        // Empty text becomes an empty object, which the steps below fill. JSON of another kind,
        // such as an array, is dropped whole for the defaults, and the template's image paths with
        // it.
        Json styling = text.isEmpty() ? Json::object() : json_loads(text);
        if (!styling.is_object()) return default_styling();
        fill_styling_image_path(styling, "header", safe_str(tmpl->value(QStringLiteral("header_img_path"))));
        fill_styling_image_path(styling, "footer", safe_str(tmpl->value(QStringLiteral("footer_img_path"))));
        // items() merely refers to its object, so the defaults need a variable that outlives the
        // loop.
        const Json defaults = default_styling();
        for (const auto& [key, value] : defaults.items()) {
            // Fills gaps only: a styling with just margin_top 35 keeps 35 and gains margin_bottom
            // 20.
            if (!styling.contains(key)) styling[key] = value;
        }
        return styling;
    } catch (const std::exception&) {
        return default_styling();
    }
}

std::optional<StoredReport> load_stored_report(Db& db_conn, qint64 report_id)
{
    const std::optional<Record> report = get_all_tests_for_report(db_conn, report_id);
    if (!report) return std::nullopt;
    StoredReport stored{.header = report_header_from_record(*report), .content = {}};
    ReportContent& content = stored.content;
    content.pathologists = signing_pathologists_from_records(signing_pathologists(db_conn, report_id));
    for (const QVariant& row : report->value(QStringLiteral("parameters")).toList()) {
        content.parameters.append(row.toMap());
    }
    content.heading = report_heading_from_record(*report);
    return stored;
}

std::optional<ReportContent> load_report_content(Db& db_conn, qint64 report_id)
{
    std::optional<StoredReport> stored = load_stored_report(db_conn, report_id);
    if (!stored) return std::nullopt;
    // Moves the content out of the local StoredReport, whose header is discarded.
    return std::move(stored->content);
}

ReportPages build_pages_for_report(Db& db_conn, qint64 report_id, Json& styling, bool hide_header_footer)
{
    std::optional<ReportContent> content = load_report_content(db_conn, report_id);
    // The caller's own styling object is passed on, not a copy.
    return content ? paginate_report(std::move(*content), styling, hide_header_footer) : ReportPages{};
}
