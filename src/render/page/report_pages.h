#pragma once

#include "data/json_text.h"
#include "data/record.h"
#include "render/page/page_descriptor.h"

#include <QList>
#include <QVariantMap>

#include <optional>

class Db;

// The styling of the report template in force, with the template row's band images filled
// in and the page-level keys guaranteed; the built-in defaults when there is no usable one.
Json get_active_styling(Db& db_conn);

struct ReportPages {
    QList<PageDescriptor> pages;
    QVariantMap layout_options;
};

// What the pages of a stored report are made of, read from the database.
struct ReportContent {
    Record detail;
    Records parameters;
    Records pathologists;
};

// Nothing when no report has this id.
std::optional<ReportContent> load_report_content(Db& db_conn, qint64 report_id);

// The numbered pages of the content and the layout options they were built with; needs no
// database, so it can run off the thread that reads. Clears the styling's notes text when the
// report has no remarks.
ReportPages paginate_report(const ReportContent& content, Json& styling, bool hide_header_footer = false);

// load_report_content and paginate_report; both empty when no report has this id.
ReportPages build_pages_for_report(Db& db_conn, qint64 report_id, Json& styling, bool hide_header_footer = false);
