#pragma once

#include "data/json_text.h"
#include "render/page/page_descriptor.h"

#include <QList>
#include <QVariantMap>

class Db;

// The styling of the report template in force, with the template row's band images filled
// in and the page-level keys guaranteed; the built-in defaults when there is no usable one.
Json get_active_styling(Db& db_conn);

struct ReportPages {
    QList<PageDescriptor> pages;
    QVariantMap layout_options;
};

// The numbered pages of a stored report and the layout options they were built with; both
// empty when no report has this id. Clears the styling's notes text when the report has no
// remarks.
ReportPages build_pages_for_report(Db& db_conn, qint64 report_id, Json& styling, bool hide_header_footer = false);
