#pragma once

#include "data/record.h"
#include "operations/report_templates/template_kind.h"

#include <QString>

// A template as its library's card shows it.
struct LibraryTemplate {
    qint64 id = 0;
    QString name;
    bool is_default = false;
    // The stored picture the card shows, empty for none.
    QString card_picture;
    // The picture chosen for the card; a downloaded thumbnail is kept only where there is none.
    QString feature_img_path;
    // Where a cloud template's thumbnail comes from; empty for a template made here.
    QString cloud_id;
    QString cloud_thumbnail_url;
};

// From a row of the kind's templates table.
LibraryTemplate library_template_from_record(TemplateKind kind, const Record& row);
