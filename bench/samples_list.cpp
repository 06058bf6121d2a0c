// Times the samples page's list load (the 500 samples with the newest collection dates, with
// patient, centre, collector and test names) on the benchmark database, on a connection of its
// own as the background loader opens it, with and without a search text, and then what the user
// waits for: from the click (the page built and shown) until its rows are painted.
#include "bench_database.h"
#include "bench_platform.h"
#include "list_opening.h"
#include "round_times.h"

#include "data/connection.h"
#include "data/local_db.h"
#include "data/repositories/samples.h"
#include "operations/common/services.h"
#include "pages/samples/samples_page.h"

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
    out << describe_bench_database(*database, {"patients", "samples"}) << "\n";

    constexpr int kRounds = 15;
    const std::unique_ptr<Db> worker = Db::open(database->db_path);
    const auto report = [&out](const QString& what, const Records& rows, const RoundTimes& times) {
        out << QStringLiteral("%1: %2 rows  median %3 ms  worst %4 ms\n")
                   .arg(what)
                   .arg(rows.size())
                   .arg(times.median_ms, 0, 'f', 2)
                   .arg(times.worst_ms, 0, 'f', 2);
    };
    Records samples;
    report(QStringLiteral("list_samples"), samples,
           time_rounds(
               kRounds, [&] { return list_samples(*worker); }, samples));
    Records found;
    report(QStringLiteral("list_samples, search \"rao\""), found,
           time_rounds(
               kRounds, [&] { return list_samples(*worker, {.search = QStringLiteral("rao")}); }, found));

    Services services(shared);
    print_list_openings("samples page", 5, [&] { return std::make_unique<SamplesPage>(services); });
    return 0;
}
