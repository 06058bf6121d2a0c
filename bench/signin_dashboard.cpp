// Times the dashboard a user meets after signing in, in the real program on the benchmark
// database with one account: from Enter on the password until the main window is painted, until
// the dashboard's figures are painted and until its doctor commission tree is filled. Run on the
// database as seeded (every report created in one moment) and with the report creation times
// spread over the two years before now, as a laboratory's history is; each with Enter pressed as
// soon as the sign-in window is painted and after a second of typing, as a user signs in. The
// measured child is this program itself, started again with --child (and the typing
// milliseconds) on a prepared data folder.
#include "bench_platform.h"
#include "pages/commissions/doctor_commission_table.h"
#include "signed_in_window.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kRuns = 5;
constexpr int kTypingMs = 1000;
const QStringList kFigures = {QStringLiteral("enter_to_main_window"), QStringLiteral("enter_to_dashboard_figures"),
                              QStringLiteral("enter_to_commission_tree")};

// Milliseconds from `since` until the commission tree holds its rows and its read is over.
double ms_until_tree_filled(const QElapsedTimer& since, const DoctorCommissionTable& table)
{
    const auto filled = [&] { return table.refresh_btn->isEnabled() && table.tree->topLevelItemCount() > 0; };
    if (!filled()) {
        QEventLoop loop;
        const QMetaObject::Connection rows =
            QObject::connect(table.tree->model(), &QAbstractItemModel::rowsInserted, &loop, [&] {
                if (filled()) loop.quit();
            });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(rows);
    }
    return filled() ? since.nsecsElapsed() / 1e6 : -1;
}

int run_child(int argc, char** argv)
{
    auto corvun = create_app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    const int typing_ms = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    const double main_window_ms = sign_in(*corvun, clock, typing_ms);
    print_figure(kFigures[0], main_window_ms);
    if (main_window_ms < 0) return 1;
    MainWindow& window = *corvun->controller->main_window;
    auto* dashboard = qobject_cast<DashboardPage*>(window.pages.value(QStringLiteral("dashboard")));
    print_figure(kFigures[1], ms_until_painted(clock, painted_with_figures(dashboard)));
    print_figure(kFigures[2], ms_until_tree_filled(clock, *dashboard->doctor_commission_table));
    // Nothing after the figures is measured: the window's close would ask about backups.
    std::_Exit(0);
}

// The report creation times all in one moment, or with `spread` over two years, the newest now.
void set_report_creation(Db& conn, bool spread)
{
    if (spread) {
        conn.execute(QStringLiteral(
            "UPDATE reports SET created_at = datetime('now', '-' || (((SELECT MAX(id) FROM reports) - id) * 315) "
            "|| ' seconds')"));
    } else {
        conn.execute(QStringLiteral("UPDATE reports SET created_at = datetime('now')"));
    }
}

void print_runs(const QTemporaryDir& folder, const char* what)
{
    for (const int typing_ms : {0, kTypingMs}) {
        const QMap<QString, QList<double>> figures = run_children(folder, kRuns, {QString::number(typing_ms)});
        std::printf("%s, Enter %s, medians of %d runs (ms; -1: never came)\n", what,
                    typing_ms ? "after a second of typing" : "at once", kRuns);
        for (const QString& name : kFigures) print_median_line(name, figures.value(name));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    if (argc > 1 && std::strcmp(argv[1], kBenchChildFlag) == 0) return run_child(argc, argv);

    QCoreApplication app(argc, argv);
    const QString bench_file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTemporaryDir one_moment;
    QTemporaryDir spread;
    prepare_data_folder(one_moment, bench_file, [](Db& conn) { set_report_creation(conn, false); });
    prepare_data_folder(spread, bench_file, [](Db& conn) { set_report_creation(conn, true); });
    std::printf("targets: figures painted under 250 ms, tree filled under 1000 ms\n");
    print_runs(one_moment, "every report created in one moment");
    print_runs(spread, "creation spread over two years");
    return 0;
}
