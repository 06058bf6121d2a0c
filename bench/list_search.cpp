// Times a search typed into the long lists of the real program, one account signed in: the
// advance payments, patients and samples pages on a laboratory of 10,000 and one of 100,000
// patients (one sample each, two reports each, an advance on every second report: as many
// advances as patients). The page is opened from the sidebar and its whole list shown; then two
// searches are typed into the ribbon's search box, a key every 150 ms as a user types: "4217",
// whose first digits leave rows shown all over the list, and, the box emptied by Ctrl+A and
// Backspace, "family42". The longest hold of the window's thread is taken from the first key
// until the rows found last are shown (a cut list's own search of the database, once the typing
// pauses, included) and a moment more.
// Each figure comes from a child process of its own, this program started again with --child,
// the page's id and the size: bench_list_search [DATABASE of 100,000 patients] [PAGE ...]
#include "bench_platform.h"
#include "hold_watch.h"
#include "pages/base/list_page.h"
#include "sidebar/sidebar.h"
#include "sidebar/sidebar_button.h"
#include "signed_in_window.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr int kRuns = 3;
constexpr int kKeyGapMs = 150;
constexpr int kSettleMs = 500;
const QStringList kSearches = {QStringLiteral("4217"), QStringLiteral("family42")};
const QStringList kPages = {QStringLiteral("advance_payments"), QStringLiteral("patients"), QStringLiteral("samples")};
const QString kHoldFigure = QStringLiteral("longest_hold");
const QString kListedFigure = QStringLiteral("rows_listed");
const QString kFoundFigure = QStringLiteral("rows_found");
const QString kKeyFigure = QStringLiteral("longest_key");

// The longest a key press took to be handled, the filtering it started included.
double longest_key_ms = 0;

// Whether the page shows its whole list, read and added to the table to the last row.
bool whole_list_shown(const ListPage& page, const ListTable& table)
{
    return !page.is_loading() && page.rows_current() && !page.first_rows_showing()
           && table.rows()->rowCount() == table.rows()->total_rows() && table.row_count() > 0;
}

void press_key(QLineEdit* box, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    QElapsedTimer handled;
    handled.start();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(box, &press);
    longest_key_ms = std::max(longest_key_ms, handled.nsecsElapsed() / 1e6);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(box, &release);
    turn_loop_for(kKeyGapMs);
}

// Types `text` as a user does and waits until what it finds is shown: a cut list asks the
// database once the typing pauses.
void type_search(ListPage& page, QLineEdit* box, const QString& text)
{
    for (const QChar character : text)
        press_key(box, static_cast<int>(character.toUpper().unicode()), Qt::NoModifier, QString(character));
    turn_loop_for(ListPage::SEARCH_PAUSE_MS);
    wait_until([&] { return !page.is_loading() && page.rows_current(); }, 60000);
}

int run_child(int argc, char** argv, const QString& page_id)
{
    auto corvun = create_app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    if (sign_in(*corvun, clock) < 0) return 1;
    MainWindow& window = *corvun->controller->main_window;
    window.sidebar->button(page_id)->click();
    auto* page = qobject_cast<ListPage*>(window.pages.value(page_id));
    auto* table = page ? page->findChild<ListTable*>() : nullptr;
    if (!table) return 1;
    wait_until([&] { return whole_list_shown(*page, *table); }, 120000);
    turn_loop_for(kSettleMs);
    print_figure(kListedFigure, table->row_count());

    QLineEdit* box = page->current_nav_bar()->search_input;
    box->setFocus();
    HoldWatch hold;
    for (const QString& search : kSearches) {
        if (!box->text().isEmpty()) {
            press_key(box, Qt::Key_A, Qt::ControlModifier);
            press_key(box, Qt::Key_Backspace, Qt::NoModifier);
        }
        type_search(*page, box, search);
    }
    turn_loop_for(kSettleMs);
    print_figure(kHoldFigure, hold.longest_ms());
    print_figure(kKeyFigure, longest_key_ms);
    print_figure(kFoundFigure, table->model()->rowCount());
    // Nothing after the figures is measured: the window's close would ask about backups.
    std::_Exit(0);
}

// An advance on every second report, in place of those the file holds.
void advance_every_second_report(Db& conn)
{
    conn.execute(QStringLiteral("DELETE FROM advance_payments"));
    add_bench_advances(conn, 2);
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    if (argc > 2 && std::strcmp(argv[1], kBenchChildFlag) == 0)
        return run_child(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    QTemporaryDir small_file;
    const QString small_path = small_file.filePath(QStringLiteral("small.db"));
    build_bench_file(small_path, small_file, {.patients = 10000, .reports = 20000});
    QTemporaryDir small;
    QTemporaryDir large;
    prepare_data_folder(small, small_path, advance_every_second_report);
    prepare_data_folder(large, argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(), advance_every_second_report);

    std::printf(
        "typed \"%s\", a key every %d ms; targets: longest hold under 100 ms at 100,000 rows, "
        "100,000 over 10,000 at most 12; medians of %d runs (ms)\n",
        qPrintable(kSearches.join(QStringLiteral("\", then \""))), kKeyGapMs, kRuns);
    QStringList pages;
    for (int index = 2; index < argc; ++index) pages << QString::fromLocal8Bit(argv[index]);
    for (const QString& page_id : pages.isEmpty() ? kPages : pages) {
        QList<double> holds;
        for (const auto& [folder, size] : {std::pair{&small, "10,000"}, std::pair{&large, "100,000"}}) {
            const QMap<QString, QList<double>> figures = run_children(*folder, kRuns, {page_id});
            const QList<double> listed = figures.value(kListedFigure);
            const QList<double> found = figures.value(kFoundFigure);
            std::printf("%s on %s patients, %d rows listed, %d found\n", qPrintable(page_id), size,
                        listed.isEmpty() ? -1 : static_cast<int>(listed.first()),
                        found.isEmpty() ? -1 : static_cast<int>(found.first()));
            print_median_line(kHoldFigure, figures.value(kHoldFigure), 18);
            print_median_line(kKeyFigure, figures.value(kKeyFigure), 18);
            holds << (figures.value(kHoldFigure).isEmpty() ? -1 : median_of(figures.value(kHoldFigure)));
        }
        std::printf("%s, hold at 100,000 over hold at 10,000: %.1f\n", qPrintable(page_id),
                    holds[0] > 0 ? holds[1] / holds[0] : -1.0);
    }
    return 0;
}
