/*
 * Draws a cell in two passes: the style paints everything but the text, then the text follows in
 * the index's own colour. An index without a brush gets Qt's standard painting.
 */
#include "pages/receipts/coloured_text_delegate.h"

#include <QApplication>
#include <QBrush>
#include <QPainter>

void ColouredTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (!foreground.canConvert<QBrush>()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // Kept before clearing, or the style would draw the text too, in its own colour beneath this
    // one.
    const QString text = cell.text;
    cell.text.clear();
    const QWidget* view = cell.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    // The background, hover and selection as every other cell has them, then the text.
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
    const QRect text_rect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
    // The view paints other cells with the same painter, so font and pen must be put back.
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(foreground.value<QBrush>().color());
    painter->drawText(text_rect, static_cast<int>(cell.displayAlignment) | Qt::TextWordWrap, text);
    painter->restore();
}
