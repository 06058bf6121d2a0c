/*
 * Spreads one test group's rows over pages through the PageFiller it was given. place() turns the
 * rows into units, then repeatedly finds how many fit in remaining(), appends them as one section
 * and calls next_page(). Fit is found by binary search over measured chunks, which relies on a
 * chunk not getting shorter as units or lines are added. The lambdas share units, stripe and
 * title_placed: cutting a finding inserts into units and stripe together, and printing the
 * interpretation first removes it from the rows.
 */
#include "render/group_splitter.h"

#include "render/render_helpers.h"
#include "render/result_table.h"
#include "render/result_table_style.h"
#include "render/text_slice.h"

#include <algorithm>

namespace {

// A split titration table keeps each antigen's rows together; other tables split by row.
QList<Records> split_units(const Records& rows, bool by_antigen)
{
    QList<Records> units;
    if (!by_antigen) {
        for (const Record& row : rows) units.append({row});
        return units;
    }
    // Units come in the order their key first appears, and rows of one antigen are gathered even
    // when others lie between them: keys A, B, A give {A, A} and {B}. Rows with neither a group
    // nor a parameter name share the empty key and so form one unit.
    QStringList keys;
    for (const Record& row : rows) {
        QString key = safe_str(row.value(QStringLiteral("parameter_group"))).trimmed();
        if (key.isEmpty()) key = safe_str(row.value(QStringLiteral("parameter_name"))).trimmed();
        const qsizetype index = keys.indexOf(key);
        if (index < 0) {
            keys.append(key);
            units.append({row});
        } else {
            units[index].append(row);
        }
    }
    return units;
}

Records join_units(const QList<Records>& units, qsizetype from, qsizetype count)
{
    Records rows;
    for (qsizetype i = from; i < from + count; ++i) rows.append(units.at(i));
    return rows;
}

}  // namespace

// The group must hold at least one row, because the first row's report_type decides how rows
// become units and whether findings may be cut.
void GroupSplitter::place()
{
    PageBodySection content = content_;
    const QString report_type = safe_str(group_.rows.first().value(QStringLiteral("report_type")), QStringLiteral("reference_range"));
    QList<Records> units = split_units(group_.rows, report_type == QLatin1String("titration"));
    // The stripe index of each unit; both parts of a finding split between pages keep its own.
    QList<int> stripe;
    for (int i = 0; i < units.size(); ++i) stripe.append(i);
    bool title_placed = false;
    const auto chunk_height = [&](qsizetype from, qsizetype count) {
        return PaginationManager::measure_table_chunk(settings_, group_.name, join_units(units, from, count), usable_w_,
                                                      stripe.at(from), from == 0 && !title_placed);
    };
    // The most whole units from `from` on that fit the space left, found by measuring painted chunks.
    const auto whole_units_that_fit = [&](qsizetype from) {
        // A count of lo is taken to fit and hi is the highest count still possible. With five
        // units of which three fit, 3 passes, 4 fails and 3 is returned. Rounding mid up keeps the
        // loop moving when hi is lo + 1. Zero means not even one unit fits.
        qsizetype lo = 0;
        qsizetype hi = units.size() - from;
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (chunk_height(from, mid) <= page_.remaining()) lo = mid; else hi = mid - 1;
        }
        return lo;
    };
    // A descriptive finding that does not fit whole is cut after its last line that fits (on a
    // fresh page after at least its first line, so a line taller than the page stands alone);
    // the rest becomes the next unit. True when a part was cut off to fill the page.
    const auto split_to_fit = [&](qsizetype from, qsizetype at, bool at_least_one_line) {
        const Record row = units.at(at).first();
        const TextSlice whole = TextSlice::of(row);
        // A row left over from an earlier cut covers only part of the text, so cuts at or beyond
        // its ends are dropped.
        QList<double> cuts;
        for (const double cut : PaginationManager::descriptive_row_cuts(settings_, row, usable_w_)) {
            if (cut > whole.from && (!whole.to || cut < *whole.to)) cuts.append(cut);
        }
        const auto with_head = [&](double cut) {
            Record head = row;
            TextSlice{whole.from, cut}.store_in(head);
            // The trial head replaces the unit in place so that it is measured together with the
            // whole units above it; the full row is put back after the search.
            units[at] = {head};
            return chunk_height(from, at - from + 1) <= page_.remaining();
        };
        qsizetype lo = -1;
        qsizetype hi = cuts.size() - 1;
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (with_head(cuts.at(mid))) lo = mid; else hi = mid - 1;
        }
        units[at] = {row};
        if (lo < 0 && at_least_one_line && cuts.size() > 1 && at == from) lo = 0;
        if (lo < 0) return false;
        Record head = row;
        Record tail = row;
        TextSlice{whole.from, cuts.at(lo)}.store_in(head);
        TextSlice{cuts.at(lo), whole.to}.store_in(tail);
        units[at] = {head};
        units.insert(at + 1, {tail});
        stripe.insert(at + 1, stripe.at(at));
        return true;
    };
    const auto units_that_fit = [&](qsizetype from, bool fresh_page = false) {
        qsizetype count = whole_units_that_fit(from);
        // After a cut the head is the last unit counted, and its rest is the unit the next page
        // starts with.
        if (report_type == QLatin1String("descriptive") && from + count < units.size()
            && split_to_fit(from, from + count, fresh_page)) {
            ++count;
        }
        return count;
    };

    // An interpretation too long for the space left goes on from page to page on its own, cut
    // between lines; the rows follow its end without repeating it.
    const auto place_long_interpretation = [&]() {
        const auto carrier = std::find_if(group_.rows.begin(), group_.rows.end(), [](const Record& row) {
            return !safe_str(row.value(QStringLiteral("interpretation_text"))).isEmpty();
        });
        if (carrier == group_.rows.end()) return false;
        Record only = *carrier;
        only.insert(PageRenderer::kInterpretationOnly, true);
        const auto document = PageRenderer::interpretation_document(ResultTableStyle::from_settings(settings_), only, group_.name,
                                                                    PaginationManager::table_width(settings_, usable_w_));
        const QList<double> cuts = line_cuts(*document);
        const auto share_height = [&](const TextSlice& share) {
            Record part = only;
            share.store_in(part, PageRenderer::kInterpretationSlice);
            return std::pair{PaginationManager::measure_table_chunk(settings_, group_.name, {part}, usable_w_, 0, share.starts_at_top()), part};
        };
        TextSlice share;
        bool fresh_page = false;
        while (true) {
            qsizetype lo = -1;
            qsizetype hi = cuts.size() - 1;
            while (lo < hi) {
                const qsizetype mid = (lo + hi + 1) / 2;
                if (share_height(TextSlice{share.from, cuts.at(mid)}).first <= page_.remaining()) lo = mid; else hi = mid - 1;
            }
            // A fresh page is tried once before a line that does not fit is accepted; the flag
            // stops the loop from turning pages forever.
            if (lo < 0 && !fresh_page) {
                page_.next_page();
                fresh_page = true;
                continue;
            }
            const auto next = std::find_if(cuts.begin(), cuts.end(), [&](double c) { return c > share.from; });
            const double cut = lo >= 0 ? cuts.at(lo) : *next;
            // The last cut is stored as an open end, which finishes the loop: with cuts at 20, 40
            // and 60, a share reaching 60 gets no end.
            share.to = cut >= cuts.last() ? std::nullopt : std::optional<double>(cut);
            const auto [height, part] = share_height(share);
            content.rows = {part};
            content.row_start_idx = 0;
            content.show_title = share.starts_at_top();
            page_.append(content);
            page_.use(height);
            if (!share.to) break;
            page_.next_page();
            fresh_page = true;
            share.from = *share.to;
        }
        title_placed = true;
        // The text leaves the units before they are measured again, so that their chunks neither
        // count nor print it.
        for (Records& unit : units) {
            for (Record& row : unit) row.remove(QStringLiteral("interpretation_text"));
        }
        return true;
    };

    qsizetype from = 0;
    qsizetype count = units_that_fit(0);
    // Nothing fits here, not even part of a finding. The interpretation goes first if there is
    // one, and the rows are then tried below its end; otherwise, or if that fails too, they start
    // on a new page.
    if (count == 0) {
        const bool interpretation_placed = place_long_interpretation();
        count = interpretation_placed ? units_that_fit(0) : 0;
        if (count == 0) {
            page_.next_page();
            count = units_that_fit(0, true);
        }
        // One unit is taken even when it is too tall, or the loop below would not advance.
        count = std::max<qsizetype>(1, count);
    }
    while (true) {
        content.rows = join_units(units, from, count);
        content.row_start_idx = stripe.at(from);
        content.show_title = from == 0 && !title_placed;
        page_.append(content);
        // Only the last chunk's height is taken off, since the earlier pages are left behind by
        // next_page().
        if (from + count >= units.size()) {
            page_.use(chunk_height(from, count));
            return;
        }
        from += count;
        page_.next_page();
        count = std::max<qsizetype>(1, units_that_fit(from, true));
    }
}
