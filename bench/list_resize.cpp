// Times a drag of the real program's window edge over its long lists, one account signed in: the
// samples list on a laboratory of 10,000 and one of 100,000 patients (one sample each), and the
// reports list beside it. The page is opened from the sidebar and its whole list shown in a
// 1920 px window; then the window is narrowed to 1024 px and widened back in steps of 64 px, a
// step every 150 ms, as a slow drag. For each step the longest hold of the window's thread is
// taken from the resize until the step ends (a 1 ms timer's longest gap), with the list header's
// restyles during it. Then, in the window of a 1366 px screen, the list is loaded again, as a save
// does, and the longest hold and the header's restyles are taken until its rows are shown.
// Each figure comes from a child process of its own, this program started again with --child and
// the page's id. With --against OTHER, OTHER (this bench built from an earlier commit) runs the
// same children on the same data folders, each run beside one of this program's, and both medians
// are printed: bench_list_resize [--against OTHER] [DATABASE of 100,000 patients] [PAGE ...]
#include "app/window_geometry.h"
#include "bench_platform.h"
#include "hold_watch.h"
#include "pages/base/list_page.h"
#include "sidebar/sidebar.h"
#include "sidebar/sidebar_button.h"
#include "signed_in_window.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"

#include <QApplication>
#include <QHeaderView>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr int kRuns = 3;
constexpr int kStepMs = 150;
constexpr int kSettleMs = 500;
constexpr int kWideWidth = 1920;
constexpr int kNarrowWidth = 1024;
constexpr int kStepWidth = 64;
constexpr int kHeight = 1000;
const QStringList kPages = {QStringLiteral("samples"), QStringLiteral("reports")};
const QString kLongestFigure = QStringLiteral("longest_step_hold");
const QString kMedianFigure = QStringLiteral("median_step_hold");
const QString kRestylesFigure = QStringLiteral("header_restyles_per_step");
const QString kReloadFigure = QStringLiteral("reload_hold");
const QString kReloadRestylesFigure = QStringLiteral("header_restyles_in_reload");
const QString kListedFigure = QStringLiteral("rows_listed");

// Counts the style changes a widget is sent, as a new style sheet of its own sends one.
class RestyleCount : public QObject {
public:
    explicit RestyleCount(QWidget* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange) ++count;
        return QObject::eventFilter(watched, event);
    }
};

bool whole_list_shown(const ListPage& page, const ListTable& table)
{
    return !page.is_loading() && page.rows_current() && !page.first_rows_showing()
           && table.rows()->rowCount() == table.rows()->total_rows() && table.row_count() > 0;
}

// The window's widths of a drag from wide to narrow and back.
QList<int> drag_widths()
{
    QList<int> widths;
    for (int width = kWideWidth - kStepWidth; width > kNarrowWidth; width -= kStepWidth) widths << width;
    widths << kNarrowWidth;
    for (int width = kNarrowWidth + kStepWidth; width < kWideWidth; width += kStepWidth) widths << width;
    widths << kWideWidth;
    return widths;
}

int run_child(int argc, char** argv, const QString& page_id)
{
    auto corvun = create_app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    if (sign_in(*corvun, clock) < 0) return 1;
    MainWindow& window = *corvun->controller->main_window;
    window.showNormal();
    window.resize(kWideWidth, kHeight);
    window.sidebar->button(page_id)->click();
    auto* page = qobject_cast<ListPage*>(window.pages.value(page_id));
    auto* table = page ? page->findChild<ListTable*>() : nullptr;
    if (!table) return 1;
    wait_until([&] { return whole_list_shown(*page, *table); }, 120000);
    turn_loop_for(kSettleMs);
    print_figure(kListedFigure, table->row_count());

    RestyleCount restyles(table->horizontalHeader());
    QList<double> holds;
    const QList<int> widths = drag_widths();
    for (const int width : widths) {
        HoldWatch hold;
        window.resize(width, kHeight);
        turn_loop_for(kStepMs);
        holds << hold.longest_ms();
    }
    print_figure(kLongestFigure, *std::max_element(holds.cbegin(), holds.cend()));
    print_figure(kMedianFigure, median_of(holds));
    print_figure(kRestylesFigure, static_cast<double>(restyles.count) / widths.size());

    window.resize(main_window_geometry(QSize(1366, 768)).size());
    turn_loop_for(kSettleMs);
    restyles.count = 0;
    HoldWatch reload;
    page->refresh_data();
    wait_until([&] { return whole_list_shown(*page, *table); }, 120000);
    turn_loop_for(kStepMs);
    print_figure(kReloadFigure, reload.longest_ms());
    print_figure(kReloadRestylesFigure, restyles.count);
    // Nothing after the figures is measured: the window's close would ask about backups.
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    if (argc > 2 && std::strcmp(argv[1], kBenchChildFlag) == 0)
        return run_child(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QString against;
    if (arguments.size() >= 2 && arguments.first() == QLatin1String("--against")) {
        against = arguments.at(1);
        arguments = arguments.mid(2);
    }
    QTemporaryDir small_file;
    const QString small_path = small_file.filePath(QStringLiteral("small.db"));
    build_bench_file(small_path, small_file, {.patients = 10000, .reports = 20000});
    QTemporaryDir small;
    QTemporaryDir large;
    prepare_data_folder(small, small_path);
    prepare_data_folder(large, arguments.value(0));

    std::printf(
        "window dragged %d -> %d -> %d px in %d px steps, a step every %d ms; target: longest hold of a "
        "samples list step at most 70 ms; medians of %d runs (ms)\n",
        kWideWidth, kNarrowWidth, kWideWidth, kStepWidth, kStepMs, kRuns);
    if (!against.isEmpty()) std::printf("  against: %s\n", qPrintable(against));
    const QStringList pages = arguments.mid(1);
    for (const QString& page_id : pages.isEmpty() ? kPages : pages) {
        for (const auto& [folder, size] : {std::pair{&small, "10,000"}, std::pair{&large, "100,000"}}) {
            QMap<QString, QList<double>> now;
            QMap<QString, QList<double>> before;
            for (int run = 0; run < kRuns; ++run) {
                if (!against.isEmpty()) {
                    const QMap<QString, QList<double>> earlier = run_children(*folder, 1, {page_id}, against);
                    for (auto it = earlier.begin(); it != earlier.end(); ++it) before[it.key()] += it.value();
                }
                const QMap<QString, QList<double>> figures = run_children(*folder, 1, {page_id});
                for (auto it = figures.begin(); it != figures.end(); ++it) now[it.key()] += it.value();
            }
            const QList<double> listed = now.value(kListedFigure);
            std::printf("%s on %s patients, %d rows listed\n", qPrintable(page_id), size,
                        listed.isEmpty() ? -1 : static_cast<int>(listed.first()));
            for (const QString& figure :
                 {kLongestFigure, kMedianFigure, kRestylesFigure, kReloadFigure, kReloadRestylesFigure}) {
                print_median_line(figure, now.value(figure), 36);
                if (!against.isEmpty())
                    print_median_line(figure + QStringLiteral(" (against)"), before.value(figure), 36);
            }
        }
    }
    return 0;
}
