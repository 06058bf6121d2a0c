/*
 * Checks the code symbols and images made for reports by painting them and having ZXingReader
 * decode the pixels, and checks the text that goes into them by plain comparison. full_report
 * supplies the common record; build_patient_qr_data turns it into the QR text that the scanning
 * tests expect back byte for byte. Symbols are tried as print at 300 dpi, as a screen image and as
 * a recorded preview drawing. The scanning tests need the ZXingReader program: a failed run
 * decodes to empty bytes, so it shows up as a mismatch.
 */
#include "canvas_probe.h"

#include "render/codes/barcode_content.h"
#include "render/codes/code_images.h"

#include <QPicture>
#include <QtTest>

namespace {

// Fills the fields that the patient text prints and leaves custom_barcode_text, dob and
// collection_date unset; the "custom text missing" row relies on the first of these. The expected
// strings further down spell these values out, so a change here has to be repeated there.
ReportHeading full_report()
{
    return {.report_id = "412",
            .patient_id = "77",
            .patient_title = "Mr",
            .first_name = "John",
            .last_name = "Smith",
            .age = "45",
            .gender = "Male",
            .phone = "555-0199",
            .sample_id = "S-2024-0001",
            .report_date = "2024-03-05 10:20:00",
            .test_name = "CBC, Lipid Profile",
            .doctor_name = "Ana Ruiz"};
}

}  // namespace

// Qt Test calls the slot with the _data suffix before the test of the same name, then runs that
// test once per row; the column names and types must match the QFETCH calls.
class CodeImagesTest : public QObject {
    Q_OBJECT

private slots:
    void printed_symbol_scans_data();
    void printed_symbol_scans();
    void screen_image_of_patient_qr_scans();
    void symbol_recorded_for_the_preview_scans_at_its_zoom_data();
    void symbol_recorded_for_the_preview_scans_at_its_zoom();
    void image_sizes_data();
    void image_sizes();
    void code39_refuses_characters_outside_its_set();
    void pdf417_that_cannot_be_made_gives_no_image();
    void rmqr_name_is_pdf417_at_its_defaults();
    void barcode_content_data();
    void barcode_content();
    void patient_qr_data_data();
    void patient_qr_data();
    void summary_puts_the_tests_between_the_patient_and_the_day_data();
    void summary_puts_the_tests_between_the_patient_and_the_day();
    void patient_qr_fits_its_printed_size_data();
    void patient_qr_fits_its_printed_size();
};

void CodeImagesTest::printed_symbol_scans_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("decoded");
    const QString patient = build_patient_qr_data(full_report());
    QTest::newRow("qr patient text") << "QR Code" << patient << QSize(80, 80) << "QRCode" << patient.toLatin1();
    // The micro sign must be stored as the single Latin-1 byte B5. Stored as UTF-8 it would come
    // back as the two bytes C2 B5 and the comparison would fail.
    QTest::newRow("qr latin-1 text") << "QR Code" << QString::fromUtf8("Hb 13.5 g/dL, 5 \u00B5L") << QSize(80, 80)
                                     << "QRCode" << QString::fromUtf8("Hb 13.5 g/dL, 5 \u00B5L").toLatin1();
    QTest::newRow("code 128") << "Code128"
                              << "S-2024-0001" << QSize(140, 42) << "Code128" << QByteArray("S-2024-0001");
    QTest::newRow("code 128 report id") << "Code128"
                                        << "412" << QSize(140, 42) << "Code128" << QByteArray("412");
    // Code 39 reads as the label: no check character is added.
    QTest::newRow("code 39 upper-cases") << "Code39"
                                         << "s-24-01" << QSize(140, 42) << "Code39" << QByteArray("S-24-01");
    QTest::newRow("pdf417 sample id") << "PDF417"
                                      << "S-2024-0001" << QSize(110, 45) << "PDF417" << QByteArray("S-2024-0001");
    // Empty data is encoded as N/A, and the three characters come back as four, with one blank at
    // the end.
    QTest::newRow("pdf417 short text padded") << "PDF417"
                                              << "" << QSize(110, 45) << "PDF417" << QByteArray("N/A ");
}

// Painted into a patient-block background at the size the block prints it, rasterised at 300 dpi.
void CodeImagesTest::printed_symbol_scans()
{
    QFETCH(QString, type);
    QFETCH(QString, data);
    QFETCH(QSize, box);
    QFETCH(QString, format);
    QFETCH(QByteArray, decoded);
    const auto symbol = make_code_symbol(data, type, box.width(), box.height());
    // A failed QVERIFY leaves the test, so the dereferences below are reached only when there is a
    // symbol.
    QVERIFY(symbol.has_value());
    // A linear code keeps the box's height and grows wider where its bars need it; the others
    // fit inside the box.
    const bool linear = format.startsWith(QLatin1String("Code"));
    // The prefix picks out the linear codes because Code128 and Code39 start with "Code", while
    // QRCode and PDF417 do not.
    QVERIFY(linear ? symbol->size().width() >= box.width() : symbol->size().width() <= box.width());
    QVERIFY(symbol->size().height() <= box.height());
    // The extra 40 units leave a margin of 20 on every side, filled with the grey background. A
    // symbol 80 units wide gives an image of 120 units, or 120 × 300 / 96 = 375 pixels.
    const QImage print = paint_canvas(
        symbol->size() + QSizeF(40, 40), 300, [&](QPainter& painter) { symbol->paint(painter, QPointF(20, 20)); },
        QColor("#F5F5F5"));
    QCOMPARE(zxing_decode(print, format), decoded);
}

void CodeImagesTest::screen_image_of_patient_qr_scans()
{
    const QString patient = build_patient_qr_data(full_report());
    const QImage image = generate_barcode(patient, QStringLiteral("QR Code"), 80, 80);
    QCOMPARE(image.size(), QSize(80, 80));
    // The image is drawn at its own pixel size, with no scaling to help the reader, and the white
    // frame gives it 20 clear pixels on each side.
    QImage framed(120, 120, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter(&framed).drawImage(20, 20, image);
    QCOMPARE(zxing_decode(framed, QStringLiteral("QRCode")), patient.toLatin1());
}

void CodeImagesTest::symbol_recorded_for_the_preview_scans_at_its_zoom_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("zoom");
    for (const double zoom : {1.0, 2.0, 3.0}) {
        const QByteArray at = QByteArray::number(zoom);
        QTest::newRow("qr at " + at) << "QR Code" << QSize(80, 80) << "QRCode" << zoom;
        QTest::newRow("code 128 at " + at) << "Code128" << QSize(140, 42) << "Code128" << zoom;
        QTest::newRow("pdf417 at " + at) << "PDF417" << QSize(110, 45) << "PDF417" << zoom;
    }
}

// The print preview records the page at screen resolution and plays the drawing back scaled to
// its zoom, with smooth scaling on; at a whole zoom the code must still scan there.
void CodeImagesTest::symbol_recorded_for_the_preview_scans_at_its_zoom()
{
    QFETCH(QString, type);
    QFETCH(QSize, box);
    QFETCH(QString, format);
    QFETCH(double, zoom);
    const QString data = build_patient_qr_data(full_report());
    // The long patient text goes into the QR Code alone; Code 128 and PDF417 get the short sample
    // id, as their boxes are small.
    const QString payload = format == QLatin1String("QRCode") ? data : QStringLiteral("S-2024-0001");
    const auto symbol = make_code_symbol(payload, type, box.width(), box.height());
    QVERIFY(symbol.has_value());
    QPicture recorded;
    QPainter recorder(&recorded);
    // Smoothing is switched on both here and at playback, so a symbol recorded as a pixmap could
    // be blurred when it is scaled up.
    recorder.setRenderHint(QPainter::SmoothPixmapTransform);
    symbol->paint(recorder, QPointF(20, 20));
    // The recording has to be finished before the picture is played back below.
    recorder.end();
    // 96 × zoom dpi makes one canvas unit `zoom` pixels wide: at zoom 2 the scale is 192 / 96 = 2,
    // and a symbol 80 units wide is shown in an image of 240 pixels.
    const QImage shown = paint_canvas(symbol->size() + QSizeF(40, 40), 96 * zoom, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPicture(0, 0, recorded);
    });
    // The payloads are plain ASCII, so both conversions give the same bytes here.
    QCOMPARE(zxing_decode(shown, format), format == QLatin1String("QRCode") ? payload.toLatin1() : payload.toUtf8());
}

void CodeImagesTest::image_sizes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("size");
    // A QR Code is square, with its side taken from the smaller side of the box: min(120, 80) =
    // 80.
    QTest::newRow("qr takes the smaller side") << "QR Code"
                                               << "No Data" << QSize(120, 80) << QSize(80, 80);
    QTest::newRow("lower-case name is a qr") << "qr code"
                                             << "x" << QSize(60, 90) << QSize(60, 60);
    // Type names are matched with their exact spacing. "Code 128" is not "Code128", so it falls
    // back to a QR Code of min(140, 42) = 42 a side.
    QTest::newRow("blank in name is a qr") << "Code 128"
                                           << "x" << QSize(140, 42) << QSize(42, 42);
    QTest::newRow("empty name is a qr") << ""
                                        << "x" << QSize(50, 70) << QSize(50, 50);
    QTest::newRow("code 128 fills the box") << "Code128"
                                            << "S-1" << QSize(140, 42) << QSize(140, 42);
    // 18 characters (no check character) of 16 modules, wide elements three modules wide, less
    // the last gap, and 10 quiet modules a side, one and a half units each.
    QTest::newRow("long code 39 grows to its modules") << "Code39"
                                                       << "ABCDEFGHIJKLMNOP" << QSize(140, 42) << QSize(461, 42);
}

void CodeImagesTest::image_sizes()
{
    QFETCH(QString, type);
    QFETCH(QString, data);
    QFETCH(QSize, box);
    QFETCH(QSize, size);
    // For the long Code 39 row, 16 letters plus start and stop make 18 characters. 18 × 16 - 1 + 2
    // × 10 = 307 modules, times 1.5 is 460.5 units, rounded up to 461 pixels; the height stays at
    // 42.
    QCOMPARE(generate_barcode(data, type, box.width(), box.height()).size(), size);
}

void CodeImagesTest::code39_refuses_characters_outside_its_set()
{
    // Text and box are the same in both calls, so the null image can only come from the '#', which
    // Code 39 lacks and Code 128 can encode.
    QVERIFY(generate_1d_barcode(QStringLiteral("A#B"), 140, 42, QStringLiteral("Code39")).isNull());
    QVERIFY(!generate_1d_barcode(QStringLiteral("A#B"), 140, 42, QStringLiteral("Code128")).isNull());
}

void CodeImagesTest::pdf417_that_cannot_be_made_gives_no_image()
{
    // Beyond what PDF417 holds at 6, 4 or 2 columns, and beyond Code 128 as well.
    const QString too_long(3000, QLatin1Char('7'));
    // Failure is reported as a null image, so a caller has to test isNull() before using the
    // result.
    QVERIFY(generate_pdf417_image(too_long, 110, 45).isNull());
    const QImage fitted = generate_pdf417_image(QStringLiteral("S-2024-0001"), 110, 45);
    QVERIFY(!fitted.isNull());
    // Together with the next check this describes a fit that keeps the proportions: one side
    // touches the box and neither goes beyond it.
    QVERIFY(fitted.width() == 110 || fitted.height() == 45);
    QVERIFY(fitted.width() <= 110 && fitted.height() <= 45);
}

void CodeImagesTest::rmqr_name_is_pdf417_at_its_defaults()
{
    const QImage image = generate_rmqr_image(QStringLiteral("S-2024-0001"));
    // The images are compared pixel for pixel, so the defaults must stay at a 120 × 40 box and the
    // drawing must be the same.
    QCOMPARE(image, generate_pdf417_image(QStringLiteral("S-2024-0001"), 120, 40));
    // 288 dpi is a whole factor, 288 / 96 = 3, so each image pixel becomes a clean 3 × 3 block in
    // the print.
    const QImage print =
        paint_canvas(QSizeF(image.size()) + QSizeF(40, 40), 288, [&](QPainter& p) { p.drawImage(20, 20, image); });
    QCOMPARE(zxing_decode(print, QStringLiteral("PDF417")), QByteArray("S-2024-0001"));
}

void CodeImagesTest::barcode_content_data()
{
    QTest::addColumn<ReportHeading>("report");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("content");
    const ReportHeading stored = full_report();
    QTest::newRow("sample id") << stored << "Sample ID"
                               << "S-2024-0001";
    QTest::newRow("no sample") << ReportHeading{} << "Sample ID"
                               << "N/A";
    // Unset and empty are different states: an unset sample id gives N/A, while an empty string is
    // passed on as it is.
    QTest::newRow("empty sample id stays empty") << ReportHeading{.sample_id = ""} << "Sample ID"
                                                 << "";
    QTest::newRow("patient id") << stored << "Patient ID"
                                << "77";
    // patient_id comes first, as the row above shows with 77 rather than 412; report_id is used
    // when it is unset.
    QTest::newRow("patient id falls back to the report's") << ReportHeading{.report_id = "9"} << "Patient ID"
                                                           << "9";
    QTest::newRow("report id is the report's id") << stored << "Report ID"
                                                  << "412";
    QTest::newRow("report id without id") << ReportHeading{} << "Report ID"
                                          << "N/A";
    QTest::newRow("custom text missing") << stored << "Custom Text"
                                         << "BARCODE";
    QTest::newRow("custom text") << ReportHeading{.custom_barcode_text = "LAB-7"} << "Custom Text"
                                 << "LAB-7";
    // A kind that is not recognised gives the sample id instead of an error.
    QTest::newRow("unknown kind") << stored << "Smart URL"
                                  << "S-2024-0001";
}

void CodeImagesTest::barcode_content()
{
    QFETCH(ReportHeading, report);
    QFETCH(QString, kind);
    QFETCH(QString, content);
    QCOMPARE(get_barcode_content(report, kind), content);
}

void CodeImagesTest::patient_qr_data_data()
{
    QTest::addColumn<ReportHeading>("report");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << ReportHeading{} << "No Data";
    QTest::newRow("first name only") << ReportHeading{.first_name = "Ada"} << "Patient: Ada";
    QTest::newRow("age without gender") << ReportHeading{.age = "30"} << "Age/Gender: 30/";
    // An age of 0 on its own counts as no age, so no line is printed. With a gender, as in the
    // next row, the line appears and shows the 0.
    QTest::newRow("age zero alone") << ReportHeading{.age = "0"} << "No Data";
    QTest::newRow("gender with age zero") << ReportHeading{.age = "0", .gender = "F"} << "Age/Gender: 0/F";
    // With age 0 and a birth date, the age is worked out up to the collection date. The span here
    // is four full months and six days, and only the months are printed.
    QTest::newRow("four months old") << ReportHeading{.age = "0",
                                                      .gender = "F",
                                                      .dob = "2026-08-14",
                                                      .collection_date = "2026-12-20"}
                                     << "Age/Gender: 4 months/F";
    // Without a collection date the report date ends the span. Twelve days is less than a month,
    // so days are printed, and the slash stays although no gender follows.
    QTest::newRow("twelve days old without gender")
        << ReportHeading{.age = "0", .dob = "2026-12-08", .report_date = "2026-12-20"} << "Age/Gender: 12 days/";
    QTest::newRow("empty name parts") << ReportHeading{.patient_title = "", .first_name = "", .last_name = ""}
                                      << "No Data";
    QTest::newRow("empty gender") << ReportHeading{.gender = ""} << "No Data";
    // A stored "N/A" is treated like a missing value, so neither line is printed.
    QTest::newRow("n/a sample and doctor") << ReportHeading{.sample_id = "N/A", .doctor_name = "N/A"} << "No Data";
    QTest::newRow("full") << full_report()
                          << "Patient: Mr John Smith\nAge/Gender: 45/Male\nSample ID: S-2024-0001\n"
                             "Phone: 555-0199\nTest: CBC, Lipid Profile\nDate: 2024-03-05 10:20:00\n"
                             "Doctor: Ana Ruiz";
}

void CodeImagesTest::patient_qr_data()
{
    QFETCH(ReportHeading, report);
    QFETCH(QString, text);
    QCOMPARE(build_patient_qr_data(report), text);
}

// A QR Code too dense to print replaces the tests with fewer of them: the line stays in place.
void CodeImagesTest::summary_puts_the_tests_between_the_patient_and_the_day_data()
{
    QTest::addColumn<QString>("tests");
    QTest::addColumn<QString>("text");
    const QString head = QStringLiteral(
        "Patient: Mr John Smith\nAge/Gender: 45/Male\nSample ID: S-2024-0001\n"
        "Phone: 555-0199\n");
    const QString tail = QStringLiteral("Date: 2024-03-05 10:20:00\nDoctor: Ana Ruiz");
    QTest::newRow("shortened") << QString::fromUtf8("CBC, \u2026")
                               << head + QString::fromUtf8("Test: CBC, \u2026\n") + tail;
    QTest::newRow("none kept") << QString::fromUtf8("\u2026") << head + QString::fromUtf8("Test: \u2026\n") + tail;
    // Without tests the whole "Test:" line goes, including its line break, so no blank line is
    // left between phone and date.
    QTest::newRow("no tests") << QString() << head + tail;
}

void CodeImagesTest::summary_puts_the_tests_between_the_patient_and_the_day()
{
    QFETCH(QString, tests);
    QFETCH(QString, text);
    ReportCodeContent content = ReportCodeContent::of_report(full_report());
    QCOMPARE(content.tests, QStringLiteral("CBC, Lipid Profile"));
    // Only the tests are replaced after of_report has read the record; patient_summary must build
    // its text from the current value.
    content.tests = tests;
    QCOMPARE(content.patient_summary(), text);
    ReportCodeContent nothing = ReportCodeContent::of_report({});
    nothing.tests = tests;
    // With an otherwise empty record the tests alone decide: any text, even a lone "…", gives a
    // "Test:" line, and "No Data" appears only when there is none.
    QCOMPARE(nothing.patient_summary(), tests.isEmpty() ? QStringLiteral("No Data") : QStringLiteral("Test: ") + tests);
}

void CodeImagesTest::patient_qr_fits_its_printed_size_data()
{
    QTest::addColumn<ReportHeading>("report");
    QTest::addColumn<int>("tests_kept");  // -1: the whole text
    QTest::addColumn<bool>("grows");
    QStringList tests;
    // The forty names come to 1311 characters, and the 39 separators bring the list to 1389, far
    // more than the short record holds.
    for (int i = 1; i <= 40; ++i) tests << QStringLiteral("Diagnostic Test Number %1 (Panel)").arg(i);
    ReportHeading many = full_report();
    many.test_name = tests.join(QStringLiteral(", "));
    ReportHeading long_name = full_report();
    // The 700 letters stand outside the test list, so dropping tests cannot make this text fit and
    // the symbol has to grow.
    long_name.first_name = QString(700, QLatin1Char('A'));
    QTest::newRow("short text whole") << full_report() << -1 << false;
    QTest::newRow("forty tests shortened") << many << 1 << false;
    QTest::newRow("text too long even without tests") << long_name << 0 << true;
}

// Every module stays at least one canvas unit, so the code printed at 300 dpi scans.
void CodeImagesTest::patient_qr_fits_its_printed_size()
{
    QFETCH(ReportHeading, report);
    QFETCH(int, tests_kept);
    QFETCH(bool, grows);
    const auto symbol = make_patient_qr_symbol(report, 80);
    QVERIFY(symbol.has_value());
    // At one unit or more per module, a symbol kept within 80 units has at most 80 modules a side.
    // QR sides are 17 + 4 × version, so 77 modules is the largest that could fit.
    QVERIFY2(symbol->module_size() >= 1.0, qPrintable(QString::number(symbol->module_size())));
    // Growing past the requested 80 units is accepted only in the row whose text is too long
    // without its tests; elsewhere the list must be shortened instead.
    QCOMPARE(symbol->size().width() > 80, grows);
    const QImage print = paint_canvas(
        symbol->size() + QSizeF(40, 40), 300, [&](QPainter& painter) { symbol->paint(painter, QPointF(20, 20)); },
        QColor("#F5F5F5"));
    // The bytes are read as UTF-8 because "…" (U+2026) has no Latin-1 code; the unshortened text
    // is ASCII and reads the same either way.
    const QString decoded = QString::fromUtf8(zxing_decode(print, QStringLiteral("QRCode")));
    const QString whole = build_patient_qr_data(report);
    if (tests_kept < 0) {
        QCOMPARE(decoded, whole);
        return;
    }
    // The other lines stay whole; the test list keeps its first tests and ends in "…".
    const QStringList lines = decoded.split(QLatin1Char('\n'));
    const QStringList whole_lines = whole.split(QLatin1Char('\n'));
    // Equal line counts show that the test line was shortened and not dropped, and they keep the
    // index valid for both lists in the loop.
    QCOMPARE(lines.size(), whole_lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!whole_lines.at(i).startsWith(QLatin1String("Test: "))) {
            QCOMPARE(lines.at(i), whole_lines.at(i));
            continue;
        }
        QVERIFY2(lines.at(i).endsWith(QChar(0x2026)), qPrintable(lines.at(i)));
        // mid(6) skips "Test: ". A list such as "A, B, …" splits into three parts, the last being
        // the ellipsis, so size() - 1 is the number of whole tests kept.
        const QStringList kept = lines.at(i).mid(6).split(QStringLiteral(", "));
        // tests_kept is a minimum, not an exact count: the row with 0 also passes if a test
        // survives.
        QVERIFY(kept.size() - 1 >= tests_kept);
        // The kept names, joined again, must open the original line, which proves that they are
        // the first tests in their original order.
        QVERIFY(whole_lines.at(i).startsWith(QStringLiteral("Test: ")
                                             + QStringList(kept.mid(0, kept.size() - 1)).join(QStringLiteral(", "))));
    }
}

QTEST_MAIN(CodeImagesTest)
#include "test_code_images.moc"
