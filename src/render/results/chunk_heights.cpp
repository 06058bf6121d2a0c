/*
 * Works out the height of a result table's chunk without painting it. Rows are first gathered into
 * units, and a Sum then takes in one unit after another, carrying a running y down from the
 * chunk's head. Row extents are cached per column layout and antigen counts per unit, so trying
 * other chunk bounds does not measure the same rows again. The caches go by position: a change to
 * the units has to be reported through changed or inserted before the next height is asked for.
 */
#include "render/results/chunk_heights.h"

#include "render/page/text_slice.h"
#include "render/render_helpers.h"
#include "render/results/group_measure.h"
#include "render/results/result_row.h"
#include "render/results/result_table.h"
#include "render/results/titration_grid.h"
#include "render/settings_values.h"

#include <QHash>

#include <algorithm>

namespace {

bool same_columns(const TableColumns& a, const TableColumns& b)
{
    // Widths are compared exactly, because even a slightly narrower column may wrap a cell onto
    // one more line.
    return a.headers == b.headers && a.widths == b.widths && a.show_expected == b.show_expected
           && a.show_method == b.show_method;
}

}  // namespace

QList<TableUnit> table_units(const QList<ResultRow>& rows, const QString& report_type)
{
    const bool by_antigen = report_type == QLatin1String("titration");
    QList<TableUnit> units;
    if (!by_antigen) {
        for (const ResultRow& row : rows) units.append({row});
        return units;
    }
    // Rows with the same key join the unit where the key first appeared, even when they are not
    // adjacent: antigens A, B, A give the units {A, A} and {B}.
    QHash<QString, qsizetype> unit_of;
    for (const ResultRow& row : rows) {
        QString key = row.parameter_group.trimmed();
        if (key.isEmpty()) key = row.parameter_name.trimmed();
        const auto known = unit_of.constFind(key);
        if (known == unit_of.constEnd()) {
            unit_of.insert(key, units.size());
            units.append({row});
        } else {
            units[*known].append(row);
        }
    }
    return units;
}

// The two margins default to 6 each, so a table that sets neither gets 12 added to its height.
ChunkHeights::ChunkHeights(const QVariantMap& settings, const QString& group_name, const QString& report_type,
                           double usable_w, const QList<TableUnit>& units)
    : style_(ResultTableStyle::from_settings(settings)), group_name_(group_name), report_type_(report_type),
      titration_(report_type == QLatin1String("titration")),
      table_w_(PaginationManager::table_width(settings, usable_w)),
      margins_(setting_number(settings, QStringLiteral("table_margin_top"), 6)
               + setting_number(settings, QStringLiteral("table_margin_bottom"), 6)),
      units_(units), antigens_(units.size())
{}

void ChunkHeights::changed(qsizetype at)
{
    // The unit is forgotten under every column layout; the others stay valid, since an extent
    // depends on its own row and the columns.
    for (ExtentsByColumns& known : extents_) known.extents[at].reset();
    antigens_[at].reset();
}

void ChunkHeights::inserted(qsizetype at)
{
    // An empty slot moves the later entries up by one, which keeps each measure at its unit's
    // index.
    for (ExtentsByColumns& known : extents_) known.extents.insert(at, std::nullopt);
    antigens_.insert(at, std::nullopt);
}

// The units from `from` on must number at least `count`, as add_next does not check for the end.
double ChunkHeights::height(qsizetype from, qsizetype count, ChunkHeading heading) const
{
    Sum sum(*this, from, heading);
    for (qsizetype i = 0; i < count; ++i) sum.add_next();
    return sum.height();
}

double ChunkHeights::head(ChunkHeading heading, const std::optional<ResultRow>& interpretation,
                          const TableColumns& columns) const
{
    const QString title =
        PageRenderer::chunk_title(group_name_, heading == ChunkHeading::Title, heading == ChunkHeading::Continued);
    // With no painter and a start at 0, the y that comes back is the height of the head.
    const double y = PageRenderer::chunk_head(nullptr, style_, columns, 0, 0, table_w_, title, interpretation,
                                              group_name_, PageRenderer::has_column_header(report_type_, true));
    return titration_ ? titration_header_below(style_, y) : y;
}

RowExtent ChunkHeights::extent(qsizetype unit, const TableColumns& columns) const
{
    auto known = std::find_if(extents_.begin(), extents_.end(),
                              [&](const ExtentsByColumns& entry) { return same_columns(entry.columns, columns); });
    if (known == extents_.end()) {
        extents_.append({columns, QList<std::optional<RowExtent>>(units_.size())});
        // The append may move the list's storage, so the iterator is taken anew.
        known = extents_.end() - 1;
    }
    std::optional<RowExtent>& cached = known->extents[unit];
    // Reading just the first row is enough: extents are asked for outside titration, where a unit
    // holds one row.
    if (!cached) cached = result_row_extent(style_, columns, report_type_, table_w_, units_.at(unit).first());
    return *cached;
}

qsizetype ChunkHeights::antigens(qsizetype unit) const
{
    std::optional<qsizetype>& cached = antigens_[unit];
    if (!cached) cached = titration_antigen_count(units_.at(unit));
    return *cached;
}

ChunkHeights::Sum::Sum(const ChunkHeights& heights, qsizetype from, ChunkHeading heading)
    : heights_(heights), from_(from), end_(from), heading_(heading),
      note_(heights.titration_ && from < heights.units_.size() && titration_has_note(heights.units_.at(from))),
      columns_(table_columns(heights.report_type_, {}, heights.style_, heights.table_w_))
{
    restart();
}

bool ChunkHeights::Sum::at_end() const { return end_ >= heights_.units_.size(); }

// A new unit can alter what is already counted: its interpretation makes the head taller, and its
// texts may shift the column widths and so rewrap earlier rows. In those cases the sum is made
// again from the head; otherwise just the new unit is added. Call it only while at_end() is false.
void ChunkHeights::Sum::add_next()
{
    const TableUnit& unit = heights_.units_.at(end_);
    rows_.append(unit);
    ++end_;
    bool again = false;
    // As the painter does: the chunk's first carrier, unless it is the rest of a row cut off
    // on an earlier page.
    for (qsizetype i = 0; i < unit.size() && !carrier_seen_; ++i) {
        if (!PageRenderer::carries_interpretation(unit.at(i))) continue;
        // Set even when the row gives no interpretation line, so that a later carrier is not taken
        // in its place.
        carrier_seen_ = true;
        if (unit.at(i).slice.starts_at_top()) {
            interpretation_ = unit.at(i);
            again = true;
        }
    }
    if (!heights_.titration_) {
        TableColumns columns = table_columns(heights_.report_type_, rows_, heights_.style_, heights_.table_w_);
        if (!same_columns(columns, columns_)) {
            columns_ = std::move(columns);
            again = true;
        }
    }
    if (again) {
        restart();
    } else {
        advance(end_ - 1);
    }
}

double ChunkHeights::Sum::height() const
{
    // Note and margins are added to the result and not to y_, so the height can be asked for
    // between units without moving the next row.
    return heights_.margins_ + (note_ ? titration_note_below(heights_.style_, y_) : y_);
}

void ChunkHeights::Sum::restart()
{
    y_ = heights_.head(heading_, interpretation_, columns_);
    // Cleared so that group headings are counted again from the chunk's first row.
    current_group_.clear();
    for (qsizetype unit = from_; unit < end_; ++unit) advance(unit);
}

void ChunkHeights::Sum::advance(qsizetype unit)
{
    if (heights_.titration_) {
        // A titration unit takes one table row for each antigen, however many result rows it
        // holds.
        for (qsizetype i = 0; i < heights_.antigens(unit); ++i) y_ = titration_row_below(heights_.style_, y_);
        return;
    }
    const ResultRow& row = heights_.units_.at(unit).first();
    // The heading stands above the row that opens it, so it moves y_ first. Rows must pass through
    // here in order, as each is compared with the group before it.
    if (opens_heading(row, current_group_)) y_ = heading_extent(heights_.style_).below(y_);
    y_ = heights_.extent(unit, columns_).below(y_);
}
