// Times what a user waits for from the start of the real program on an existing laboratory
// database (the benchmark database with its receipts and advances, and an account): from the
// process start until the sign-in window is painted; from Enter on the password until the main
// window is painted and until the dashboard shows its figures; then, for every list page, from the
// click on its sidebar entry until its first rows are painted (the page built on the way), at its
// first opening and again; and the resident memory before and after the patients, samples and
// reports lists. The openings again come once the window has built the other pages ahead of time;
// a page whose rows are still current shows them without a load. Beside the dashboard's wall times
// stands the processor time the user-interface thread spent meanwhile. The measured child is this
// program itself, started again with --child: it runs the program's own start-up, drives it as a
// user would and prints each figure.
#include "bench_platform.h"
#include "pages/base/list_page.h"
#include "pages/dashboard/dashboard_page.h"
#include "sidebar/sidebar.h"
#include "sidebar/sidebar_button.h"
#include "signed_in_window.h"

#include <QApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr int kRuns = 5;

// The list pages in the order a run opens them: the three big lists first, so that the memory
// figure after them does not hold the others.
const QStringList kListPages = {
    QStringLiteral("patients"),          QStringLiteral("samples"),         QStringLiteral("reports"),
    QStringLiteral("diagnostic_tests"),  QStringLiteral("test_categories"), QStringLiteral("doctors"),
    QStringLiteral("clinics"),           QStringLiteral("pathologists"),    QStringLiteral("collection_centers"),
    QStringLiteral("sample_collectors"), QStringLiteral("billing"),         QStringLiteral("advance_payments"),
};
constexpr int kBigLists = 3;
constexpr int kSettleMs = 3000;

// The processor time this thread (the user-interface thread) has used.
double ui_thread_cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double resident_mib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QRegularExpression rss(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    const QRegularExpressionMatch match = rss.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : -1;
}

// A widget's paint once `is_loading` has gone from true back to false: the page's load has
// been shown.
template <typename Page>
std::function<bool(QWidget*)> painted_after_load(const Page* page)
{
    auto saw_loading = std::make_shared<bool>(false);
    auto loaded = std::make_shared<bool>(false);
    return [=](QWidget* painted) {
        if (!*loaded) {
            if (page->is_loading()) {
                *saw_loading = true;
            } else if (*saw_loading) {
                *loaded = true;
            }
        }
        return *loaded && within(painted, page);
    };
}

// A paint inside the list page once it shows current rows: no load under way, and none due.
std::function<bool(QWidget*)> painted_with_current_rows(const ListPage* page)
{
    return [page](QWidget* painted) { return within(painted, page) && !page->is_loading() && page->rows_current(); };
}

// Clicks the page's sidebar entry and waits for its rows to be painted, loaded when they
// were not current.
double open_page(MainWindow& window, const QString& page_id)
{
    SidebarButton* entry = nullptr;
    for (const auto& [id, button] : window.sidebar->buttons) {
        if (id == page_id) entry = button;
    }
    if (!entry) return -1;
    QElapsedTimer clock;
    clock.start();
    entry->click();
    auto* page = qobject_cast<ListPage*>(window.pages.value(page_id));
    if (!page) return -1;
    return ms_until_painted(clock, painted_with_current_rows(page));
}

int run_child(int argc, char** argv)
{
    auto corvun = create_app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    // The parent takes the time of this line: the sign-in window's first paint pass is over.
    if (ms_until_painted(clock, [](QWidget* painted) { return painted && painted->window()->inherits("LoginWindow"); })
        < 0)
        return 1;
    std::printf("signin\n");
    std::fflush(stdout);

    LoginWindow* login = corvun->controller->login_window;
    login->username_input->input_field->setText(kBenchUsername);
    login->password_input->input_field->setText(kBenchPassword);
    const double enter_cpu = ui_thread_cpu_ms();
    clock.restart();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(login->password_input->input_field, &enter);
    print_figure(QStringLiteral("enter_to_main_window"), ms_until_painted(clock, [](QWidget* painted) {
                     return painted && qobject_cast<MainWindow*>(painted->window());
                 }));
    MainWindow& window = *corvun->controller->main_window;
    auto* dashboard = qobject_cast<DashboardPage*>(window.pages.value(QStringLiteral("dashboard")));
    print_figure(QStringLiteral("enter_to_dashboard_figures"),
                 ms_until_painted(clock, painted_with_figures(dashboard)));
    print_figure(QStringLiteral("enter_to_dashboard_ui_thread_cpu"), ui_thread_cpu_ms() - enter_cpu);

    print_figure(QStringLiteral("memory_before_lists_mib"), resident_mib());
    for (int index = 0; index < kListPages.size(); ++index) {
        print_figure(QStringLiteral("first_open_") + kListPages[index], open_page(window, kListPages[index]));
        if (index == kBigLists - 1) print_figure(QStringLiteral("memory_after_three_lists_mib"), resident_mib());
    }
    // The window builds the pages not yet visited ahead of time, each on the user-interface
    // thread; the openings again wait until it is done.
    turn_loop_for(kSettleMs);
    while (!window._precreate_queue.isEmpty()) turn_loop_for(100);
    turn_loop_for(kSettleMs);
    for (const QString& page_id : kListPages)
        print_figure(QStringLiteral("again_") + page_id, open_page(window, page_id));

    const double ui_thread_before = ui_thread_cpu_ms();
    clock.restart();
    window.sidebar->emit_page_change(QStringLiteral("dashboard"));
    print_figure(QStringLiteral("dashboard_again"), ms_until_painted(clock, painted_after_load(dashboard)));
    print_figure(QStringLiteral("dashboard_again_ui_thread_cpu"), ui_thread_cpu_ms() - ui_thread_before);
    // Nothing after the figures is measured: the window's close would ask about backups.
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    if (argc > 1 && std::strcmp(argv[1], kBenchChildFlag) == 0) return run_child(argc, argv);

    // Nothing leaves the machine: the network probe knocks on a closed local port.
    qputenv("CORVUN_PROBE_HOSTS", "127.0.0.1:9");
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    // The billing and advance lists hold what a laboratory's do, not nothing.
    prepare_data_folder(folder, argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(), [](Db& conn) {
        add_bench_receipts(conn);
        add_bench_advances(conn);
    });
    QMap<QString, QList<double>> figures;
    QStringList order;
    for (int run = 0; run < kRuns; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kBenchChildFlag)});
        const auto take_lines = [&] {
            while (child.canReadLine()) {
                const QStringList words = QString::fromUtf8(child.readLine()).trimmed().split(QLatin1Char(' '));
                if (words.first() == QLatin1String("signin")) {
                    figures[QStringLiteral("start_to_signin_painted")] << timer.nsecsElapsed() / 1e6;
                    if (run == 0) order << QStringLiteral("start_to_signin_painted");
                } else if (words.first() == QLatin1String("figure") && words.size() == 3) {
                    figures[words[1]] << words[2].toDouble();
                    if (run == 0) order << words[1];
                }
            }
        };
        while (child.waitForReadyRead(120000)) take_lines();
        child.waitForFinished(30000);
        take_lines();
        std::printf("run %d done\n", run + 1);
        std::fflush(stdout);
    }
    std::printf("medians of %d runs (ms unless named mib; -1: never painted)\n", kRuns);
    for (const QString& name : std::as_const(order)) {
        const QList<double>& values = figures.value(name);
        QStringList each;
        for (double value : values) each << QString::number(value, 'f', 1);
        std::printf("  %-40s %9.1f   (%s)\n", qPrintable(name), median_of(values),
                    qPrintable(each.join(QLatin1Char(' '))));
    }
    return 0;
}
