#pragma once

#include <QStringList>

class Db;

// The image files named in the database that a backup carries, as stored (empty values left
// out, repeats kept).

// billing_logo_path, invoice_header_img_path, invoice_footer_img_path and signature_img_path of
// system_settings row 1, in that order; a column an older database lacks counts as empty, and no
// row 1 gives nothing. Throws DatabaseError when the table cannot be read.
QStringList settings_image_paths(Db& conn);

// header_img_path and footer_img_path of every row of report_templates, then of
// invoice_templates. A table that cannot be read (an older database without it) gives nothing.
QStringList template_image_paths(Db& conn);
