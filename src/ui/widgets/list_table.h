#pragma once

#include "ui/widgets/column_def.h"
#include "ui/widgets/column_width_fit.h"
#include "ui/widgets/list_header.h"
#include "ui/widgets/table_style.h"

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <optional>
#include <utility>

class CheckIdDelegate;
class ListFilterProxy;
class ListTableModel;
class QCheckBox;
class RowActionsDelegate;

// A list page's table over its model (ListTableModel) through the search and date filter
// (ListFilterProxy): zebra rows of one fixed height, columns resizable and collapsible from the
// header's menu, fitted to the view by their contents (fit_column_widths: content columns as wide
// as their header and cells, texts sharing the rest, none cut beside room to spare); a text's
// header wider than the text's share wraps onto two lines, or takes less padding, before it widens
// the text, and it never keeps the name from its share where the name reads on one line in it, nor
// from its share as far as the name's cells need it on two lines: there it is cut. On a view too
// narrow
// for them, headers wrap onto two lines (unless kept whole by keep_headers_whole), then headers
// and cells take less padding at their sides, and last the headers give up room; with
// keep_first_words, the texts keep their cells' first words where there is room beside every
// header. Column 0 is the row's id (with multi-select, its
// tick), the last column the row's drawn action buttons. Rows are the model's rows; a row the
// filter leaves out is not shown.
class ListTable : public QTableView {
    Q_OBJECT

public:
    using SelectionCallback = std::function<void(int)>;

    // Takes `rows` as its child.
    explicit ListTable(ListTableModel* rows, QWidget* parent = nullptr);
    ~ListTable() override;

    ListTableModel* rows() const { return _rows; }
    ListFilterProxy* filter() const { return _filter; }

    // The model's rows shown so far, whether the filter passes them or not.
    int row_count() const;
    // The text of the model's row `row` in column `col`.
    QString text(int row, int col) const;
    // Whether the filter lets the model's row `row` show.
    bool is_row_shown(int row) const;
    // Every row of the model is as tall as this, or as a cell widget of a shown row needs.
    void set_row_height(int height);
    // On a view too narrow for every header, the headers stay whole and the view scrolls sideways,
    // rather than the shared columns giving up their headers' room.
    void keep_headers_whole();
    // Where the view has room for every header beside them, the shared columns and those that may
    // yield keep the first word of each cell in view, the headers taking less padding if need be.
    void keep_first_words();

    // Turns column 0 into a check column: a left press on a row's ID cell ticks it. The callback
    // receives the number of ticked rows after every change of the ticks; only the first call
    // has any effect.
    void enable_multi_select(SelectionCallback on_selection_changed = {});
    // The IDs of the ticked rows, top to bottom, those the filter hides included.
    QStringList get_checked_row_ids() const;
    // The IDs of the ticked rows the filter leaves shown.
    QStringList shown_checked_row_ids() const;
    void clear_all_checks();
    void select_all_visible();
    bool is_row_checked(int row) const;
    // Ticks or unticks the model's row `row` without notifying, as a program does.
    void set_row_checked(int row, bool checked);

    // The cells of column `col` hold widgets, as an item table's cell widgets: `make` gives the
    // widget for the model's row `row`, or none for a cell that shows none. A row gets its widget
    // when it is shown, and loses it when the filter hides it or the rows are replaced.
    using CellWidget = std::function<QWidget*(int row)>;
    void set_cell_widgets(int col, CellWidget make);
    // The widget in the model's row `row`, column `col`; none while the row is hidden.
    QWidget* cell_widget(int row, int col) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The width a cell of column `col` needs to show `text` on one line.
    int cell_width_for(int col, const QString& text) const;

    const QList<ColumnDef> column_defs;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void _place_cell_widgets();
    // Fits the columns to the viewport's width, when it changed.
    void _follow_viewport();
    // Fits the columns to a viewport `w` wide now if the table is shown, else once it shows.
    void _fit_to(int w);
    // The width column `col` shares the viewport by: its definition's, or the one the user dragged
    // it to; none while it is hidden.
    int _asked_width(int col) const;
    // How column `col` takes its width: a tick column, or as its definition says.
    ColumnKind _kind_of(int col) const;
    // What a shown column's cells need, measured once a fit.
    struct CellRoom {
        int one_line = 0;
        int two_lines = 0;
        int first_words = 0;
    };
    // How the header lays out its labels for a fit: on one line, or on two.
    enum class HeaderLines { one, two };
    struct HeaderForm {
        // The room at the sides of the headers, and of the cells.
        ListPadding padding = ListPadding::usual;
        ListPadding cell_padding = ListPadding::usual;
        HeaderLines lines = HeaderLines::one;
        // Whether the texts keep their cells' first words.
        bool words = false;
        // Whether content columns such as dates and phones may wrap onto two lines.
        bool contents_wrap = false;
        // Whether a text's header wider than the text's share widens it; else the header is cut.
        bool headers_lift = false;
        // The room each header gives up, by column, where no form fits or the name lacks its share.
        QMap<int, int> shaved;
    };
    // A form and the widths it gives.
    struct Fit {
        FittedWidths fitted;
        HeaderForm form;
    };
    // What a fit measures once: the shown columns' cells at each padding it tries, and the headers'
    // labels as the header is drawn.
    struct Measured {
        QMap<ListPadding, QMap<int, CellRoom>> cells;
        QMap<int, ListHeader::LabelWidths> labels;
    };
    void _share_width(int viewport_width);
    // The cells measured at `padding`, once a fit.
    const QMap<int, CellRoom>& _cells_at(ListPadding padding, int w, Measured& measured);
    // Column `col`'s header label, measured once a fit.
    const ListHeader::LabelWidths& _label_of(int col, Measured& measured) const;
    // The form that cuts the cells least, each padding's headers shaved where that finds room
    // before the paddings are weighed; none where no form fits the view.
    std::optional<Fit> _best_form(int w, bool contents_wrap, Measured& measured);
    // Where `fit` cuts headers its texts' shares cannot hold, they widen their texts instead, if the
    // view has room for that and the name loses none of its share.
    void _lift_cut_headers(Fit& fit, int w, Measured& measured);
    // Where no form fits, or the name stays short of its share, the headers give up room.
    void _shave_headers(Fit& fit, int w, Measured& measured);
    // What the shown columns' cells need with the cells' padding as it stands, in a view `w` wide.
    QMap<int, CellRoom> _measure_cells(int w, Measured& measured) const;
    // Whether a content column's cells may wrap onto two lines.
    bool _content_may_wrap(int col) const;
    // The shown columns as the fit sees them in a view `w` wide with the header laid out as `form`,
    // their cells measured at its padding.
    QList<ColumnFit> _columns_of(const HeaderForm& form, int w, Measured& measured);
    // The width a content column's cells need: those in view, or for a column with a sample, its
    // widest text over the rows shown so far, no wider than the sample.
    int _content_width(int col) const;
    // The width column `col` needs to show a header `header` wide and its cells in view whole.
    int _needed_width(int col, int header) const;
    // The view's rows [first, end) as the view stands, the top ones of a table not shown yet.
    std::pair<int, int> _rows_in_view() const;
    int _width_of_cells_in_view(int col) const;
    // The width column `col` needs to show the first word of each of its cells in view.
    int _first_words_width(int col) const;
    // The width column `col` needs to show each of its cells in view on two lines at most.
    int _two_lines_width(int col) const;
    // What the item's padding and bottom line take from the height of a cell of column `col`.
    int _cell_inset_height(int col) const;
    void _fit_rows_to_cell_widgets();
    void _schedule_refit();
    void _show_column_menu(const QPoint& pos);
    void _collapse_column(int col_idx);
    void _expand_column(int col_idx);
    void _expand_all_columns();
    void _collapse_all_columns();

    // The model's row whose check cell lies under `pos` (viewport coordinates), or -1.
    int check_row_at(const QPoint& pos) const;
    int source_row(int view_row) const;
    void _position_header_checkbox();
    void _on_header_checkbox_clicked(bool checked);
    void _sync_header_checkbox();
    void _notify_selection();
    // A refill takes the ticks with it; the count is checked once control returns to the event
    // loop, so a refill costs one check.
    void _schedule_count_check();

    // The widest text, by its advance, of a content-width column over the model's first `rows`
    // rows in `font`: a fill that shows its rows a step at a time measures each row once. Once a
    // text needs the room of the column's sample, no later row changes the width: it is `filled`.
    struct WidestText {
        QString text;
        int advance = -1;
        int rows = 0;
        QFont font;
        bool filled = false;
    };
    // The text's advance in the table's font, each text shaped once while the rows stay.
    int _advance_of(const QString& text, const QFontMetrics& metrics) const;

    ListTableModel* _rows;
    ListFilterProxy* _filter;
    ListHeader* _header = nullptr;
    QMap<int, CellWidget> _cell_widgets;
    int _row_height = 0;
    mutable QMap<int, WidestText> _widest;
    // Lists repeat their amounts, modes and dates; shaping each one again held the fill.
    mutable QHash<QString, int> _advances;
    mutable QFont _advances_font;
    QSet<int> _collapsed_columns;
    QMap<int, int> _saved_widths;
    QMap<int, int> _dragged_widths;
    QMap<int, QHeaderView::ResizeMode> _saved_modes;
    int _last_width = 0;
    bool _refit_pending = false;
    bool _fitting = false;
    bool _fit_on_show = false;
    bool _headers_stay_whole = false;
    bool _first_words_kept = false;

    bool _multi_select_enabled = false;
    SelectionCallback _ms_callback;
    CheckIdDelegate* _check_delegate = nullptr;
    RowActionsDelegate* _actions_delegate = nullptr;
    QCheckBox* _header_checkbox = nullptr;
    QWidget* _hdr_checkbox_widget = nullptr;
    int _reported_count = 0;
    bool _count_check_pending = false;
};
