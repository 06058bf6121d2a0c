/*
 * Builds one report of 80 results in a temporary database, turns it into pages and exports them as
 * PDF, then reads the files back with pdfinfo, pdftoppm, pdfimages and qpdf. The report is stored
 * once in initTestCase and the tests share it, changing styling in local copies only. One test
 * looks at page count, sheet size and blank bands, another compares the embedded page images with
 * pages painted directly by QPainter. The remaining tests cover an unknown report, an output
 * device that fails half-way and a path that cannot be written. The command line tools must be
 * installed for the tests that read a PDF back.
 */
#include "core/errors.h"
#include "data/default_styling.h"
#include "data/local_db.h"
#include "data/repositories/pathologists.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/report_templates.h"
#include "data/repositories/reports.h"
#include "data/repositories/samples.h"
#include "data/repositories/tests.h"
#include "operations/reports/stored_report_pages.h"
#include "render/output/pdf_export.h"
#include "render/page/page_buffer.h"
#include "render/page/page_painter.h"
#include "render/render_helpers.h"
#include "support/committed.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Waits up to two minutes and returns standard output only. A program that cannot be started gives
// an empty text, which then fails the caller's search for a page count or an image row.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page as a screen paints it: drawing on a 32-bit picture at the raster resolution, the
// reference for the export's page images.
QImage painted_page(const PageDescriptor& page, const QVariantMap& layout_options)
{
    QImage picture(A4_WIDTH * _PDF_RENDER_SCALE, A4_HEIGHT * _PDF_RENDER_SCALE, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the white paper has to be laid down before anything
    // is painted.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    apply_pdf_render_hints(painter);
    // Page content is laid out in canvas units; scaling the painter first maps them to raster
    // pixels. The exported images are 4492 pixels high for a page of 1123 units, which is 4 pixels
    // to a unit.
    painter.scale(_PDF_RENDER_SCALE, _PDF_RENDER_SCALE);
    _render_page_content(painter, page, layout_options);
    // Painting has to end before the picture is converted, so that no drawing is still pending on
    // it.
    painter.end();
    // QImage's comparison takes the format into account, so both sides are brought to RGB888. Only
    // the unused fourth byte of each pixel is dropped.
    return picture.convertToFormat(QImage::Format_RGB888);
}

// The page images of a PDF as poppler extracts them, in page order.
QList<QImage> page_images(const QString& pdf, const QString& prefix)
{
    // pdfimages writes one file per image and numbers them after the prefix, padded to three
    // digits (prefix-000.png, prefix-001.png). Sorting by name therefore gives page order as long
    // as there are no more than 1000 images.
    run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix});
    const QFileInfo stem(prefix);
    QList<QImage> images;
    for (const QFileInfo& file :
         QDir(stem.absolutePath())
             .entryInfoList({stem.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name)) {
        images.append(QImage(file.filePath()).convertToFormat(QImage::Format_RGB888));
    }
    return images;
}

// A picture with soft edges and transparency, as header images and scanned signatures have.
void write_picture(const QString& path, const QSize& size, const QColor& ink)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, ink);
    gradient.setColorAt(1, QColor(255, 255, 255, 40));
    painter.setBrush(gradient);
    painter.setPen(QPen(ink, 3));
    // The ellipse is inset by 4 on each side so that its pen, 3 wide and reaching 1.5 outwards, is
    // not cut off. A 300 by 120 picture gets an ellipse of 292 by 112.
    painter.drawEllipse(QRectF(QPointF(4, 4), QSizeF(size) - QSizeF(8, 8)));
    painter.end();
    picture.save(path);
}

}  // namespace

// A stored report through the whole output path: repositories, template, pagination, PDF,
// read back with poppler.
class ReportPdfTest : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the database goes before the temporary
    // application data. Keep this order when adding members.
    TempAppData data_;
    std::unique_ptr<LocalDatabase> db_;
    qint64 report_id_ = 0;

private slots:
    // Qt Test runs this once before the other slots. Everything is written on one connection and
    // committed at the end, after which the tests only read the report.
    void initTestCase()
    {
        db_ = std::make_unique<LocalDatabase>();
        Db& conn = db_->get_connection();
        const qint64 patient = create_patient(committed(conn), {{"title", "Mrs."},
                                                                {"first_name", "Asha"},
                                                                {"last_name", "Rao"},
                                                                {"age", 42},
                                                                {"gender", "Female"},
                                                                {"phone", "+91 9876543210"}});
        const qint64 sample =
            create_sample(committed(conn), patient, QStringLiteral("Ravi"), QStringLiteral("2026-12-20"));
        const Records catalogue = list_tests(conn);
        QVERIFY(catalogue.size() >= 3);
        QVariantList tests;
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            tests.append(catalogue.at(i).value("id"));
            names.append(catalogue.at(i).value("name").toString());
        }
        report_id_ = create_report(committed(conn), {{"patient_id", patient},
                                                     {"test_id", tests.first()},
                                                     {"report_date", "2026-12-21"},
                                                     {"result_text", "<p>Fasting sample, collected at 08:10.</p>"}});
        for (int i = 0; i < 80; ++i) {
            // Integer division spreads the 80 parameters over the three tests in unbroken runs: i
            // = 0 to 26 gives 0, 27 to 53 gives 1 (27 * 3 / 80 = 1), and 54 to 79 gives 2.
            const int t = i * 3 / 80;
            create_report_parameter(committed(conn), report_id_,
                                    {{"parameter_name", QStringLiteral("Parameter %1").arg(i)},
                                     {"result_value", QString::number(10 + i % 7)},
                                     {"reference_range", "10 - 15"},
                                     {"unit", "mg/dL"},
                                     {"test_id", tests.at(t)},
                                     {"test_name", names.at(t)}});
        }
        assign_tests(committed(conn), report_id_, tests);
        assign_samples(committed(conn), report_id_, {sample});
        // One pathologist has no signature picture and the other has one, so the decorated export
        // meets both cases.
        const qint64 first = create_pathologist(
            committed(conn),
            {{"name", "Dr. Meera Iyer"}, {"designation", "Consultant Pathologist"}, {"education", "MD (Pathology)"}});
        const QString signature = QDir(data_.root()).filePath(QStringLiteral("signature.png"));
        write_picture(signature, QSize(300, 120), QColor("#1D4ED8"));
        const qint64 second = create_pathologist(committed(conn), {{"name", "Dr. Arun Menon"},
                                                                   {"designation", "Microbiologist"},
                                                                   {"education", "MD (Microbiology)"},
                                                                   {"signature", signature}});
        assign_pathologists(committed(conn), report_id_, {first, second});
        Json layout = {{"name", "Standard"}, {"is_default", true}, {"styling", get_default_styling()}};
        // The template has to be stored first, since its id is what gets marked as the default.
        set_default_report_template(conn, create_report_template(conn, layout));
        conn.commit();
    }

    void pdf_has_one_a4_page_per_descriptor_and_clean_footers()
    {
        Db& conn = db_->get_connection();
        Json styling = get_active_styling(conn);
        const ReportPages built = build_pages_for_report(conn, report_id_, styling);
        // With a single page the count below would say nothing about pagination, so the 80 results
        // must fill at least two.
        QVERIFY(built.pages.size() >= 2);
        const QString pdf = QDir(data_.root()).filePath(QStringLiteral("report.pdf"));
        QCOMPARE(export_report_pdf(built.pages, built.layout_options, pdf), pdf);

        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(built.pages.size()))),
                 qPrintable(info));
        // A4 is 595.276 by 841.89 points. The pattern takes the height as 841 or 842, with or
        // without decimals, so rounding in the PDF does not matter.
        QVERIFY2(info.contains(
                     QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
                 qPrintable(info));

        // At 96 dpi one pixel is one canvas unit. Between the end of the body space and the
        // page-number strip, and across the footer band, nothing may be drawn.
        const QString prefix = QDir(data_.root()).filePath(QStringLiteral("page"));
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), pdf, prefix});
        for (int page = 1; page <= built.pages.size(); ++page) {
            // pdftoppm pads page numbers to the width of the page count, so the plain names
            // page-1.png, page-2.png hold for reports of up to nine pages.
            const QImage image(QStringLiteral("%1-%2.png").arg(prefix).arg(page));
            QVERIFY(!image.isNull());
            // Corrects for a picture that comes out a pixel higher or lower than 1123; at exactly
            // 1123 the factor is 1.
            const double unit = image.height() / 1123.0;
            // Looks for ink between two heights in canvas units, leaving out the rows at both
            // edges, where smoothing from a neighbouring band may show. With a factor of 1,
            // clean(1023, 1029) reads rows 1024 to 1027. Grey values of 250 and above pass as
            // white.
            const auto clean = [&](int from, int to) {
                for (int y = int(from * unit) + 1; y < int(to * unit) - 1; ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        if (qGray(image.pixel(x, y)) < 250) return false;
                    }
                }
                return true;
            };
            QVERIFY2(clean(1123 - 80 - 20, 1123 - 80 - 14),
                     qPrintable(QStringLiteral("ink above the page number on page %1").arg(page)));
            QVERIFY2(clean(1123 - 80, 1123), qPrintable(QStringLiteral("ink in the footer band on page %1").arg(page)));
        }
    }

    // Pages are painted on worker threads that reuse their buffers, compressed and written as
    // they finish; every page must still come out exactly as a screen paints it on this thread.
    void export_matches_the_painter_path_pixel_for_pixel_data()
    {
        QTest::addColumn<bool>("decorated");
        QTest::addColumn<int>("copies");
        QTest::newRow("plain report") << false << 1;
        QTest::newRow("header image, signature and watermark") << true << 1;
        // Three copies of a report with at least two pages give six pages or more, which makes the
        // export reuse its buffers.
        QTest::newRow("more pages than page buffers") << false << 3;
        QTest::newRow("no pages") << false << 0;
    }

    void export_matches_the_painter_path_pixel_for_pixel()
    {
        QFETCH(bool, decorated);
        QFETCH(int, copies);
        Db& conn = db_->get_connection();
        Json styling = get_active_styling(conn);
        if (decorated) {
            const QString header = QDir(data_.root()).filePath(QStringLiteral("header.png"));
            write_picture(header, QSize(1600, 200), QColor("#0D9488"));
            // The changes go into this test's own styling value, so the stored template stays as
            // it is for the other rows.
            styling["images"]["header"]["path"] = header.toStdString();
            styling["pathologist"]["show_signature"] = true;
            styling["watermark"] = {
                {"enabled", true}, {"text", "CONFIDENTIAL"}, {"opacity", 0.15}, {"color", "#B91C1C"}};
        }
        const ReportPages built = build_pages_for_report(conn, report_id_, styling);
        QList<PageDescriptor> pages;
        for (int copy = 0; copy < copies; ++copy) pages.append(built.pages);

        const QDir dir(data_.root());
        // Each row gets its own folder, named after its tag with underscores for spaces. Otherwise
        // the search for export-*.png could pick up pictures extracted for another row.
        const QString folder = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        QVERIFY(dir.mkpath(folder));
        const QString exported = dir.filePath(folder + QStringLiteral("/export.pdf"));
        QCOMPARE(export_report_pdf(pages, built.layout_options, exported), exported);

        const QString info = run(QStringLiteral("pdfinfo"), {exported});
        // A PDF needs at least one sheet, so an export of no pages is expected to give one blank
        // sheet; further down it must hold no images.
        const qsizetype sheets = std::max<qsizetype>(1, pages.size());
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(sheets))), qPrintable(info));
        QVERIFY2(info.contains(
                     QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
                 qPrintable(info));
        QProcess check;
        check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), exported});
        QVERIFY(check.waitForFinished(120000));
        // qpdf ends with 0 only if it finds neither errors nor warnings, so a file that viewers
        // would silently repair fails here too.
        QVERIFY2(check.exitCode() == 0, check.readAll().constData());

        const QString listing = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), exported});
        // Each page must be stored as one picture at full resolution, with three colour channels
        // of 8 bits. An extra image, a mask or a scaled picture changes the count or the pattern.
        QCOMPARE(listing.count(QRegularExpression(QStringLiteral("image\\s+3176\\s+4492\\s+rgb\\s+3\\s+8\\s"))),
                 pages.size());
        const QList<QImage> actual = page_images(exported, dir.filePath(folder + QStringLiteral("/export")));
        // The sizes are compared before the loop because it reads both lists by the same index.
        QCOMPARE(actual.size(), pages.size());
        for (qsizetype page = 0; page < pages.size(); ++page) {
            QVERIFY2(actual.at(page) == painted_page(pages.at(page), built.layout_options),
                     qPrintable(QStringLiteral("page %1 differs").arg(page + 1)));
        }
    }

    void an_unknown_report_gives_no_pages()
    {
        Json styling = get_active_styling(db_->get_connection());
        const ReportPages built = build_pages_for_report(db_->get_connection(), 999999, styling);
        // An unknown id is no error: the caller gets an empty result, layout options included.
        QVERIFY(built.pages.isEmpty());
        QVERIFY(built.layout_options.isEmpty());
    }

    // A device that fails part-way (a full disk, a print queue that went away) stops the
    // pages with its error.
    void a_device_failing_mid_way_stops_the_pages_with_its_error()
    {
        // Takes up to 200 KiB (204800 bytes) and then refuses the whole write that would go beyond
        // it. With 150 KiB taken, a further 60 KiB is refused and the count stays at 150 KiB.
        class FailingDevice : public QIODevice {
        public:
            FailingDevice() { open(QIODevice::WriteOnly); }

        protected:
            qint64 readData(char*, qint64) override { return -1; }
            qint64 writeData(const char*, qint64 size) override
            {
                if (taken_ + size > 200 * 1024) {
                    // The text set here is what the caught exception must carry, which shows that
                    // the writer passes on the device's own error.
                    setErrorString(QStringLiteral("No space left on device"));
                    return -1;
                }
                taken_ += size;
                return size;
            }

        private:
            qint64 taken_ = 0;
        };
        Json styling = get_active_styling(db_->get_connection());
        const ReportPages built = build_pages_for_report(db_->get_connection(), report_id_, styling);
        FailingDevice device;
        try {
            write_report_pdf(built.pages, built.layout_options, device);
            // Reached only if nothing was thrown; without it a writer that ignores failed writes
            // would pass the test.
            QFAIL("the failed write went unnoticed");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("No space left on device"));
        }
    }

    void an_unwritable_path_is_an_error()
    {
        // No folder can be created under /proc, whatever user runs the tests, so the failure does
        // not depend on permissions.
        QVERIFY_THROWS_EXCEPTION(DataError,
                                 export_report_pdf({PageDescriptor{}}, {}, QStringLiteral("/proc/no/such/dir/x.pdf")));
    }
};

QTEST_MAIN(ReportPdfTest)
#include "test_report_pdf.moc"
