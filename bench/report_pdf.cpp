// Paginates stored reports of about 1, 5 and 20 pages and writes their PDFs through the 4x
// raster path; prints the time and the file size per page. Pass a folder to keep the files.
#include "data/local_db.h"
#include "data/repositories/default_styling.h"
#include "data/repositories/pathologists.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/report_templates.h"
#include "data/repositories/reports.h"
#include "data/repositories/tests.h"
#include "render/pdf_export.h"
#include "render/report_pages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

qint64 make_report(Db& conn, qint64 patient, const Records& catalogue, int rows)
{
    const qint64 report = create_report(conn, {{"patient_id", patient}, {"test_id", catalogue.first().value("id")},
                                               {"report_date", "2026-12-21"}, {"result_text", "<p>Fasting sample.</p>"}});
    QVariantList tests;
    for (int i = 0; i < rows; ++i) {
        const Record& test = catalogue.at((i / 30) % catalogue.size());
        if (!tests.contains(test.value("id"))) tests.append(test.value("id"));
        create_report_parameter(conn, report, {{"parameter_name", QStringLiteral("Parameter %1").arg(i)},
                                               {"result_value", QString::number(8 + i % 9)},
                                               {"reference_range", "10 - 15"},
                                               {"unit", "mg/dL"},
                                               {"test_id", test.value("id")},
                                               {"test_name", test.value("name")}});
    }
    assign_tests(conn, report, tests);
    return report;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString out_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    QDir().mkpath(out_dir);
    LocalDatabase db(QDir(scratch.path()).filePath(QStringLiteral("bench.db")));
    Db& conn = db.get_connection();
    const qint64 patient = create_patient(conn, {{"first_name", "Asha"}, {"last_name", "Rao"}, {"age", 42}, {"gender", "Female"}});
    const qint64 signer = create_pathologist(conn, {{"name", "Dr. Meera Iyer"}, {"designation", "Consultant Pathologist"}});
    set_default_report_template(conn, create_report_template(conn, Json{{"name", "Standard"}, {"styling", get_default_styling()}}));
    const Records catalogue = list_tests(conn);

    std::printf("%-8s %6s %12s %14s %14s\n", "rows", "pages", "ms/page", "KiB/page", "paginate ms");
    for (const int rows : {20, 150, 620}) {
        const qint64 report = make_report(conn, patient, catalogue, rows);
        assign_pathologists(conn, report, {signer});
        conn.commit();
        QElapsedTimer timer;
        timer.start();
        Json styling = get_active_styling(conn);
        const ReportPages built = build_pages_for_report(conn, report, styling);
        const double paginate_ms = timer.nsecsElapsed() / 1e6;
        const QString path = QDir(out_dir).filePath(QStringLiteral("report_%1_rows.pdf").arg(rows));
        export_report_pdf(built.pages, built.layout_options, path);
        const double total_ms = timer.nsecsElapsed() / 1e6;
        const auto pages = built.pages.size();
        std::printf("%-8d %6lld %12.1f %14.1f %14.1f\n", rows, static_cast<long long>(pages), total_ms / pages,
                    QFileInfo(path).size() / 1024.0 / pages, paginate_ms);
    }
    return 0;
}
