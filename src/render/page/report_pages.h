#pragma once

#include "data/json_text.h"
#include "data/record.h"
#include "render/page/page_descriptor.h"
#include "render/page/signing_pathologist.h"
#include "render/report_heading.h"

#include <QList>
#include <QVariantMap>

struct ReportPages {
    QList<PageDescriptor> pages;
    QVariantMap layout_options;
};

// What the pages of a stored report are made of.
struct ReportContent {
    ReportHeading heading;
    Records parameters;
    SigningPathologists pathologists;
};

// The map under `key` of a template's styling, made empty when missing; throws DataError when
// the entry is there but is no map.
Json& styling_object(Json& parent, const char* key);

// The numbered pages of the content and the layout options they were built with; needs no
// database, so it can run off the thread that reads. Clears the styling's notes text when the
// report has no remarks. Content moved in is laid out in place: a long report's rows are then
// held once rather than twice.
ReportPages paginate_report(ReportContent content, Json& styling, bool hide_header_footer = false);
