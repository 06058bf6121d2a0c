#pragma once

#include <QString>

class QWidget;

// The signature column's cell: the image a stored path names, whole within 88 x 38 in a 90 x 40
// frame; the "x" icon for a file that is no readable image, the "signature" icon when there is
// no file. Nothing is reported either way.
QWidget* create_signature_widget(const QString& stored_path);
