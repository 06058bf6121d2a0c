/*
 * Scales one picture to several pixel sizes so that the icon stays sharp on dense displays.
 */
#include "ui/hdpi_icon.h"

#include <QPixmap>

QIcon load_hdpi_icon(const QString& icon_path, int base_size)
{
    const QPixmap picture(icon_path);
    if (picture.isNull()) return QIcon(icon_path);
    QIcon icon;
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0, 4.0}) {
        const int side = int(base_size * ratio);
        // The ratios ascend, so the first size that would need enlarging ends the loop: a 100 x
        // 100 picture with base 64 gives 64, 80 and 96, and stops at 128.
        if (side > picture.width() || side > picture.height()) break;
        QPixmap scaled = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        icon.addPixmap(scaled, QIcon::Normal, QIcon::On);
    }
    return icon;
}
