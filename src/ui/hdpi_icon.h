#pragma once

#include <QIcon>
#include <QString>

// The picture as an icon with one pixmap per display ratio 1, 1.25, 1.5, 2, 3 and 4, each fitted
// into base_size x ratio, stopping before a size larger than the picture. A plain icon of the
// path when the picture cannot be read.
QIcon load_hdpi_icon(const QString& icon_path, int base_size = 64);
