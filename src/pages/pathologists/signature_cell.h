#pragma once

#include <QPixmap>
#include <QString>

class QWidget;

// The signature column's thumbnail: the image a stored path names, whole within 88 x 38; the "x"
// icon for a file that is no readable image, the "signature" icon when there is no file. Nothing
// is reported either way.
QPixmap signature_thumbnail(const QString& stored_path);

// The signature column's cell: `thumbnail` centred in a 90 x 40 frame.
QWidget* create_signature_widget(const QPixmap& thumbnail);
