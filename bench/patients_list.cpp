// Times the patients page's list load (the 500 newest patients with collector and centre, each
// one's newest report and the shared reports) on the benchmark database, on a connection of its
// own as the background loader opens it, then the fill of the page's table from it, and last the
// whole opening: the page built and shown until its loaded rows are painted.
#include "bench_database.h"
#include "bench_platform.h"
#include "first_paint.h"
#include "round_times.h"

#include "data/connection.h"
#include "data/local_db.h"
#include "operations/common/services.h"
#include "operations/patients/patient_list_load.h"
#include "pages/patients/patients_page.h"
#include "ui/widgets/list_table.h"

#include <QApplication>
#include <QList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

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
    PatientList load;
    const RoundTimes query = time_rounds(
        kRounds, [&] { return load_patient_list(*worker); }, load);
    out << QStringLiteral("list load: %1 patients, %2 with a report, %3 shared  median %4 ms  worst %5 ms\n")
               .arg(load.rows.size())
               .arg(std::count_if(load.rows.cbegin(), load.rows.cend(),
                                  [](const PatientRow& row) { return row.latest_report_id != 0; }))
               .arg(std::count_if(load.rows.cbegin(), load.rows.cend(),
                                  [](const PatientRow& row) { return row.report_shared; }))
               .arg(query.median_ms, 0, 'f', 2)
               .arg(query.worst_ms, 0, 'f', 2);

    Services services(shared);
    PatientsPage page(services);
    int rows = 0;
    const RoundTimes fill = time_rounds(
        kRounds,
        [&] {
            page._populate_table(load);
            return page.table->row_count();
        },
        rows);
    out << QStringLiteral("table fill: %1 rows  median %2 ms  worst %3 ms\n")
               .arg(rows)
               .arg(fill.median_ms, 0, 'f', 2)
               .arg(fill.worst_ms, 0, 'f', 2);

    QList<double> openings;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer clock;
        clock.start();
        auto opened = std::make_unique<PatientsPage>(services);
        opened->resize(1300, 800);
        opened->show();
        openings << ms_until_painted(clock, [&](QWidget* painted) {
            return opened->table->row_count() > 0 && !opened->is_loading() && within(painted, opened.get());
        });
    }
    const double first_opening = openings.first();
    std::sort(openings.begin(), openings.end());
    out << QStringLiteral("page built until its rows are painted: first %1 ms  median of %2 %3 ms\n")
               .arg(first_opening, 0, 'f', 2)
               .arg(openings.size())
               .arg(openings.at(openings.size() / 2), 0, 'f', 2);
    return 0;
}
