#pragma once

#include <QList>

// How a list column takes its width from the view.
enum class ColumnKind {
    // A text that shares the view by its proportion, and may wrap or end in "…".
    text,
    // The text a user reads first: as a text, but never squeezed below its proportion's share of
    // the whole view while its cells need that room.
    name,
    // Ids, dates, badges, ticks and buttons: exactly as wide as their contents.
    content,
};

// One shown column as the fit sees it; every width includes the cell's or header's padding.
struct ColumnFit {
    ColumnKind kind = ColumnKind::text;
    // Its share of the view beside the other columns' (its defined or dragged width).
    int proportion = 0;
    // The room its header and its widest cell need on one line, a tick or a cell widget included.
    int need = 0;
    // The room its widest cell needs on two lines at most; a content column's is its need unless
    // its cells may wrap, as a phone number or a date may.
    int two_lines = 0;
    // The narrowest it may be: its header, or the first words of its cells where those stay.
    int least = 0;
    // The room its cells alone need, on two lines at most: less than a text's is cut.
    int cells = 0;
    // The narrowest its header still shows its first letters in.
    int header_least = 0;
    // The room its header needs as laid out; a column narrower cuts it.
    int header = 0;
};

struct FittedWidths {
    QList<int> widths;
    // False where even the columns' least widths leave the view too narrow.
    bool fits = true;
    // How much room the texts' cells lack in all, how many texts lack it, and how much the
    // names' cells lack.
    int cut = 0;
    int columns_cut = 0;
    int name_cut = 0;
    // How far the names stand below their share of the view, where their cells need it, and where
    // they need it on one line.
    int name_short = 0;
    int name_short_on_one_line = 0;
    // How many headers their columns cut.
    int headers_cut = 0;
};

// A column's share of a view `view_width` wide: its proportion of all the columns' proportions.
int share_of_view(int proportion, qint64 all_proportions, int view_width);

// The widths of `columns` in a view `view_width` wide. Content columns get their need; the texts
// share the rest by proportion, the last one taking the remainder, each kept at the strongest of
// these floors that the rest allows for all of them: whole on one line; whole on two lines with a
// name column whole on one as far as its share of the view (the content columns wrapping onto two
// lines first as far as that takes); whole on two lines; its least with a name column at least its
// share of the view; narrower, each text its least, but a name as much of its
// share as the others' least leave and its cells on two lines need. Then the texts wider than they
// need lend the room beyond it (never below their floor) to those that are cut, on two lines
// first, so no text is cut while another holds more than its cells need.
FittedWidths fit_column_widths(const QList<ColumnFit>& columns, int view_width);

// Of `tries`, the same columns with their headers laid out ever tighter, the fit of the first that
// fits the view and cuts the texts' cells least, then the fewest headers, so a header gives up its
// padding or its one line before a cell its text, and before it is cut; none fitting, the last
// try's.
struct ChosenFit {
    qsizetype tried = 0;
    FittedWidths fitted;
};
ChosenFit fit_cutting_least(const QList<QList<ColumnFit>>& tries, int view_width);

// Where the columns' least widths leave a view `view_width` wide too narrow, or leave a name below
// its share there where its cells read on one line in it (else below its share as far as they
// need on two lines), how much each column's header gives up: what
// headers stand out beyond their cells and their first letters, the furthest first, so that as
// few as can be are cut; if the view is still too narrow, every header down to its content's
// cells, a text's to `narrowest`.
QList<int> header_shaves(const QList<ColumnFit>& columns, int view_width, int narrowest);
