// Times the dashboard's doctor commission load on the 100,000-patient benchmark database, with
// the report creation times spread over the two years before now on India's clock: the commission
// query with its aggregation, as the background loader runs it on a connection of its own, and
// then the whole load of the real table, reporting how long the user-interface thread was held
// at a stretch (its tree being built) beside the time until the tree was shown. Last, one
// doctor's whole-history statement, query and PDF, as its download button writes it.
#include "bench_database.h"
#include "round_times.h"

#include "data/connection.h"
#include "data/local_db.h"
#include "data/repositories/stats_clock.h"
#include "operations/doctor_commissions/commission_book.h"
#include "operations/doctor_commissions/commission_pdf.h"
#include "ui/widgets/doctor_table/doctor_commission_table.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

constexpr int kRounds = 5;

struct TableLoad {
    double shown_ms = 0;         // from load_data() to the tree standing
    double longest_hold_ms = 0;  // the longest stretch the event loop was kept from turning
    int rows = 0;
};

// One load of the table, with a 1 ms timer measuring the gaps between turns of the event loop.
TableLoad load_table(DoctorCommissionTable& table)
{
    QElapsedTimer since_tick;
    double longest = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, since_tick.nsecsElapsed() / 1e6);
        since_tick.restart();
    });
    QElapsedTimer shown;
    shown.start();
    since_tick.start();
    ticker.start();
    table.load_data();
    while (!table.refresh_btn->isEnabled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double shown_ms = shown.nsecsElapsed() / 1e6;
    // The turn after the tree was built ends the stretch it took.
    QCoreApplication::processEvents();
    ticker.stop();
    longest = std::max(longest, since_tick.nsecsElapsed() / 1e6);
    int rows = 0;
    for (QTreeWidgetItemIterator it(table.tree); *it; ++it) ++rows;
    return {shown_ms, longest, rows};
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "IST-5:30");
    tzset();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const std::unique_ptr<LocalDatabase> database = open_bench_database(argc, argv, folder);
    Db& conn = database->get_connection();
    conn.execute(QStringLiteral(
        "UPDATE reports SET created_at = datetime('now', '-' || (((SELECT MAX(id) FROM reports) - id) * 315) "
        "|| ' seconds')"));
    conn.commit();
    conn.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    std::printf("%s, creation spread over two years\n\n",
                qPrintable(describe_bench_database(*database, {"patients", "reports", "doctors"})));

    const std::unique_ptr<Db> own = Db::open(database->db_path);
    CommissionBook book;
    const RoundTimes query = time_rounds(
        kRounds, [&] { return load_commission_book(*own); }, book);
    qsizetype months = 0;
    for (const CommissionDoctor& doctor : book) months += doctor.months.size();
    std::printf(
        "query and aggregation (loader thread): median %8.2f ms  worst %8.2f ms  (%lld doctors, %lld "
        "doctor-months)\n",
        query.median_ms, query.worst_ms, static_cast<long long>(book.size()), static_cast<long long>(months));

    DoctorCommissionTable table(conn);
    table.resize(1200, 700);
    table.show();
    while (!table.refresh_btn->isEnabled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QList<double> holds;
    QList<double> shown;
    int rows = 0;
    for (int round = 0; round < kRounds; ++round) {
        const TableLoad load = load_table(table);
        holds << load.longest_hold_ms;
        shown << load.shown_ms;
        rows = load.rows;
    }
    std::sort(holds.begin(), holds.end());
    std::sort(shown.begin(), shown.end());
    std::printf("tree (user-interface thread, longest hold): median %8.2f ms  worst %8.2f ms  (%d rows)\n",
                holds.at(holds.size() / 2), holds.last(), rows);
    std::printf("load until the tree is shown: median %8.2f ms  worst %8.2f ms\n", shown.at(shown.size() / 2),
                shown.last());

    const qint64 doctor = book.first().id;
    bool written = false;
    const RoundTimes statement = time_rounds(
        kRounds,
        [&] {
            return write_commission_pdf(conn, doctor, {}, stats_now().toLocalTime().date(),
                                        folder.filePath(QStringLiteral("statement.pdf")));
        },
        written);
    std::printf("one doctor's whole-history statement (query and PDF): median %8.2f ms  worst %8.2f ms\n",
                statement.median_ms, statement.worst_ms);
    return written ? 0 : 1;
}
