#pragma once

#include <QPixmap>
#include <QString>

#include <optional>

class QWidget;

// A picture picked for a header or footer design (the band's image, a background, a logo): the
// file the user chooses is copied into the data folder's uploads, so a backup keeps it, and is
// referred to by the copy's stored path.

// Asks for a file with `caption` and `filter`; returns the stored path of its copy, named
// after `prefix`. None when the dialog was cancelled, for a file that is no picture of at most
// 5 MB (choose_picture) or when the copy failed, which is shown over `parent` and leaves
// everything as it was.
std::optional<QString> pick_design_image(QWidget* parent, const QString& caption, const QString& filter,
                                         const QString& prefix);

// The picture a stored path names; null when there is none or it does not decode.
QPixmap design_pixmap(const QString& stored_path);

// The part of a path after its last "/" and then after its last "\".
QString design_file_name(const QString& path);
