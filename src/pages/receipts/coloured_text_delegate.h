#pragma once

#include <QStyledItemDelegate>

// Paints a cell's text in the colour its item carries (Qt::ForegroundRole). The tables' style
// sheet gives every cell one text colour and would hide a status colour otherwise.
class ColouredTextDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
