/*
 * Answers the view's questions about rows it does not store: texts, tips and buttons come from the
 * subclass's virtuals, while the count of rows shown, the ticks and the built buttons are kept
 * here by row number. A refill goes through reset_rows, which leaves nothing shown, and each
 * show_more then uncovers the next rows. Ticks enter by setData or set_checked and leave as a
 * dataChanged for column 0.
 */
#include "ui/widgets/list_table_model.h"

#include "ui/theme.h"
#include "ui/widgets/check_id_delegate.h"
#include "ui/widgets/row_actions_delegate.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace {

// An unknown or empty name falls back to left.
Qt::Alignment column_alignment(const QString& align)
{
    if (align == QLatin1String("right")) return Qt::AlignRight | Qt::AlignVCenter;
    if (align == QLatin1String("center")) return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

ListTableModel::ListTableModel(QList<ColumnDef> columns, QStringList placeholders, QList<bool> aligned_cells,
                               QObject* parent)
    : QAbstractTableModel(parent), _columns(std::move(columns)), _placeholders(std::move(placeholders)),
      _aligned_cells(std::move(aligned_cells))
{
    for (const ColumnDef& column : _columns) _labels << column.name;
}

// Counts only the rows shown, so the view never asks for one still waiting. A valid parent gives 0
// because the cells of a table have no children.
int ListTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _shown; }

int ListTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(_columns.size());
}

QString ListTableModel::text(int row, int col) const
{
    const QString own = cell_text(row, col);
    return own.isEmpty() ? _placeholders.value(col) : own;
}

QVariant ListTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _shown) return {};
    const int row = index.row();
    const int col = index.column();
    const bool actions_column = col == columnCount() - 1;
    switch (role) {
    case Qt::DisplayRole: return actions_column ? QVariant() : QVariant(text(row, col));
    case Qt::ForegroundRole:
        // Muted only where a placeholder really stands in for an empty text; otherwise the view's
        // own colour holds.
        if (actions_column || !cell_text(row, col).isEmpty() || _placeholders.value(col).isEmpty()) return {};
        return QBrush(QColor(current_theme.text_secondary));
    case Qt::TextAlignmentRole:
        // The column's own cell alignment wins; without one, the definition's alignment counts
        // only if the column asked for aligned cells.
        if (const Qt::Alignment own = cell_alignment(col); own != Qt::Alignment()) return QVariant::fromValue(own);
        if (!_aligned_cells.value(col)) return {};
        return QVariant::fromValue(column_alignment(_columns.at(col).align));
    case Qt::ToolTipRole: {
        const QString tip = actions_column ? QString() : cell_tool_tip(row, col);
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case CheckIdDelegate::CHECKED_ROLE: return col == 0 ? QVariant(is_checked(row)) : QVariant();
    case RowActionsDelegate::ACTIONS_ROLE: {
        if (!actions_column) return {};
        // Built at the first request and then reused, so a row's buttons stay as they were until
        // reset_rows.
        auto made = _actions.find(row);
        if (made == _actions.end()) made = _actions.insert(row, row_actions(row));
        return QVariant::fromValue(*made);
    }
    // The roles handled above never get here, even where they gave nothing.
    default: return cell_data(row, col, role);
    }
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= _labels.size()) return {};
    if (role == Qt::DisplayRole) return _labels.at(section);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column_alignment(_columns.at(section).align));
    return {};
}

Qt::ItemFlags ListTableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool ListTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != CheckIdDelegate::CHECKED_ROLE) return false;
    set_checked(index.row(), value.toBool());
    return true;
}

void ListTableModel::set_checked(int row, bool checked)
{
    // An unchanged tick emits nothing, so setting it again causes no further round of signals.
    if (row < 0 || row >= _shown || is_checked(row) == checked) return;
    if (checked) {
        _checked.insert(row);
    } else {
        _checked.remove(row);
    }
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {CheckIdDelegate::CHECKED_ROLE});
}

void ListTableModel::set_header_label(int col, const QString& label)
{
    if (col < 0 || col >= _labels.size()) return;
    _labels[col] = label;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

bool ListTableModel::show_more(int count)
{
    if (_shown >= _total || count <= 0) return false;
    // Summed as qsizetype so a huge count cannot overflow. With 120 rows, 100 shown and a count of
    // 50, end is 120 and rows 100 to 119 are inserted.
    const int end = static_cast<int>(std::min<qsizetype>(_total, qsizetype(_shown) + count));
    beginInsertRows({}, _shown, end - 1);
    _shown = end;
    endInsertRows();
    return true;
}

void ListTableModel::reset_rows(qsizetype total, const std::function<void()>& take_rows)
{
    beginResetModel();
    // Runs between begin and end so that no view reads half-replaced rows. Ticks and buttons are
    // keyed by row number and would otherwise land on the new rows.
    take_rows();
    _total = total;
    _shown = 0;
    _checked.clear();
    _actions.clear();
    endResetModel();
}
