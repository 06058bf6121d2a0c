#include "data/repositories/period_tally.h"

#include "data/connection.h"

#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <string_view>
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

// What one read of reports adds up: per span its reports and its reports per priced test, and
// every report by its own test.
struct SpanCounts {
    explicit SpanCounts(qsizetype spans) : reports(spans), tests(spans) {}

    void add(const SpanCounts& other)
    {
        for (size_t i = 0; i < reports.size(); ++i) {
            reports[i] += other.reports[i];
            for (auto it = other.tests[i].cbegin(); it != other.tests[i].cend(); ++it) tests[i][it.key()] += it.value();
        }
        for (auto it = other.own_tests.cbegin(); it != other.own_tests.cend(); ++it) own_tests[it.key()] += it.value();
    }

    std::vector<qint64> reports;
    std::vector<QHash<qint64, qint64>> tests;
    QHash<qint64, qint64> own_tests;
};

// Counts `reports`, in id order and none above `last`: each by the tests it is linked to, read in
// the same order from the link index, or by its own test when it has no link.
void count_linked(Db& conn, std::vector<ReportSeen>& reports, qint64 last, SpanCounts& counts)
{
    if (reports.empty()) return;
    auto seen = reports.begin();
    conn.each_row(QStringLiteral("SELECT report_id, test_id FROM report_tests WHERE report_id >= ? AND report_id <= ? "
                                 "ORDER BY report_id"),
                  {reports.front().id, last}, [&](const RowCursor& row) {
                      const qint64 report = row.integer(0);
                      while (seen != reports.end() && seen->id < report) ++seen;
                      if (seen == reports.end() || seen->id != report) return;
                      seen->linked = true;
                      ++counts.tests[seen->span][row.integer(1)];
                  });
    for (const ReportSeen& report : reports) {
        ++counts.reports[report.span];
        if (!report.linked) ++counts.tests[report.span][report.own_test];
        ++counts.own_tests[report.own_test];
    }
}

// The span of a stamp as the database orders values: text by its bytes among the starts; null,
// numbers (below all text) and blobs (above the last span's text) in the rest after the spans.
qsizetype span_of(std::optional<std::string_view> stamp, const std::vector<std::string>& starts)
{
    if (!stamp) return static_cast<qsizetype>(starts.size());
    const auto after = std::upper_bound(starts.cbegin(), starts.cend(), *stamp,
                                        [](std::string_view a, const std::string& b) { return a < b; });
    return after == starts.cbegin() ? static_cast<qsizetype>(starts.size()) : after - starts.cbegin() - 1;
}

struct IdRange {
    qint64 first;
    qint64 last;
};

// Every report with an id in `range`, read in id order from the table, by span.
SpanCounts count_id_range(Db& conn, IdRange range, const std::vector<std::string>& starts)
{
    std::vector<ReportSeen> reports;
    conn.each_row(QStringLiteral("SELECT id, test_id, created_at FROM reports WHERE id >= ? AND id <= ?"),
                  {range.first, range.last}, [&](const RowCursor& row) {
                      reports.push_back({row.integer(0), row.integer(1), span_of(row.text_bytes(2), starts), false});
                  });
    SpanCounts counts(static_cast<qsizetype>(starts.size()) + 1);
    count_linked(conn, reports, range.last, counts);
    return counts;
}

// Below this many ids a read on one connection is as quick as several.
constexpr quint64 kIdsPerRange = 25000;
constexpr quint64 kMostRanges = 4;

QList<IdRange> id_ranges(qint64 first, qint64 last)
{
    // Unsigned, the distance between any two ids fits.
    const quint64 apart = static_cast<quint64>(last) - static_cast<quint64>(first);
    const quint64 ranges = std::clamp<quint64>(apart / kIdsPerRange, 1, kMostRanges);
    const quint64 step = apart / ranges;
    QList<IdRange> cut;
    for (quint64 i = 0; i < ranges; ++i) {
        const auto at = [&](quint64 n) { return static_cast<qint64>(static_cast<quint64>(first) + step * n); };
        cut.append({at(i), i + 1 < ranges ? at(i + 1) - 1 : last});
    }
    return cut;
}

// The reports within the spans, each span by a range of the stamp index, then their links.
// Looking up each report's links, or grouping in SQL, would cost several times as much.
SpanCounts count_in_spans(Db& conn, const QStringList& starts)
{
    QList<LocalPeriod> spans;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        spans.append({QString::number(i), starts.at(i), i + 1 < starts.size() ? starts.at(i + 1) : QString()});
    }
    std::vector<ReportSeen> reports;
    conn.each_row(
        kPeriodsCte
            + QStringLiteral("SELECT CAST(p.key AS INTEGER), r.test_id, r.id FROM periods p CROSS JOIN reports r "
                             "ON r.created_at >= p.start AND r.created_at < p.finish"),
        {periods_json(spans)}, [&](const RowCursor& row) {
            reports.push_back({row.integer(2), row.integer(1), row.integer(0), false});
        });
    SpanCounts counts(starts.size());
    if (reports.empty()) return counts;
    std::sort(reports.begin(), reports.end(), [](const ReportSeen& a, const ReportSeen& b) { return a.id < b.id; });
    count_linked(conn, reports, reports.back().id, counts);
    return counts;
}

// Every report, from the table in ranges of ids, each range on a connection of its own at the
// same time. This connection reads the first range, and the others too when it holds writes
// that other connections would not see, or when a restore has the file's gate shut.
SpanCounts count_every_report(Db& conn, const QStringList& span_starts)
{
    SpanCounts counts(span_starts.size() + 1);
    const Row bounds = conn.rows(QStringLiteral("SELECT MIN(id), MAX(id) FROM reports")).constFirst();
    if (bounds.value(0).isNull()) return counts;
    const QList<IdRange> ranges = id_ranges(bounds.value(0).toLongLong(), bounds.value(1).toLongLong());
    std::vector<std::string> starts;
    for (const QString& start : span_starts) starts.push_back(start.toStdString());
    const QString path = conn.in_transaction() ? QString() : conn.file_path();
    std::vector<std::future<std::optional<SpanCounts>>> others;
    for (qsizetype i = 1; !path.isEmpty() && i < ranges.size(); ++i) {
        others.push_back(std::async(std::launch::async, [&path, &starts, range = ranges.at(i)] {
            const std::unique_ptr<Db> own = Db::open_unless_shut(path);
            return own ? std::optional(count_id_range(*own, range, starts)) : std::nullopt;
        }));
    }
    counts.add(count_id_range(conn, ranges.constFirst(), starts));
    for (qsizetype i = 1; i < ranges.size(); ++i) {
        const std::optional<SpanCounts> other = others.empty() ? std::nullopt : others.at(i - 1).get();
        counts.add(other ? *other : count_id_range(conn, ranges.at(i), starts));
    }
    return counts;
}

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
    const SpanCounts counts =
        reach == Reach::AllReports ? count_every_report(conn, starts_) : count_in_spans(conn, starts_);
    for (qsizetype i = 0; i < spans_.size(); ++i) {
        spans_[i].reports = counts.reports[i];
        spans_[i].counts = counts.tests[i];
    }
    own_tests_ = counts.own_tests;
    price(conn);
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
