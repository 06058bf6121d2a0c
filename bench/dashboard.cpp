// Times the dashboard on a copy of the benchmark database with one account signed in, as the
// main window shows it: built and shown until its figures are painted, then shown again (hidden
// and shown, as a return from another page does) with the same figures and after a report was
// written, until its figures are painted anew and until its doctor commission tree stands too.
// Beside each wall time stands the processor time the user-interface thread spent meanwhile; the
// charts' one-second animation falls between the two. First, the read of every figure alone, as
// the page's loader runs it.
#include "auth/auth_manager.h"
#include "auth/first_registration.h"
#include "bench_database.h"
#include "bench_platform.h"
#include "first_paint.h"

#include "data/connection.h"
#include "data/local_db.h"
#include "data/repositories/stats.h"
#include "operations/dashboard/dashboard_service.h"
#include "pages/commissions/doctor_commission_table.h"
#include "pages/dashboard/dashboard_page.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

constexpr int kRounds = 5;
const QString kUsername = QStringLiteral("admin");
const QString kPassword = QStringLiteral("Bench-pass-1");

double ui_thread_cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Showing {
    double figures_ms = 0;     // until the loaded figures are painted
    double everything_ms = 0;  // until the commission tree stands too
    double figures_cpu_ms = 0;
    double ui_cpu_ms = 0;
};

// Runs `show`, which shows the page it returns, and waits until the page's figures are painted
// and both its loads are over.
template <typename Show>
Showing time_showing(const Show& show)
{
    const double cpu_before = ui_thread_cpu_ms();
    QElapsedTimer clock;
    clock.start();
    DashboardPage& page = *show();
    auto saw_loading = std::make_shared<bool>(false);
    Showing showing;
    showing.figures_ms = ms_until_painted(clock, [&](QWidget* painted) {
        if (page.is_loading()) *saw_loading = true;
        return *saw_loading && !page.is_loading() && within(painted, &page);
    });
    showing.figures_cpu_ms = ui_thread_cpu_ms() - cpu_before;
    const QPushButton* refresh = page.doctor_commission_table->refresh_btn;
    if (!refresh->isEnabled()) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (refresh->isEnabled()) loop.quit();
        });
        poll.start(10);
        loop.exec();
    }
    showing.everything_ms = clock.nsecsElapsed() / 1e6;
    showing.ui_cpu_ms = ui_thread_cpu_ms() - cpu_before;
    return showing;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("dashboard.db"));
    if (argc > 1) QFile::copy(QString::fromLocal8Bit(argv[1]), copy);
    const QByteArray copy_path = copy.toLocal8Bit();
    char* args[] = {argv[0], const_cast<char*>(copy_path.constData())};
    const std::unique_ptr<LocalDatabase> database = open_bench_database(2, args, folder);
    Db& shared = database->get_connection();
    DashboardService dashboard(shared);
    register_first_super_admin(shared, QStringLiteral("Lab Admin"), kUsername, kPassword);
    AuthManager auth(*database);
    if (!auth.login(kUsername, kPassword)) return 1;
    QTextStream out(stdout);
    out << describe_bench_database(*database, {"patients", "reports"}) << "\n";

    const auto print = [&](const QString& what, const QList<Showing>& showings) {
        QList<double> figures, everything, figures_cpu, cpu;
        for (const Showing& showing : showings) {
            figures << showing.figures_ms;
            everything << showing.everything_ms;
            figures_cpu << showing.figures_cpu_ms;
            cpu << showing.ui_cpu_ms;
        }
        out << QStringLiteral(
                   "%1, medians of %2: figures painted %3 ms (user-interface thread %4 ms of processor), "
                   "tree too %5 ms (%6 ms)  (target: figures under 200 ms)\n")
                   .arg(what)
                   .arg(showings.size())
                   .arg(median(figures), 0, 'f', 1)
                   .arg(median(figures_cpu), 0, 'f', 1)
                   .arg(median(everything), 0, 'f', 1)
                   .arg(median(cpu), 0, 'f', 1);
        out.flush();
    };

    QList<double> reads;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        load_dashboard_figures(shared, {.revenue = true, .reports = true, .categories = true});
        reads << clock.nsecsElapsed() / 1e6;
    }
    out << QStringLiteral("figures read, every group, medians of %1: %2 ms (target: under 200 ms)\n")
               .arg(kRounds)
               .arg(median(reads), 0, 'f', 1);
    out.flush();

    QList<Showing> built;
    for (int round = 0; round < kRounds; ++round) {
        std::unique_ptr<DashboardPage> page;
        built << time_showing([&] {
            page = std::make_unique<DashboardPage>(dashboard, &auth);
            page->resize(1300, 900);
            page->show();
            return page.get();
        });
    }
    print(QStringLiteral("built and shown"), built);

    DashboardPage page(dashboard, &auth);
    page.resize(1300, 900);
    QList<Showing> again;
    for (int round = 0; round <= kRounds; ++round) {
        page.hide();
        const Showing showing = time_showing([&] {
            page.show();
            return &page;
        });
        // The first showing builds what the later ones find.
        if (round > 0) again << showing;
    }
    print(QStringLiteral("shown again"), again);

    // A report written meanwhile changes the figures, so the charts are drawn anew.
    const qint64 patient = shared.scalar(QStringLiteral("SELECT MIN(id) FROM patients")).toLongLong();
    const qint64 test = shared.scalar(QStringLiteral("SELECT MIN(test_id) FROM reports")).toLongLong();
    QList<Showing> changed;
    for (int round = 0; round < kRounds; ++round) {
        page.hide();
        shared.execute(QStringLiteral("INSERT INTO reports (patient_id, test_id, report_date) "
                                      "VALUES (?, ?, date('now'))"),
                       {patient, test});
        shared.commit();
        changed << time_showing([&] {
            page.show();
            return &page;
        });
    }
    print(QStringLiteral("shown again after a new report"), changed);
    return 0;
}
