#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// A collector's photo as the list shows it, `size` px square: the centre square of the picture,
// decoded at that size (never whole, so a camera photo costs little), clipped to a circle inside
// a 2 px ring of `ring`. A null image when the stored path names no file; a file that is no
// readable image gives the ring alone. Paints on an image, so it runs on any thread.
QImage round_photo_thumbnail(const QString& stored_path, int size, const QColor& ring);
