/*
 * Presents the rows of a flat model that pass a date test and a text search, by keeping their row
 * numbers in one ascending list. Mapping to the source reads that list by position and mapping
 * back searches it by halves, so whatever fills it must keep it sorted. The setters store a filter
 * and call refilter(), which swaps the list inside a layout change. A reset of the source rebuilds
 * the list, and added rows are appended to it.
 */
#include "ui/widgets/list_filter_proxy.h"

#include "core/isolated_text.h"
#include "ui/widgets/list_table_model.h"

#include <algorithm>

namespace {

bool is_ascii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar character) { return character.unicode() < 0x80; });
}

}  // namespace

ListFilterProxy::ListFilterProxy(ListTableModel* rows, QObject* parent) : QAbstractProxyModel(parent), _rows(rows)
{
    setSourceModel(rows);
    // The list is rebuilt between the begin and the end of the proxy's own reset, so views read
    // the new rows only once it is complete.
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(rows, &QAbstractItemModel::modelReset, this, [this] {
        _shown = passing(0, _rows->rowCount());
        endResetModel();
    });
    connect(rows, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { take_rows_added(first, last); });
    connect(rows, &QAbstractItemModel::dataChanged, this, &ListFilterProxy::forward_changed_cells);
    connect(rows, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
}

bool ListFilterProxy::set_needle(const QString& needle)
{
    // Compared after the isolates are gone, so a needle differing only in them does not filter
    // again.
    const QString plain = without_isolates(needle);
    if (plain == _needle) return false;
    _needle = plain;
    // A needle with capitals does not count as plain and is then looked for in lowered text, where
    // it cannot match; callers must lower it first.
    _needle_is_plain = is_ascii(plain) && plain == plain.toLower();
    refilter();
    return true;
}

void ListFilterProxy::set_searched_columns(std::function<bool(int)> searched)
{
    _searched = std::move(searched);
    refilter();
}

void ListFilterProxy::set_date_test(int col, std::function<bool()> filtering,
                                    std::function<bool(const QString&)> passes)
{
    // The column and both callbacks are replaced before refilter() runs, so no row is tested with
    // a mix of old and new.
    _date_column = col;
    _date_filtering = std::move(filtering);
    _date_passes = std::move(passes);
    refilter();
}

void ListFilterProxy::refilter()
{
    QList<int> shown = passing(0, _rows->rowCount());
    if (std::equal(shown.cbegin(), shown.cend(), _shown.cbegin(), _shown.cend())) return;

    // Must come before the persistent indexes are read: selection models and views may create some
    // in answer to this signal.
    emit layoutAboutToBeChanged();
    // What the view holds on to (selection, current row, cell widgets) follows its row, or is
    // let go where the row is hidden now.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& held : before) {
        // _shown is still the old list here. If it goes from {0, 2, 5} to {2, 3, 5}, an index held
        // at proxy row 1 means model row 2 and moves to proxy row 0; one held at row 0 becomes
        // invalid.
        const int row = _shown.at(held.row());
        const auto at = std::lower_bound(shown.cbegin(), shown.cend(), row);
        after << (at != shown.cend() && *at == row ? createIndex(static_cast<int>(at - shown.cbegin()), held.column())
                                                   : QModelIndex());
    }
    _shown = std::move(shown);
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

bool ListFilterProxy::passes(int row) const { return row_passes(row, filtering_by_date()); }

bool ListFilterProxy::filtering_by_date() const
{
    // Without a `filtering` callback the date test counts as switched on.
    return _date_passes && _date_column >= 0 && (!_date_filtering || _date_filtering());
}

bool ListFilterProxy::row_passes(int row, bool by_date) const
{
    // A date text is made by parsing a stored stamp: under "All Dates" a fill made one per row.
    if (by_date && !_date_passes(_rows->text(row, _date_column))) return false;
    if (_needle.isEmpty()) return true;
    // Leaves out the last column, the actions: with 5 columns, 0 to 3 are searched.
    const int last = _rows->columnCount() - 1;
    for (int col = 0; col < last; ++col) {
        if (_searched && !_searched(col)) continue;
        if (holds_needle(_rows->text(row, col))) return true;
    }
    return false;
}

QList<int> ListFilterProxy::passing(int first, int end) const
{
    // Asked once for the whole range, not again for each row.
    const bool by_date = filtering_by_date();
    QList<int> rows;
    for (int row = first; row < end; ++row) {
        if (row_passes(row, by_date)) rows << row;
    }
    return rows;
}

bool ListFilterProxy::holds_needle(const QString& text) const
{
    // Over plain ASCII, lowering the text is comparing it without case, and no copy is made.
    if (_needle_is_plain && is_ascii(text)) return text.contains(_needle, Qt::CaseInsensitive);
    // Lowered as a whole because the needle or the text goes beyond ASCII. The second search, on a
    // copy without isolates, is made only for text that holds U+2068.
    if (text.toLower().contains(_needle)) return true;
    // A cell that joins a name with other text is searched as it reads, without isolates.
    return text.contains(QChar(0x2068)) && without_isolates(text).toLower().contains(_needle);
}

QModelIndex ListFilterProxy::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= _shown.size() || column < 0 || column >= columnCount()) return {};
    return createIndex(row, column);
}

QModelIndex ListFilterProxy::parent(const QModelIndex&) const { return {}; }

int ListFilterProxy::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(_shown.size());
}

int ListFilterProxy::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : _rows->columnCount();
}

bool ListFilterProxy::hasChildren(const QModelIndex& parent) const { return !parent.isValid() && !_shown.isEmpty(); }

// The columns are the model's whatever rows pass; the rows carry no header.
QVariant ListFilterProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    return orientation == Qt::Horizontal ? _rows->headerData(section, orientation, role) : QVariant();
}

QModelIndex ListFilterProxy::mapToSource(const QModelIndex& proxy_index) const
{
    // The row is checked against the list because an index kept from before a refilter may lie
    // past its end.
    if (!proxy_index.isValid() || proxy_index.model() != this || proxy_index.row() >= _shown.size()) return {};
    return _rows->index(_shown.at(proxy_index.row()), proxy_index.column());
}

QModelIndex ListFilterProxy::mapFromSource(const QModelIndex& source_index) const
{
    if (!source_index.isValid() || source_index.model() != _rows) return {};
    const qsizetype at = position_of(source_index.row());
    // position_of() gives the next shown row for a hidden one. With {2, 5, 9} shown, model row 5
    // maps to 1, while row 6 lands on 9 and gives an invalid index.
    if (at == _shown.size() || _shown.at(at) != source_index.row()) return {};
    return createIndex(static_cast<int>(at), source_index.column());
}

qsizetype ListFilterProxy::position_of(int row) const
{
    return std::lower_bound(_shown.cbegin(), _shown.cend(), row) - _shown.cbegin();
}

void ListFilterProxy::take_rows_added(int first, int last)
{
    // Appending keeps the list sorted only while new rows come below all those shown.
    Q_ASSERT(_shown.isEmpty() || _shown.last() < first);
    // Tested before the insertion is announced, since beginInsertRows() needs the exact range:
    // with 3 rows shown and 2 passing, it is 3 to 4.
    const QList<int> added = passing(first, last + 1);
    if (added.isEmpty()) return;
    const int start = static_cast<int>(_shown.size());
    beginInsertRows({}, start, start + static_cast<int>(added.size()) - 1);
    _shown << added;
    endInsertRows();
}

void ListFilterProxy::forward_changed_cells(const QModelIndex& top_left, const QModelIndex& bottom_right,
                                            const QList<int>& roles)
{
    // The model's rows keep their order here, so a stretch of them is a stretch of those shown.
    const qsizetype first = position_of(top_left.row());
    // One past the last shown row in the range. With {2, 5, 9} shown, a change of rows 3 to 8
    // gives first 1 and end 2, so proxy row 1 is reported; a change of 3 to 4 gives 1 and 1, and
    // nothing is sent. The rows are not tested against the filters here; that takes refilter().
    const qsizetype end = position_of(bottom_right.row() + 1);
    if (first >= end) return;
    emit dataChanged(index(static_cast<int>(first), top_left.column()),
                     index(static_cast<int>(end - 1), bottom_right.column()), roles);
}
