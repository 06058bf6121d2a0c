#include "ui/widgets/list_filter_proxy.h"

#include "core/isolated_text.h"
#include "ui/widgets/list_table_model.h"

ListFilterProxy::ListFilterProxy(ListTableModel* rows, QObject* parent) : QSortFilterProxyModel(parent), _rows(rows)
{
    setSourceModel(rows);
}

void ListFilterProxy::set_needle(const QString& needle)
{
    const QString plain = without_isolates(needle);
    if (plain == _needle) return;
    _needle = plain;
    refilter();
}

void ListFilterProxy::set_searched_columns(std::function<bool(int)> searched)
{
    _searched = std::move(searched);
    refilter();
}

void ListFilterProxy::set_date_test(int col, std::function<bool(const QString&)> passes)
{
    _date_column = col;
    _date_passes = std::move(passes);
    refilter();
}

void ListFilterProxy::refilter() { invalidateRowsFilter(); }

bool ListFilterProxy::passes(int row) const
{
    if (_date_passes && _date_column >= 0 && !_date_passes(_rows->text(row, _date_column))) return false;
    if (_needle.isEmpty()) return true;
    const int last = _rows->columnCount() - 1;
    for (int col = 0; col < last; ++col) {
        if (_searched && !_searched(col)) continue;
        const QString text = _rows->text(row, col);
        if (text.toLower().contains(_needle)) return true;
        // A cell that joins a name with other text is searched as it reads, without isolates.
        if (text.contains(QChar(0x2068)) && without_isolates(text).toLower().contains(_needle)) return true;
    }
    return false;
}

bool ListFilterProxy::filterAcceptsRow(int source_row, const QModelIndex&) const { return passes(source_row); }
