#pragma once

#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QVariantMap>

class QPainter;

// The interactive page's invitation to upload a band image. Only the page view passes one
// (with the "image" icon it takes from the theme); PDF and print output pass none and show a
// band without an image as its background and border alone.
struct UploadHint {
    QPixmap icon;  // 14 x 14; a null pixmap leaves the icon out
};

namespace PageRenderer {

// Header band at (0, 0, 794, header height) and footer band at (0, 1123 - height, 794,
// height): background, optional border, the band image fitted into the padded rectangle.
void render_header(QPainter& painter, const QRectF& rect, const QVariantMap& settings,
                   const UploadHint* hint = nullptr);
void render_footer(QPainter& painter, const QRectF& rect, const QVariantMap& settings,
                   const UploadHint* hint = nullptr);
void _render_image_section(QPainter& painter, const QRectF& rect, const QVariantMap& settings, const QString& label,
                           const UploadHint* hint);

}  // namespace PageRenderer
