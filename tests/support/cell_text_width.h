#pragma once

#include "ui/widgets/table_style.h"

#include <QAbstractItemDelegate>
#include <QModelIndex>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

// What the cell at `index` needs to show its text on one line, as its delegate lays it out; a
// wider text wraps, and the row's height cuts its second line.
inline int cell_text_width(const QTableView* table, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.widget = table;
    option.font = table->font();
    option.fontMetrics = table->fontMetrics();
    return table->itemDelegateForIndex(index)->sizeHint(option, index).width();
}

// What a plain text cell at `index` needs to show `text` on one line, as the table's style lays
// out an item.
inline int cell_text_width(const QTableView* table, const QModelIndex& index, const QString& text)
{
    return item_size_for_text(table, index, text).width();
}
