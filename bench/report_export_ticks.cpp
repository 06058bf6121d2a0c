// Downloads the PDF of a stored 20-page report as a user does (Download, "Yes (With
// Header/Footer)", the "Done" box) in a shown window, and opens its preview from the Reports
// page (Generate, until the preview shows), with a 5 ms timer ticking on the UI thread; prints
// for five rounds the median and worst of the longest gap between two ticks while the work
// ran, and its time, so a frozen window shows as a long gap.
#include "bench_platform.h"
#include "bench_report.h"
#include "data/default_styling.h"
#include "data/local_db.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/report_templates.h"
#include "data/repositories/reports.h"
#include "data/repositories/settings.h"
#include "data/repositories/tests.h"
#include "data/transaction.h"
#include "operations/common/services.h"
#include "operations/reports/stored_report_pages.h"
#include "pages/reports/report_output.h"
#include "pages/reports/reports_page.h"
#include "render/page/report_pages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRounds = 5;
constexpr int kTickMs = 5;
constexpr double kLongestGapTargetMs = 100;

struct Round {
    double longest_gap_ms = 0;
    double export_ms = 0;
};

// Clicks `button` of the modal dialog open now, if there is one with such a button.
bool click(const QString& button)
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return false;
    for (QAbstractButton* candidate : dialog->findChildren<QAbstractButton*>()) {
        if (candidate->text() == button) {
            candidate->click();
            return true;
        }
    }
    return false;
}

Round one_round(QWidget& window, const ReportsService& reports, const ReportHeader& report)
{
    Round round;
    QElapsedTimer clock;
    bool measuring = false;
    bool answered = false;
    qint64 started = 0;
    qint64 last_tick = 0;
    QTimer ticks;
    ticks.setInterval(kTickMs);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (measuring) round.longest_gap_ms = std::max(round.longest_gap_ms, (now - last_tick) / 1e6);
        last_tick = now;
        // The question is answered at once; the export then runs until the "Done" box opens.
        if (!answered && click(QStringLiteral("Yes (With Header/Footer)"))) {
            answered = measuring = true;
            started = last_tick = clock.nsecsElapsed();
        } else if (measuring && click(QStringLiteral("OK"))) {
            measuring = false;
            round.export_ms = (now - started) / 1e6;
        }
    });
    clock.start();
    ticks.start();
    download_report_pdf(&window, reports, report);
    ticks.stop();
    return round;
}

// From Generate until the preview shows; the preview is closed as soon as it does.
Round preview_round(ReportsPage& page, const ReportHeader& report)
{
    Round round;
    QElapsedTimer clock;
    bool measuring = true;
    qint64 last_tick = 0;
    QTimer ticks;
    ticks.setInterval(kTickMs);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (!measuring) return;
        round.longest_gap_ms = std::max(round.longest_gap_ms, (now - last_tick) / 1e6);
        last_tick = now;
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            measuring = false;
            round.export_ms = now / 1e6;
            dialog->reject();
        }
    });
    clock.start();
    ticks.start();
    page.generate_report(report);
    ticks.stop();
    return round;
}

void print_rounds(const char* what, qsizetype pages, QList<Round> rounds)
{
    QList<double> gaps;
    QList<double> times;
    for (const Round& round : rounds) {
        gaps << round.longest_gap_ms;
        times << round.export_ms;
    }
    std::sort(gaps.begin(), gaps.end());
    std::sort(times.begin(), times.end());
    std::printf(
        "%s, %lld pages: longest UI-thread gap median %.1f ms, worst %.1f ms (target < %.0f ms); %.0f ms "
        "(median)\n",
        what, static_cast<long long>(pages), gaps.at(kRounds / 2), gaps.last(), kLongestGapTargetMs,
        times.at(kRounds / 2));
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    LocalDatabase db(QDir(scratch.path()).filePath(QStringLiteral("bench.db")));
    Db& conn = db.get_connection();
    Transaction seed(conn);
    const qint64 patient =
        create_patient(seed, {{"first_name", "Asha"}, {"last_name", "Rao"}, {"age", 42}, {"gender", "Female"}});
    set_default_report_template(
        conn, create_report_template(conn, Json{{"name", "Standard"}, {"styling", get_default_styling()}}));
    set_setting(seed, QStringLiteral("report_download_path"), QDir(scratch.path()).filePath(QStringLiteral("out")));
    const Records catalogue = list_tests(conn);
    const qint64 report = make_bench_report(seed, patient, catalogue, 580);
    seed.complete();
    Json styling = get_active_styling(conn);
    const qsizetype pages = build_pages_for_report(conn, report, styling).pages.size();

    QWidget window;
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    const ReportHeader row = report_header_from_record(
        {{"id", report}, {"first_name", "Asha"}, {"last_name", "Rao"}, {"test_name", "Bench"}});
    const ReportsService report_reads(conn);
    QList<Round> downloads;
    for (int i = 0; i < kRounds; ++i) downloads << one_round(window, report_reads, row);
    print_rounds("download", pages, downloads);

    Services services(conn);
    ReportsPage reports(services);
    reports.resize(1280, 800);
    reports.show();
    QApplication::processEvents();
    QList<Round> previews;
    for (int i = 0; i < kRounds; ++i) previews << preview_round(reports, row);
    print_rounds("preview", pages, previews);
    return 0;
}
