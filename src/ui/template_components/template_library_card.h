#pragma once

#include "operations/report_templates/library_template.h"

#include <QFrame>
#include <QSize>

#include <functional>

class QLabel;

namespace template_components {

// Called with the template's id.
using TemplateIdAction = std::function<void(qint64 template_id)>;

struct TemplateLibraryActions {
    TemplateIdAction on_preview;
    TemplateIdAction on_edit;
    TemplateIdAction on_delete;
    TemplateIdAction on_default;
    // Unset: the card has no Settings button.
    TemplateIdAction on_image_settings;
};

// The thumbnail area of a library card, and the text it shows while it has no picture.
inline constexpr QSize kLibraryThumbnailBox{234, 68};
inline const QString kNoThumbnail = QStringLiteral("No thumbnail");

// Shows the picture at the stored `path` in a library card's thumbnail label, or "No thumbnail"
// when the path names no file.
void show_library_thumbnail(QLabel& label, const QString& path);

// One template of the report and invoice template libraries: the name, a "Default" badge on the
// default template, the thumbnail and the buttons "Set Default" (not on the default template),
// Preview, Edit, Settings and Delete, each calling back with the template's id. A 270 x 215 tile
// in the look every template card shares. The card starts no download: a cloud thumbnail is
// fetched into thumbnail() by the page's ThumbnailDownloads.
class TemplateLibraryCard : public QFrame {
    Q_OBJECT

public:
    TemplateLibraryCard(const LibraryTemplate& tmpl, TemplateLibraryActions actions, QWidget* parent = nullptr);

    QLabel* thumbnail() const { return thumbnail_; }
    // Whether the template's card picture named a file, which the thumbnail then shows.
    bool shows_picture() const { return shows_picture_; }
    qint64 template_id() const { return tmpl.id; }

    const LibraryTemplate tmpl;

private:
    QLabel* thumbnail_;
    bool shows_picture_;
};

}  // namespace template_components
