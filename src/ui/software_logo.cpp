#include "ui/software_logo.h"

#include <QBitmap>
#include <QPainter>

#include <array>

namespace {

// The eight neighbours, in the order the outline is drawn.
constexpr std::array<QPoint, 8> kOutlineOffsets{
    QPoint(-1, 0),  QPoint(1, 0), QPoint(0, -1), QPoint(0, 1),
    QPoint(-1, -1), QPoint(1, 1), QPoint(-1, 1), QPoint(1, -1),
};

QPixmap with_white_outline(const QPixmap& logo)
{
    QPixmap silhouette(logo.size());
    silhouette.fill(QColor(255, 255, 255, 255));
    silhouette.setMask(logo.mask());
    QPixmap result(logo.size());
    result.fill(QColor(0, 0, 0, 0));
    result.setDevicePixelRatio(logo.devicePixelRatio());
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (const QPoint& offset : kOutlineOffsets) painter.drawPixmap(offset, silhouette);
    painter.drawPixmap(0, 0, logo);
    painter.end();
    return result;
}

}  // namespace

QPixmap get_software_logo(int width, int height, const QString& theme_name)
{
    if (width <= 0 || height <= 0) return {};
    QPixmap logo;
    if (!logo.loadFromData(QByteArray::fromBase64(QByteArray(SOFTWARE_LOGO_B64)))) return {};
    const QPixmap scaled = logo.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return theme_name == QLatin1String("dark") ? with_white_outline(scaled) : scaled;
}
