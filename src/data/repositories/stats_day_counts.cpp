#include "data/repositories/stats_day_counts.h"

#include "data/row_scan.h"
#include "data/sqlite_db.h"
#include "data/standing_figures.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

using TestCounts = QHash<qint64, qint64>;

// The first text after every stamp of a day: its last character counted up. Stamps are compared
// as SQLite compares text, byte by byte.
std::string after_day(std::string day)
{
    day.back() = static_cast<char>(day.back() + 1);
    return day;
}

// Seconds into the day of a "yyyy-MM-dd HH:mm:ss" stamp, or none.
std::optional<int> seconds_of_day(const std::string& stamp)
{
    if (stamp.size() != 19) return std::nullopt;
    const int hours = std::stoi(stamp.substr(11, 2));
    const int minutes = std::stoi(stamp.substr(14, 2));
    const int seconds = std::stoi(stamp.substr(17, 2));
    return hours * 3600 + minutes * 60 + seconds;
}

class PeriodFinder {
public:
    explicit PeriodFinder(const QList<LocalPeriod>& periods)
    {
        for (const LocalPeriod& period : periods) {
            starts_.push_back(period.start.toStdString());
            finishes_.push_back(period.finish.toStdString());
        }
    }

    // The period whose [start, finish) holds `stamp`.
    std::optional<size_t> of(std::string_view stamp) const
    {
        const auto finish = std::upper_bound(finishes_.begin(), finishes_.end(), stamp,
                                             [](std::string_view s, const std::string& f) { return s < f; });
        if (finish == finishes_.end()) return std::nullopt;
        const auto period = static_cast<size_t>(finish - finishes_.begin());
        if (stamp < starts_[period]) return std::nullopt;
        return period;
    }

    // The period boundaries strictly between `low` and `high`, in order.
    std::vector<std::string> boundaries_within(const std::string& low, const std::string& high) const
    {
        std::vector<std::string> inside;
        if (low < starts_.front() && starts_.front() < high) inside.push_back(starts_.front());
        for (const std::string& finish : finishes_) {
            if (low < finish && finish < high) inside.push_back(finish);
        }
        return inside;
    }

    const std::string& first_start() const { return starts_.front(); }

private:
    std::vector<std::string> starts_;
    std::vector<std::string> finishes_;
};

QString day_table(DayCounts which)
{
    return which == DayCounts::Worth ? QStringLiteral("stats_day_tests") : QStringLiteral("stats_day_first_tests");
}

// (test_id) of each count of the reports of one day stamped within [?, ?): parameters low, high, day.
QString reports_of_day(DayCounts which)
{
    if (which == DayCounts::FirstTest) {
        return QStringLiteral("SELECT r.test_id FROM reports r WHERE r.created_at >= ? AND r.created_at < ? AND %1 = ?").arg(kStampDay);
    }
    return QStringLiteral("SELECT w.test_id FROM reports r JOIN (%1) w ON w.report_id = r.id "
                          "WHERE r.created_at >= ? AND r.created_at < ? AND %2 = ?")
        .arg(kReportWorth, kStampDay);
}

// Splits a day that period boundaries cut at their stamps. The reports of every part but the
// longest are read; the longest part takes the rest of the day's counts.
class CutDays {
public:
    CutDays(Db& conn, DayCounts which, const PeriodFinder& periods, std::vector<TestCounts>& counts)
        : conn_(conn), sql_(reports_of_day(which)), periods_(periods), counts_(counts)
    {
    }

    void add(const std::string& day, const std::vector<std::string>& cuts, const TestCounts& day_counts)
    {
        std::vector<std::string> edges{day};
        edges.insert(edges.end(), cuts.begin(), cuts.end());
        edges.push_back(after_day(day));
        const size_t longest = longest_part(edges);
        TestCounts rest = day_counts;
        for (size_t part = 0; part + 1 < edges.size(); ++part) {
            if (part == longest) continue;
            const std::optional<size_t> period = periods_.of(edges[part]);
            RowScan reports(conn_, sql_, {QString::fromStdString(edges[part]), QString::fromStdString(edges[part + 1]),
                                          QString::fromStdString(day)});
            while (reports.next()) {
                const qint64 test = reports.integer(0);
                --rest[test];
                if (period) ++counts_[*period][test];
            }
        }
        const std::optional<size_t> period = periods_.of(edges[longest]);
        if (!period) return;
        for (auto it = rest.cbegin(); it != rest.cend(); ++it) counts_[*period][it.key()] += it.value();
    }

private:
    // By the clock; a day whose cuts are not plain stamps reads all parts but the last.
    static size_t longest_part(const std::vector<std::string>& edges)
    {
        size_t longest = edges.size() - 2;
        int longest_seconds = -1;
        int previous = 0;
        for (size_t part = 0; part + 1 < edges.size(); ++part) {
            int end = 24 * 3600;
            if (part + 2 < edges.size()) {
                const std::optional<int> seconds = seconds_of_day(edges[part + 1]);
                if (!seconds) return edges.size() - 2;
                end = *seconds;
            }
            if (end - previous > longest_seconds) {
                longest_seconds = end - previous;
                longest = part;
            }
            previous = end;
        }
        return longest;
    }

    Db& conn_;
    QString sql_;
    const PeriodFinder& periods_;
    std::vector<TestCounts>& counts_;
};

}  // namespace

std::vector<QHash<qint64, qint64>> counts_by_period(Db& conn, const QList<LocalPeriod>& periods, DayCounts which)
{
    std::vector<TestCounts> counts(static_cast<size_t>(periods.size()));
    if (periods.isEmpty()) return counts;
    const PeriodFinder finder(periods);
    CutDays cut_days(conn, which, finder, counts);

    // Rows come ordered by day; a day's rows are gathered and then placed.
    std::string day;
    TestCounts day_counts;
    const auto place_day = [&] {
        if (day_counts.isEmpty()) return;
        const std::vector<std::string> cuts = finder.boundaries_within(day, after_day(day));
        if (cuts.empty()) {
            if (const std::optional<size_t> period = finder.of(day)) {
                for (auto it = day_counts.cbegin(); it != day_counts.cend(); ++it) counts[*period][it.key()] += it.value();
            }
        } else {
            cut_days.add(day, cuts, day_counts);
        }
        day_counts.clear();
    };
    RowScan days(conn, QStringLiteral("SELECT day, test_id, reports FROM %1 WHERE day >= ? AND day < ? AND reports <> 0").arg(day_table(which)),
                 {QString::fromStdString(finder.first_start().substr(0, 10)), periods.last().finish});
    while (days.next()) {
        const std::string_view row_day = days.text(0);
        if (row_day != day) {
            place_day();
            day = row_day;
        }
        day_counts[days.integer(1)] += days.integer(2);
    }
    place_day();
    return counts;
}
