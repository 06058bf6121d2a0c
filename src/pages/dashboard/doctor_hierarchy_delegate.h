#pragma once

#include <QStyledItemDelegate>

// Paints the doctors hierarchy's cells left-aligned, every second row of a level striped and the
// hovered cell tinted, under what the base delegate draws.
class DoctorHierarchyDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
