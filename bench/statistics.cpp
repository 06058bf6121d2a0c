// Times the dashboard figures on the 100,000-patient benchmark database: first as it is built
// (every report created just now, so every window holds all of them), then with the creation
// times spread over the two years before today, as a laboratory's history would be, on this
// machine's clock and on India's, whose local midnights cut the stored UTC days. Each call runs
// on the connection its caller uses: the dashboard's loader opens one of its own, the doctors
// window uses the shared one.
#include "bench_database.h"
#include "round_times.h"

#include "data/local_db.h"
#include "data/repositories/stats.h"
#include "data/sqlite_db.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

constexpr int kRounds = 7;

void measure_all(const QString& path, Db& shared)
{
    const std::unique_ptr<Db> own = Db::open(path);
    Db& loader = *own;
    const std::pair<const char*, std::function<qsizetype()>> calls[] = {
        {"get_overview", [&] { return get_overview(loader).size(); }},
        {"get_daily_revenue(30)", [&] { return get_daily_revenue(loader, 30).size(); }},
        {"get_monthly_reports(12)", [&] { return get_monthly_reports(loader, 12).size(); }},
        {"get_monthly_reports_by_test(6)", [&] { return get_monthly_reports_by_test(loader, 6).size(); }},
        {"get_test_category_distribution", [&] { return get_test_category_distribution(loader).size(); }},
        {"get_income_data(12)", [&] { return get_income_data(loader, 12).size(); }},
        {"get_growth_trend(12)", [&] { return get_growth_trend(loader, 12).size(); }},
        {"get_staff_activity_summary(50)", [&] { return get_staff_activity_summary(loader, 50).size(); }},
        {"get_doctors_hierarchy", [&] { return get_doctors_hierarchy(shared).size(); }},
    };
    double total = 0;
    for (const auto& [name, call] : calls) {
        qsizetype rows = 0;
        const RoundTimes times = time_rounds(kRounds, call, rows);
        total += times.median_ms;
        std::printf("  %-34s %5lld rows  median %8.2f ms  worst %8.2f ms\n", name, static_cast<long long>(rows), times.median_ms,
                    times.worst_ms);
    }
    std::printf("  %-34s %25.2f ms\n\n", "all nine, medians added", total);
}

// Commits a rewrite and copies it from the write-ahead log into the database file, so that the
// figures are read as from a settled database and not through a log of rewritten pages.
void settle(Db& conn)
{
    conn.commit();
    conn.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Both passes rewrite the report creation times, so a kept file measures the same as a fresh one.
    QTemporaryDir folder;
    const std::unique_ptr<LocalDatabase> database = open_bench_database(argc, argv, folder);
    const QString path = database->db_path;
    Db& conn = database->get_connection();
    std::printf("%s: %lld patients, %lld samples, %lld reports, %lld doctors\n\n", qPrintable(path),
                conn.scalar(QStringLiteral("SELECT COUNT(*) FROM patients")).toLongLong(),
                conn.scalar(QStringLiteral("SELECT COUNT(*) FROM samples")).toLongLong(),
                conn.scalar(QStringLiteral("SELECT COUNT(*) FROM reports")).toLongLong(),
                conn.scalar(QStringLiteral("SELECT COUNT(*) FROM doctors")).toLongLong());

    conn.execute(QStringLiteral("UPDATE reports SET created_at = datetime('now')"));
    settle(conn);
    std::printf("reports as built (every one created now):\n");
    measure_all(path, conn);

    conn.execute(QStringLiteral("UPDATE reports SET created_at = datetime('now', '-' || (((SELECT MAX(id) FROM reports) - id) * 315) "
                                "|| ' seconds')"));
    settle(conn);
    std::printf("creation spread over two years, newest now:\n");
    measure_all(path, conn);
    qputenv("TZ", "IST-5:30");
    tzset();
    std::printf("the same, on India's clock:\n");
    measure_all(path, conn);
    return 0;
}
