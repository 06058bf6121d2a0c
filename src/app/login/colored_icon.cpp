/*
 * Tints a picture with one colour while keeping its shape; a missing file gives a null icon.
 */
#include "app/login/colored_icon.h"

#include <QColor>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

QIcon create_colored_icon(const QString& path, const QString& color_hex, int size)
{
    if (!QFileInfo::exists(path)) return QIcon();
    QPixmap pixmap = QPixmap(path).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&pixmap);
    // SourceIn keeps the pixmap's alpha, so the fill colours just the drawn parts and transparent
    // areas stay clear.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), QColor(color_hex));
    painter.end();
    return QIcon(pixmap);
}
