#include "render/results/group_splitter.h"

#include "render/page/text_slice.h"
#include "render/results/result_table.h"
#include "render/results/result_table_style.h"

#include <algorithm>

namespace {

QList<ResultRow> join_units(const QList<TableUnit>& units, qsizetype from, qsizetype count)
{
    QList<ResultRow> rows;
    for (qsizetype i = from; i < from + count; ++i) rows.append(units.at(i));
    return rows;
}

// The largest i below `count` for which `fits(i)` holds, where fits holds up to some i and not
// after it; -1 when it holds for none.
template <class Fits>
qsizetype last_fitting(qsizetype count, const Fits& fits)
{
    qsizetype lo = -1;
    qsizetype hi = count - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

}  // namespace

GroupSplitter::GroupSplitter(PageFiller& page, const PageBodySection& content, const TestGroup& group, double usable_w)
    : page_(page), content_(content), group_(group), usable_w_(usable_w), report_type_(table_report_type(group.rows)),
      units_(table_units(group.rows, report_type_)),
      heights_(content.settings, group.name, report_type_, usable_w, units_)
{
    for (int i = 0; i < units_.size(); ++i) stripe_.append(i);
}

double GroupSplitter::whole_height() const { return heights_.height(0, units_.size(), Heading::Title); }

double GroupSplitter::chunk_height(qsizetype from, qsizetype count) const
{
    return chunk_height(from, count, heading_);
}

double GroupSplitter::chunk_height(qsizetype from, qsizetype count, Heading heading) const
{
    return heights_.height(from, count, heading);
}

qsizetype GroupSplitter::units_that_fit(qsizetype from, bool fresh_page)
{
    ChunkHeights::Sum sum(heights_, from, heading_);
    qsizetype whole = 0;
    while (!sum.at_end()) {
        sum.add_next();
        if (sum.height() > page_.remaining()) break;
        ++whole;
    }
    const bool split = splittable(from + whole) && split_to_fit(from, from + whole, fresh_page);
    return split ? whole + 1 : whole;
}

bool GroupSplitter::splittable(qsizetype at) const
{
    if (at >= units_.size() || report_type_ == QLatin1String("titration")) return false;
    if (report_type_ == QLatin1String("descriptive")) return true;
    // A table row is kept whole unless it is taller than a fresh page: it goes over instead.
    return chunk_height(at, 1, Heading::Continued) > page_.fresh_room();
}

bool GroupSplitter::split_to_fit(qsizetype from, qsizetype at, bool at_least_one_line)
{
    const ResultRow row = units_.at(at).first();
    const TextSlice whole = row.slice;
    QList<double> cuts;
    for (const double cut : PaginationManager::row_cuts(content_.settings, row, group_.rows, usable_w_)) {
        if (cut > whole.from && (!whole.to || cut < *whole.to)) cuts.append(cut);
    }
    const auto sliced = [&](double from_y, std::optional<double> to_y) {
        ResultRow part = row;
        part.slice = TextSlice{from_y, to_y};
        return part;
    };
    const auto set_unit = [&](const ResultRow& part) {
        units_[at] = {part};
        heights_.changed(at);
    };
    qsizetype last = last_fitting(cuts.size(), [&](qsizetype i) {
        set_unit(sliced(whole.from, cuts.at(i)));
        return chunk_height(from, at - from + 1) <= page_.remaining();
    });
    set_unit(row);
    if (last < 0 && at_least_one_line && cuts.size() > 1 && at == from) last = 0;
    if (last < 0) return false;
    set_unit(sliced(whole.from, cuts.at(last)));
    units_.insert(at + 1, {sliced(cuts.at(last), whole.to)});
    heights_.inserted(at + 1);
    stripe_.insert(at + 1, stripe_.at(at));
    return true;
}

bool GroupSplitter::carries_interpretation(qsizetype at) const
{
    return at < units_.size() && PageRenderer::chunk_interpretation(units_.at(at)).has_value();
}

void GroupSplitter::place_long_interpretation(qsizetype at, bool fresh_page)
{
    ResultRow only = *PageRenderer::chunk_interpretation(units_.at(at));
    only.interpretation_only = true;
    const auto document =
        PageRenderer::interpretation_document(ResultTableStyle::from_settings(content_.settings), only, group_.name,
                                              PaginationManager::table_width(content_.settings, usable_w_));
    const QList<double> cuts = line_cuts(*document);
    const auto share_of = [&](const TextSlice& share) {
        ResultRow part = only;
        part.interpretation_slice = share;
        return part;
    };
    // The first share keeps the heading the rows would have had; the others are continued.
    const Heading first_heading = heading_;
    const auto share_heading = [&](const TextSlice& share) {
        return share.starts_at_top() ? first_heading : Heading::Continued;
    };
    const auto share_height = [&](const TextSlice& share) {
        const Heading heading = share_heading(share);
        return PaginationManager::measure_table_chunk(content_.settings, group_.name, {share_of(share)}, usable_w_,
                                                      stripe_.at(at), heading == Heading::Title,
                                                      heading == Heading::Continued);
    };
    const auto place_share = [&](const TextSlice& share) {
        PageBodySection section = content_;
        section.rows = {share_of(share)};
        section.row_start_idx = stripe_.at(at);
        section.show_title = share_heading(share) == Heading::Title;
        section.continued = share_heading(share) == Heading::Continued;
        page_.append(section);
        page_.use(share_height(share));
    };
    for (TableUnit& unit : units_) {
        for (ResultRow& row : unit) row.interpretation_text.clear();
    }
    // The rows as they follow the interpretation on its last page, without a title.
    heading_ = Heading::None;
    const double first_rows = chunk_height(at, 1);
    TextSlice share;
    while (true) {
        // The rest of the text and the first rows share this page when they fit together.
        const TextSlice rest{share.from, std::nullopt};
        if (share_height(rest) + page_.spacing() + first_rows <= page_.remaining()) {
            place_share(rest);
            return;
        }
        // Otherwise as many lines as fit here, never the last ones, which go with the rows.
        QList<double> inner;
        for (const double cut : cuts) {
            if (cut > share.from && cut < cuts.last()) inner.append(cut);
        }
        const qsizetype last = last_fitting(inner.size(), [&](qsizetype i) {
            return share_height(TextSlice{share.from, inner.at(i)}) <= page_.remaining();
        });
        if (last < 0 && !fresh_page) {
            page_.next_page();
            fresh_page = true;
            continue;
        }
        // On a fresh page at least one line, however tall; a last line too tall to share a page
        // with the rows stands on its own.
        if (inner.isEmpty()) {
            place_share(rest);
            return;
        }
        share.to = inner.at(std::max<qsizetype>(last, 0));
        place_share(share);
        page_.next_page();
        fresh_page = true;
        share.from = *share.to;
    }
}

qsizetype GroupSplitter::opening_count(qsizetype from, bool fresh_page)
{
    qsizetype count = units_that_fit(from, fresh_page);
    // The title and the interpretation never end a page without rows of their table: they
    // move to the next page with the rows, or an interpretation too long for that is cut so
    // that its last lines stand with them.
    if (count == 0 && carries_interpretation(from) && chunk_height(from, 1) > page_.fresh_room()) {
        place_long_interpretation(from, fresh_page);
        fresh_page = false;
        count = units_that_fit(from, false);
    }
    if (count > 0) return count;
    // A unit taller than a fresh page goes on one of its own.
    if (fresh_page) return 1;
    page_.next_page();
    if (heading_ == Heading::None) heading_ = Heading::Continued;
    return std::max<qsizetype>(1, units_that_fit(from, true));
}

void GroupSplitter::place()
{
    heading_ = Heading::Title;
    qsizetype from = 0;
    qsizetype count = opening_count(0, false);
    while (true) {
        PageBodySection section = content_;
        section.rows = join_units(units_, from, count);
        section.row_start_idx = stripe_.at(from);
        section.show_title = heading_ == Heading::Title;
        section.continued = heading_ == Heading::Continued;
        page_.append(section);
        if (from + count >= units_.size()) {
            page_.use(chunk_height(from, count));
            return;
        }
        from += count;
        page_.next_page();
        heading_ = Heading::Continued;
        count = opening_count(from, true);
    }
}
