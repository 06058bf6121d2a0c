// Times the reports page's list load (the 500 newest reports with patient and test names) on the
// benchmark database, on a connection of its own as the background loader opens it, and then
// what the user waits for: from the click (the page built and shown) until its rows, row
// buttons included, are painted.
#include "bench_database.h"
#include "bench_platform.h"
#include "list_opening.h"
#include "round_times.h"

#include "data/connection.h"
#include "data/local_db.h"
#include "data/repositories/reports.h"
#include "operations/common/services.h"
#include "pages/reports/reports_page.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    choose_bench_platform();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const std::unique_ptr<LocalDatabase> database = open_bench_database(argc, argv, folder);
    Db& shared = database->get_connection();
    QTextStream out(stdout);
    out << describe_bench_database(*database, {"patients", "reports"}) << "\n";

    constexpr int kRounds = 15;
    const std::unique_ptr<Db> worker = Db::open(database->db_path);
    Records reports;
    const RoundTimes query = time_rounds(
        kRounds, [&] { return list_reports(*worker); }, reports);
    out << QStringLiteral("list query: %1 reports  median %2 ms  worst %3 ms  (goal: under 50 ms)\n")
               .arg(reports.size())
               .arg(query.median_ms, 0, 'f', 2)
               .arg(query.worst_ms, 0, 'f', 2);

    Services services(shared);
    print_list_openings("reports page", 5, [&] { return std::make_unique<ReportsPage>(services); });
    return 0;
}
