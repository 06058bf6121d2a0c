/*
 * Paints a picture that covers the whole panel, clipped to a shape with rounded left corners. The
 * image is decoded at construction, then scaled and centred afresh on each paint, so it follows
 * the panel's size.
 */
#include "app/login/auth_image_frame.h"

#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int kCornerRadius = 20;

// Rounds towards minus infinity, so an odd overflow is cut one pixel more on the left or top.
int centred_offset(int frame_side, int picture_side) { return int(std::floor((frame_side - picture_side) / 2.0)); }

}  // namespace

AuthImageFrame::AuthImageFrame(const QString& path, QWidget* parent) : QFrame(parent), image_path(path), img(path)
{
    setObjectName(QStringLiteral("AuthPicture"));
}

void AuthImageFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    // The two shapes added below overlap. The winding rule counts the overlap as inside, whereas
    // the default odd-even rule would cut it out.
    clip.setFillRule(Qt::WindingFill);
    clip.addRoundedRect(QRectF(0, 0, width(), height()), kCornerRadius, kCornerRadius);
    // Covers everything from x = 20 to the right edge, which squares off the right corners.
    clip.addRect(QRectF(kCornerRadius, 0, width() - kCornerRadius, height()));
    painter.setClipPath(clip);
    if (img.isNull()) {
        painter.fillRect(rect(), QColor(current_theme.primary));
        return;
    }
    // A square picture in a 400 x 520 panel scales to 520 x 520 and is drawn at x = -60, losing 60
    // px on each side.
    const QImage scaled = img.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawImage(QPoint(centred_offset(width(), scaled.width()), centred_offset(height(), scaled.height())),
                      scaled);
}
