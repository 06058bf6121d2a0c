// Times the dashboard figures on the 100,000-patient benchmark database: first as it is built
// (every report created just now, so every window holds all of them), then with the creation
// times spread over the two years before today, as a laboratory's history would be, on this
// machine's clock and on India's, whose local midnights cut the stored UTC days, and last with
// one report stamped in year 9999. Each pass prints the figures one by one, then the dashboard's
// load of all of them on a connection of its own, as its loader reads them, and the doctors
// window's, which uses the shared connection; first of all what writing a report and its links
// costs.
#include "bench_database.h"
#include "round_times.h"

#include "data/connection.h"
#include "data/local_db.h"
#include "data/repositories/stats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr int kWrites = 2000;

using Call = std::pair<const char*, std::function<qsizetype()>>;

// The calls timed one by one; returns their medians added.
double measure(const std::vector<Call>& calls)
{
    double total = 0;
    for (const auto& [name, call] : calls) {
        qsizetype rows = 0;
        const RoundTimes times = time_rounds(kRounds, call, rows);
        total += times.median_ms;
        std::printf("  %-34s %5lld rows  median %8.2f ms  worst %8.2f ms\n", name, static_cast<long long>(rows),
                    times.median_ms, times.worst_ms);
    }
    return total;
}

void measure_pass(const QString& path, Db& shared)
{
    const std::unique_ptr<Db> own = Db::open(path);
    Db& loader = *own;
    Records income;
    measure({
        {"get_overview", [&] { return get_overview(loader).size(); }},
        {"get_daily_revenue(30)", [&] { return get_daily_revenue(loader, 30).size(); }},
        {"get_monthly_reports(12)", [&] { return get_monthly_reports(loader, 12).size(); }},
        {"get_monthly_reports_by_test(6)", [&] { return get_monthly_reports_by_test(loader, 6).size(); }},
        {"get_test_category_distribution", [&] { return get_test_category_distribution(loader).size(); }},
        {"get_income_data(12)", [&] { return (income = get_income_data(loader, 12)).size(); }},
        {"growth_trend_of(income rows)", [&] { return growth_trend_of(income).size(); }},
    });
    const DashboardGroups every_group{.revenue = true, .reports = true, .categories = true};
    const double dashboard = measure(
        {{"load_dashboard_figures(all groups)", [&] { return load_dashboard_figures(loader, every_group).size(); }}});
    std::printf("dashboard figures: %.2f ms  (target: under 200 ms)\n", dashboard);
    const double doctors = measure({{"get_doctors_hierarchy", [&] { return get_doctors_hierarchy(shared).size(); }}});
    std::printf("doctors window: %.2f ms\n\n", doctors);
}

// Microseconds per statement of `kWrites` runs of `sql` with the parameters `params_of(i)`.
double microseconds_per_write(Db& conn, const QString& sql, const std::function<QVariantList(int)>& params_of)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kWrites; ++i) conn.execute(sql, params_of(i));
    return static_cast<double>(timer.nsecsElapsed()) / 1e3 / kWrites;
}

// A report row, a test link and a sample link, each written kWrites times in one transaction
// that is then rolled back, so the cost is the statement's and not the disk's.
void measure_writes(Db& conn)
{
    const qint64 patient = conn.scalar(QStringLiteral("SELECT MIN(id) FROM patients")).toLongLong();
    const qint64 test = conn.scalar(QStringLiteral("SELECT MAX(id) FROM diagnostic_tests")).toLongLong();
    const qint64 sample =
        conn.scalar(QStringLiteral("SELECT MIN(id) FROM samples WHERE doctor_id IS NOT NULL")).toLongLong();
    const qint64 first = conn.scalar(QStringLiteral("SELECT MAX(id) + 1 FROM reports")).toLongLong();
    const double report = microseconds_per_write(
        conn, QStringLiteral("INSERT INTO reports (patient_id, test_id, report_date) VALUES (?, ?, '2026-01-10')"),
        [&](int) {
            return QVariantList{patient, test};
        });
    const double test_link = microseconds_per_write(
        conn, QStringLiteral("INSERT INTO report_tests (report_id, test_id) VALUES (?, ?)"), [&](int i) {
            return QVariantList{first + i, test};
        });
    const double sample_link = microseconds_per_write(
        conn, QStringLiteral("INSERT INTO report_samples (report_id, sample_id) VALUES (?, ?)"), [&](int i) {
            return QVariantList{first + i, sample};
        });
    conn.rollback();
    std::printf("report write: %.1f us, test link write: %.1f us, sample link write: %.1f us\n\n", report, test_link,
                sample_link);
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
    // The passes rewrite the report creation times, so a kept file measures the same as a fresh one.
    QTemporaryDir folder;
    const std::unique_ptr<LocalDatabase> database = open_bench_database(argc, argv, folder);
    const QString path = database->db_path;
    Db& conn = database->get_connection();
    std::printf("%s\n\n",
                qPrintable(describe_bench_database(*database, {"patients", "samples", "reports", "doctors"})));
    measure_writes(conn);

    conn.execute(QStringLiteral("UPDATE reports SET created_at = datetime('now')"));
    settle(conn);
    std::printf("reports as built (every one created now):\n");
    measure_pass(path, conn);

    conn.execute(QStringLiteral(
        "UPDATE reports SET created_at = datetime('now', '-' || (((SELECT MAX(id) FROM reports) - id) * 315) "
        "|| ' seconds')"));
    settle(conn);
    std::printf("creation spread over two years, newest now:\n");
    measure_pass(path, conn);

    qputenv("TZ", "IST-5:30");
    tzset();
    std::printf("the same, on India's clock:\n");
    measure_pass(path, conn);

    conn.execute(QStringLiteral(
        "UPDATE reports SET created_at = '9999-06-30 12:00:00' WHERE id = (SELECT MAX(id) FROM reports)"));
    settle(conn);
    std::printf("the same, with the newest report stamped in year 9999:\n");
    measure_pass(path, conn);
    return 0;
}
