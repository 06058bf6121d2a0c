// Paginates stored reports of 1, 5 and 20 pages and writes their PDFs both through the print
// path (a PDF printer) and through export_report_pdf; prints for each the median and worst of
// three rounds per page, the file size per page and the peak resident memory. Pass a folder to
// keep the files.
#include "data/local_db.h"
#include "data/repositories/default_styling.h"
#include "data/repositories/pathologists.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/report_templates.h"
#include "data/repositories/reports.h"
#include "data/repositories/tests.h"
#include "render/output/pdf_export.h"
#include "render/page/report_pages.h"
#include "round_times.h"
#include "ui/print_report_dialog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

qint64 make_report(Db& conn, qint64 patient, const Records& catalogue, int rows)
{
    const qint64 report = create_report(conn, {{"patient_id", patient},
                                               {"test_id", catalogue.first().value("id")},
                                               {"report_date", "2026-12-21"},
                                               {"result_text", "<p>Fasting sample.</p>"}});
    QVariantList tests;
    for (int i = 0; i < rows; ++i) {
        const Record& test = catalogue.at((i / 30) % catalogue.size());
        if (!tests.contains(test.value("id"))) tests.append(test.value("id"));
        create_report_parameter(conn, report,
                                {{"parameter_name", QStringLiteral("Parameter %1").arg(i)},
                                 {"result_value", QString::number(8 + i % 9)},
                                 {"reference_range", "10 - 15"},
                                 {"unit", "mg/dL"},
                                 {"test_id", test.value("id")},
                                 {"test_name", test.value("name")}});
    }
    assign_tests(conn, report, tests);
    return report;
}

// The print path, printing to a PDF file: what the export was before it had its own writer.
QString export_through_printer(const QList<PageDescriptor>& pages, const QVariantMap& layout_options,
                               const QString& path)
{
    const auto printer = make_report_printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    handle_print_requested(printer.get(), pages, layout_options);
    return path;
}

// Peak resident memory since the last reset, in MiB (Linux keeps it in VmHWM).
double peak_resident_mib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const auto match =
        QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB")).match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : -1;
}

void reset_peak_resident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

using Export = std::function<QString(const QList<PageDescriptor>&, const QVariantMap&, const QString&)>;

void measure(const char* label, const Export& write_pdf, const ReportPages& built, const QString& path)
{
    constexpr int kRounds = 3;
    const auto pages = built.pages.size();
    reset_peak_resident();
    QString written;
    const RoundTimes times = time_rounds(
        kRounds, [&] { return write_pdf(built.pages, built.layout_options, path); }, written);
    std::printf("%-8s %6lld %12.1f %12.1f %14.1f %12.0f\n", label, static_cast<long long>(pages),
                times.median_ms / pages, times.worst_ms / pages, QFileInfo(written).size() / 1024.0 / pages,
                peak_resident_mib());
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString out_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    QDir().mkpath(out_dir);
    LocalDatabase db(QDir(scratch.path()).filePath(QStringLiteral("bench.db")));
    Db& conn = db.get_connection();
    const qint64 patient =
        create_patient(conn, {{"first_name", "Asha"}, {"last_name", "Rao"}, {"age", 42}, {"gender", "Female"}});
    const qint64 signer =
        create_pathologist(conn, {{"name", "Dr. Meera Iyer"}, {"designation", "Consultant Pathologist"}});
    set_default_report_template(
        conn, create_report_template(conn, Json{{"name", "Standard"}, {"styling", get_default_styling()}}));
    const Records catalogue = list_tests(conn);

    std::printf("%-8s %6s %12s %12s %14s %12s\n", "path", "pages", "ms/page", "worst ms/pg", "KiB/page", "peak MiB");
    for (const int rows : {20, 150, 620}) {
        const qint64 report = make_report(conn, patient, catalogue, rows);
        assign_pathologists(conn, report, {signer});
        conn.commit();
        QElapsedTimer timer;
        timer.start();
        Json styling = get_active_styling(conn);
        const ReportPages built = build_pages_for_report(conn, report, styling);
        std::printf("%d result rows, paginated in %.1f ms\n", rows, timer.nsecsElapsed() / 1e6);
        const QString stem = QDir(out_dir).filePath(QStringLiteral("report_%1_rows").arg(rows));
        measure("printer", export_through_printer, built, stem + QStringLiteral("_printer.pdf"));
        measure("export", export_report_pdf, built, stem + QStringLiteral(".pdf"));
    }
    return 0;
}
