// Times the advance payments page on the benchmark database, its advances written first when the
// file has none (20,000, every one listed): from the click (the page built and shown) until its
// rows are painted, and the longest the event loop is held until the whole list is in.
#include "bench_database.h"
#include "bench_platform.h"
#include "list_opening.h"

#include "data/local_db.h"
#include "pages/advance_payments/advance_payments_page.h"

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
    add_bench_advances(shared);
    QTextStream(stdout) << describe_bench_database(*database, {"patients", "reports", "advance_payments"}) << "\n";
    AdvancesService advances(shared);
    print_list_openings("advance payments page", 5, [&] { return std::make_unique<AdvancePaymentsPage>(advances); });
    return 0;
}
