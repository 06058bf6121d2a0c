#include "ui/widgets/wrapped_rows.h"

#include "ui/widgets/table_style.h"
#include "ui/widgets/two_lines.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

// The width `column` is drawn at: a stretching column takes what the others leave of the view,
// which the header may not have handed it yet while the view is being resized.
int drawn_width(const QTableView* table, int column)
{
    const QHeaderView* header = table->horizontalHeader();
    if (header->sectionResizeMode(column) != QHeaderView::Stretch) return table->columnWidth(column);
    int others = 0;
    for (int at = 0; at < header->count(); ++at) {
        if (at != column && !header->isSectionHidden(at)) others += header->sectionSize(at);
    }
    return std::max(header->minimumSectionSize(), table->viewport()->width() - others);
}

}  // namespace

void fit_rows_to_wrapped_column(QTableView* table, int column, int least_height)
{
    QHeaderView* rows = table->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    const int width = drawn_width(table, column);
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QModelIndex index = table->model()->index(row, column);
        const QStringList lines = broken_to_width(
            index.data().toString(), width, [&](const QString& line) { return item_size_for_text(table, index, line).width(); });
        const int height = item_size_for_text(table, index, lines.join(QChar::LineSeparator)).height();
        rows->resizeSection(row, std::max(least_height, height));
    }
}
