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

}  // namespace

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
    const auto name_share = [&](const ColumnFit& column) {
        if (column.kind != ColumnKind::name || all_proportions <= 0) return 0;
        return static_cast<int>(static_cast<qint64>(column.proportion) * view_width / all_proportions);
    };
    const QList<std::function<int(const ColumnFit&)>> levels{
        [](const ColumnFit& column) { return std::max(column.least, column.need); },
        [](const ColumnFit& column) { return std::max(column.least, std::min(column.need, column.two_lines)); },
        [&](const ColumnFit& column) { return std::max(column.least, std::min(column.need, name_share(column))); },
    };
    QList<int> floors(columns.size());
    bool floored = false;
    for (const auto& level : levels) {
        int total = 0;
        for (const qsizetype i : std::as_const(texts)) total += floors[i] = level(columns[i]);
        floored = total <= room;
        if (floored) break;
    }
    if (!floored) {
        // Too narrow for the name's share beside the others' least: it keeps what they leave.
        int least = 0;
        for (const qsizetype i : std::as_const(texts)) least += floors[i] = columns[i].least;
        for (const qsizetype i : std::as_const(texts)) {
            if (columns[i].kind != ColumnKind::name) continue;
            const int left = room - least + columns[i].least;
            floors[i] = std::max(columns[i].least, std::min({columns[i].need, name_share(columns[i]), left}));
            least += floors[i] - columns[i].least;
        }
    }
    share_by_proportion(fitted.widths, texts, weights, floors, room);

    QList<int> widths;
    QList<int> two_lines;
    QList<int> needs;
    // None lends below its floor.
    for (const qsizetype i : std::as_const(texts)) {
        widths << fitted.widths[i];
        two_lines << std::max(floors[i], std::min(columns[i].need, columns[i].two_lines));
        needs << std::max(columns[i].least, columns[i].need);
    }
    widths = lend_spare_room(lend_spare_room(widths, two_lines), needs);
    for (qsizetype at = 0; at < texts.size(); ++at) fitted.widths[texts[at]] = widths[at];

    fitted.fits = std::accumulate(fitted.widths.cbegin(), fitted.widths.cend(), 0) <= view_width;
    for (const qsizetype i : std::as_const(texts)) fitted.cut += std::max(0, columns[i].cells - fitted.widths[i]);
    return fitted;
}

ChosenFit fit_cutting_least(const QList<QList<ColumnFit>>& tries, int view_width)
{
    std::optional<ChosenFit> best;
    ChosenFit last;
    for (qsizetype at = 0; at < tries.size(); ++at) {
        last = {at, fit_column_widths(tries[at], view_width)};
        if (!last.fitted.fits || (best && best->fitted.cut <= last.fitted.cut)) continue;
        best = last;
        if (best->fitted.cut == 0) break;
    }
    return best.value_or(last);
}
