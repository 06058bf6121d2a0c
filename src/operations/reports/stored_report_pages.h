#pragma once

#include "data/json_text.h"
#include "data/record.h"
#include "operations/reports/report_header.h"
#include "render/page/report_pages.h"

#include <optional>

class Db;

// The styling of the report template in force, with the template row's band images filled
// in and the page-level keys guaranteed; the built-in defaults when there is no usable one.
Json get_active_styling(Db& db_conn);

// The rows of the pathologists who sign the report: those linked to it; none when every one it
// was given has been deleted since; else the laboratory's default ones.
Records signing_pathologists(Db& db_conn, qint64 report_id);

// A stored report read for the painters: its heading, its result rows and the pathologists who
// sign it (signing_pathologists). Nothing when no report has this id.
std::optional<ReportContent> load_report_content(Db& db_conn, qint64 report_id);

// A stored report as it prints, with the header the desk names and shares it by.
struct StoredReport {
    ReportHeader header;
    ReportContent content;
};
// load_report_content with the report's header.
std::optional<StoredReport> load_stored_report(Db& db_conn, qint64 report_id);

// load_report_content and paginate_report; both empty when no report has this id.
ReportPages build_pages_for_report(Db& db_conn, qint64 report_id, Json& styling, bool hide_header_footer = false);
