#pragma once

#include "data/record.h"

#include <QString>
#include <QVariant>

#include <optional>

// A stored template as its designers, its preview, its pictures' dialog and the settings cards
// read it; one made blank is a template not stored yet.
struct TemplateDesign {
    qint64 id = 0;
    // None for a row that has no name at all.
    std::optional<QString> name;
    bool is_default = false;
    // The design as stored: JSON text, a map, or nothing.
    QVariant styling;
    // The pictures' own columns, empty where the template keeps none.
    QString header_img_path;
    QString footer_img_path;
    QString sig_path;
    // The picture chosen for the template's card.
    QString feature_img_path;
    // The cloud template the row came from; empty for one of this computer's own.
    QString cloud_id;
};

// From a row of the report or invoice templates table.
TemplateDesign template_design_from_record(const Record& row);
