#pragma once

#include "operations/report_templates/template_kind.h"

#include <QList>
#include <QPair>
#include <QString>

class PendingCopies;
class Transaction;

// What the image settings dialog decided for one template: the header and footer pictures (empty
// for none) with the size each is drawn at; an invoice template's signature picture and its
// size; and, for a report template, the shown state of each patient and pathologist field, by
// flag key in the dialog's order. A report's sizes are canvas units; an invoice's header and
// footer height is in px and width in % of the content, and a size of 0 there is the painter's
// "auto" (80 and 60 units high, the full content width), stored as it is.
struct ImageSettingsResult {
    QString header_img_path;
    int header_height = 100;
    int header_width = 794;
    QString footer_img_path;
    int footer_height = 80;
    int footer_width = 794;
    QString sig_path;
    int sig_height = 60;
    int sig_width = 150;
    QList<QPair<QString, bool>> patient_fields;
    QList<QPair<QString, bool>> pathologist_fields;
};

// Writes the settings into the template's stored styling (every other key kept) and its two image
// columns on `write`. A report template takes images.header and images.footer path, height and
// width, and the flags into its patient and pathologist groups. An invoice template takes
// header_img_path, header_img_height, header_img_width, the footer's three and sig_path,
// sig_height and sig_width; a header picture also sets header_mode "image" and show_header_img,
// a footer picture show_footer_img and a signature picture show_signature, while an empty path
// turns no flag off. A picture other than the stored one is copied into uploads/templates
// through `copies` (kept by the caller once the write commits) and stored by the copy's path.
// Name, default mark and card picture stay. False when the template is gone (nothing written).
// Throws DataError with the parser's message when the stored styling cannot be read, so that the
// stored design is kept, when a copy fails, and with the refusal of a file that picture_refusal
// does not take.
bool apply_image_settings(TemplateKind kind, const Transaction& write, qint64 template_id,
                          const ImageSettingsResult& settings, PendingCopies& copies);
