/*
 * Builds one report in a temporary database, renders it to a PDF and checks the file from outside
 * with pdfinfo and pdftoppm. initTestCase stores a patient, a sample, a report with 80 parameters
 * over three tests, two pathologists and a default template; the slots after it only read that
 * data through db_ and report_id_. The main slot turns the report into page descriptors, exports
 * them and then looks at page count, paper size and the pixels of bands that must stay blank. Two
 * more slots cover an unknown report id and a path that cannot be written.
 */
#include "core/errors.h"
#include "data/local_db.h"
#include "data/repositories/default_styling.h"
#include "data/repositories/pathologists.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/report_templates.h"
#include "data/repositories/reports.h"
#include "data/repositories/samples.h"
#include "data/repositories/tests.h"
#include "render/pdf_export.h"
#include "render/report_pages.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Gives back only what the program wrote to standard output, after waiting up to 60 seconds. A
// program that cannot be started yields an empty text, which then fails the pattern checks of the
// caller.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// A stored report through the whole output path: repositories, template, pagination, PDF,
// read back with poppler.
class ReportPdfTest : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order of declaration, so the database in db_ goes before
    // data_. Keep this order.
    TempAppData data_;
    std::unique_ptr<LocalDatabase> db_;
    qint64 report_id_ = 0;

private slots:
    // Qt Test runs this slot once before the others, and skips them if a QVERIFY in here fails, so
    // they can rely on db_ and report_id_ being set.
    void initTestCase()
    {
        db_ = std::make_unique<LocalDatabase>();
        Db& conn = db_->get_connection();
        const qint64 patient = create_patient(conn, {{"title", "Mrs."}, {"first_name", "Asha"}, {"last_name", "Rao"},
                                                     {"age", 42}, {"gender", "Female"}, {"phone", "+91 9876543210"}});
        const qint64 sample = create_sample(conn, patient, QStringLiteral("Ravi"), QStringLiteral("2026-12-20"));
        const Records catalogue = list_tests(conn);
        // The loop below takes the first three entries by index, so a shorter catalogue has to
        // stop the setup here.
        QVERIFY(catalogue.size() >= 3);
        QVariantList tests;
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            tests.append(catalogue.at(i).value("id"));
            names.append(catalogue.at(i).value("name").toString());
        }
        report_id_ = create_report(conn, {{"patient_id", patient}, {"test_id", tests.first()}, {"report_date", "2026-12-21"},
                                          {"result_text", "<p>Fasting sample, collected at 08:10.</p>"}});
        for (int i = 0; i < 80; ++i) {
            // Integer division splits the 80 rows into three runs in order: i from 0 to 26 gives
            // 0, 27 to 53 gives 1 and 54 to 79 gives 2, so rows of one test stay together.
            const int t = i * 3 / 80;
            // The values run from 10 to 16 against a range of 10 - 15, so each row where i % 7 is
            // 6 holds a 16 that lies above its range.
            create_report_parameter(conn, report_id_,
                                    {{"parameter_name", QStringLiteral("Parameter %1").arg(i)},
                                     {"result_value", QString::number(10 + i % 7)},
                                     {"reference_range", "10 - 15"},
                                     {"unit", "mg/dL"},
                                     {"test_id", tests.at(t)},
                                     {"test_name", names.at(t)}});
        }
        assign_tests(conn, report_id_, tests);
        assign_samples(conn, report_id_, {sample});
        const qint64 first = create_pathologist(conn, {{"name", "Dr. Meera Iyer"}, {"designation", "Consultant Pathologist"},
                                                       {"education", "MD (Pathology)"}});
        const qint64 second = create_pathologist(conn, {{"name", "Dr. Arun Menon"}, {"designation", "Microbiologist"},
                                                        {"education", "MD (Microbiology)"}});
        assign_pathologists(conn, report_id_, {first, second});
        Json layout = {{"name", "Standard"}, {"is_default", true}, {"styling", get_default_styling()}};
        // The new template is made the default through the id its creation returns;
        // get_active_styling is asked for the styling in the slots below.
        set_default_report_template(conn, create_report_template(conn, layout));
        conn.commit();
    }

    void pdf_has_one_a4_page_per_descriptor_and_clean_footers()
    {
        Db& conn = db_->get_connection();
        Json styling = get_active_styling(conn);
        const ReportPages built = build_pages_for_report(conn, report_id_, styling);
        // A single page would not show that pages break correctly, and the 80 parameters are there
        // to fill more than one.
        QVERIFY(built.pages.size() >= 2);
        const QString pdf = QDir(data_.root()).filePath(QStringLiteral("report.pdf"));
        QCOMPARE(export_report_pdf(built.pages, built.layout_options, pdf), pdf);

        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(built.pages.size()))), qPrintable(info));
        // A4 is about 595 by 842 points. The pattern takes 841 or 842 with optional decimals, as
        // 841.89 may be printed rounded or not.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))), qPrintable(info));

        // At 96 dpi one pixel is one canvas unit. Between the end of the body space and the
        // page-number strip, and across the footer band, nothing may be drawn.
        const QString prefix = QDir(data_.root()).filePath(QStringLiteral("page"));
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), pdf, prefix});
        for (int page = 1; page <= built.pages.size(); ++page) {
            const QImage image(QStringLiteral("%1-%2.png").arg(prefix).arg(page));
            QVERIFY(!image.isNull());
            // The canvas is 1123 units high. Scaling by the real image height keeps the bands in
            // place if rounding makes the image a pixel taller or shorter.
            const double unit = image.height() / 1123.0;
            const auto clean = [&](int from, int to) {
                // One pixel row is left out at either edge, so smoothing at a border is not taken
                // for ink. At scale 1 the band from 1023 to 1029 checks rows 1024 to 1027.
                for (int y = int(from * unit) + 1; y < int(to * unit) - 1; ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        // Grey runs from 0 for black to 255 for white; a pixel below 250 counts as
                        // ink, which leaves room for slight rounding of white.
                        if (qGray(image.pixel(x, y)) < 250) return false;
                    }
                }
                return true;
            };
            QVERIFY2(clean(1123 - 80 - 20, 1123 - 80 - 14), qPrintable(QStringLiteral("ink above the page number on page %1").arg(page)));
            QVERIFY2(clean(1123 - 80, 1123), qPrintable(QStringLiteral("ink in the footer band on page %1").arg(page)));
        }
    }

    // An id with no report is no error here: both the pages and the layout options come back
    // empty.
    void an_unknown_report_gives_no_pages()
    {
        Json styling = get_active_styling(db_->get_connection());
        const ReportPages built = build_pages_for_report(db_->get_connection(), 999999, styling);
        QVERIFY(built.pages.isEmpty());
        QVERIFY(built.layout_options.isEmpty());
    }

    void an_unwritable_path_is_an_error()
    {
        // Directories cannot be created under /proc on Linux, whatever rights the test runs with,
        // so the export has to fail and report it as a DataError.
        QVERIFY_THROWS_EXCEPTION(DataError, export_report_pdf({PageDescriptor{}}, {}, QStringLiteral("/proc/no/such/dir/x.pdf")));
    }
};

// Rendering pages needs an application object, which QTEST_MAIN creates before the slots run.
QTEST_MAIN(ReportPdfTest)
#include "test_report_pdf.moc"
