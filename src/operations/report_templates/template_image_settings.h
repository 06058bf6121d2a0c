#pragma once

#include <QList>
#include <QPair>
#include <QString>

class Db;

// What the image and field settings dialog decided for one report template: the header and
// footer pictures (empty for none) with the size each band is drawn at, in canvas units, and
// the shown state of each patient and pathologist field, by flag key in the dialog's order.
struct ImageSettingsResult {
    QString header_img_path;
    int header_height = 100;
    int header_width = 794;
    QString footer_img_path;
    int footer_height = 80;
    int footer_width = 794;
    QList<QPair<QString, bool>> patient_fields;
    QList<QPair<QString, bool>> pathologist_fields;
};

// Merges the settings into the template's stored styling (images.header and images.footer path,
// height and width; the flags into its patient and pathologist groups, every other key kept)
// and its two image columns, as one write. A picture other than the stored one is copied into
// uploads/templates first and stored by the copy's path. False when the template is gone
// (nothing written). Throws DataError with the parser's message when the stored styling cannot
// be read, so that the stored design is kept, when a copy fails, and with the refusal of a file
// that picture_refusal does not take.
bool apply_image_settings(Db& conn, qint64 template_id, const ImageSettingsResult& settings);
