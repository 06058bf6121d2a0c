#pragma once

#include "render/page/section_rows.h"
#include "render/page/signing_pathologist.h"
#include "render/report_heading.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// One body entry of a page: type "patient", "content", "notes" or "pathologist".
struct PageBodySection {
    QString type;
    QVariantMap settings;
    // "patient": the report the block shows (none in design mode without a report).
    std::optional<ReportHeading> report;
    // "pathologist": the pathologists who sign.
    SigningPathologists pathologists;
    // "content": one table of one test group, or one chunk of a split table.
    SectionRows rows;
    bool show_header = true;
    QString group_name;
    // Index within the group of this chunk's first row (titration: first antigen); keeps the
    // row stripes continuous across pages.
    int row_start_idx = 0;
    bool show_title = true;
    // A later chunk of its group: the title repeats as "<group name> (continued)".
    bool continued = false;
};

// One page ready to paint, in units of the 794 x 1123 canvas.
struct PageDescriptor {
    QVariantMap header;
    QVariantMap footer;
    QList<PageBodySection> body;
    QVariantMap watermark;
    double margin_top = 20;
    double margin_bottom = 20;
    // A continuation page without the patient block: who the patient is, printed on one line
    // at the top of its body with the page number.
    QString identity;
    int page_number = 1;
    int total_pages = 1;
};
