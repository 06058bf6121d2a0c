#pragma once

#include "data/json_text.h"
#include "operations/report_templates/template_design.h"

#include <QString>

#include <optional>

class QWidget;

// A design the user sends from a template designer to the account's cloud templates.
struct CloudUpload {
    QString template_type;  // "report" or "invoice"
    QString name_label;     // the question of the name box
    QString default_name;
    Json design;             // already without the local file paths
    QString thumbnail_path;  // as the designer stores it; empty for none
    QString cloud_id;        // the cloud template it updates; empty for a new one
};

// Asks for the cloud name over `parent` (a cancel or a blank name ends it silently), sends the
// design while the window waits, and shows the outcome in a box. Nothing local changes.
void upload_design_to_cloud(QWidget* parent, const CloudUpload& upload);

// The cloud template a designer's stored template came from; empty for one of this computer's own.
QString cloud_id_of(const std::optional<TemplateDesign>& stored);
