#include "data/repositories/period_tally.h"

#include "data/connection.h"

#include <algorithm>
#include <vector>

namespace {

QStringList span_starts(const QList<QList<LocalPeriod>>& lists)
{
    QStringList bounds;
    for (const QList<LocalPeriod>& periods : lists) {
        for (const LocalPeriod& period : periods) {
            bounds.append(period.start);
            if (!period.finish.isEmpty()) bounds.append(period.finish);
        }
    }
    // The bounds are ASCII text, so this order is the database's, also against any stamp.
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    return bounds;
}

struct ReportSeen {
    qint64 id;
    qint64 own_test;
    qsizetype span;
    bool linked;
};

// {key_name, count} per name, count descending, ties by the names' bytes as the database orders text.
Records counted_by_name(const QHash<QString, qint64>& by_name, const QString& key_name,
                        const QList<std::pair<QString, QVariant>>& before = {})
{
    QList<std::pair<QByteArray, qint64>> lines;
    for (auto it = by_name.cbegin(); it != by_name.cend(); ++it) lines.append({it.key().toUtf8(), it.value()});
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    Records rows;
    for (const auto& [name, n] : lines) {
        Record row;
        for (const auto& [key, value] : before) row.insert(key, value);
        row.insert(key_name, QString::fromUtf8(name));
        row.insert(QStringLiteral("count"), n);
        rows.append(row);
    }
    return rows;
}

}  // namespace

PeriodTally::PeriodTally(Db& conn, const QList<QList<LocalPeriod>>& lists, Reach reach)
    : lists_(lists), starts_(span_starts(lists))
{
    spans_.resize(starts_.size() + (reach == Reach::AllReports ? 1 : 0));
    if (spans_.isEmpty()) return;
    count(conn, reach);
    price(conn);
}

// Two reads of indexes alone, merged here by report id: the reports with their stamps and own
// tests, then the links in report order. Looking up each report's links, or grouping in SQL,
// would cost several times as much.
void PeriodTally::count(Db& conn, Reach reach)
{
    // Each span by a range of the stamp index; the rest (earlier text, nulls, blobs) in a read each,
    // as one condition with OR makes the planner read every report.
    QList<LocalPeriod> spans;
    for (qsizetype i = 0; i < starts_.size(); ++i) {
        spans.append({QString::number(i), starts_.at(i), i + 1 < starts_.size() ? starts_.at(i + 1) : QString()});
    }
    QString sql = kPeriodsCte
                  + QStringLiteral(
                      "SELECT CAST(p.key AS INTEGER), r.test_id, r.id FROM periods p CROSS JOIN reports r "
                      "ON r.created_at >= p.start AND r.created_at < p.finish");
    QVariantList params{periods_json(spans)};
    if (reach == Reach::AllReports && starts_.isEmpty()) {
        sql = QStringLiteral("SELECT 0, test_id, id FROM reports");
        params.clear();
    } else if (reach == Reach::AllReports) {
        const QString rest =
            QStringLiteral(" UNION ALL SELECT %1, test_id, id FROM reports WHERE ").arg(starts_.size());
        sql += rest + QStringLiteral("created_at IS NULL") + rest + QStringLiteral("created_at >= x''") + rest
               + QStringLiteral("created_at < ?");
        params.append(starts_.constFirst());
    }
    std::vector<ReportSeen> reports;
    conn.each_row(sql, params, [&](const RowCursor& row) {
        reports.push_back({row.integer(2), row.integer(1), row.integer(0), false});
        ++spans_[row.integer(0)].reports;
    });
    if (reports.empty()) return;
    std::sort(reports.begin(), reports.end(), [](const ReportSeen& a, const ReportSeen& b) { return a.id < b.id; });
    auto seen = reports.begin();
    conn.each_row(QStringLiteral("SELECT report_id, test_id FROM report_tests WHERE report_id >= ? ORDER BY report_id"),
                  {reports.front().id}, [&](const RowCursor& row) {
                      const qint64 report = row.integer(0);
                      while (seen != reports.end() && seen->id < report) ++seen;
                      if (seen == reports.end() || seen->id != report) return;
                      seen->linked = true;
                      ++spans_[seen->span].counts[row.integer(1)];
                  });
    for (const ReportSeen& report : reports) {
        if (!report.linked) ++spans_[report.span].counts[report.own_test];
        ++own_tests_[report.own_test];
    }
}

void PeriodTally::price(Db& conn)
{
    QHash<qint64, double> prices;
    conn.each_row(
        QStringLiteral("SELECT t.id, t.name, t.price, COALESCE(tc.name, 'Uncategorized') FROM diagnostic_tests t "
                       "LEFT JOIN test_categories tc ON tc.id = t.category_id"),
        {}, [&](const RowCursor& row) {
            names_.insert(row.integer(0), row.text(1));
            prices.insert(row.integer(0), row.real(2));
            categories_.insert(row.integer(0), row.text(3));
        });
    for (Span& span : spans_) {
        // Added up in test order, so that a span's worth does not hang on the hash's order.
        QList<qint64> tests = span.counts.keys();
        std::sort(tests.begin(), tests.end());
        for (const qint64 test : tests) {
            const auto found = prices.constFind(test);
            if (found == prices.cend()) continue;
            span.worth += double(span.counts.value(test)) * found.value();
            span.priced = true;
        }
    }
}

std::pair<qsizetype, qsizetype> PeriodTally::spans_of(const LocalPeriod& period) const
{
    const auto first = std::lower_bound(starts_.cbegin(), starts_.cend(), period.start);
    const auto end = period.finish.isEmpty() ? starts_.cend() : std::lower_bound(first, starts_.cend(), period.finish);
    return {first - starts_.cbegin(), end - starts_.cbegin()};
}

Records PeriodTally::of_list(qsizetype list, const QString& key_name, const QString& value_name) const
{
    Records rows;
    for (const LocalPeriod& period : lists_.at(list)) {
        const auto [first, end] = spans_of(period);
        double worth = 0;
        bool priced = false;
        for (qsizetype i = first; i < end; ++i) {
            if (!spans_.at(i).priced) continue;
            worth += spans_.at(i).worth;
            priced = true;
        }
        if (priced) rows.append({{key_name, period.key}, {value_name, worth}});
    }
    return rows;
}

Records PeriodTally::reports_of_list(qsizetype list, const QString& key_name, const QString& value_name) const
{
    Records rows;
    for (const LocalPeriod& period : lists_.at(list)) {
        const auto [first, end] = spans_of(period);
        qint64 reports = 0;
        for (qsizetype i = first; i < end; ++i) reports += spans_.at(i).reports;
        if (reports > 0) rows.append({{key_name, period.key}, {value_name, reports}});
    }
    return rows;
}

Records PeriodTally::by_test(qsizetype list) const
{
    Records rows;
    for (const LocalPeriod& period : lists_.at(list)) {
        const auto [first, end] = spans_of(period);
        QHash<QString, qint64> by_name;  // tests of one name are one line
        for (qsizetype i = first; i < end; ++i) {
            const Counts& counts = spans_.at(i).counts;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                const auto name = names_.constFind(it.key());
                if (name != names_.cend()) by_name[name.value()] += it.value();
            }
        }
        rows += counted_by_name(by_name, QStringLiteral("test_name"), {{QStringLiteral("month"), period.key}});
    }
    return rows;
}

Records PeriodTally::by_category() const
{
    QHash<QString, qint64> by_name;
    for (auto it = own_tests_.cbegin(); it != own_tests_.cend(); ++it) {
        const auto category = categories_.constFind(it.key());
        if (category != categories_.cend()) by_name[category.value()] += it.value();
    }
    return counted_by_name(by_name, QStringLiteral("category"));
}

QVariant PeriodTally::all_reports() const
{
    const bool priced = std::any_of(spans_.cbegin(), spans_.cend(), [](const Span& span) { return span.priced; });
    if (!priced) return qint64(0);
    // The reports before the spans first, then the spans in order.
    double total = spans_.constLast().worth;
    for (qsizetype i = 0; i + 1 < spans_.size(); ++i) total += spans_.at(i).worth;
    return total;
}
