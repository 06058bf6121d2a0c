// Times the report entry form's choosers on the benchmark database: the first sample list, the
// list of 500 the form loads when it is opened, and each search the pause after typing runs
// (the query on the background loader, then the refill of the chooser, with the longest the
// event loop is held meanwhile), as the user types part of a name or a label.
#include "bench_database.h"
#include "bench_platform.h"
#include "round_times.h"

#include "data/connection.h"
#include "data/local_db.h"
#include "data/repositories/samples.h"
#include "operations/common/services.h"
#include "pages/reports/report_form_widget.h"
#include "pages/samples/sample_combo_box.h"
#include "ui/icon_combo_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Runs `start`, then the event loop for `ms`, and returns the longest stretch the loop was held.
double longest_hold_ms(const std::function<void()>& start, double ms)
{
    QElapsedTimer since_tick;
    double longest = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, since_tick.nsecsElapsed() / 1e6);
        since_tick.restart();
    });
    since_tick.start();
    ticker.start();
    start();
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(ms), &loop, &QEventLoop::quit);
    loop.exec();
    return std::max(longest, since_tick.nsecsElapsed() / 1e6);
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const std::unique_ptr<LocalDatabase> database = open_bench_database(argc, argv, folder);
    Db& conn = database->get_connection();
    QTextStream out(stdout);
    out << describe_bench_database(*database, {"patients", "samples"}) << "\n";

    constexpr int kRounds = 15;
    Services services(conn);
    ReportFormWidget form(services, {}, {});
    const auto report = [&out](const QString& what, int entries, const RoundTimes& times) {
        out << QStringLiteral("%1: %2 entries  median %3 ms  worst %4 ms%5\n")
                   .arg(what, -50)
                   .arg(entries)
                   .arg(times.median_ms, 0, 'f', 2)
                   .arg(times.worst_ms, 0, 'f', 2)
                   .arg(times.worst_ms < 50 ? QString() : QStringLiteral("  (over 50 ms)"));
    };
    int entries = 0;
    report(QStringLiteral("sample list, 10 newest"), entries,
           time_rounds(
               kRounds,
               [&] {
                   form.refresh_samples(10);
                   return form.sample_combo->count() - 1;
               },
               entries));
    report(QStringLiteral("sample list, 500 newest"), entries,
           time_rounds(
               kRounds,
               [&] {
                   form.refresh_samples(500);
                   return form.sample_combo->count() - 1;
               },
               entries));
    const QStringList sample_texts = {QStringLiteral("Given4242"), QStringLiteral("Family12"), QStringLiteral("given"),
                                      QStringLiteral("BEN-9999"), QStringLiteral("zz-no-match")};
    for (const QString& text : sample_texts) {
        Records rows;
        const RoundTimes query = time_rounds(
            kRounds, [&] { return list_samples(conn, {.search = text}); }, rows);
        report(QStringLiteral("sample query \"%1\"").arg(text), static_cast<int>(rows.size()), query);
        // The search runs on the background loader: what the typing feels is the longest the
        // event loop is held from the pause until the matches are in the chooser.
        QList<double> holds;
        for (int round = 0; round < 5; ++round) {
            form.sample_combo->lineEdit()->setText(text);
            holds << longest_hold_ms([&] { form._do_sample_search(); }, query.worst_ms * 2 + 200);
        }
        std::sort(holds.begin(), holds.end());
        out << QStringLiteral("sample search \"%1\", longest hold of the event loop: median %2 ms  worst %3 ms  "
                              "(target: under 25 ms)\n")
                   .arg(text)
                   .arg(holds.at(holds.size() / 2), 0, 'f', 2)
                   .arg(holds.last(), 0, 'f', 2);
    }
    for (const QString& text : {QStringLiteral("Doctor 1"), QStringLiteral("clinic")}) {
        report(QStringLiteral("doctor search \"%1\"").arg(text), entries,
               time_rounds(
                   kRounds,
                   [&] {
                       form.doctor_combo->lineEdit()->setText(text);
                       form._do_doctor_search();
                       return form.doctor_combo->count() - 1;
                   },
                   entries));
    }
    report(QStringLiteral("centre search \"centre\""), entries,
           time_rounds(
               kRounds,
               [&] {
                   form.center_combo->lineEdit()->setText(QStringLiteral("centre"));
                   form._do_center_search();
                   return form.center_combo->count() - 1;
               },
               entries));
    return 0;
}
