// Times the report form's result rows in the real program, one account signed in, on a laboratory
// of 10,000 patients: picking a sample of 1, 6 and 12 catalogue tests in a new report (its result
// cards then built), saving that new report (the list then read again), and opening a stored
// report of 1, 6 and 12 tests for editing. Each figure is the longest hold of the window's thread
// (a 1 ms timer's longest gap) from the action until a second after its cards are shown, the
// median of fresh processes: this program started again with --child.
// With --against OTHER, OTHER (this bench built from an earlier commit) runs the same children on
// the same data folder, each run of it beside one of this program, and both medians are printed:
// With CORVUN_BENCH_GRAB_DIR set, each program also shows each sample picked in the light and the
// dark theme and saves the form there as <now|against>_<tests>_<theme>_form.png (as the window
// shows it) and _content.png (the whole scrolled content), to compare looks.
// bench_report_form_rows [--against OTHER] [DATABASE]
#include "bench_platform.h"
#include "hold_watch.h"
#include "list_opening.h"
#include "pages/reports/report_form_widget.h"
#include "pages/reports/reports_page.h"
#include "pages/reports/result_section.h"
#include "pages/reports/test_result_card.h"
#include "pages/samples/sample_combo_box.h"
#include "sidebar/sidebar.h"
#include "sidebar/sidebar_button.h"
#include "signed_in_window.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QStackedWidget>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kRuns = 5;
constexpr int kSettleMs = 1000;
const QString kPickFigure = QStringLiteral("pick_hold");
const QString kSaveFigure = QStringLiteral("save_hold");
const QString kOpenFigure = QStringLiteral("open_hold");

// A laboratory's panels of catalogue tests, the larger holding the smaller: every kind of row
// (ranges in groups, choices, the titre grid of the Widal test).
const QStringList kPanel = {
    QStringLiteral("Complete Blood Count (CBC)"),
    QStringLiteral("Liver Function Test (LFT)"),
    QStringLiteral("Kidney Function Tests (KFT/RFT)"),
    QStringLiteral("Lipid Profile"),
    QStringLiteral("Thyroid Profile (FT3, FT4, TSH)"),
    QStringLiteral("Widal Test (Typhoid)"),
    QStringLiteral("Urine Routine Examination"),
    QStringLiteral("Diabetic Profile"),
    QStringLiteral("Coagulation Profile"),
    QStringLiteral("Serum Electrolytes"),
    QStringLiteral("Anaemia Profile"),
    QStringLiteral("Dengue Profile (NS1, IgM, IgG)"),
};
const QList<int> kPanelSizes = {1, 6, 12};

// The newest sample of a patient with the first `tests` tests of the panel, and a stored report
// of them with a result in every catalogue row and every cell of the titre grid; returns the
// sample's and the report's row ids.
std::pair<qint64, qint64> add_panel(Db& conn, int tests)
{
    const QString day = QStringLiteral("2027-01-%1").arg(tests, 2, 10, QLatin1Char('0'));
    const qint64 patient = conn.scalar(QStringLiteral("SELECT MIN(id) FROM patients")).toLongLong() + tests;
    conn.execute(QStringLiteral("INSERT INTO samples (sample_id, patient_id, collected_by, collection_date, status) "
                                "VALUES (?, ?, 'Bench', ?, 'pending')"),
                 {QStringLiteral("PANEL-%1").arg(tests), patient, day});
    const qint64 sample = conn.scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    QList<qint64> test_ids;
    for (const QString& name : kPanel.mid(0, tests)) {
        const QVariant id = conn.scalar(QStringLiteral("SELECT MIN(id) FROM diagnostic_tests WHERE name = ?"), {name});
        if (id.isNull()) {
            std::fprintf(stderr, "no catalogue test named %s\n", qPrintable(name));
            std::exit(1);
        }
        test_ids << id.toLongLong();
        conn.execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (?, ?)"), {sample, id});
    }
    conn.execute(QStringLiteral("INSERT INTO reports (patient_id, test_id, result_value, report_date) "
                                "VALUES (?, ?, '', ?)"),
                 {patient, test_ids.first(), day});
    const qint64 report = conn.scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    conn.execute(QStringLiteral("INSERT INTO report_samples (report_id, sample_id) VALUES (?, ?)"), {report, sample});
    for (const qint64 test : test_ids) {
        conn.execute(QStringLiteral("INSERT INTO report_tests (report_id, test_id) VALUES (?, ?)"), {report, test});
        const bool titration =
            conn.scalar(QStringLiteral("SELECT report_type = 'titration' FROM diagnostic_tests WHERE id = ?"), {test})
                .toBool();
        if (titration) {
            conn.execute(
                QStringLiteral("WITH antigens(a) AS (VALUES ('S. Typhi O'), ('S. Typhi H'), ('S. Paratyphi AH'), "
                               "('S. Paratyphi BH')), dilutions(d, o) AS (VALUES ('1/20', 1), ('1/40', 2), "
                               "('1/80', 3), ('1/160', 4), ('1/320', 5)) "
                               "INSERT INTO report_parameters (report_id, parameter_name, result_value, "
                               "reference_range, unit, test_id, test_name, parameter_group) "
                               "SELECT ?, a || ' (' || d || ')', CASE WHEN o < 3 THEN '+' ELSE '-' END, '', '', t.id, "
                               "t.name, a FROM antigens, dilutions, diagnostic_tests t WHERE t.id = ?"),
                {report, test});
            continue;
        }
        conn.execute(QStringLiteral("INSERT INTO report_parameters (report_id, parameter_name, result_value, "
                                    "reference_range, unit, test_id, test_name, parameter_group) "
                                    "SELECT ?, p.parameter_name, '12', '', COALESCE(p.unit, ''), t.id, t.name, "
                                    "COALESCE(p.parameter_group, '') FROM test_parameters p "
                                    "JOIN diagnostic_tests t ON t.id = p.test_id WHERE t.id = ? "
                                    "ORDER BY p.display_order, p.id"),
                     {report, test});
    }
    return {sample, report};
}

ReportsPage* open_reports_page(MainWindow& window)
{
    window.sidebar->button(QStringLiteral("reports"))->click();
    auto* page = qobject_cast<ReportsPage*>(window.pages.value(QStringLiteral("reports")));
    if (!page) return nullptr;
    wait_until([&] { return rows_shown(*page) && !page->is_loading(); }, 60000);
    turn_loop_for(kSettleMs);
    return page;
}

bool cards_shown(ReportsPage& page, int tests)
{
    // Read only once the build is done: reading the cards would finish it in this turn.
    const ResultSection& section = *page.form_widget()->result_section;
    if (section.is_building() || section.test_cards().size() != tests) return false;
    return std::all_of(section.test_cards().begin(), section.test_cards().end(),
                       [](const TestResultCard* card) { return card->isVisible(); });
}

// Picks the sample in a new report's chooser as a click on its entry does, then saves the report.
int pick_and_save(ReportsPage& page, int tests, qint64 sample)
{
    page.create_report();
    turn_loop_for(kSettleMs);
    ReportFormWidget& form = *page.form_widget();
    const int entry = form.sample_combo->findData(sample);
    if (entry < 0) return 1;
    {
        HoldWatch hold;
        QTimer::singleShot(0, &form, [&] { form.sample_combo->setCurrentIndex(entry); });
        wait_until([&] { return cards_shown(page, tests); }, 60000);
        turn_loop_for(kSettleMs);
        print_figure(kPickFigure, hold.longest_ms());
    }
    HoldWatch hold;
    QTimer::singleShot(0, &form, [&] { form.save_btn->click(); });
    wait_until([&] { return page.stacked_widget->currentIndex() == 0 && rows_shown(page) && !page.is_loading(); },
               60000);
    turn_loop_for(kSettleMs);
    print_figure(kSaveFigure, hold.longest_ms());
    return 0;
}

// Picks the sample and saves the form as it is shown and its whole scrolled content.
int grab_picked(ReportsPage& page, int tests, qint64 sample, const QString& stem)
{
    page.create_report();
    turn_loop_for(kSettleMs);
    ReportFormWidget& form = *page.form_widget();
    const int entry = form.sample_combo->findData(sample);
    if (entry < 0) return 1;
    form.sample_combo->setCurrentIndex(entry);
    wait_until([&] { return cards_shown(page, tests); }, 60000);
    turn_loop_for(kSettleMs);
    // No caret or focus mark that blinks between two grabs.
    form.setFocus();
    turn_loop_for(kSettleMs);
    const bool saved = form.grab().save(stem + QStringLiteral("_form.png"))
                       && form.form_scroll->widget()->grab().save(stem + QStringLiteral("_content.png"));
    return saved ? 0 : 1;
}

// Opens the stored report for editing as its row's Edit button does.
int open_stored(ReportsPage& page, int tests, qint64 report)
{
    const QList<ReportHeader>& rows = page.reports_list();
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const ReportHeader& header) { return header.id == report; });
    if (found == rows.end()) return 1;
    const ReportHeader header = *found;
    HoldWatch hold;
    QTimer::singleShot(0, &page, [&] { page.edit_report(header); });
    wait_until([&] { return cards_shown(page, tests); }, 60000);
    turn_loop_for(kSettleMs);
    print_figure(kOpenFigure, hold.longest_ms());
    return 0;
}

int run_child(int argc, char** argv)
{
    const QString action = QString::fromLocal8Bit(argv[2]);
    const int tests = QString::fromLocal8Bit(argv[3]).toInt();
    const qint64 record = QString::fromLocal8Bit(argv[4]).toLongLong();
    const bool grab = action == QLatin1String("grab") && argc > 6;
    // Before the program starts, so that it is built in the theme from the first.
    if (grab) ThemeManager::set_theme(QString::fromLocal8Bit(argv[5]));
    auto corvun = create_app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    if (sign_in(*corvun, clock) < 0) return 1;
    MainWindow& window = *corvun->controller->main_window;
    window.resize(1920, 1040);
    ReportsPage* page = open_reports_page(window);
    if (!page) return 1;
    int failed = 1;
    if (grab) {
        failed = grab_picked(*page, tests, record, QString::fromLocal8Bit(argv[6]));
    } else if (action == QLatin1String("pick")) {
        failed = pick_and_save(*page, tests, record);
    } else {
        failed = open_stored(*page, tests, record);
    }
    // Nothing after the figures is measured: the window's close would ask about backups.
    std::_Exit(failed);
}

struct Scenario {
    QString action;
    int tests;
    qint64 record;
};

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    if (argc > 4 && std::strcmp(argv[1], kBenchChildFlag) == 0) return run_child(argc, argv);

    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QString against;
    if (arguments.size() >= 2 && arguments.first() == QLatin1String("--against")) {
        against = arguments.at(1);
        arguments = arguments.mid(2);
    }
    // The file named, built there once when empty and kept, or else one for this run.
    QTemporaryDir file_folder;
    const QString bench_file = arguments.value(0, file_folder.filePath(QStringLiteral("bench.db")));
    build_bench_file(bench_file, file_folder, {.patients = 10000, .reports = 20000});
    QList<Scenario> scenarios;
    QTemporaryDir folder;
    prepare_data_folder(folder, bench_file, [&scenarios](Db& conn) {
        for (const int tests : kPanelSizes) {
            const auto [sample, report] = add_panel(conn, tests);
            scenarios.append({QStringLiteral("pick"), tests, sample});
            scenarios.append({QStringLiteral("open"), tests, report});
        }
    });

    std::printf(
        "holds of the window's thread (ms), medians of %d runs; limits: pick and open 100 (1 and 6 tests), "
        "150 (12 tests), save 60\n",
        kRuns);
    if (!against.isEmpty()) std::printf("  against: %s\n", qPrintable(against));
    std::fflush(stdout);
    for (const Scenario& scenario : std::as_const(scenarios)) {
        const QStringList child_arguments = {scenario.action, QString::number(scenario.tests),
                                             QString::number(scenario.record)};
        QMap<QString, QList<double>> now;
        QMap<QString, QList<double>> before;
        for (int run = 0; run < kRuns; ++run) {
            if (!against.isEmpty()) {
                const QMap<QString, QList<double>> earlier = run_children(folder, 1, child_arguments, against);
                for (auto it = earlier.begin(); it != earlier.end(); ++it) before[it.key()] += it.value();
            }
            const QMap<QString, QList<double>> figures = run_children(folder, 1, child_arguments);
            for (auto it = figures.begin(); it != figures.end(); ++it) now[it.key()] += it.value();
        }
        const QStringList names =
            scenario.action == QLatin1String("pick") ? QStringList{kPickFigure, kSaveFigure} : QStringList{kOpenFigure};
        for (const QString& name : names) {
            const QString label = QStringLiteral("%1, %2 tests").arg(name).arg(scenario.tests);
            print_median_line(label, now.value(name));
            if (!against.isEmpty()) print_median_line(label + QStringLiteral(" (against)"), before.value(name));
        }
    }
    const QString grab_dir = qEnvironmentVariable("CORVUN_BENCH_GRAB_DIR");
    if (grab_dir.isEmpty()) return 0;
    for (const Scenario& scenario : std::as_const(scenarios)) {
        if (scenario.action != QLatin1String("pick")) continue;
        for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
            for (const auto& [who, program] :
                 {std::pair{QStringLiteral("now"), QString()}, std::pair{QStringLiteral("against"), against}}) {
                if (who == QLatin1String("against") && against.isEmpty()) continue;
                const QString stem =
                    QDir(grab_dir).filePath(QStringLiteral("%1_%2_%3").arg(who).arg(scenario.tests).arg(theme));
                run_children(folder, 1,
                             {QStringLiteral("grab"), QString::number(scenario.tests), QString::number(scenario.record),
                              theme, stem},
                             program);
                std::printf("  saved %s_form.png, _content.png\n", qPrintable(stem));
            }
        }
    }
    return 0;
}
