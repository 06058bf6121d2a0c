#include "ui/widgets/wrapped_rows.h"

#include "ui/widgets/table_style.h"
#include "ui/widgets/two_lines.h"

#include <QHeaderView>
#include <QScrollBar>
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

// Whether every word of `column`'s texts fits the column, with a scroll bar beside the rows
// whether one shows now or not, so the padding chosen does not follow the bar it makes come or go.
bool words_fit(const QTableView* table, int column)
{
    const QScrollBar* bar = table->verticalScrollBar();
    const int room = drawn_width(table, column) - (bar->isVisible() ? 0 : bar->sizeHint().width());
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QModelIndex index = table->model()->index(row, column);
        for (const QString& word : index.data().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (item_size_for_text(table, index, word).width() > room) return false;
        }
    }
    return true;
}

}  // namespace

void pad_for_whole_words(QTableView* table, int column)
{
    const QList<ListPadding> paddings{ListPadding::usual, ListPadding::narrow, ListPadding::narrowest};
    for (const ListPadding padding : paddings) {
        apply_cell_padding(table, padding);
        apply_header_padding(table->horizontalHeader(), padding);
        // The other columns follow their contents at the new padding before the column's room is
        // measured beside them.
        for (int at = 0; at < table->model()->columnCount(); ++at) {
            if (table->horizontalHeader()->sectionResizeMode(at) == QHeaderView::ResizeToContents)
                table->resizeColumnToContents(at);
        }
        if (padding == paddings.back() || words_fit(table, column)) return;
    }
}

void fit_rows_to_wrapped_column(QTableView* table, int column, int least_height)
{
    QHeaderView* rows = table->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    const int width = drawn_width(table, column);
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QModelIndex index = table->model()->index(row, column);
        const QStringList lines = broken_to_width(index.data().toString(), width, [&](const QString& line) {
            return item_size_for_text(table, index, line).width();
        });
        const int height = item_size_for_text(table, index, lines.join(QChar::LineSeparator)).height();
        rows->resizeSection(row, std::max(least_height, height));
    }
}
