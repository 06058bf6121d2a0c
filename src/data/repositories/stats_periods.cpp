/*
 * Assigns reports to periods by comparing their stamps as text, either one by one in a single
 * ordered scan or all at once from the oldest and newest stamp.
 */
#include "data/repositories/stats_periods.h"

#include "data/row_scan.h"
#include "data/sqlite_db.h"

#include <string>
#include <string_view>

DatedReports reports_by_period(Db& conn, const QList<LocalPeriod>& periods)
{
    std::vector<std::string> finishes;
    for (const LocalPeriod& period : periods) finishes.push_back(period.finish.toStdString());
    DatedReports dated;
    RowScan scan(conn, QStringLiteral("SELECT created_at, id FROM reports WHERE created_at >= ? AND created_at < ? ORDER BY created_at"),
                 {periods.first().start, periods.last().finish});
    // Only moves forward, because rows come in stamp order. It cannot run past the end, as the
    // query stops before the last finish.
    size_t period = 0;
    while (scan.next()) {
        if (!scan.is_text(0)) continue;
        const std::string_view stamp = scan.text(0);
        while (stamp >= finishes[period]) ++period;
        const qint64 id = scan.integer(1);
        // Ids need not follow creation order, so both ends are tracked on each row.
        if (dated.reports.empty() || id < dated.first_id) dated.first_id = id;
        if (dated.reports.empty() || id > dated.last_id) dated.last_id = id;
        dated.reports.emplace_back(id, static_cast<int>(period));
    }
    return dated;
}

std::optional<qsizetype> period_of_every_report(Db& conn, const QList<LocalPeriod>& periods)
{
    // Two queries, because SQLite can take a lone MIN or MAX from one end of an index but not both
    // together.
    const QVariant oldest = conn.scalar(QStringLiteral("SELECT MIN(created_at) FROM reports"));
    const QVariant newest = conn.scalar(QStringLiteral("SELECT MAX(created_at) FROM reports"));
    // An empty table gives null here and so no period.
    if (oldest.typeId() != QMetaType::QString || newest.typeId() != QMetaType::QString) return std::nullopt;
    for (qsizetype i = 0; i < periods.size(); ++i) {
        const LocalPeriod& period = periods.at(i);
        if (oldest.toString() >= period.start && newest.toString() < period.finish) return i;
    }
    return std::nullopt;
}
