#pragma once

#include "data/json_text.h"

#include <QString>
#include <optional>

class Db;

// The invoice template library's writes, each one write of its own on the caller's connection:
// durable when the call returns; a failure (thrown) leaves the database as it was.

// What the designer hands over. Empty paths mean no image.
struct DesignedInvoice {
    QString name;
    // Already cut to the design keys (stored_invoice_design_of).
    Json styling;
    QString header_img_path;
    QString footer_img_path;
    QString card_logo_path;
};

// Stores the designer's work: with `template_id` an update of that template, which keeps the
// default mark it has when the write runs; without it a new template, never the default. The
// name is stored trimmed and the card picture as feature_img_path. The id stored, or nothing
// when the template to update is gone (nothing written).
std::optional<qint64> save_invoice_design(Db& conn, std::optional<qint64> template_id, const DesignedInvoice& design);

// False when no template has that id.
bool delete_invoice_layout(Db& conn, qint64 template_id);

// Makes the template the only default one. False when no template has that id; the marks then
// stay as they were.
bool make_default_invoice_layout(Db& conn, qint64 template_id);

// Keeps a downloaded cloud thumbnail as the template's card picture, so the next showing of the
// card needs no download. False when no template has that id.
bool record_invoice_thumbnail(Db& conn, qint64 template_id, const QString& path);

// What the image settings dialog decided: the header, footer and signature pictures (empty for
// none) with their sizes. A header or footer size of 0 is the painter's "auto" (80 and 60
// units high, the full content width) and is stored as it is.
struct InvoiceImageSettings {
    QString header_img_path;
    int header_height = 80;
    int header_width = 100;
    QString footer_img_path;
    int footer_height = 60;
    int footer_width = 100;
    QString sig_path;
    int sig_height = 60;
    int sig_width = 150;
};

// Writes the settings into the template's styling (every other key kept) and its two image
// columns, as one write; a header picture also sets header_mode "image" and show_header_img, a
// footer picture show_footer_img and a signature picture show_signature, while an empty path
// turns no flag off. A picture other than the stored one is copied into uploads/templates and
// stored by the copy's path. Name, default mark and card picture stay. False when the template
// is gone (nothing written); throws DataError with the parser's message when the stored styling
// cannot be read, so the design is never replaced by an empty one, and with the refusal of a
// file that picture_refusal does not take.
bool apply_invoice_image_settings(Db& conn, qint64 template_id, const InvoiceImageSettings& settings);
