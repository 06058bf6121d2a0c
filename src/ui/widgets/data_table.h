#pragma once

#include "ui/widgets/column_def.h"

#include <QHeaderView>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTableWidget>

#include <functional>

class CheckIdDelegate;
class QCheckBox;
class RowActions;
class RowActionsDelegate;

// Pre-configured table with zebra striping, resizable columns from both sides, and styling.
// Column 0 holds the record's identifier, the last column the row's action buttons. With
// multi-select on, column 0 becomes a check column whose ticks the page reads back. Rows keep
// one fixed height, so ten thousand of them fill and filter without recomputing every row.
class DataTable : public QTableWidget {
    Q_OBJECT

public:
    using SelectionCallback = std::function<void(int)>;

    explicit DataTable(const QList<ColumnDef>& columns, QWidget* parent = nullptr);
    ~DataTable() override;

    // A new item holding `text`, aligned as column `col` is defined, placed through setItem; with
    // multi-select on, a new item in column 0 is an unticked check cell.
    void set_item_aligned(int row, int col, const QVariant& text);
    // Shows only the rows with an item whose text contains the query, case-insensitively; the
    // ID of a check cell is such a text.
    void filter_rows(const QString& query);
    // The row's action buttons in the last column, drawn and hit-tested by the table: a row of
    // painted buttons costs no widgets, so long lists fill and filter quickly.
    void set_row_actions(int row, const RowActions& actions);

    // Turns column 0 into a check column: a left press on a row's ID cell ticks it. The callback
    // receives the number of ticked rows after every change of the ticks; only the first call
    // has any effect.
    void enable_multi_select(SelectionCallback on_selection_changed = {});
    // The IDs of the ticked rows, top to bottom: the same rows the count reports, hidden ones
    // included, so a bulk action touches exactly as many rows as the toolbar announced.
    QStringList get_checked_row_ids() const;
    void clear_all_checks();
    void select_all_visible();

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool is_row_checked(int row) const;
    // Ticks or unticks one row without notifying, as a program does.
    void set_row_checked(int row, bool checked);

    // The icon `name` in `color`, with its view box widened by one unit, read from the icon
    // folder at every call.
    static QIcon _load_filled_icon(const QString& name, const QString& color, int size);

    // The width a cell of column `col` needs to show `text` on one line.
    int cell_width_for(int col, const QString& text) const;

    const QList<ColumnDef> column_defs;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Content-width columns take their width and the others share the rest of `viewport_width`.
    void _share_width(int viewport_width);
    // The width a content-width column takes now.
    int _kept_width(int col) const;
    // The width column `col` needs to show its header and its cells in view whole.
    int _needed_width(int col) const;
    // Shares the width again once control returns to the event loop, after cells changed.
    void _schedule_refit();
    void _show_column_menu(const QPoint& pos);
    void _collapse_column(int col_idx);
    void _expand_column(int col_idx);
    void _expand_all_columns();
    void _collapse_all_columns();

    void _populate_check_cells();
    // The row whose check cell lies under `pos` (viewport coordinates), or -1.
    int check_row_at(const QPoint& pos) const;
    int _count_checked() const;
    void _position_header_checkbox();
    void _on_header_checkbox_clicked(bool checked);
    void _sync_header_checkbox();
    void _notify_selection();
    // Rows and check cells that vanish or are replaced take their ticks with them; the count is
    // checked once control returns to the event loop, so a refill costs one scan.
    void _schedule_count_check();
    // An item placed in column 0 by any route (this class, QTableWidget, the model) arrives
    // unticked, so its row's old tick no longer counts.
    void _on_cells_changed(const QModelIndex& top_left, const QModelIndex&, const QList<int>& roles);

    QSet<int> _collapsed_columns;
    QMap<int, int> _saved_widths;
    QMap<int, QHeaderView::ResizeMode> _saved_modes;
    int _last_width = 0;
    bool _refit_pending = false;

    bool _multi_select_enabled = false;
    SelectionCallback _ms_callback;
    QIcon _icon_unchecked;
    QIcon _icon_checked;
    CheckIdDelegate* _check_delegate = nullptr;
    RowActionsDelegate* _actions_delegate = nullptr;
    QCheckBox* _header_checkbox = nullptr;
    QWidget* _hdr_checkbox_widget = nullptr;
    int _reported_count = 0;
    bool _count_check_pending = false;
};
