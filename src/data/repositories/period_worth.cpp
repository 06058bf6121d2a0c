/*
 * Cuts the bounds of several period lists into adjoining spans, has one query sum the report
 * prices of each span, and answers totals from those sums. The constructor does this pricing and
 * keeps the result by span start. of_list then works from memory alone, while all_reports goes
 * back to the database for reports outside the spans. Prices changed after construction therefore
 * don't reach the stored sums.
 */
#include "data/repositories/period_worth.h"

#include "data/connection.h"
#include "data/repositories/report_worth_sql.h"

#include <algorithm>

namespace {

// A period without a finish adds just its start. Periods a to c and b to d give the bounds a, b,
// c, d, so no span ever straddles the edge of a period.
QStringList span_starts(const QList<QList<LocalPeriod>>& lists)
{
    QStringList bounds;
    for (const QList<LocalPeriod>& periods : lists) {
        for (const LocalPeriod& period : periods) {
            bounds.append(period.start);
            if (!period.finish.isEmpty()) bounds.append(period.finish);
        }
    }
    // The stamps are ASCII text, so this order is the database's.
    std::sort(bounds.begin(), bounds.end());
    // std::unique drops only neighbouring duplicates, so it relies on the sort above.
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    return bounds;
}

QList<LocalPeriod> spans_of(const QStringList& starts)
{
    QList<LocalPeriod> spans;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        // The start doubles as the key, which is how the summed rows find their way back to their
        // span.
        spans.append({starts.at(i), starts.at(i), i + 1 < starts.size() ? starts.at(i + 1) : QString()});
    }
    return spans;
}

}  // namespace

PeriodWorth::PeriodWorth(Db& conn, const QList<QList<LocalPeriod>>& lists)
    : conn_(conn), lists_(lists), starts_(span_starts(lists))
{
    if (starts_.isEmpty()) return;
    // Summed span by span, which spares the sort that grouping all the window's rows would take.
    const Records rows =
        conn_.query(kPeriodsCte
                        + QStringLiteral(", totals AS MATERIALIZED (SELECT p.key, "
                                         "(SELECT SUM(t.price) FROM reports r %1 "
                                         "WHERE r.created_at >= p.start AND r.created_at < p.finish) AS worth "
                                         "FROM periods p) "
                                         "SELECT key, worth FROM totals WHERE worth IS NOT NULL")
                              .arg(kReportWorthJoins),
                    {periods_json(spans_of(starts_))});
    for (const Record& row : rows) {
        worth_.insert(row.value(QStringLiteral("key")).toString(), row.value(QStringLiteral("worth")).toDouble());
    }
}

Records PeriodWorth::of_list(qsizetype list, const QString& key_name, const QString& value_name) const
{
    Records rows;
    for (const LocalPeriod& period : lists_.at(list)) {
        double worth = 0;
        bool priced = false;
        // Each period's start is itself a bound, so lower_bound lands exactly on it. An open
        // period runs on to the last span.
        for (auto start = std::lower_bound(starts_.cbegin(), starts_.cend(), period.start);
             start != starts_.cend() && (period.finish.isEmpty() || *start < period.finish); ++start) {
            const auto span = worth_.constFind(*start);
            // Unpriced spans are absent from the hash; `priced` keeps a period worth 0 apart from
            // one without any priced report.
            if (span == worth_.cend()) continue;
            worth += span.value();
            priced = true;
        }
        if (priced) rows.append({{key_name, period.key}, {value_name, worth}});
    }
    return rows;
}

QVariant PeriodWorth::all_reports() const
{
    if (starts_.isEmpty()) return conn_.scalar(kAllReportsWorthSql);
    // The spans hold text from their first start on; the rest is earlier text, a null or a blob.
    // A sum for each, as one condition with OR makes the planner read every report.
    const QVariant before = conn_.scalar(
        QStringLiteral("SELECT SUM(w) FROM (SELECT SUM(t.price) AS w FROM reports r %1 WHERE r.created_at < ? "
                       "UNION ALL SELECT SUM(t.price) FROM reports r %1 WHERE r.created_at IS NULL "
                       "UNION ALL SELECT SUM(t.price) FROM reports r %1 WHERE r.created_at >= x'')")
            .arg(kReportWorthJoins),
        {starts_.constFirst()});
    if (!before.isValid() && worth_.isEmpty()) return qint64(0);
    double total = before.isValid() ? before.toDouble() : 0.0;
    // Going through starts_ rather than the hash adds the doubles in a fixed order; a span without
    // an entry adds 0.
    for (const QString& start : starts_) total += worth_.value(start);
    return total;
}
