// Times the dashboard's doctor commission load on the 100,000-patient benchmark database: first
// the commission sums, as the background loader reads them on a connection of its own, with every
// report created in one moment (as the database is seeded); then, with the report creation times
// spread over the two years before now on India's clock, the same sums and the whole load
// of the real table, from load_data() until the tree is painted, with how long the user-interface
// thread was held at a stretch and the memory it added; then the opening of a month. Last, one
// doctor's statement of the whole history and of a month, written as its download button does,
// on a worker under the busy cursor, with the longest hold of the event loop meanwhile.
#include "bench_database.h"
#include "bench_platform.h"
#include "first_paint.h"
#include "hold_watch.h"
#include "round_times.h"

#include "data/connection.h"
#include "data/local_db.h"
#include "data/repositories/stats_clock.h"
#include "operations/dashboard/dashboard_service.h"
#include "operations/doctor_commissions/commission_book.h"
#include "operations/doctor_commissions/commission_pdf.h"
#include "pages/commissions/doctor_commission_table.h"
#include "ui/busy_work.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

constexpr int kRounds = 5;

struct TableLoad {
    double shown_ms = 0;         // from load_data() to the tree painted
    double longest_hold_ms = 0;  // the longest stretch the event loop was kept from turning
    int rows = 0;
};

double resident_mib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QRegularExpression rss(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    const QRegularExpressionMatch match = rss.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : -1;
}

// One load of the table until its tree is painted.
TableLoad load_table(DoctorCommissionTable& table)
{
    HoldWatch hold;
    QElapsedTimer shown;
    shown.start();
    table.load_data();
    const double shown_ms = ms_until_painted(
        shown, [&](QWidget* painted) { return table.refresh_btn->isEnabled() && within(painted, table.tree); });
    int rows = 0;
    for (QTreeWidgetItemIterator it(table.tree); *it; ++it) ++rows;
    return {shown_ms, hold.longest_ms(), rows};
}

void print_median(const char* what, QList<double> values, const char* target)
{
    std::sort(values.begin(), values.end());
    std::printf("%s: median %8.2f  worst %8.2f  (target: %s)\n", what, values.at(values.size() / 2), values.last(),
                target);
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    qputenv("TZ", "IST-5:30");
    tzset();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const std::unique_ptr<LocalDatabase> database = open_bench_database(argc, argv, folder);
    Db& conn = database->get_connection();
    const auto time_commission_sums = [&](const char* what) {
        const std::unique_ptr<Db> own = Db::open(database->db_path);
        CommissionBook sums;
        const RoundTimes query = time_rounds(
            kRounds, [&] { return load_commission_book(*own); }, sums);
        std::printf(
            "commission sums (loader thread), %s: median %8.2f ms  worst %8.2f ms  (target: under 1000 ms "
            "from Enter to the tree)\n",
            what, query.median_ms, query.worst_ms);
    };
    conn.execute(QStringLiteral("UPDATE reports SET created_at = datetime('now')"));
    conn.commit();
    conn.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    time_commission_sums("every report created in one moment");
    conn.execute(QStringLiteral(
        "UPDATE reports SET created_at = datetime('now', '-' || (((SELECT MAX(id) FROM reports) - id) * 315) "
        "|| ' seconds')"));
    conn.commit();
    conn.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    std::printf("%s, creation spread over two years\n\n",
                qPrintable(describe_bench_database(*database, {"patients", "reports", "doctors"})));

    const double before_table = resident_mib();
    DashboardService dashboard(conn);
    DoctorCommissionTable table(dashboard, nullptr, DoctorCommissionTable::FirstRead::when_asked);
    table.resize(1200, 700);
    table.show();
    QList<double> holds;
    QList<double> shown;
    int rows = 0;
    for (int round = 0; round < kRounds; ++round) {
        const TableLoad load = load_table(table);
        holds << load.longest_hold_ms;
        shown << load.shown_ms;
        rows = load.rows;
    }
    std::printf("tree of %d rows\n", rows);
    print_median("load until the tree is painted (ms)", shown, "under 1000 ms");
    print_median("longest hold of the event loop during the load (ms)", holds, "under 100 ms");
    std::printf("memory added by the table and its tree: %.1f MiB  (target: under 30 MiB)\n",
                resident_mib() - before_table);

    time_commission_sums("creation spread over two years");
    const std::unique_ptr<Db> own = Db::open(database->db_path);
    const CommissionBook book = load_commission_book(*own);
    qsizetype months = 0;
    for (const CommissionDoctor& doctor : book) months += doctor.months.size();
    std::printf("  %lld doctors, %lld doctor-months\n", static_cast<long long>(book.size()),
                static_cast<long long>(months));

    QTreeWidgetItem* first_month = table.tree->topLevelItem(0)->child(0);
    QElapsedTimer opening;
    opening.start();
    first_month->setExpanded(true);
    std::printf("opening the newest month of %s (%d patients): %.2f ms\n",
                qPrintable(table.tree->topLevelItem(0)->text(0)), first_month->childCount(),
                opening.nsecsElapsed() / 1e6);

    const qint64 doctor = book.first().id;
    const QString newest_month = book.first().months.first().key;
    const QString statement_path = folder.filePath(QStringLiteral("statement.pdf"));
    const auto time_statement = [&](const QString& month, const char* what, const char* target) {
        QList<double> walls;
        QList<double> statement_holds;
        for (int round = 0; round < kRounds; ++round) {
            HoldWatch hold;
            QElapsedTimer wall;
            wall.start();
            run_busy([&] { write_commission_pdf(conn, doctor, month, stats_now().toLocalTime().date(), statement_path); });
            walls << wall.nsecsElapsed() / 1e6;
            statement_holds << hold.longest_ms();
        }
        std::printf("%s, %lld KiB\n", what, static_cast<long long>(QFile(statement_path).size() / 1024));
        print_median("  written, on a worker (ms)", walls, target);
        print_median("  longest hold of the event loop (ms)", statement_holds, "under 100 ms");
    };
    time_statement({}, "one doctor's whole-history statement", "under 4000 ms");
    time_statement(newest_month, "one doctor's statement of a month", "under 1000 ms");
    return 0;
}
