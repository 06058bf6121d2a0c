/*
 * Paints a photo cell in two layers: the style's item panel, then either the pixmap found under
 * Qt::DecorationRole or a drawn circle with the placeholder glyph.
 */
#include "pages/sample_collectors/collector_photo_delegate.h"

#include "ui/theme.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

const QString CollectorPhotoDelegate::PLACEHOLDER = QStringLiteral("\U0001F464");

void CollectorPhotoDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    // The row's own background and selection first, without the item's content.
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);

    // QRect::center() rounds down for an even size, hence the + 1: a cell 70 wide from 0 has its
    // centre at 34, and 34 - 18 + 1 = 17 leaves 17 pixels on both sides.
    const QRect square(option.rect.center().x() - PHOTO_SIZE / 2 + 1, option.rect.center().y() - PHOTO_SIZE / 2 + 1,
                       PHOTO_SIZE, PHOTO_SIZE);
    const QPixmap photo = index.data(Qt::DecorationRole).value<QPixmap>();
    painter->save();
    if (!photo.isNull()) {
        painter->drawPixmap(square, photo);
    } else {
        const Theme& theme = current_theme;
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(theme.border), 1));
        painter->setBrush(QColor(theme.input_bg));
        // Half a pixel inwards keeps the whole 1-pixel outline inside the square.
        painter->drawEllipse(QRectF(square).adjusted(0.5, 0.5, -0.5, -0.5));
        QFont font = option.font;
        font.setPixelSize(18);
        painter->setFont(font);
        painter->setPen(QColor(theme.text_primary));
        painter->drawText(square, Qt::AlignCenter, PLACEHOLDER);
    }
    painter->restore();
}
