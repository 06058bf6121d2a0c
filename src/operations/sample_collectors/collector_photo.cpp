#include "operations/sample_collectors/collector_photo.h"

#include "core/uploads.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kRingWidth = 2;

// The centre square of the picture, scaled to `size`; null for a file that is no readable image.
QImage centre_square(const QString& file, int size)
{
    QImageReader reader(file);
    const QSize whole = reader.size();
    if (whole.isValid() && !whole.isEmpty()) {
        const int side = qMin(whole.width(), whole.height());
        reader.setClipRect(QRect((whole.width() - side) / 2, (whole.height() - side) / 2, side, side));
        reader.setScaledSize(QSize(size, size));
        return reader.read();
    }
    // A format that cannot tell its size before decoding.
    const QImage picture = reader.read();
    if (picture.isNull()) return picture;
    const QImage covering = picture.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return covering.copy((covering.width() - size) / 2, (covering.height() - size) / 2, size, size);
}

}  // namespace

QImage round_photo_thumbnail(const QString& stored_path, int size, const QColor& ring)
{
    const QString file = resolve_stored_path(stored_path);
    if (file.isEmpty() || !QFileInfo(file).isFile()) return {};
    QImage thumbnail(size, size, QImage::Format_ARGB32_Premultiplied);
    thumbnail.fill(Qt::transparent);
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle(kRingWidth / 2, kRingWidth / 2, size - kRingWidth, size - kRingWidth);
    const QImage picture = centre_square(file, size);
    if (!picture.isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.setClipPath(clip);
        painter.drawImage(QRect(0, 0, size, size), picture);
        painter.setClipping(false);
    }
    painter.setPen(QPen(ring, kRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    painter.end();
    return thumbnail;
}
