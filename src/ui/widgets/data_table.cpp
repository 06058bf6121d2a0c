/*
 * Builds a table whose column widths follow the viewport and whose first column can turn into a
 * check column. A resize leads through resizeEvent to _share_width, and changes to cells reach it
 * through _schedule_refit, which runs once the event loop is back, so a burst of changes costs one
 * fit. Ticks live in the items of column 0 under CheckIdDelegate::CHECKED_ROLE and not in a list
 * beside them, so they go when an item goes. User actions change them through set_row_checked and
 * then call _notify_selection, which updates the header box and reports the count. Model changes
 * take the queued route of _schedule_count_check instead, which compares the ticks with the count
 * last reported.
 */
#include "ui/widgets/data_table.h"

#include "ui/icon_loader.h"
#include "ui/style_sheet_images.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/check_id_delegate.h"
#include "ui/widgets/row_actions.h"
#include "ui/widgets/row_actions_delegate.h"
#include "ui/widgets/table_style.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <QTimer>

#include <algorithm>
#include <numeric>

namespace {

// The narrowest a column may be dragged, and the floor _share_width gives a shared column when no
// column keeps its content width.
constexpr int kMinColumnWidth = 30;
// Replaces the smaller minimum once multi-select is on. The minimum belongs to the header as a
// whole, so it holds for every column, not just the check column.
constexpr int kMinColumnWidthWithChecks = 50;

// Anything other than "right" or "center", an empty string included, aligns left.
Qt::Alignment column_alignment(const QString& align)
{
    if (align == QLatin1String("right")) return Qt::AlignRight | Qt::AlignVCenter;
    if (align == QLatin1String("center")) return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Tests only that Ctrl is among the modifiers, so Ctrl+Shift+A counts as well.
bool is_select_all_key(const QKeyEvent* key)
{
    return key->key() == Qt::Key_A && key->modifiers().testFlag(Qt::ControlModifier);
}

}  // namespace

// Keeps its own copy of the definitions, which _share_width, the column menu and set_item_aligned
// read by column index. The columns must therefore stay in the order and number given here.
DataTable::DataTable(const QList<ColumnDef>& columns, QWidget* parent)
    : QTableWidget(0, static_cast<int>(columns.size()), parent), column_defs(columns)
{
    // Painting stays off until the end of the constructor, so the steps between do not each
    // repaint the table.
    setUpdatesEnabled(false);

    QStringList labels;
    for (const ColumnDef& column : columns) labels << column.name;
    setHorizontalHeaderLabels(labels);
    for (int col = 0; col < columnCount(); ++col) {
        // The header items exist only once the labels are set; before that horizontalHeaderItem
        // returns null.
        horizontalHeaderItem(col)->setTextAlignment(column_alignment(column_defs[col].align));
    }

    verticalHeader()->setVisible(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    QHeaderView* header = horizontalHeader();
    header->setMinimumSectionSize(kMinColumnWidth);
    header->setStretchLastSection(true);
    for (int col = 0; col < columnCount(); ++col) {
        header->setSectionResizeMode(col, QHeaderView::Interactive);
        setColumnWidth(col, column_defs[col].width);
    }

    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, &DataTable::_show_column_menu);

    // Columns sized by their cells follow the cells shown.
    if (std::any_of(columns.cbegin(), columns.cend(), [](const ColumnDef& column) { return !column.fits.isEmpty(); })) {
        // Inserted rows need no connection of their own: they arrive without items, and each item
        // placed in them emits dataChanged. A change of any role counts here, ticks included.
        connect(model(), &QAbstractItemModel::dataChanged, this, &DataTable::_schedule_refit);
        connect(model(), &QAbstractItemModel::rowsRemoved, this, &DataTable::_schedule_refit);
        connect(model(), &QAbstractItemModel::modelReset, this, &DataTable::_schedule_refit);
    }

    apply_fluent_table_style(this);
    // Rows that follow their contents are all measured again whenever one is shown, hidden or
    // changed, which stalls a list of thousands; list rows keep the look's 48 px instead.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setUpdatesEnabled(true);
}

DataTable::~DataTable()
{
    // The base class tears down its model and header after this part is gone; their last
    // signals, and the viewport's last events, must not reach it or its delegates.
    disconnect(model(), nullptr, this, nullptr);
    disconnect(horizontalHeader(), nullptr, this, nullptr);
    if (_actions_delegate) viewport()->removeEventFilter(_actions_delegate);
}

// The value is stored as its text, so a number becomes a string. The table takes ownership of the
// item and deletes the one it replaces, and a tick held by that one is lost with it.
void DataTable::set_item_aligned(int row, int col, const QVariant& text)
{
    auto* item = new QTableWidgetItem(text.toString());
    item->setTextAlignment(column_alignment(column_defs.at(col).align));
    setItem(row, col, item);
}

// Each row is searched until its first matching cell, hidden columns included. An empty query is
// contained in every text, so it shows each row that has at least one item; a row without items is
// hidden. Ticks are left as they are, so a ticked row stays ticked while filtered out.
void DataTable::filter_rows(const QString& query)
{
    const QString needle = query.toLower().trimmed();
    // With updates off the header skips placing each row it shows or hides on screen; the view
    // lays the rows out once afterwards.
    const bool updates_were_enabled = updatesEnabled();
    setUpdatesEnabled(false);
    for (int row = 0; row < rowCount(); ++row) {
        bool match = false;
        for (int col = 0; col < columnCount() && !match; ++col) {
            const QTableWidgetItem* cell = item(row, col);
            match = cell && cell->text().contains(needle, Qt::CaseInsensitive);
        }
        // Rows already in the right state are left alone: showing or hiding is the costly part.
        if (isRowHidden(row) == match) setRowHidden(row, !match);
    }
    // Restores the former state instead of switching updates on, so a caller that had them off for
    // a longer batch keeps them off.
    setUpdatesEnabled(updates_were_enabled);
}

void DataTable::set_row_actions(int row, const RowActions& actions)
{
    const int col = columnCount() - 1;
    // The delegate is made on the first call and serves the whole column; later calls only replace
    // the row's item.
    if (!_actions_delegate) {
        _actions_delegate = new RowActionsDelegate(this);
        setItemDelegateForColumn(col, _actions_delegate);
    }
    auto* cell = new QTableWidgetItem;
    // Leaves out Qt::ItemIsEditable, so a double click opens no text editor over the buttons.
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    cell->setData(RowActionsDelegate::ACTIONS_ROLE, QVariant::fromValue(actions));
    setItem(row, col, cell);
}

void DataTable::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    const int w = viewport()->width();
    // Shares only when the width really changed. A change of height alone leaves widths the user
    // has dragged untouched.
    if (w == _last_width || w <= 0) return;
    _share_width(w);
}

// All proportions come from widths read before the first column is resized, so resizing one column
// here does not shift the shares of the rest. Example without kept columns: widths 300, 100 and 20
// in a view of 210 would scale to 150, 50 and 10. The last is under the floor of 30 and takes 30,
// leaving 180 for the other two, which become 135 and 45; the sum is 210 again.
void DataTable::_share_width(int w)
{
    const int columns = columnCount();
    QList<int> widths;
    for (int col = 0; col < columns; ++col) widths << columnWidth(col);
    // Before the first fit the stretched last section was sized against whatever viewport the
    // table had while it was built; its definition is the width it asked for.
    if (_last_width == 0 && columns > 0 && !isColumnHidden(columns - 1)) widths.back() = column_defs.back().width;

    // Content-width columns keep their width; the others share what is left in proportion, the
    // last of them taking the remainder. Without such columns every column shares the viewport.
    QList<int> shared;
    int kept = 0;
    for (int col = 0; col < columns; ++col) {
        if (column_defs[col].mode == ColumnDef::CONTENT_WIDTH && !isColumnHidden(col)) {
            const int width = _kept_width(col);
            setColumnWidth(col, width);
            kept += width;
        } else {
            shared << col;
        }
    }
    const auto total_of = [&widths](const QList<int>& cols) {
        int total = 0;
        for (int col : cols) total += widths[col];
        return total;
    };
    // With no width to take proportions from, the shared columns are left alone. A sum above zero
    // also proves that there is at least one, which the pool.back() below relies on.
    if (total_of(shared) > 0) {
        // Beside kept columns a shared one still shows its header whole.
        const auto floor = [&](int col) {
            return kept > 0 ? std::max(kMinColumnWidth, horizontalHeader()->sectionSizeHint(col)) : kMinColumnWidth;
        };
        // A column whose part would fall below its floor takes the floor out of the rest, so the
        // others share what is left instead of pushing the table past its viewport.
        QList<int> pool = shared;
        int rest = std::max(0, w - kept);
        // Each floored column shrinks the rest, which may push a column that passed before below
        // its own floor, so the scan starts over after every removal. It stops at one column, so
        // the pool is never emptied.
        for (bool floored = true; floored && pool.size() > 1;) {
            floored = false;
            const int total = total_of(pool);
            for (qsizetype i = 0; i < pool.size(); ++i) {
                if (total > 0 && static_cast<double>(widths[pool[i]]) * rest / total >= floor(pool[i])) continue;
                setColumnWidth(pool[i], floor(pool[i]));
                rest -= floor(pool[i]);
                pool.removeAt(i);
                floored = true;
                break;
            }
        }
        // The rest can turn negative when kept widths and floors exceed the view. The scale is
        // then 0, the remaining columns get their floors, and the table scrolls sideways.
        const double scale = static_cast<double>(std::max(0, rest)) / std::max(1, total_of(pool));
        int used = 0;
        for (qsizetype i = 0; i + 1 < pool.size(); ++i) {
            setColumnWidth(pool[i], std::max(floor(pool[i]), static_cast<int>(widths[pool[i]] * scale)));
            used += columnWidth(pool[i]);
        }
        // The last column takes what is left instead of its scaled width, which absorbs the
        // fractions cut off by the casts to int.
        setColumnWidth(pool.back(), std::max(floor(pool.back()), rest - used));
    }
    // Remembered for resizeEvent's comparison and for later refits; a value above 0 also marks
    // that the first fit has happened.
    _last_width = w;
}

// The defined width and the header's hint form the lower bound, and the width of the `fits` text
// caps what the cells may add. With a lower bound of 80 and a cap of 140, cells needing 60 give
// 80, cells needing 110 give 110, and cells needing 200 give 140. Hidden rows are measured too, so
// filtering does not change the result.
int DataTable::_kept_width(int col) const
{
    const ColumnDef& def = column_defs[col];
    const int at_least = std::max(def.width, horizontalHeader()->sectionSizeHint(col));
    if (def.fits.isEmpty()) return at_least;
    // The widest text picked by its advance alone; only that one is laid out as a cell.
    const QFontMetrics metrics = fontMetrics();
    QString widest;
    // Starts below zero so that an empty text, whose advance is 0, still counts as a cell; the
    // value stays negative only if the column has no items at all.
    int widest_advance = -1;
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem* cell = item(row, col);
        if (!cell) continue;
        const int advance = metrics.horizontalAdvance(cell->text());
        if (advance > widest_advance) {
            widest_advance = advance;
            widest = cell->text();
        }
    }
    if (widest_advance < 0) return at_least;
    return std::max(at_least, std::min(cell_width_for(col, def.fits), cell_width_for(col, widest)));
}

// The flag merges all changes made before the event loop runs into one refit. It is cleared before
// sharing, so a change during the refit can schedule another.
void DataTable::_schedule_refit()
{
    if (_refit_pending) return;
    _refit_pending = true;
    QTimer::singleShot(0, this, [this] {
        _refit_pending = false;
        // Before the first fit there is no width to share; the first resize does that work.
        if (_last_width > 0) _share_width(_last_width);
    });
}

// Lets the style lay out a cell around the given text, so its padding is included. The text comes
// from the option and not from row 0, whose index only names the column.
int DataTable::cell_width_for(int col, const QString& text) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Overwrites the features instead of adding to them, which drops the word wrap the table has
    // turned on and keeps the measure to one line.
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.index = model()->index(0, col);
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
}

void DataTable::_show_column_menu(const QPoint& pos)
{
    QMenu menu(this);
    apply_column_menu_style(&menu);

    QAction* title = menu.addAction(QStringLiteral("   Toggle Columns"));
    title->setEnabled(false);
    title->setFont(QFont(QStringLiteral("Segoe UI"), 11, QFont::Bold));
    menu.addSeparator();
    for (int col = 0; col < columnCount(); ++col) {
        QAction* entry = menu.addAction(QStringLiteral("  ") + column_defs[col].name);
        entry->setCheckable(true);
        entry->setChecked(!_collapsed_columns.contains(col));
        entry->setData(col);
        // Decides by _collapsed_columns and not by the entry's tick, which Qt has already flipped
        // when triggered arrives.
        connect(entry, &QAction::triggered, this, [this, col] {
            if (_collapsed_columns.contains(col)) {
                _expand_column(col);
            } else {
                _collapse_column(col);
            }
        });
    }
    menu.addSeparator();
    connect(menu.addAction(QStringLiteral("  \u2195 Show All")), &QAction::triggered, this,
            &DataTable::_expand_all_columns);
    connect(menu.addAction(QStringLiteral("  \u2195 Hide Optional")), &QAction::triggered, this,
            &DataTable::_collapse_all_columns);
    menu.exec(horizontalHeader()->mapToGlobal(pos));
}

void DataTable::_collapse_column(int col_idx)
{
    if (_collapsed_columns.contains(col_idx)) return;
    // Must be read before the column is hidden, since a hidden column reports a width of 0.
    _saved_widths.insert(col_idx, columnWidth(col_idx));
    _saved_modes.insert(col_idx, horizontalHeader()->sectionResizeMode(col_idx));
    _collapsed_columns.insert(col_idx);
    setColumnHidden(col_idx, true);
}

// Saved width and mode exist only while a column is collapsed: they are used once and erased, so
// the next collapse stores fresh ones.
void DataTable::_expand_column(int col_idx)
{
    if (!_collapsed_columns.contains(col_idx)) return;
    _collapsed_columns.remove(col_idx);
    setColumnHidden(col_idx, false);
    if (const auto mode = _saved_modes.find(col_idx); mode != _saved_modes.end()) {
        horizontalHeader()->setSectionResizeMode(col_idx, *mode);
        _saved_modes.erase(mode);
    }
    const auto width = _saved_widths.find(col_idx);
    if (width != _saved_widths.end()) {
        setColumnWidth(col_idx, *width);
        _saved_widths.erase(width);
    } else {
        setColumnWidth(col_idx, column_defs[col_idx].width);
    }
}

void DataTable::_expand_all_columns()
{
    // Iterates over a copy, because _expand_column removes entries from the set itself.
    const QSet<int> collapsed = _collapsed_columns;
    for (int col : collapsed) _expand_column(col);
}

// Spares the first column, which holds the ID, and the last, which holds the actions. Of four
// columns it hides 1 and 2; with two or fewer it hides none.
void DataTable::_collapse_all_columns()
{
    const int last = columnCount() - 1;
    for (int col = 1; col < last; ++col) _collapse_column(col);
}

void DataTable::enable_multi_select(SelectionCallback on_selection_changed)
{
    // A second call would connect every signal again and build a second header box.
    if (_multi_select_enabled) return;
    _multi_select_enabled = true;
    _ms_callback = std::move(on_selection_changed);

    const Theme& t = current_theme;
    // Both icons are drawn here once, in the colours of the theme current at this call.
    _icon_unchecked = load_svg_icon(QStringLiteral("square"), theme_colors(t).control_border, 18);
    _icon_checked = _load_filled_icon(QStringLiteral("square-check"), t.primary, 18);
    _check_delegate = new CheckIdDelegate(_icon_unchecked, _icon_checked, this);
    setItemDelegateForColumn(0, _check_delegate);
    // Hover tints the check cell and the hand cursor marks it.
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setMouseTracking(true);

    _header_checkbox = new QCheckBox;
    QWidget* holder = make_header_check_box_holder(_header_checkbox);
    // Uses clicked because setChecked does not emit it, so _sync_header_checkbox can set the box
    // without ticking or clearing rows.
    connect(_header_checkbox, &QCheckBox::clicked, this, &DataTable::_on_header_checkbox_clicked);

    // Blanks the header text that would otherwise lie under the check box. The column menu still
    // shows the name, since it reads column_defs.
    setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
    QHeaderView* header = horizontalHeader();
    header->setMinimumSectionSize(kMinColumnWidthWithChecks);

    _hdr_checkbox_widget = holder;
    holder->setParent(header);
    holder->show();
    _position_header_checkbox();
    connect(header, &QHeaderView::sectionResized, this, &DataTable::_position_header_checkbox);
    connect(header, &QHeaderView::geometriesChanged, this, &DataTable::_position_header_checkbox);

    // Rows that go away take their ticks along; the toolbar must hear the new count.
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &DataTable::_schedule_count_check);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &DataTable::_schedule_count_check);
    connect(model(), &QAbstractItemModel::modelReset, this, &DataTable::_schedule_count_check);
    connect(model(), &QAbstractItemModel::layoutChanged, this, &DataTable::_schedule_count_check);
    connect(model(), &QAbstractItemModel::dataChanged, this, &DataTable::_on_cells_changed);

    _populate_check_cells();
    // The table filters its own events, so eventFilter sees Ctrl+A before the table's normal key
    // handling does.
    installEventFilter(this);
}

QStringList DataTable::get_checked_row_ids() const
{
    QStringList ids;
    for (int row = 0; row < rowCount(); ++row) {
        // is_row_checked is true only where column 0 has an item, so the item needs no null check
        // here.
        if (is_row_checked(row)) ids << item(row, 0)->text();
    }
    return ids;
}

// False while multi-select is off and for a row with no item in column 0.
bool DataTable::is_row_checked(int row) const
{
    const QTableWidgetItem* id_item = _multi_select_enabled ? item(row, 0) : nullptr;
    return id_item && id_item->data(CheckIdDelegate::CHECKED_ROLE).toBool();
}

void DataTable::set_row_checked(int row, bool checked)
{
    QTableWidgetItem* id_item = _multi_select_enabled ? item(row, 0) : nullptr;
    // Writes only on a real change, so a row already in the wanted state emits no dataChanged.
    if (id_item && is_row_checked(row) != checked) id_item->setData(CheckIdDelegate::CHECKED_ROLE, checked);
}

// Clears hidden rows as well, unlike select_all_visible, which leaves them as they are. With five
// rows, two of them hidden and one of those ticked, selecting all gives a count of 4, and clearing
// gives 0.
void DataTable::clear_all_checks()
{
    for (int row = 0; row < rowCount(); ++row) set_row_checked(row, false);
    _notify_selection();
}

void DataTable::select_all_visible()
{
    for (int row = 0; row < rowCount(); ++row) {
        if (!isRowHidden(row)) set_row_checked(row, true);
    }
    _notify_selection();
}

bool DataTable::eventFilter(QObject* watched, QEvent* event)
{
    if (_multi_select_enabled && watched == this) {
        // Claiming the key at the override stage keeps a window shortcut on Ctrl+A from firing
        // while this table has focus; the key press that follows does the ticking.
        if (event->type() == QEvent::ShortcutOverride && is_select_all_key(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && is_select_all_key(static_cast<QKeyEvent*>(event))) {
            select_all_visible();
            return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

QIcon DataTable::_load_filled_icon(const QString& name, const QString& color, int size)
{
    const QString path = QDir(icon_folder()).filePath(name + QStringLiteral(".svg"));
    // A missing file is left to load_svg_icon; a file that exists but cannot be opened throws
    // IconError.
    if (!QFileInfo::exists(path)) return load_svg_icon(name, color, size);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw IconError(QStringLiteral("Cannot read icon %1: %2").arg(path, file.errorString()));
    }
    const QString svg = _expand_viewbox(recolor_svg(QString::fromUtf8(file.readAll()), color));
    return QIcon(render_icon_pixmap(svg, size, icon_device_pixel_ratio()));
}

void DataTable::_populate_check_cells()
{
    // Every existing row becomes a check row, an empty ID where the row has none.
    for (int row = 0; row < rowCount(); ++row) {
        // Without an item a row has nowhere to store a tick, and check_row_at would skip it.
        if (!item(row, 0)) setItem(row, 0, new QTableWidgetItem(QString()));
    }
}

int DataTable::check_row_at(const QPoint& pos) const
{
    if (!_multi_select_enabled) return -1;
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || index.column() != 0 || !item(index.row(), 0)) return -1;
    return index.row();
}

void DataTable::mousePressEvent(QMouseEvent* event)
{
    // A left press on a check cell ticks it at once and leaves the row selection alone.
    const int row = event->button() == Qt::LeftButton ? check_row_at(event->position().toPoint()) : -1;
    if (row < 0) {
        QTableWidget::mousePressEvent(event);
        return;
    }
    set_row_checked(row, !is_row_checked(row));
    _notify_selection();
    event->accept();
}

void DataTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a second tick, not an edit.
    if (event->button() == Qt::LeftButton && check_row_at(event->position().toPoint()) >= 0) {
        // Qt delivers the second press as a double-click event instead of a press, so without this
        // call two quick clicks would toggle the row once and not twice.
        mousePressEvent(event);
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}

void DataTable::mouseMoveEvent(QMouseEvent* event)
{
    // These events arrive with no button held only because enable_multi_select turned on mouse
    // tracking. With multi-select off the cursor is not touched.
    if (_multi_select_enabled) {
        if (check_row_at(event->position().toPoint()) >= 0) {
            viewport()->setCursor(Qt::PointingHandCursor);
        } else {
            viewport()->unsetCursor();
        }
    }
    QTableWidget::mouseMoveEvent(event);
}

int DataTable::_count_checked() const
{
    int checked = 0;
    for (int row = 0; row < rowCount(); ++row) {
        if (is_row_checked(row)) ++checked;
    }
    return checked;
}

void DataTable::_position_header_checkbox()
{
    if (!_hdr_checkbox_widget) return;
    QHeaderView* header = horizontalHeader();
    _hdr_checkbox_widget->setGeometry(header->sectionViewportPosition(0), 0, header->sectionSize(0), header->height());
}

void DataTable::_on_header_checkbox_clicked(bool checked)
{
    if (checked) {
        select_all_visible();
    } else {
        clear_all_checks();
    }
}

// Only visible rows decide the box: it is on when there is at least one and all are ticked. Two
// ticks among three visible rows leave it off, and so does a filter that hides every row.
void DataTable::_sync_header_checkbox()
{
    if (!_header_checkbox) return;
    int visible = 0;
    int checked = 0;
    for (int row = 0; row < rowCount(); ++row) {
        if (isRowHidden(row)) continue;
        ++visible;
        if (is_row_checked(row)) ++checked;
    }
    const bool was_blocked = _header_checkbox->blockSignals(true);
    _header_checkbox->setChecked(visible > 0 && checked == visible);
    // Puts back the former blocking state, so a block set by a caller stays in force.
    _header_checkbox->blockSignals(was_blocked);
}

void DataTable::_notify_selection()
{
    const int count = _count_checked();
    _sync_header_checkbox();
    // Stored before the callback runs, so a callback that changes the ticks through
    // clear_all_checks or select_all_visible leaves its newer count in place, and a queued check
    // does not report the same count twice.
    _reported_count = count;
    if (_ms_callback) _ms_callback(count);
}

void DataTable::_on_cells_changed(const QModelIndex& top_left, const QModelIndex&, const QList<int>& roles)
{
    // A replaced item reports no roles; a tick or a new text on the same item names its own.
    if (roles.isEmpty() && top_left.column() == 0) _schedule_count_check();
}

// Compares counts once the burst of model changes is over. If a refill replaced three ticked rows,
// the count is 0 against a reported 3, and the callback hears 0. If a new row joins three ticked
// ones, the count is still 3, so the callback stays silent.
void DataTable::_schedule_count_check()
{
    if (_count_check_pending) return;
    _count_check_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            _count_check_pending = false;
            if (_count_checked() != _reported_count) {
                _notify_selection();
            } else {
                // The count alone does not settle the header box: an added unticked row must
                // switch it off although the number of ticks is the same.
                _sync_header_checkbox();
            }
        },
        Qt::QueuedConnection);
}
