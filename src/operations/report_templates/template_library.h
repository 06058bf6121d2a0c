#pragma once

#include "data/json_text.h"

#include <QString>
#include <optional>

class Db;

// The report template library's writes, each one write of its own on the caller's connection:
// it is durable when the call returns, and a failure (thrown) leaves the database as it was.

// What the designer hands over. Empty paths mean no image.
struct DesignedLayout {
    QString name;
    Json styling;
    QString header_img_path;
    QString footer_img_path;
    QString card_logo_path;
};

// Stores the designer's work: with `template_id` an update of that template, which keeps its
// default mark; without it a new template, never the default. The name is stored trimmed, and
// the three paths go both into the image columns (the card logo as feature_img_path) and into
// the styling's images.header, images.footer and images.card_logo paths. The id stored, or
// nothing when the template to update is gone (nothing written).
std::optional<qint64> save_designed_layout(Db& conn, std::optional<qint64> template_id, const DesignedLayout& layout);

// False when no template has that id.
bool delete_library_template(Db& conn, qint64 template_id);

// Makes the template the only default one. False when no template has that id; the default
// marks then stay as they were.
bool make_default_template(Db& conn, qint64 template_id);

// Keeps a downloaded cloud thumbnail as the template's card picture, so the next showing of the
// card needs no download. False when no template has that id.
bool record_cloud_thumbnail(Db& conn, qint64 template_id, const QString& path);
