#include "ui/widgets/column_width_fit.h"

#include "ui/widgets/spare_room.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>

namespace {

bool is_text(const ColumnFit& column) { return column.kind != ColumnKind::content; }

// Shares `room` among `texts` (indices into `widths`) by `weights`, none below its floor: a text
// whose part falls below its floor takes the floor out of the room and the others share what is
// left, the last of them taking the rounding remainder.
void share_by_proportion(QList<int>& widths, QList<qsizetype> texts, const QList<int>& weights,
                         const QList<int>& floors, int room)
{
    const auto weight_of = [&](const QList<qsizetype>& pool) {
        qint64 total = 0;
        for (const qsizetype i : pool) total += weights[i];
        return total;
    };
    for (bool floored = true; floored && texts.size() > 1;) {
        floored = false;
        const qint64 total = weight_of(texts);
        for (qsizetype at = 0; at < texts.size(); ++at) {
            const qsizetype i = texts[at];
            if (total > 0 && static_cast<double>(weights[i]) * room / total >= floors[i]) continue;
            widths[i] = floors[i];
            room -= floors[i];
            texts.removeAt(at);
            floored = true;
            break;
        }
    }
    if (texts.isEmpty()) return;
    const double scale = static_cast<double>(std::max(0, room)) / std::max<qint64>(1, weight_of(texts));
    int used = 0;
    for (qsizetype at = 0; at + 1 < texts.size(); ++at) {
        const qsizetype i = texts[at];
        widths[i] = std::max(floors[i], static_cast<int>(weights[i] * scale));
        used += widths[i];
    }
    widths[texts.back()] = std::max(floors[texts.back()], room - used);
}

int share_of_name(const ColumnFit& column, qint64 all_proportions, int view_width)
{
    if (column.kind != ColumnKind::name) return 0;
    return share_of_view(column.proportion, all_proportions, view_width);
}

// The room a name asks for: its share, as far as its cells need it on two lines.
int room_name_asks(const ColumnFit& column, qint64 all_proportions, int view_width)
{
    return std::min({column.need, column.two_lines, share_of_name(column, all_proportions, view_width)});
}

// The room a name asks the headers beside it for: its cells on one line where its share holds them;
// else, as it wraps in its share anyway, its share as far as its cells need it on two lines.
int room_name_asks_of_headers(const ColumnFit& column, qint64 all_proportions, int view_width)
{
    if (column.need <= share_of_name(column, all_proportions, view_width)) return column.need;
    return room_name_asks(column, all_proportions, view_width);
}

// The width that shows the column's cells whole on two lines, never below its least.
int whole_on_two_lines(const ColumnFit& column)
{
    return std::max(column.least, std::min(column.need, column.two_lines));
}

// The least a column takes once its content wraps.
int least_of(const ColumnFit& column) { return is_text(column) ? column.least : whole_on_two_lines(column); }

// Takes up to `wanted` from `can_give` into `given`, those that can give most first; returns what
// was not found.
int give_most_first(QList<int>& given, QList<int> can_give, int wanted)
{
    QList<qsizetype> order(can_give.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return can_give[a] > can_give[b]; });
    for (const qsizetype i : std::as_const(order)) {
        if (wanted <= 0) break;
        const int part = std::min(can_give[i], wanted);
        given[i] += part;
        wanted -= part;
    }
    return std::max(0, wanted);
}

// Wraps the content columns among `columns` (at their widths in `widths`) onto their cells' two
// lines, those that give most first, until `lacking` is found; returns the room found. A column
// narrower than its one line wraps anyway, so each goes all the way and what it gives beyond
// `lacking` goes to the texts.
int wrap_contents(QList<int>& widths, const QList<ColumnFit>& columns, int lacking)
{
    QList<qsizetype> order;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (!is_text(columns[i]) && widths[i] > whole_on_two_lines(columns[i])) order << i;
    }
    const auto gives = [&](qsizetype i) { return widths[i] - whole_on_two_lines(columns[i]); };
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return gives(a) > gives(b); });
    int found = 0;
    for (const qsizetype i : std::as_const(order)) {
        if (found >= lacking) break;
        found += gives(i);
        widths[i] = whole_on_two_lines(columns[i]);
    }
    return found;
}

// Fewer texts' cells cut, or as many and fewer headers.
bool cuts_less(const FittedWidths& a, const FittedWidths& b)
{
    return std::pair{a.cut, a.headers_cut} < std::pair{b.cut, b.headers_cut};
}

}  // namespace

int share_of_view(int proportion, qint64 all_proportions, int view_width)
{
    if (all_proportions <= 0) return 0;
    return static_cast<int>(static_cast<qint64>(proportion) * view_width / all_proportions);
}

FittedWidths fit_column_widths(const QList<ColumnFit>& columns, int view_width)
{
    FittedWidths fitted;
    fitted.widths.resize(columns.size());
    QList<qsizetype> texts;
    int room = view_width;
    qint64 all_proportions = 0;
    bool any_weight = false;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const ColumnFit& column = columns[i];
        all_proportions += column.proportion;
        if (is_text(column)) {
            texts << i;
            any_weight = any_weight || column.proportion > 0;
        } else {
            fitted.widths[i] = std::max(column.least, column.need);
            room -= fitted.widths[i];
        }
    }

    // Texts of no proportion at all share alike.
    QList<int> weights;
    for (const ColumnFit& column : columns) weights << (any_weight ? column.proportion : 1);
    const auto name_share = [&](const ColumnFit& column) { return share_of_name(column, all_proportions, view_width); };
    // A name's share on one line, as far as its cells need it.
    const auto name_on_one_line = [&](const ColumnFit& column) {
        return std::max(column.least, std::min(column.need, name_share(column)));
    };
    const QList<std::function<int(const ColumnFit&)>> levels{
        [](const ColumnFit& column) { return std::max(column.least, column.need); },
        [&](const ColumnFit& column) { return std::max(whole_on_two_lines(column), name_on_one_line(column)); },
        whole_on_two_lines,
        name_on_one_line,
    };
    QList<int> floors(columns.size());
    bool floored = false;
    for (qsizetype at = 0; at < levels.size() && !floored; ++at) {
        int total = 0;
        for (const qsizetype i : std::as_const(texts)) total += floors[i] = levels[at](columns[i]);
        // Before a name goes below its share on one line, or a text below two lines, the content
        // columns that can wrap do.
        if (at == 1 && total > room) room += wrap_contents(fitted.widths, columns, total - room);
        floored = total <= room;
    }
    if (!floored) {
        // Too narrow for the name's share beside the others' least: it keeps what they leave, as
        // far as its cells need on two lines, so that what is left beyond reaches the others.
        int least = 0;
        for (const qsizetype i : std::as_const(texts)) least += floors[i] = columns[i].least;
        for (const qsizetype i : std::as_const(texts)) {
            const ColumnFit& column = columns[i];
            if (column.kind != ColumnKind::name) continue;
            const int left = room - least + column.least;
            floors[i] = std::max(column.least, std::min(room_name_asks(column, all_proportions, view_width), left));
            least += floors[i] - column.least;
        }
    }
    share_by_proportion(fitted.widths, texts, weights, floors, room);

    QList<int> widths;
    QList<int> two_lines;
    QList<int> needs;
    // None lends below its floor.
    for (const qsizetype i : std::as_const(texts)) {
        widths << fitted.widths[i];
        two_lines << std::max(floors[i], whole_on_two_lines(columns[i]));
        needs << std::max(columns[i].least, columns[i].need);
    }
    widths = lend_spare_room(lend_spare_room(widths, two_lines), needs);
    for (qsizetype at = 0; at < texts.size(); ++at) fitted.widths[texts[at]] = widths[at];

    fitted.fits = std::accumulate(fitted.widths.cbegin(), fitted.widths.cend(), 0) <= view_width;
    for (qsizetype i = 0; i < columns.size(); ++i) fitted.headers_cut += fitted.widths[i] < columns[i].header ? 1 : 0;
    for (const qsizetype i : std::as_const(texts)) {
        const int lacks = std::max(0, columns[i].cells - fitted.widths[i]);
        fitted.cut += lacks;
        fitted.columns_cut += lacks > 0 ? 1 : 0;
        if (columns[i].kind != ColumnKind::name) continue;
        fitted.name_cut += lacks;
        fitted.name_short += std::max(0, room_name_asks(columns[i], all_proportions, view_width) - fitted.widths[i]);
        const int one_line = std::min(columns[i].need, share_of_name(columns[i], all_proportions, view_width));
        fitted.name_short_on_one_line += std::max(0, one_line - fitted.widths[i]);
    }
    return fitted;
}

ChosenFit fit_cutting_least(const QList<QList<ColumnFit>>& tries, int view_width)
{
    std::optional<ChosenFit> best;
    ChosenFit last;
    for (qsizetype at = 0; at < tries.size(); ++at) {
        last = {at, fit_column_widths(tries[at], view_width)};
        if (!last.fitted.fits || (best && !cuts_less(last.fitted, best->fitted))) continue;
        best = last;
        if (best->fitted.cut == 0 && best->fitted.headers_cut == 0) break;
    }
    return best.value_or(last);
}

QList<int> header_shaves(const QList<ColumnFit>& columns, int view_width, int narrowest)
{
    qint64 all_proportions = 0;
    for (const ColumnFit& column : columns) all_proportions += column.proportion;
    int lacking = -view_width;
    int name_lacks = 0;
    QList<int> beyond_letters;
    QList<int> letters_to_cells;
    QList<int> beyond_narrowest;
    for (const ColumnFit& column : columns) {
        const int least = least_of(column);
        lacking += least;
        const bool name = column.kind == ColumnKind::name;
        if (name) {
            name_lacks += std::max(0, room_name_asks_of_headers(column, all_proportions, view_width) - least);
        }
        // Only a header over cells that show something gives way, never a name's. A content
        // column keeps its cells; a text keeps cells narrower than its header, and longer ones are
        // cut anyway.
        const bool gives = !name && column.cells > 0;
        const int keeps = is_text(column) && column.cells >= least ? 0 : column.cells;
        const int to_cells = gives ? std::max(0, least - std::max(narrowest, keeps)) : 0;
        const int letters = std::min(to_cells, std::max(0, least - column.header_least));
        beyond_letters << letters;
        letters_to_cells << to_cells - letters;
        beyond_narrowest << std::max(0, least - std::max(narrowest, is_text(column) ? 0 : column.cells));
    }
    QList<int> shaves(columns.size());
    if (lacking + name_lacks <= 0) return shaves;
    // For the name's share the headers keep their first letters; for a view too narrow they give
    // way to their cells, and then every header goes.
    int unfound = give_most_first(shaves, beyond_letters, lacking + name_lacks);
    unfound = give_most_first(shaves, letters_to_cells, std::min(unfound, lacking));
    if (unfound > 0) return beyond_narrowest;
    return shaves;
}
