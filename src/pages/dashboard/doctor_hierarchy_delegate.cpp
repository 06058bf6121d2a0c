/*
 * Fills the row stripe and then the hover tint before the base delegate paints, so icon and text
 * lie over both.
 */
#include "pages/dashboard/doctor_hierarchy_delegate.h"

#include "ui/theme.h"

#include <QPainter>

namespace {

QColor with_alpha(const QString& colour, int alpha)
{
    QColor tinted(colour);
    tinted.setAlpha(alpha);
    return tinted;
}

}  // namespace

void DoctorHierarchyDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    // This survives the base paint because DoctorHierarchyModel answers nothing for
    // Qt::TextAlignmentRole.
    cell.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (index.row() % 2 == 1) painter->fillRect(cell.rect, with_alpha(current_theme.bg_zebra, 0x30));
    if (cell.state & QStyle::State_MouseOver) painter->fillRect(cell.rect, with_alpha(current_theme.primary, 0x15));
    QStyledItemDelegate::paint(painter, cell, index);
}
