// Times the first opening of each page in the real program on the benchmark database (with its
// receipts and advances), one account signed in: the main window with every other page built, as
// it builds them ahead, the page itself not yet built. From the click on its sidebar entry (the
// ribbon's request for pages the sidebar does not offer) until the page is painted, a list page
// with its first rows, and the longest hold of the window's thread from the click until a second
// after that paint. Each page is measured in a child process of its own, this program started
// again with --child and the page's id: bench_page_openings [DATABASE] [PAGE ...].
#include "auth/auth_manager.h"
#include "bench_platform.h"
#include "hold_watch.h"
#include "list_opening.h"
#include "pages/commissions/doctor_commission_table.h"
#include "pages/dashboard/dashboard_page.h"
#include "sidebar/sidebar.h"
#include "sidebar/sidebar_button.h"
#include "signed_in_window.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kRuns = 3;
constexpr int kSettleMs = 1000;
constexpr int kQuietBeforeClickMs = 300;
const QString kPaintedFigure = QStringLiteral("click_to_painted");
const QString kHoldFigure = QStringLiteral("longest_hold");

// The page that counts as painted: a list page once its first rows are shown.
bool page_painted(QWidget* painted, QWidget* page)
{
    if (!within(painted, page)) return false;
    const auto* list = qobject_cast<ListPage*>(page);
    return !list || rows_shown(*list);
}

int run_child(int argc, char** argv, const QString& page_id)
{
    // The page is built by the click alone, not by the window's building ahead.
    bool clicked = false;
    PageTable table = default_page_table();
    for (PageEntry& entry : table) {
        if (entry.id != page_id) continue;
        entry.make = [make = entry.make, &clicked](Services& services, AuthManager& auth) -> QWidget* {
            return clicked ? make(services, auth) : nullptr;
        };
    }
    auto corvun = create_app(argc, argv, default_probe_targets(), table);
    QElapsedTimer clock;
    clock.start();
    if (sign_in(*corvun, clock) < 0) return 1;
    MainWindow& window = *corvun->controller->main_window;
    for (const QString& other : PRECREATE_ORDER) {
        if (other != page_id && !window.pages.contains(other) && window.auth_manager.has_module_access(other))
            window._create_page_ahead(other);
    }
    // The dashboard's own reads are over before the click, as a user meets it.
    auto* dashboard = qobject_cast<DashboardPage*>(window.pages.value(QStringLiteral("dashboard")));
    wait_until(
        [&] {
            return !dashboard
                   || (!dashboard->is_loading() && dashboard->doctor_commission_table->refresh_btn->isEnabled());
        },
        60000);
    turn_loop_for(kQuietBeforeClickMs);

    HoldWatch hold;
    clock.restart();
    clicked = true;
    if (SidebarButton* entry = window.sidebar->button(page_id)) {
        entry->click();
    } else {
        window.switch_page(page_id);
    }
    QWidget* page = window.pages.value(page_id);
    if (!page) return 1;
    print_figure(kPaintedFigure,
                 ms_until_painted(clock, [&](QWidget* painted) { return page_painted(painted, page); }));
    turn_loop_for(kSettleMs);
    print_figure(kHoldFigure, hold.longest_ms());
    // Nothing after the figures is measured: the window's close would ask about backups.
    std::_Exit(0);
}

QStringList measured_pages(int argc, char** argv)
{
    QStringList pages;
    for (int index = 2; index < argc; ++index) pages << QString::fromLocal8Bit(argv[index]);
    if (!pages.isEmpty()) return pages;
    // The dashboard opens with the window; its figures are the sign-in bench's.
    for (const QString& page_id : PRECREATE_ORDER) pages << page_id;
    return pages;
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    if (argc > 2 && std::strcmp(argv[1], kBenchChildFlag) == 0)
        return run_child(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    const QString bench_file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTemporaryDir folder;
    if (!bench_file.isEmpty()) {
        // Kept in the benchmark file for later runs.
        const std::unique_ptr<LocalDatabase> source = open_bench_database(argc, argv, folder);
        add_bench_receipts(source->get_connection());
        add_bench_advances(source->get_connection());
    }
    prepare_data_folder(folder, bench_file, [](Db& conn) {
        add_bench_receipts(conn);
        add_bench_advances(conn);
    });
    std::printf(
        "targets: every page painted under 100 ms from the click, no hold over 100 ms; medians of %d runs "
        "(ms; -1: never came)\n",
        kRuns);
    for (const QString& page_id : measured_pages(argc, argv)) {
        const QMap<QString, QList<double>> figures = run_children(folder, kRuns, {page_id});
        std::printf("%s\n", qPrintable(page_id));
        print_median_line(kPaintedFigure, figures.value(kPaintedFigure), 18);
        print_median_line(kHoldFigure, figures.value(kHoldFigure), 18);
    }
    return 0;
}
