// Times the report entry form's choosers on the benchmark database: the first sample list, the
// list of 500 the form loads when it is opened, and each search the pause after typing runs
// (the query and the refill of the chooser), as the user types part of a name or a label.
#include "bench_database.h"
#include "round_times.h"

#include "data/connection.h"
#include "data/local_db.h"
#include "data/repositories/samples.h"
#include "pages/reports/report_form_widget.h"
#include "pages/samples/sample_combo_box.h"
#include "ui/icon_combo_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const std::unique_ptr<LocalDatabase> database = open_bench_database(argc, argv, folder);
    Db& conn = database->get_connection();
    QTextStream out(stdout);
    out << describe_bench_database(*database, {"patients", "samples"}) << "\n";

    constexpr int kRounds = 15;
    ReportFormWidget form(conn, {}, {});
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
        report(QStringLiteral("sample search \"%1\" (query and refill)").arg(text), entries,
               time_rounds(
                   kRounds,
                   [&] {
                       form.sample_combo->lineEdit()->setText(text);
                       form._do_sample_search();
                       return form.sample_combo->count() - 1;
                   },
                   entries));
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
