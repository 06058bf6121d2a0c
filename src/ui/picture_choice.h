#pragma once

#include "operations/uploads/picked_picture.h"

#include <QString>

#include <optional>

class QWidget;

// A picture asked for through the file chooser: its path, or nothing for a cancelled dialog or a
// file picture_refusal does not take within `limit_bytes`, which is shown over `parent` as a
// warning titled "Invalid Image" and left untaken.
std::optional<QString> choose_picture(QWidget* parent, const QString& caption, const QString& filter,
                                      qint64 limit_bytes = kPictureLimitBytes, PickedKind kind = PickedKind::Picture);
