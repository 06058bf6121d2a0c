#include "operations/sample_collectors/collector_photo.h"

#include "core/uploads.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kRingWidth = 2;

// How much longer than the square a picture may be and still be decoded whole at covering size.
constexpr int kMostStretch = 8;

// The centre square of the picture, scaled to `size`; null for a file that is no readable image.
QImage centre_square(const QString& file, int size)
{
    QImageReader reader(file);
    const QSize whole = reader.size();
    if (whole.isValid() && !whole.isEmpty()) {
        const QSize covering = whole.scaled(size, size, Qt::KeepAspectRatioByExpanding);
        if (covering.width() > size * kMostStretch || covering.height() > size * kMostStretch) {
            // A long strip: only its middle is decoded.
            const int side = qMin(whole.width(), whole.height());
            reader.setClipRect(QRect((whole.width() - side) / 2, (whole.height() - side) / 2, side, side));
            reader.setScaledSize(QSize(size, size));
            return reader.read();
        }
        // Decoding straight at the covering size lets a JPEG skip most of its detail.
        reader.setScaledSize(covering);
    }
    QImage picture = reader.read();
    if (picture.isNull()) return picture;
    // A reader that could not scale while decoding leaves it to here.
    const QSize covering = picture.size().scaled(size, size, Qt::KeepAspectRatioByExpanding);
    if (picture.size() != covering) picture = picture.scaled(covering, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture.copy((picture.width() - size) / 2, (picture.height() - size) / 2, size, size);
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
