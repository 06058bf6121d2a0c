#include "ui/widgets/list_table.h"

#include "ui/icon_loader.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/check_id_delegate.h"
#include "ui/widgets/column_width_fit.h"
#include "ui/widgets/list_filter_proxy.h"
#include "ui/widgets/list_header.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/row_actions_delegate.h"
#include "ui/widgets/table_style.h"
#include "ui/widgets/two_lines.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyleOptionViewItem>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

constexpr int kMinColumnWidth = 30;
constexpr int kMinColumnWidthWithChecks = 50;

bool is_select_all_key(const QKeyEvent* key)
{
    return key->key() == Qt::Key_A && key->modifiers().testFlag(Qt::ControlModifier);
}

// Fewer texts cut, or as many but less of the name, or as much cut and the name nearer its share
// on one line.
bool serves_the_name_better(const FittedWidths& a, const FittedWidths& b)
{
    return std::tuple{a.columns_cut, a.name_cut, a.name_short_on_one_line}
           < std::tuple{b.columns_cut, b.name_cut, b.name_short_on_one_line};
}

}  // namespace

ListTable::ListTable(ListTableModel* rows, QWidget* parent)
    : QTableView(parent), column_defs(rows->column_defs()), _rows(rows), _filter(new ListFilterProxy(rows, this))
{
    rows->setParent(this);
    setUpdatesEnabled(false);
    _header = new ListHeader(this);
    setHorizontalHeader(_header);
    setModel(_filter);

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
    const int columns = static_cast<int>(column_defs.size());
    for (int col = 0; col < columns; ++col) {
        header->setSectionResizeMode(col, QHeaderView::Interactive);
        setColumnWidth(col, column_defs[col].width);
    }

    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, &ListTable::_show_column_menu);
    // A width the user drags a column to is the one it asks for from then on.
    connect(header, &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        if (_header->is_pressed()) _dragged_widths.insert(col, width);
    });

    // The columns follow the cells shown.
    connect(_filter, &QAbstractItemModel::rowsInserted, this, &ListTable::_schedule_refit);
    connect(_filter, &QAbstractItemModel::modelReset, this, &ListTable::_schedule_refit);
    connect(_filter, &QAbstractItemModel::layoutChanged, this, &ListTable::_schedule_refit);
    // New rows are only ever added below those measured; anything else measures anew.
    connect(_rows, &QAbstractItemModel::modelReset, this, [this] {
        _widest.clear();
        _advances.clear();
    });
    connect(_rows, &QAbstractItemModel::rowsRemoved, this, [this] { _widest.clear(); });

    _actions_delegate = new RowActionsDelegate(this);
    setItemDelegateForColumn(columns - 1, _actions_delegate);

    apply_fluent_table_style(this);
    // Rows that follow their contents are all measured again whenever one is shown, hidden or
    // changed, which stalls a list of thousands; list rows keep the look's 48 px instead, or what
    // their cell widgets need.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    _row_height = verticalHeader()->defaultSectionSize();
    setUpdatesEnabled(true);
}

ListTable::~ListTable()
{
    // The base class tears down its header after this part is gone; its last signals, and the
    // viewport's last events, must not reach this part or its delegates.
    disconnect(_filter, nullptr, this, nullptr);
    disconnect(horizontalHeader(), nullptr, this, nullptr);
    viewport()->removeEventFilter(_actions_delegate);
}

int ListTable::row_count() const { return _rows->rowCount(); }

QString ListTable::text(int row, int col) const { return _rows->text(row, col); }

bool ListTable::is_row_shown(int row) const { return _filter->mapFromSource(_rows->index(row, 0)).isValid(); }

void ListTable::set_row_height(int height)
{
    _row_height = height;
    _fit_rows_to_cell_widgets();
}

void ListTable::keep_headers_whole()
{
    _headers_stay_whole = true;
    if (_last_width > 0) _fit_to(_last_width);
}

void ListTable::keep_first_words()
{
    _first_words_kept = true;
    if (_last_width > 0) _fit_to(_last_width);
}

void ListTable::_fit_rows_to_cell_widgets()
{
    // The cell's widget sits inside the item's padding and bottom line, as its text would.
    int tallest = 0;
    for (auto it = _cell_widgets.cbegin(); it != _cell_widgets.cend(); ++it) {
        const int inset = _cell_inset_height(it.key());
        for (int view_row = 0; view_row < _filter->rowCount(); ++view_row) {
            if (const QWidget* widget = indexWidget(_filter->index(view_row, it.key())))
                tallest = std::max(tallest, widget->sizeHint().height() + inset);
        }
    }
    verticalHeader()->setDefaultSectionSize(std::max(_row_height, tallest));
}

int ListTable::_cell_inset_height(int col) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.index = model()->index(0, col);
    option.rect = QRect(0, 0, 200, 200);
    const QRect inner = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    return option.rect.height() - inner.height();
}

void ListTable::set_cell_widgets(int col, CellWidget make)
{
    if (_cell_widgets.isEmpty()) {
        // Hidden or replaced rows take their widgets with them; rows shown again get new ones.
        connect(_filter, &QAbstractItemModel::rowsInserted, this, &ListTable::_place_cell_widgets);
        connect(_filter, &QAbstractItemModel::modelReset, this, &ListTable::_place_cell_widgets);
        connect(_filter, &QAbstractItemModel::layoutChanged, this, &ListTable::_place_cell_widgets);
    }
    _cell_widgets.insert(col, std::move(make));
    _place_cell_widgets();
}

void ListTable::_place_cell_widgets()
{
    bool placed = false;
    for (int view_row = 0; view_row < _filter->rowCount(); ++view_row) {
        for (auto it = _cell_widgets.cbegin(); it != _cell_widgets.cend(); ++it) {
            const QModelIndex cell = _filter->index(view_row, it.key());
            if (indexWidget(cell)) continue;
            if (QWidget* widget = it.value()(source_row(view_row))) {
                setIndexWidget(cell, widget);
                placed = true;
            }
        }
    }
    _fit_rows_to_cell_widgets();
    // A column of cell widgets is as wide as its widest one, and a new one may be wider.
    if (placed) _schedule_refit();
}

QWidget* ListTable::cell_widget(int row, int col) const
{
    return indexWidget(_filter->mapFromSource(_rows->index(row, col)));
}

int ListTable::source_row(int view_row) const { return _filter->mapToSource(_filter->index(view_row, 0)).row(); }

void ListTable::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    _follow_viewport();
}

bool ListTable::viewportEvent(QEvent* event)
{
    const bool handled = QTableView::viewportEvent(event);
    // A scroll bar shown or hidden changes the viewport's width and not the table's.
    if (event->type() == QEvent::Resize) _follow_viewport();
    return handled;
}

void ListTable::_follow_viewport()
{
    const int w = viewport()->width();
    if (w == _last_width || w <= 0) return;
    // A new padding's look may show or hide a scroll bar while a fit measures; the view is fitted
    // again once it has settled.
    if (_fitting) {
        _schedule_refit();
        return;
    }
    _fit_to(w);
}

void ListTable::_fit_to(int w)
{
    // Out of view, the table is not at the width it will be drawn at (a stack sizes its current
    // page alone), and a drop shadow drawn anywhere in the window delivers its pending resizes:
    // fitting pages built ahead there held a save's toast. It is fitted when it shows.
    if (!isVisible()) {
        _fit_on_show = true;
        return;
    }
    _share_width(w);
}

void ListTable::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    const int w = viewport()->width();
    if (_fit_on_show && w > 0) _share_width(w);
}

int ListTable::_asked_width(int col) const
{
    if (isColumnHidden(col)) return 0;
    return _dragged_widths.value(col, column_defs[col].width);
}

ColumnKind ListTable::_kind_of(int col) const
{
    const ColumnDef& def = column_defs[col];
    if (def.keeps_width() || (col == 0 && _multi_select_enabled)) return ColumnKind::content;
    // The last column holds each row's buttons, never cut whatever its definition says; a table
    // with no rows shares its width by the definitions alone.
    if (col == column_defs.size() - 1 && _rows->rowCount() > 0) return ColumnKind::content;
    return def.mode == ColumnDef::NAME ? ColumnKind::name : ColumnKind::text;
}

QMap<int, ListTable::CellRoom> ListTable::_measure_cells(int w, Measured& measured) const
{
    QMap<int, CellRoom> cells;
    int whole = 0;
    for (int col = 0; col < column_defs.size(); ++col) {
        if (isColumnHidden(col)) continue;
        CellRoom& room = cells[col];
        room.one_line = _kind_of(col) == ColumnKind::content ? _content_width(col) : _needed_width(col, 0);
        room.two_lines = room.one_line;
        whole += std::max(room.one_line, _header->needs_at(_label_of(col, measured), ListPadding::usual).one_line);
    }
    // Where every cell reads whole on one line, the other measures change nothing.
    for (auto it = cells.begin(); whole > w && it != cells.end(); ++it) {
        const int col = it.key();
        if (_kind_of(col) != ColumnKind::content) {
            it->two_lines = _two_lines_width(col);
            if (_first_words_kept) it->first_words = _first_words_width(col);
        } else if (_content_may_wrap(col)) {
            it->two_lines = std::min(it->one_line, _two_lines_width(col));
        }
    }
    return cells;
}

bool ListTable::_content_may_wrap(int col) const
{
    // Ids sized by a sample, ticks, badges and buttons keep one line; plain texts such as a phone
    // number or a date may take two.
    return column_defs[col].fits.isEmpty() && !_cell_widgets.contains(col) && !itemDelegateForColumn(col);
}

const QMap<int, ListTable::CellRoom>& ListTable::_cells_at(ListPadding padding, int w, Measured& measured)
{
    auto found = measured.cells.find(padding);
    if (found != measured.cells.end()) return found.value();
    apply_cell_padding(this, padding);
    return measured.cells.insert(padding, _measure_cells(w, measured)).value();
}

const ListHeader::LabelWidths& ListTable::_label_of(int col, Measured& measured) const
{
    auto found = measured.labels.find(col);
    if (found == measured.labels.end()) found = measured.labels.insert(col, _header->label_widths(col));
    return found.value();
}

std::optional<ListTable::Fit> ListTable::_best_form(int w, bool contents_wrap, Measured& measured)
{
    // Each form tried, from the roomiest: with the texts' first words kept while the view has room
    // for them, each header on one line, then wrapped on two, with ever less padding at its sides.
    // Of one padding of the cells, the form that cuts the cells least wins; the cells take less
    // padding only where that cuts fewer columns, or as many but less of a name, or leaves the name
    // nearer its share on one line. Headers kept whole stay on one line.
    const QList<bool> word_passes =
        _first_words_kept && !_headers_stay_whole ? QList<bool>{true, false} : QList<bool>{false};
    const QList<HeaderLines> header_lines =
        _headers_stay_whole ? QList<HeaderLines>{HeaderLines::one} : QList<HeaderLines>{HeaderLines::one, HeaderLines::two};
    const QList<ListPadding> paddings{ListPadding::usual, ListPadding::narrow, ListPadding::narrowest};
    std::optional<Fit> best;
    for (const ListPadding cell_padding : paddings) {
        _cells_at(cell_padding, w, measured);
        QList<HeaderForm> forms;
        QList<QList<ColumnFit>> tries;
        // Until one cuts nothing.
        const auto try_headers = [&] {
            for (const bool words : word_passes) {
                for (qsizetype at = paddings.indexOf(cell_padding); at < paddings.size(); ++at) {
                    for (const HeaderLines lines : header_lines) {
                        forms << HeaderForm{paddings[at], cell_padding, lines, words, contents_wrap,
                                            _headers_stay_whole, {}};
                        tries << _columns_of(forms.back(), w, measured);
                        const FittedWidths fitted = fit_column_widths(tries.back(), w);
                        if (fitted.fits && fitted.cut == 0 && fitted.headers_cut == 0) return;
                    }
                }
            }
        };
        try_headers();
        const ChosenFit chosen = fit_cutting_least(tries, w);
        Fit fit{chosen.fitted, forms[chosen.tried]};
        _lift_cut_headers(fit, w, measured);
        if (!fit.fitted.fits) continue;
        // A padding is weighed with the room its headers give the name, which may read on one
        // line at a narrower padding only.
        _shave_headers(fit, w, measured);
        if (!best || serves_the_name_better(fit.fitted, best->fitted)) best = fit;
        if (best->fitted.columns_cut == 0) break;
    }
    return best;
}

void ListTable::_lift_cut_headers(Fit& fit, int w, Measured& measured)
{
    // Headers no form holds within their texts' shares widen them, as far as the view has room
    // and the name keeps as much of its share.
    if (fit.fitted.headers_cut == 0 || fit.form.headers_lift) return;
    HeaderForm lifting = fit.form;
    lifting.headers_lift = true;
    const FittedWidths lifted = fit_column_widths(_columns_of(lifting, w, measured), w);
    if (!lifted.fits || lifted.name_short > fit.fitted.name_short) return;
    fit = Fit{lifted, lifting};
}

void ListTable::_shave_headers(Fit& fit, int w, Measured& measured)
{
    // Where no form fits, or the name stays short of its share, headers give up room.
    if (_headers_stay_whole) return;
    const QList<int> shaves = header_shaves(_columns_of(fit.form, w, measured), w, _header->minimumSectionSize());
    const QList<int> shown = measured.cells.value(fit.form.cell_padding).keys();
    for (qsizetype i = 0; i < shaves.size(); ++i) {
        if (shaves[i] > 0) fit.form.shaved.insert(shown[i], shaves[i]);
    }
    if (!fit.form.shaved.isEmpty()) fit.fitted = fit_column_widths(_columns_of(fit.form, w, measured), w);
}

void ListTable::_share_width(int w)
{
    const QScopedValueRollback fitting(_fitting, true);
    _fit_on_show = false;
    // The cells are measured once a fit for each padding tried, as it draws them, and the headers'
    // labels once; only the headers' form changes between a padding's tries.
    Measured measured;
    // Dates and phones keep one line while some form fits the view so and leaves the name its
    // share on one line; narrower, they take two before the name wraps.
    std::optional<Fit> best = _best_form(w, false, measured);
    if (!best || best->fitted.name_short_on_one_line > 0) {
        const std::optional<Fit> wrapped = _best_form(w, true, measured);
        if (wrapped && (!best || serves_the_name_better(wrapped->fitted, best->fitted))) best = wrapped;
    }
    if (!best) {
        const HeaderLines tightest = _headers_stay_whole ? HeaderLines::one : HeaderLines::two;
        best = Fit{{}, HeaderForm{ListPadding::narrowest, ListPadding::narrowest, tightest, false, true, true, {}}};
        _cells_at(ListPadding::narrowest, w, measured);
        best->fitted = fit_column_widths(_columns_of(best->form, w, measured), w);
        _shave_headers(*best, w, measured);
    }
    const HeaderForm& form = best->form;
    apply_cell_padding(this, form.cell_padding);
    apply_header_padding(_header, form.padding);
    const QList<int> shown = measured.cells.value(form.cell_padding).keys();
    for (qsizetype i = 0; i < shown.size(); ++i) setColumnWidth(shown[i], best->fitted.widths[i]);
    _last_width = w;
    // The header's height follows its wrapped sections.
    const bool wrap = form.lines != HeaderLines::one;
    if (wrap || _header->is_wrapping()) {
        _header->set_wrapping(wrap);
        updateGeometries();
    }
}

QList<ColumnFit> ListTable::_columns_of(const HeaderForm& form, int w, Measured& measured)
{
    const QMap<int, CellRoom>& cells = measured.cells[form.cell_padding];
    qint64 all_proportions = 0;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) all_proportions += _asked_width(it.key());
    QList<ColumnFit> columns;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const int col = it.key();
        // Restyling the header for each form tried held a resize; its labels are measured once and
        // taken to the form's padding instead, and it is restyled once, for the form kept.
        const ListHeader::SectionNeeds header_needs = _header->needs_at(_label_of(col, measured), form.padding);
        const int laid_out = form.lines == HeaderLines::one ? header_needs.one_line : header_needs.two_lines;
        ColumnFit column;
        column.kind = _kind_of(col);
        // The shares follow the widths the columns ask for, never those an earlier fit left,
        // so the fit is the same whatever order the loads, shows and resizes came in.
        column.proportion = _asked_width(col);
        column.header = laid_out;
        // Unless the form lifts them, a text's header takes no room beyond the text's share: there
        // it is cut. One of no share takes what it needs, its header included.
        const bool header_shares = column.kind != ColumnKind::content && column.proportion > 0 && !form.headers_lift;
        const int share = share_of_view(column.proportion, all_proportions, w);
        const int room = header_shares ? std::min(laid_out, share) : laid_out;
        const int header = std::max(0, room - form.shaved.value(col));
        column.need = std::max(header, it->one_line);
        const bool one_line = column.kind == ColumnKind::content && !form.contents_wrap;
        column.two_lines = one_line ? column.need : std::max(header, it->two_lines);
        column.least = std::max({_header->minimumSectionSize(), header, form.words ? it->first_words : 0});
        column.cells = one_line ? it->one_line : it->two_lines;
        column.header_least = std::min(header, header_needs.cut);
        columns << column;
    }
    return columns;
}

int ListTable::_content_width(int col) const
{
    const ColumnDef& def = column_defs[col];
    if (def.fits.isEmpty()) return _needed_width(col, 0);
    // The widest text picked by its advance alone; only that one is laid out as a cell.
    WidestText& widest = _widest[col];
    if (widest.font != font() || widest.rows > _rows->rowCount()) {
        widest = WidestText();
        widest.font = font();
    }
    const QFontMetrics metrics = fontMetrics();
    const int sample_width = cell_width_for(col, def.fits);
    for (int row = widest.rows; row < _rows->rowCount() && !widest.filled; ++row) {
        const QString text = _rows->text(row, col);
        const int advance = _advance_of(text, metrics);
        if (advance > widest.advance) {
            widest.advance = advance;
            widest.text = text;
            // A wider text laid out is at least as wide, so the width stays the sample's.
            widest.filled = cell_width_for(col, text) >= sample_width;
        }
    }
    widest.rows = _rows->rowCount();
    if (widest.advance < 0) return 0;
    return std::min(sample_width, cell_width_for(col, widest.text));
}

int ListTable::_advance_of(const QString& text, const QFontMetrics& metrics) const
{
    if (_advances_font != font()) {
        _advances.clear();
        _advances_font = font();
    }
    auto found = _advances.constFind(text);
    if (found == _advances.cend()) found = _advances.insert(text, metrics.horizontalAdvance(text));
    return found.value();
}

int ListTable::_needed_width(int col, int header) const
{
    int need = std::max(header, _width_of_cells_in_view(col));
    if (!_cell_widgets.contains(col)) return need;
    // A cell's widget sits inside the item's padding.
    const int padding = cell_width_for(col, QString());
    for (int row = 0; row < _rows->rowCount(); ++row) {
        if (const QWidget* widget = cell_widget(row, col)) need = std::max(need, widget->sizeHint().width() + padding);
    }
    return need;
}

std::pair<int, int> ListTable::_rows_in_view() const
{
    ensurePolished();
    // Rows are all as tall; a table not shown yet shows its top rows first. Measuring as many rows
    // as Qt's column hint does, a thousand or all of a hidden table's, held a long list's fill.
    const int first = isVisible() ? std::max(0, rowAt(0)) : 0;
    const int in_view = viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) + 1;
    return {first, std::min(_filter->rowCount(), first + in_view)};
}

int ListTable::_width_of_cells_in_view(int col) const
{
    const auto [first, end] = _rows_in_view();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int widest = 0;
    for (int row = first; row < end; ++row) {
        const QModelIndex cell = _filter->index(row, col);
        widest = std::max(widest, itemDelegateForIndex(cell)->sizeHint(option, cell).width());
    }
    return widest;
}

int ListTable::_first_words_width(int col) const
{
    const auto [first, end] = _rows_in_view();
    int widest = 0;
    for (int row = first; row < end; ++row) {
        const QString text = _filter->index(row, col).data().toString();
        widest = std::max(widest, cell_width_for(col, text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty)));
    }
    return widest;
}

int ListTable::_two_lines_width(int col) const
{
    const auto [first, end] = _rows_in_view();
    // The item lays out a line separator as a break, where it reads '\n' as a space.
    const auto width_of = [&](QString text) {
        return cell_width_for(col, text.replace(QLatin1Char('\n'), QChar::LineSeparator));
    };
    int widest = 0;
    for (int row = first; row < end; ++row)
        widest = std::max(widest, width_of(split_in_two_lines(_filter->index(row, col).data().toString(), width_of)));
    return widest;
}

void ListTable::_schedule_refit()
{
    if (_refit_pending) return;
    _refit_pending = true;
    QTimer::singleShot(0, this, [this] {
        _refit_pending = false;
        if (_last_width > 0) _fit_to(viewport()->width() > 0 ? viewport()->width() : _last_width);
    });
}

int ListTable::cell_width_for(int col, const QString& text) const
{
    return item_size_for_text(this, model()->index(0, col), text).width();
}

void ListTable::_show_column_menu(const QPoint& pos)
{
    QMenu menu(this);
    apply_column_menu_style(&menu);

    QAction* title = menu.addAction(QStringLiteral("   Toggle Columns"));
    title->setEnabled(false);
    title->setFont(QFont(QStringLiteral("Segoe UI"), 11, QFont::Bold));
    menu.addSeparator();
    for (int col = 0; col < column_defs.size(); ++col) {
        QAction* entry = menu.addAction(QStringLiteral("  ") + column_defs[col].name);
        entry->setCheckable(true);
        entry->setChecked(!_collapsed_columns.contains(col));
        entry->setData(col);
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
            &ListTable::_expand_all_columns);
    connect(menu.addAction(QStringLiteral("  \u2195 Hide Optional")), &QAction::triggered, this,
            &ListTable::_collapse_all_columns);
    menu.exec(horizontalHeader()->mapToGlobal(pos));
}

void ListTable::_collapse_column(int col_idx)
{
    if (_collapsed_columns.contains(col_idx)) return;
    _saved_widths.insert(col_idx, columnWidth(col_idx));
    _saved_modes.insert(col_idx, horizontalHeader()->sectionResizeMode(col_idx));
    _collapsed_columns.insert(col_idx);
    setColumnHidden(col_idx, true);
}

void ListTable::_expand_column(int col_idx)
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

void ListTable::_expand_all_columns()
{
    const QSet<int> collapsed = _collapsed_columns;
    for (int col : collapsed) _expand_column(col);
}

void ListTable::_collapse_all_columns()
{
    const int last = static_cast<int>(column_defs.size()) - 1;
    for (int col = 1; col < last; ++col) _collapse_column(col);
}

void ListTable::enable_multi_select(SelectionCallback on_selection_changed)
{
    if (_multi_select_enabled) return;
    _multi_select_enabled = true;
    _ms_callback = std::move(on_selection_changed);

    const Theme& t = current_theme;
    const QIcon unchecked = load_svg_icon(QStringLiteral("square"), theme_colors(t).control_border, 18);
    const QIcon checked = load_filled_icon(QStringLiteral("square-check"), t.primary, 18);
    _check_delegate = new CheckIdDelegate(unchecked, checked, this);
    setItemDelegateForColumn(0, _check_delegate);
    // Hover tints the check cell and the hand cursor marks it.
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setMouseTracking(true);

    _header_checkbox = new QCheckBox;
    QWidget* holder = make_header_check_box_holder(_header_checkbox);
    connect(_header_checkbox, &QCheckBox::clicked, this, &ListTable::_on_header_checkbox_clicked);

    _rows->set_header_label(0, QString());
    QHeaderView* header = horizontalHeader();
    header->setMinimumSectionSize(kMinColumnWidthWithChecks);

    _hdr_checkbox_widget = holder;
    holder->setParent(header);
    holder->show();
    _position_header_checkbox();
    connect(header, &QHeaderView::sectionResized, this, &ListTable::_position_header_checkbox);
    connect(header, &QHeaderView::geometriesChanged, this, &ListTable::_position_header_checkbox);

    // A refill takes the ticks along, and rows the filter lets through change the header's box.
    connect(_filter, &QAbstractItemModel::rowsInserted, this, &ListTable::_schedule_count_check);
    connect(_filter, &QAbstractItemModel::modelReset, this, &ListTable::_schedule_count_check);
    connect(_filter, &QAbstractItemModel::layoutChanged, this, &ListTable::_schedule_count_check);
    installEventFilter(this);
}

QStringList ListTable::get_checked_row_ids() const
{
    QStringList ids;
    for (int row = 0; row < _rows->rowCount(); ++row) {
        if (is_row_checked(row)) ids << _rows->text(row, 0);
    }
    return ids;
}

QStringList ListTable::shown_checked_row_ids() const
{
    QStringList ids;
    for (int row = 0; row < _rows->rowCount(); ++row) {
        if (is_row_checked(row) && is_row_shown(row)) ids << _rows->text(row, 0);
    }
    return ids;
}

bool ListTable::is_row_checked(int row) const { return _multi_select_enabled && _rows->is_checked(row); }

void ListTable::set_row_checked(int row, bool checked)
{
    if (_multi_select_enabled) _rows->set_checked(row, checked);
}

void ListTable::clear_all_checks()
{
    for (int row = 0; row < _rows->rowCount(); ++row) set_row_checked(row, false);
    _notify_selection();
}

void ListTable::select_all_visible()
{
    for (int view_row = 0; view_row < _filter->rowCount(); ++view_row) set_row_checked(source_row(view_row), true);
    _notify_selection();
}

bool ListTable::eventFilter(QObject* watched, QEvent* event)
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
    return QTableView::eventFilter(watched, event);
}

int ListTable::check_row_at(const QPoint& pos) const
{
    if (!_multi_select_enabled) return -1;
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || index.column() != 0) return -1;
    return _filter->mapToSource(index).row();
}

void ListTable::mousePressEvent(QMouseEvent* event)
{
    // A left press on a check cell ticks it at once and leaves the row selection alone.
    const int row = event->button() == Qt::LeftButton ? check_row_at(event->position().toPoint()) : -1;
    if (row < 0) {
        QTableView::mousePressEvent(event);
        return;
    }
    set_row_checked(row, !is_row_checked(row));
    _notify_selection();
    event->accept();
}

void ListTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a second tick, not an edit.
    if (event->button() == Qt::LeftButton && check_row_at(event->position().toPoint()) >= 0) {
        mousePressEvent(event);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void ListTable::mouseMoveEvent(QMouseEvent* event)
{
    if (_multi_select_enabled) {
        if (check_row_at(event->position().toPoint()) >= 0) {
            viewport()->setCursor(Qt::PointingHandCursor);
        } else {
            viewport()->unsetCursor();
        }
    }
    QTableView::mouseMoveEvent(event);
}

void ListTable::_position_header_checkbox()
{
    if (!_hdr_checkbox_widget) return;
    QHeaderView* header = horizontalHeader();
    _hdr_checkbox_widget->setGeometry(header->sectionViewportPosition(0), 0, header->sectionSize(0), header->height());
}

void ListTable::_on_header_checkbox_clicked(bool checked)
{
    if (checked) {
        select_all_visible();
    } else {
        clear_all_checks();
    }
}

void ListTable::_sync_header_checkbox()
{
    if (!_header_checkbox) return;
    const int visible = _filter->rowCount();
    int checked = 0;
    for (int view_row = 0; view_row < visible; ++view_row) {
        if (is_row_checked(source_row(view_row))) ++checked;
    }
    const bool was_blocked = _header_checkbox->blockSignals(true);
    _header_checkbox->setChecked(visible > 0 && checked == visible);
    _header_checkbox->blockSignals(was_blocked);
}

void ListTable::_notify_selection()
{
    const int count = _multi_select_enabled ? _rows->checked_count() : 0;
    _sync_header_checkbox();
    _reported_count = count;
    if (_ms_callback) _ms_callback(count);
}

void ListTable::_schedule_count_check()
{
    if (_count_check_pending) return;
    _count_check_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            _count_check_pending = false;
            if (_rows->checked_count() != _reported_count) {
                _notify_selection();
            } else {
                _sync_header_checkbox();
            }
        },
        Qt::QueuedConnection);
}
