#include "render/canvas_probe.h"
#include "render/invoice_pdf_text.h"

#include "data/default_styling.h"
#include "data/local_db.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/report_templates.h"
#include "data/repositories/reports.h"
#include "data/repositories/samples.h"
#include "data/repositories/tests.h"
#include "operations/reports/report_heading_record.h"
#include "operations/reports/stored_report_pages.h"
#include "render/codes/barcode_content.h"
#include "render/output/pdf_export.h"
#include "render/page/identity_line.h"
#include "render/page/page_painter.h"
#include "render/page/section_settings.h"
#include "render/page/text_slice.h"
#include "render/render_helpers.h"
#include "render/results/group_measure.h"
#include "render/results/result_table.h"
#include "render/results/result_table_style.h"
#include "render/settings_values.h"
#include "support/committed.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

// Reports made in a real database from the seeded catalogue, exported with export_report_pdf and
// read back as a lab reads them: rendered at 300 dpi with poppler, codes decoded with ZXingReader.
namespace {

const QString kSampleId = QStringLiteral("SMP-0A1B2C3D");

// One result row, by the catalogue test and parameter it belongs to.
struct CatalogueResult {
    QString test;
    QString parameter;
    QString group;
    QString result;
    QString reference = {};  // a row's own range; the catalogue's when empty
    QString unit = {};
};

QByteArray run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(120000);
    return process.readAllStandardOutput();
}

// Canvas units to pixels of a page image.
int px(const QImage& page, double units) { return static_cast<int>(units * page.width() / A4_WIDTH); }

bool greenish(const QColor& c) { return c.green() > c.red() + 60 && c.green() > c.blue() + 60; }

bool near(const QColor& c, const char* color, int tolerance = 6)
{
    return same_color(c, QColor(QString::fromLatin1(color)), tolerance);
}

// `count` short lines, one paragraph each, in green capitals without descenders so that every
// printed line is one band of green ink.
QString green_lines(int count)
{
    QString html;
    for (int i = 1; i <= count; ++i) {
        html += QStringLiteral("<p style=\"color:#00A000; margin:0\">LINE %1 OF THE LONG TEXT</p>")
                    .arg(i, 3, 10, QLatin1Char('0'));
    }
    return html;
}

}  // namespace

class PrintedReportTest : public QObject {
    Q_OBJECT

private:
    TempAppData data_;
    std::unique_ptr<LocalDatabase> db_;
    qint64 patient_ = 0;
    qint64 sample_ = 0;
    int exports_ = 0;

    Db& conn() { return db_->get_connection(); }

    qint64 catalogue_test(const QString& name)
    {
        for (const Record& test : list_tests(conn())) {
            if (test.value("name").toString() == name) return test.value("id").toLongLong();
        }
        return 0;
    }

    qint64 make_report(const QList<CatalogueResult>& rows, const QString& remarks = {},
                       const QString& interpretation = {}, qint64 sample = 0, qint64 patient = 0,
                       qsizetype interpretation_row = 0)
    {
        QVariantList test_ids;
        for (const CatalogueResult& row : rows) {
            const qint64 id = catalogue_test(row.test);
            if (!test_ids.contains(id)) test_ids.append(id);
        }
        const qint64 report = create_report(committed(conn()), {{"patient_id", patient ? patient : patient_},
                                                                {"test_id", test_ids.first()},
                                                                {"report_date", "2026-12-21"},
                                                                {"result_text", remarks}});
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const CatalogueResult& row = rows.at(i);
            Record parameter{{"parameter_name", row.parameter},
                             {"parameter_group", row.group},
                             {"result_value", row.result},
                             {"reference_range", row.reference},
                             {"unit", row.unit},
                             {"test_id", catalogue_test(row.test)},
                             {"test_name", row.test}};
            if (i == interpretation_row && !interpretation.isEmpty()) {
                parameter.insert("interpretation_text", interpretation);
                parameter.insert("interpretation_name", "Interpretation");
            }
            create_report_parameter(committed(conn()), report, parameter);
        }
        assign_tests(committed(conn()), report, test_ids);
        assign_samples(committed(conn()), report, {sample ? sample : sample_});
        conn().commit();
        return report;
    }

    struct Printed {
        ReportPages built;
        QString pdf;
        QList<QImage> pages;
        Json styling;
    };

    // The report exported as the reports page does it, and its pages rendered by poppler.
    Printed print(qint64 report, const std::function<void(Json&)>& restyle = {}, bool blank_bands = false,
                  int dpi = 300)
    {
        Printed printed;
        printed.styling = get_active_styling(conn());
        if (restyle) restyle(printed.styling);
        Json styling = printed.styling;
        printed.built = build_pages_for_report(conn(), report, styling, blank_bands);
        printed.pdf = QDir(data_.root()).filePath(QStringLiteral("report-%1.pdf").arg(++exports_));
        export_report_pdf(printed.built.pages, printed.built.layout_options, printed.pdf);
        printed.pages = rasterise(printed.pdf, static_cast<int>(printed.built.pages.size()), dpi);
        keep_for_review(printed.pages);
        return printed;
    }

    // The pages of an exported PDF rendered by poppler.
    static QList<QImage> rasterise(const QString& pdf, int page_count, int dpi)
    {
        const QString prefix = pdf.chopped(4);
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix});
        QList<QImage> pages;
        for (int page = 1; page <= page_count; ++page) {
            const QString digits =
                QString::number(page).rightJustified(QString::number(page_count).size(), QLatin1Char('0'));
            pages.append(QImage(QStringLiteral("%1-%2.png").arg(prefix, digits)));
        }
        return pages;
    }

    // The rendered pages are left in the build folder for a reader to look at.
    static void keep_for_review(const QList<QImage>& pages)
    {
        QDir folder(QDir::current().filePath(QStringLiteral("printed_report")));
        folder.mkpath(QStringLiteral("."));
        QString name = QString::fromLatin1(QTest::currentTestFunction());
        if (QTest::currentDataTag())
            name += QLatin1Char('-')
                    + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        for (qsizetype i = 0; i < pages.size(); ++i) {
            pages.at(i).save(folder.filePath(QStringLiteral("%1-page%2.png").arg(name).arg(i + 1)));
        }
    }

    // The page as text, painted by the same page painter into a PDF that keeps its text.
    static QString page_text(const Printed& printed, int page)
    {
        return pdf_text([&](QPainter& painter) {
            _render_page_content(painter, printed.built.pages.at(page), printed.built.layout_options);
        });
    }

    // The text of every page, ligatures ("ﬁ") spelt out as a reader copies them.
    static QString all_page_text(const Printed& printed)
    {
        QString text;
        for (int page = 0; page < printed.built.pages.size(); ++page)
            text += page_text(printed, page).normalized(QString::NormalizationForm_KC);
        return text;
    }

    // The first row of `cases` the text does not print with its badge ("" for none); empty when
    // every row does.
    static QString first_wrong_badge(const QList<QPair<CatalogueResult, QString>>& cases, const QString& text)
    {
        for (const auto& [row, expected] : cases) {
            const QRegularExpression printed_row(
                QStringLiteral("%1\\s+%2(\\s+(H|L|POS)\\b)?")
                    .arg(QRegularExpression::escape(row.parameter), QRegularExpression::escape(row.result)));
            const QRegularExpressionMatch m = printed_row.match(text);
            if (!m.hasMatch()) return row.parameter + QStringLiteral(" not printed in\n") + text;
            if (m.captured(2) != expected) return m.captured(0) + QStringLiteral(" for ") + row.reference;
        }
        return {};
    }

    static qsizetype badge_count(const QList<QPair<CatalogueResult, QString>>& cases)
    {
        return std::count_if(cases.begin(), cases.end(), [](const auto& c) { return !c.second.isEmpty(); });
    }

    // The result rows printed with the abnormal background, on every page.
    static qsizetype flagged_backgrounds(const Printed& printed)
    {
        qsizetype flagged = 0;
        for (const QImage& page : printed.pages) {
            flagged += bands(page, QRect(px(page, 37), 0, 1, page.height()), [](const QColor& c) {
                           return near(c, "#FFEBEE", 3);
                       }).size();
        }
        return flagged;
    }

    // A report of `cases` for `patient`, exported and read back: each row prints its flag (or none),
    // each of `ranges` prints as typed, and the flagged rows alone carry the abnormal background.
    void check_printed_flags(const QList<QPair<CatalogueResult, QString>>& cases, qint64 patient,
                             const QStringList& ranges)
    {
        QList<CatalogueResult> rows;
        for (const auto& c : cases) rows.append(c.first);
        const Printed printed = print(make_report(rows, {}, {}, 0, patient));
        const QString text = all_page_text(printed);
        const QString misprinted = first_wrong_badge(cases, text);
        QVERIFY2(misprinted.isEmpty(), qPrintable(misprinted));
        // A range too long for its column wraps, and its row's other cells print between its lines.
        for (const QString& typed : ranges) {
            QStringList words;
            for (const QString& word : typed.split(QLatin1Char(' '))) words << QRegularExpression::escape(word);
            const QRegularExpression whole(words.join(QStringLiteral("\\s+(?:[^\\n]*\\n\\s+)?")));
            QVERIFY2(whole.match(text).hasMatch(), qPrintable(typed + QStringLiteral(" not printed in\n") + text));
        }
        QCOMPARE(flagged_backgrounds(printed), badge_count(cases));
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<LocalDatabase>();
        patient_ = create_patient(committed(conn()), {{"title", "Mrs."},
                                                      {"first_name", "Asha"},
                                                      {"last_name", "Rao"},
                                                      {"age", 42},
                                                      {"gender", "Female"},
                                                      {"phone", "+91 9876543210"}});
        NewSampleOptions options;
        options.sample_id = kSampleId;
        sample_ =
            create_sample(committed(conn()), patient_, QStringLiteral("Ravi"), QStringLiteral("2026-12-20"), options);
        Json layout = {{"name", "Standard"}, {"is_default", true}, {"styling", get_default_styling()}};
        set_default_report_template(conn(), create_report_template(conn(), layout));
        conn().commit();
    }

    void codes_scan_from_the_exported_pdf_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("content");  // empty: the patient text of the QR Code
        QTest::newRow("code 128 at the right") << "Code128"
                                               << "Right"
                                               << "Code128" << kSampleId.toLatin1();
        QTest::newRow("code 128 at the left") << "Code128"
                                              << "Left"
                                              << "Code128" << kSampleId.toLatin1();
        QTest::newRow("code 128 in the centre") << "Code128"
                                                << "Center"
                                                << "Code128" << kSampleId.toLatin1();
        // Code 39 reads as the label itself: no check character is added.
        QTest::newRow("code 39") << "Code39"
                                 << "Top Right"
                                 << "Code39" << kSampleId.toLatin1();
        QTest::newRow("pdf417") << "PDF417"
                                << "Right"
                                << "PDF417" << kSampleId.toLatin1();
        QTest::newRow("qr code") << "QR Code"
                                 << "Right"
                                 << "QRCode" << QByteArray();
    }

    void codes_scan_from_the_exported_pdf()
    {
        QFETCH(QString, type);
        QFETCH(QString, position);
        QFETCH(QString, format);
        QFETCH(QByteArray, content);
        const qint64 report = make_report({{"Complete Blood Count (CBC)", "Platelet Count", "PLATELETS", "2,50,000"}});
        if (content.isEmpty())
            content = build_patient_qr_data(report_heading_from_record(*get_report(conn(), report))).toLatin1();
        const Printed printed = print(report, [&](Json& styling) {
            styling["patient"]["barcode_type"] = type.toStdString();
            styling["patient"]["barcode_position"] = position.toStdString();
            styling["patient"]["barcode_content"] = "Sample ID";
        });
        QCOMPARE(printed.pages.size(), 1);
        const QImage& page = printed.pages.first();
        const QImage block = page.copy(0, 0, page.width(), px(page, 20 + 100 + 220));
        QCOMPARE(zxing_decode(block, format), content);
    }

    // Every label the sample forms take scans from the printed page as exactly that label, at
    // every length and in both linear codes; a code too wide beside the fields stands above them.
    void linear_codes_scan_as_the_label_at_every_length_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("shift");  // where the row's labels start in the alphabet, so they are new
        QTest::newRow("code 128 at the right") << "Code128"
                                               << "Right" << 0;
        QTest::newRow("code 39 at the right") << "Code39"
                                              << "Right" << 1;
        QTest::newRow("code 39 at the left") << "Code39"
                                             << "Left" << 2;
    }

    void linear_codes_scan_as_the_label_at_every_length()
    {
        QFETCH(QString, type);
        QFETCH(QString, position);
        QFETCH(int, shift);
        // Every character both codes carry.
        const QString alphabet = QStringLiteral("SMP-0A1B2C3D4E5F.6G7H/8I9J+K%L$M N");
        QStringList labels;
        QList<PageDescriptor> pages;
        QVariantMap layout;
        Json styling = get_active_styling(conn());
        styling["patient"]["barcode_type"] = type.toStdString();
        styling["patient"]["barcode_position"] = position.toStdString();
        for (int length = 1; length <= kSampleLabelMaxLength; ++length) {
            QString label;
            for (int i = 0; i < length; ++i) label += alphabet.at((shift + length + 3 * i) % alphabet.size());
            if (label.front() == QLatin1Char(' ')) label.front() = QLatin1Char('X');
            if (label.back() == QLatin1Char(' ')) label.back() = QLatin1Char('Y');
            labels << label;
            NewSampleOptions options;
            options.sample_id = label;
            const qint64 sample = create_sample(committed(conn()), patient_, QStringLiteral("Ravi"),
                                                QStringLiteral("2026-12-20"), options);
            const ReportPages built = build_pages_for_report(
                conn(),
                make_report({{"Complete Blood Count (CBC)", "Platelet Count", "PLATELETS", "2,50,000"}}, {}, {},
                            sample),
                styling);
            QCOMPARE(built.pages.size(), 1);
            pages += built.pages;
            layout = built.layout_options;
        }
        const QString pdf = QDir(data_.root()).filePath(QStringLiteral("labels-%1.pdf").arg(++exports_));
        export_report_pdf(pages, layout, pdf);
        const QList<QImage> printed = rasterise(pdf, static_cast<int>(pages.size()), 300);
        keep_for_review(printed);
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const QImage& page = printed.at(i);
            const QImage block = page.copy(0, px(page, 120), page.width(), px(page, 240));
            QVERIFY2(zxing_decode(block, type) == labels.at(i).toLatin1(), qPrintable(labels.at(i)));
        }
    }

    // A code longer than the patient block can hold at printable bars is printed as its text.
    void code_too_long_for_the_block_prints_its_text()
    {
        const QString label = QStringLiteral("LONG-SAMPLE-LABEL-%1").arg(QString(40, QLatin1Char('X')));
        NewSampleOptions options;
        options.sample_id = label;
        const qint64 sample =
            create_sample(committed(conn()), patient_, QStringLiteral("Ravi"), QStringLiteral("2026-12-20"), options);
        const qint64 report =
            make_report({{"Complete Blood Count (CBC)", "Platelet Count", "PLATELETS", "2,50,000"}}, {}, {}, sample);
        const Printed printed = print(report, [](Json& styling) {
            styling["patient"]["barcode_type"] = "Code39";
            styling["patient"]["show_sample_id"] = false;
        });
        const QImage& page = printed.pages.first();
        QCOMPARE(zxing_decode(page.copy(0, 0, page.width(), px(page, 20 + 100 + 220)), QStringLiteral("Code39")),
                 QByteArray());
        const QString text = page_text(printed, 0);
        QVERIFY2(text.count(label) == 1, qPrintable(text));
    }

    // In the page image the PDF holds, the bars of a linear code are whole pixels, none under
    // 0.2 mm, and every bar and space a whole number of modules.
    void linear_code_modules_are_whole_pixels_of_the_page_image_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("code 128") << "Code128";
        QTest::newRow("code 39") << "Code39";
    }

    void linear_code_modules_are_whole_pixels_of_the_page_image()
    {
        QFETCH(QString, type);
        const qint64 report = make_report({{"Complete Blood Count (CBC)", "Platelet Count", "PLATELETS", "2,50,000"}});
        const Printed printed = print(
            report,
            [&](Json& styling) {
                styling["patient"]["barcode_type"] = type.toStdString();
                styling["patient"]["barcode_position"] = "Left";
            },
            false, 96);
        const QString prefix = QDir(data_.root()).filePath(QStringLiteral("embedded-%1").arg(exports_));
        run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), printed.pdf, prefix});
        const QImage embedded(prefix + QStringLiteral("-000.png"));
        QVERIFY(!embedded.isNull());
        // A scan line through the bars, which stand at the block's top-left, 10 units in and 6 down.
        const int y = px(embedded, 20 + 100 + 6 + 12);
        QList<int> runs;
        int run_start = -1;
        bool dark_run = false;
        for (int x = px(embedded, 20 + 10); x < embedded.width(); ++x) {
            const bool dark = qGray(embedded.pixel(x, y)) < 128;
            if (run_start < 0) {
                if (dark) {
                    run_start = x;
                    dark_run = true;
                }
                continue;
            }
            if (dark != dark_run) {
                runs.append(x - run_start);
                run_start = x;
                dark_run = dark;
            }
            // The quiet zone after the last bar is wider than any space inside the symbol.
            if (!dark && x - run_start > px(embedded, 8)) break;
        }
        // The runs from the first bar to the last one.
        while (!runs.isEmpty() && runs.size() % 2 == 0) runs.removeLast();
        QVERIFY2(runs.size() > 30, qPrintable(QStringLiteral("%1 bars and spaces").arg(runs.size())));
        const int module = *std::min_element(runs.begin(), runs.end());
        const double module_mm = module * 210.0 / embedded.width();
        QVERIFY2(module_mm >= 0.2, qPrintable(QStringLiteral("module of %1 mm").arg(module_mm)));
        for (const int width : runs) QCOMPARE(width % module, 0);
    }

    void flags_are_read_right()
    {
        // Result, and the badge it must carry ("" for none).
        const QList<QPair<CatalogueResult, QString>> cases{
            {{"Arterial Blood Gas (ABG)", "Base Excess", "ACID-BASE", "-9.5"}, "L"},
            {{"Arterial Blood Gas (ABG)", "Base Excess", "ACID-BASE", "+1.5"}, ""},
            {{"Complete Blood Count (CBC)", "Platelet Count", "PLATELETS", "2,50,000"}, ""},
            {{"Complete Blood Count (CBC)", "Platelet Count", "PLATELETS", "12,50,000"}, "H"},
            {{"Complete Blood Count (CBC)", "Platelet Count", "PLATELETS", "1,00,000"}, "L"},
            {{"Urine Routine Examination", "Colour", "PHYSICAL EXAMINATION", "Pale Yellow"}, ""},
            {{"Urine Routine Examination", "Glucose", "CHEMICAL EXAMINATION", "Nil"}, ""},
            {{"Urine Routine Examination", "Blood", "CHEMICAL EXAMINATION", "Not present"}, ""},
            {{"Urine Routine Examination", "Bacteria", "MICROSCOPIC EXAMINATION", "Not seen"}, ""},
            {{"Urine Routine Examination", "Nitrite", "CHEMICAL EXAMINATION", "Positive"}, "POS"},
            {{"Pap Smear (Cervical Cytology)", "Specimen Adequacy", "ADEQUACY",
              "Satisfactory for evaluation; endocervical/transformation zone component present."},
             ""},
        };
        QList<CatalogueResult> rows;
        for (const auto& c : cases) rows.append(c.first);
        const Printed printed = print(make_report(rows));

        QString text;
        for (int page = 0; page < printed.built.pages.size(); ++page) text += page_text(printed, page);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const auto& [row, badge] : cases) {
            if (row.test.startsWith(QLatin1String("Pap"))) continue;
            const QRegularExpression result_line(
                QStringLiteral("%1\\s+%2(\\s+(H|L|POS)\\b)?")
                    .arg(QRegularExpression::escape(row.parameter), QRegularExpression::escape(row.result)));
            const auto line = std::find_if(lines.begin(), lines.end(),
                                           [&](const QString& l) { return result_line.match(l).hasMatch(); });
            QVERIFY2(line != lines.end(),
                     qPrintable(row.parameter + QLatin1Char(' ') + row.result + QStringLiteral(" not printed")));
            QVERIFY2(result_line.match(*line).captured(2) == badge, qPrintable(*line));
            // A lone qualitative reference is printed as it stands.
            QVERIFY2(!line->contains(QChar(0x2265)) && !line->contains(QChar(0x2264)), qPrintable(*line));
        }
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Glucose\\s+Nil\\s+Nil"))), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Colour\\s+Pale Yellow\\s+Pale Yellow"))),
                 qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("-9.5\\s+L\\s+-2 - \\+2"))), qPrintable(text));

        // In the exported pages exactly the four flagged rows carry the abnormal background.
        int flagged = 0;
        for (const QImage& page : printed.pages) {
            flagged += static_cast<int>(bands(page, QRect(px(page, 37), 0, 1, page.height()), [](const QColor& c) {
                                            return near(c, "#FFEBEE", 3);
                                        }).size());
        }
        QCOMPARE(flagged, 4);
    }

    void long_named_baby_prints_whole_labels_and_ids_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("label_position");
        QTest::addColumn<QStringList>("labels");
        const QStringList all{"Patient", "Age", "Gender", "Doctor", "Date", "Sample ID"};
        QTest::newRow("two columns, labels at the left") << "Horizontal"
                                                         << "Left" << all;
        QTest::newRow("two columns, labels inline") << "Horizontal"
                                                    << "Inline" << all;
        QTest::newRow("two columns, labels on top") << "Horizontal"
                                                    << "Top" << all;
        QTest::newRow("table") << "Table"
                               << "Left" << all;
        QTest::newRow("three columns") << "3-Column"
                                       << "Left" << all.mid(1);
        QTest::newRow("one column") << "Vertical"
                                    << "Left" << all;
    }

    // A baby of four months with a long name, a Code 39 code beside the fields and results on
    // two pages: the block prints the age in months and every label whole beside a code that
    // scans, and the later page names the sample whole, the name shortened to make room.
    void long_named_baby_prints_whole_labels_and_ids()
    {
        QFETCH(QString, layout);
        QFETCH(QString, label_position);
        QFETCH(QStringList, labels);
        const QString first = QStringLiteral("Venkata Lakshmi Narasimha Sai Durga Bhavani");
        const QString last = QStringLiteral("Ramachandran Subramaniam Krishna Moorthy");
        QCOMPARE((QStringLiteral("Mrs. ") + first + QLatin1Char(' ') + last).size(), 89);
        const qint64 baby = create_patient(committed(conn()), {{"title", "Mrs."},
                                                               {"first_name", first},
                                                               {"last_name", last},
                                                               {"age", 0},
                                                               {"gender", "Female"},
                                                               {"dob", "2026-08-14"}});
        // Labels of one length, one per row, as sample labels are unique.
        static char16_t row_letter = u'A';
        const QString label = QStringLiteral("SMP-4E7B2D/9") + QChar(row_letter++);
        NewSampleOptions options;
        options.sample_id = label;
        const qint64 sample =
            create_sample(committed(conn()), baby, QStringLiteral("Ravi"), QStringLiteral("2026-12-20"), options);
        const QList<CatalogueResult> rows(45,
                                          {"Complete Blood Count (CBC)", "Platelet Count", "PLATELETS", "2,50,000"});
        const Printed printed = print(make_report(rows, {}, {}, sample, baby), [&](Json& styling) {
            styling["patient"]["barcode_type"] = "Code39";
            styling["patient"]["barcode_position"] = "Right";
            styling["patient"]["barcode_content"] = "Sample ID";
            styling["patient"]["layout"] = layout.toStdString();
            styling["patient"]["label_position"] = label_position.toStdString();
        });
        QVERIFY2(printed.pages.size() >= 2, qPrintable(QString::number(printed.pages.size())));

        const QImage& page = printed.pages.first();
        QCOMPARE(zxing_decode(page.copy(0, 0, page.width(), px(page, 20 + 100 + 220)), QStringLiteral("Code39")),
                 label.toLatin1());
        const QString block = page_text(printed, 0).section(QStringLiteral("Complete Blood Count"), 0, 0);
        QVERIFY2(block.contains(QStringLiteral("4 months")), qPrintable(block));
        for (const QString& shown : labels) {
            QVERIFY2(block.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(:|\\s)").arg(shown))),
                     qPrintable(shown + QStringLiteral(" in\n") + block));
        }
        QVERIFY2(!block.contains(QChar(0x2026)), qPrintable(block));

        for (int p = 1; p < printed.built.pages.size(); ++p) {
            const QString line = page_text(printed, p).split(QLatin1Char('\n')).value(0).simplified();
            QVERIFY2(line.contains(QStringLiteral("Sample ID: ") + label), qPrintable(line));
            QVERIFY2(line.contains(QStringLiteral("Patient ID: %1").arg(baby)), qPrintable(line));
            QVERIFY2(line.startsWith(QStringLiteral("Mrs. Venkata")) && line.contains(QChar(0x2026)), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("Page")), qPrintable(line));
            const QString numbered = QStringLiteral("Page %1 of %2").arg(p + 1).arg(printed.pages.size());
            QCOMPARE(page_text(printed, p).count(numbered), 1);
        }
    }

    void the_patients_own_range_flags_the_row_data()
    {
        QTest::addColumn<Record>("patient");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("badge");
        const Record woman{{"first_name", "Meera"}, {"age", 42}, {"gender", "Female"}};
        const Record man{{"first_name", "Arjun"}, {"age", 42}, {"gender", "Male"}};
        const Record boy{{"first_name", "Kiran"}, {"age", 5}, {"gender", "Male"}};
        const Record newborn{{"first_name", "Baby"}, {"age", 0}, {"gender", "Female"}, {"dob", "2026-12-08"}};
        const QString sexes = QStringLiteral("Male: 13.5 - 17.5, Female: 12.0 - 15.5");
        const QString ages =
            QStringLiteral("Newborn: 14.0 - 24.0, Child (1-12 years): 11.0 - 13.5, Adult: 12.0 - 17.0");
        QTest::newRow("a woman inside her range") << woman << sexes << "12.5"
                                                  << "";
        QTest::newRow("a woman below her range") << woman << sexes << "11.9"
                                                 << "L";
        QTest::newRow("a man below his range") << man << sexes << "12.5"
                                               << "L";
        QTest::newRow("a man above his range") << man << sexes << "18.0"
                                               << "H";
        QTest::newRow("a child above the child's range") << boy << ages << "13.8"
                                                         << "H";
        QTest::newRow("an adult inside the adult range") << man << ages << "13.8"
                                                         << "";
        QTest::newRow("a newborn of twelve days below the newborn range") << newborn << ages << "13.0"
                                                                          << "L";
    }

    // Rows typed with a range per sex or age are flagged against the patient's own range.
    void the_patients_own_range_flags_the_row()
    {
        QFETCH(Record, patient);
        QFETCH(QString, reference);
        QFETCH(QString, result);
        QFETCH(QString, badge);
        const qint64 report =
            make_report({{"Complete Blood Count (CBC)", "Haemoglobin (manual)", "HAEMOGLOBIN", result, reference}}, {},
                        {}, 0, create_patient(committed(conn()), patient));
        const QString text = page_text(print(report), 0);
        const QRegularExpression row(QStringLiteral("Haemoglobin \\(manual\\)\\s+%1(\\s+(H|L|POS)\\b)?")
                                         .arg(QRegularExpression::escape(result)));
        const QRegularExpressionMatch printed = row.match(text);
        QVERIFY2(printed.hasMatch(), qPrintable(text));
        QCOMPARE(printed.captured(2), badge);
    }

    void the_clinical_reading_prints_right_data()
    {
        QTest::addColumn<Record>("patient");
        QTest::addColumn<QString>("creatinine_badge");
        QTest::newRow("a man") << Record{{"first_name", "Arjun"}, {"age", 42}, {"gender", "Male"}} << "";
        QTest::newRow("a woman") << Record{{"first_name", "Meera"}, {"age", 42}, {"gender", "Female"}} << "H";
    }

    // A blood group and Rh type, a specific gravity written with a comma and a range labelled
    // by sex without a colon, over two pages: only the patient's own range flags its row, and
    // the later page is numbered once, in its footer.
    void the_clinical_reading_prints_right()
    {
        QFETCH(Record, patient);
        QFETCH(QString, creatinine_badge);
        const QList<QPair<CatalogueResult, QString>> cases{
            {{"Blood Group & Rh Typing", "ABO Blood Group", "", "O"}, ""},
            {{"Blood Group & Rh Typing", "Rh (D) Type", "", "Positive"}, ""},
            {{"Urine Routine Examination", "Specific Gravity", "PHYSICAL EXAMINATION", "1,015"}, ""},
            {{"Kidney Function Tests (KFT/RFT)", "Creatinine (manual)", "RENAL MARKERS", "1.2",
              "Male 0.7-1.3, Female 0.6-1.1 mg/dL"},
             creatinine_badge},
        };
        QList<CatalogueResult> rows;
        for (const auto& c : cases) rows.append(c.first);
        rows.append(
            QList<CatalogueResult>(45, {"Complete Blood Count (CBC)", "Platelet Count", "PLATELETS", "2,50,000"}));
        const Printed printed = print(make_report(rows, {}, {}, 0, create_patient(committed(conn()), patient)));
        QVERIFY2(printed.built.pages.size() >= 2, qPrintable(QString::number(printed.built.pages.size())));

        // Ligatures ("ﬁ") spelt out, as a reader copies the text.
        const QString text = page_text(printed, 0).normalized(QString::NormalizationForm_KC);
        for (const auto& [row, badge] : cases) {
            const QRegularExpression printed_row(
                QStringLiteral("%1\\s+%2(\\s+(H|L|POS)\\b)?")
                    .arg(QRegularExpression::escape(row.parameter), QRegularExpression::escape(row.result)));
            const QRegularExpressionMatch m = printed_row.match(text);
            QVERIFY2(m.hasMatch(), qPrintable(row.parameter + QStringLiteral(" not printed in\n") + text));
            QVERIFY2(m.captured(2) == badge, qPrintable(m.captured(0)));
        }
        int flagged = 0;
        for (const QImage& page : printed.pages) {
            flagged += static_cast<int>(bands(page, QRect(px(page, 37), 0, 1, page.height()), [](const QColor& c) {
                                            return near(c, "#FFEBEE", 3);
                                        }).size());
        }
        QCOMPARE(flagged, creatinine_badge.isEmpty() ? 0 : 1);

        for (int p = 1; p < printed.built.pages.size(); ++p) {
            const QString page = page_text(printed, p);
            const QString identity = page.split(QLatin1Char('\n')).value(0).simplified();
            QVERIFY2(identity.contains(QStringLiteral("Sample ID: ") + kSampleId), qPrintable(identity));
            QVERIFY2(!identity.contains(QStringLiteral("Page")), qPrintable(identity));
            const QString numbered = QStringLiteral("Page %1 of %2").arg(p + 1).arg(printed.built.pages.size());
            QVERIFY2(page.count(numbered) == 1, qPrintable(page));
        }
    }

    void every_kind_of_range_prints_its_flag_for_each_patient_data()
    {
        QTest::addColumn<Record>("patient");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("badge");
        QTest::newRow("a man below the range for everyone beside a women's zone")
            << Record{{"first_name", "Arjun"}, {"age", 42}, {"gender", "Male"}} << "0.6 - 1.2; Female: 0.5 - 1.0"
            << "0.55"
            << "L";
        QTest::newRow("a woman before menopause above her zone")
            << Record{{"first_name", "Meera"}, {"age", 42}, {"gender", "Female"}}
            << "Male: 1.5 - 12.4, Premenopausal: 3.5 - 12.5, Postmenopausal: 25.8 - 134.8"
            << "14"
            << "H";
        QTest::newRow("a child between age bands, above the nearest")
            << Record{{"first_name", "Kiran"}, {"age", 8}, {"gender", "Male"}}
            << "1-5 years: 10 - 14; 12-18 years: 12 - 16"
            << "15"
            << "H";
        QTest::newRow("a newborn of days below cord blood, the nearest")
            << Record{{"first_name", "Baby"}, {"age", 0}, {"gender", "Female"}, {"dob", "2026-12-08"}}
            << "Cord blood: 13.5 - 20.5, Adult: 12 - 17"
            << "13"
            << "L";
    }

    // A report for each patient, with Code 39 chosen, exported and read back: a range with its
    // unit after both bounds, a spread, a ratio range, a titre threshold in words, a count too
    // many to count, a short normal word, a pick list, normal alternatives and the patient's
    // own group each print their flag, and the sample ID prints whole beside or above the code.
    void every_kind_of_range_prints_its_flag_for_each_patient()
    {
        QFETCH(Record, patient);
        QFETCH(QString, reference);
        QFETCH(QString, result);
        QFETCH(QString, badge);
        const QString cbc = QStringLiteral("Complete Blood Count (CBC)");
        const QString morphology =
            QStringLiteral("Normocytic Normochromic - Normocytic Normochromic, Microcytic Hypochromic, Macrocytic");
        const QList<QPair<CatalogueResult, QString>> cases{
            {{cbc, "Ionised Calcium", "CHEMISTRY", "1.9", "2.0 mmol/L - 2.6 mmol/L"}, "L"},
            {{cbc, "Bicarbonate Spread", "CHEMISTRY", "6.0", "5.5 \u00B1 0.4 mmol/L"}, "H"},
            {{cbc, "Urea Creatinine Ratio", "CHEMISTRY", "18:1", "8:1 \u2013 15:1"}, "H"},
            {{cbc, "Weil Felix OX19", "SEROLOGY", "1:160", "1:80 and above"}, "H"},
            {{cbc, "Pus Cells", "MICROSCOPY", "Many", "0 - 5 /HPF"}, "H"},
            {{cbc, "Urine Protein", "MICROSCOPY", "NEG", "Nil"}, ""},
            {{cbc, "Epithelial Cells", "MICROSCOPY", "Occasional", "Nil or occasional"}, ""},
            {{cbc, "RBC Morphology", "SMEAR", "Macrocytic", morphology}, "POS"},
            {{cbc, "Haemoglobin (manual)", "HAEMOGLOBIN", result, reference}, badge},
        };
        QList<CatalogueResult> rows;
        for (const auto& c : cases) rows.append(c.first);
        // Labels of one length, one per row, as sample labels are unique.
        static char16_t row_digit = u'2';
        const QString label = QStringLiteral("SMP-DE541C6") + QChar(row_digit++);
        const qint64 patient_id = create_patient(committed(conn()), patient);
        NewSampleOptions options;
        options.sample_id = label;
        const qint64 sample =
            create_sample(committed(conn()), patient_id, QStringLiteral("Ravi"), QStringLiteral("2026-12-20"), options);
        const Printed printed = print(make_report(rows, {}, {}, sample, patient_id), [](Json& styling) {
            styling["patient"]["barcode_type"] = "Code39";
            styling["patient"]["barcode_position"] = "Right";
            styling["patient"]["barcode_content"] = "Sample ID";
        });
        QCOMPARE(printed.built.pages.size(), 1);
        const QString text = page_text(printed, 0).normalized(QString::NormalizationForm_KC);
        for (const auto& [row, expected] : cases) {
            const QRegularExpression printed_row(
                QStringLiteral("%1\\s+%2(\\s+(H|L|POS)\\b)?")
                    .arg(QRegularExpression::escape(row.parameter), QRegularExpression::escape(row.result)));
            const QRegularExpressionMatch m = printed_row.match(text);
            QVERIFY2(m.hasMatch(), qPrintable(row.parameter + QStringLiteral(" not printed in\n") + text));
            QVERIFY2(m.captured(2) == expected, qPrintable(m.captured(0) + QStringLiteral(" for ") + row.reference));
        }
        QVERIFY2(text.contains(QStringLiteral("Sample ID: ") + label), qPrintable(text));
        const QImage& page = printed.pages.first();
        QCOMPARE(zxing_decode(page.copy(0, 0, page.width(), px(page, 20 + 100 + 220)), QStringLiteral("Code39")),
                 label.toLatin1());
    }

    // A report with a range of zones named for risk or a diagnosis, ranges typed with "=<",
    // "=>", "~", brackets or a "10*3" unit, and an equivocal word against "-", exported and read
    // back: each row prints its flag, and the flagged rows alone carry the abnormal background.
    void risk_named_zones_and_typed_ranges_print_their_flags()
    {
        const QString cbc = QStringLiteral("Complete Blood Count (CBC)");
        const QString hba1c = QStringLiteral("Non-diabetic <5.7 %, Prediabetic 5.7-6.4, Diabetic \u22656.5");
        const QString hdl = QStringLiteral("Low risk >60, Average 40-60, High risk <40 mg/dL");
        const QList<QPair<CatalogueResult, QString>> cases{
            {{cbc, "Glycated Haemoglobin", "DIABETES", "6.5", hba1c}, "H"},
            {{cbc, "Glycated Haemoglobin Repeat", "DIABETES", "5.4", hba1c}, ""},
            {{cbc, "HbA1c IFCC", "DIABETES", "48", "Non-diabetic <42 mmol/mol; Prediabetes 42-47; Diabetes \u226548"},
             "H"},
            {{cbc, "HDL Cholesterol", "LIPIDS", "65", hdl}, ""},
            {{cbc, "HDL Cholesterol Repeat", "LIPIDS", "35", hdl}, "L"},
            {{cbc, "Serum Creatinine", "CHEMISTRY", "1.6", "=<1.5"}, "H"},
            {{cbc, "Vitamin D Total", "CHEMISTRY", "29", "=>30"}, "L"},
            {{cbc, "Serum Potassium", "CHEMISTRY", "5.2", "3.5~5.0"}, "H"},
            {{cbc, "Serum Albumin", "CHEMISTRY", "5.5", "[3.5-5.0] g/dL"}, "H"},
            {{cbc, "Total Leucocytes", "COUNTS", "3.5", "(4.0-10.0)"}, "L"},
            {{cbc, "Platelets", "COUNTS", "420", "150-400 10*3/uL"}, "H"},
            {{cbc, "Platelets Repeat", "COUNTS", "250", "150-400 10*3/uL"}, ""},
            {{cbc, "Dengue NS1 Antigen", "SEROLOGY", "Grey zone", "-"}, "POS"},
        };
        QList<CatalogueResult> rows;
        for (const auto& c : cases) rows.append(c.first);
        const Printed printed = print(make_report(rows));

        const QString text = all_page_text(printed);
        const QString misprinted = first_wrong_badge(cases, text);
        QVERIFY2(misprinted.isEmpty(), qPrintable(misprinted));
        // Each range prints as it was typed.
        for (const QString& typed : {QStringLiteral("=<1.5"), QStringLiteral("3.5~5.0"),
                                     QStringLiteral("[3.5-5.0] g/dL"), QStringLiteral("150-400 10*3/uL")})
            QVERIFY2(text.contains(typed), qPrintable(typed + QStringLiteral(" not printed in\n") + text));
        QCOMPARE(flagged_backgrounds(printed), badge_count(cases));
    }

    // A toddler's report with results not given yet against worded normals, labels joined to
    // their ranges by dashes, sex lines each ending in a unit, a full-width range, ranges printed
    // in two units, age bands in years and months and zones named for a diagnosis or an average
    // risk, exported and read back: each row prints its flag, each range prints whole, and the
    // flagged rows alone carry the abnormal background.
    void results_not_given_and_labelled_zones_print_their_flags()
    {
        const QString cbc = QStringLiteral("Complete Blood Count (CBC)");
        const QString sex_lines = QStringLiteral("Men \u2013 40\u201354%\nWomen \u2013 36\u201348%");
        const QString calcium = QStringLiteral("2.15-2.55 mmol/L (8.6-10.2 mg/dL)");
        const QString neutrophils = QStringLiteral("40-75 % (2.0-7.0 x10^9/L)");
        const QString wbc =
            QStringLiteral("3 mths - 2 yrs 6 mths: 6.0-17.0; 2 yrs 6 mths - 12 yrs: 5.0-14.5; Adult: 4.0-11.0");
        const QList<QPair<CatalogueResult, QString>> cases{
            {{cbc, "Blood Culture", "MICROBIOLOGY", "Under incubation", "No Growth"}, ""},
            {{cbc, "Throat Swab Culture", "MICROBIOLOGY", "Culture in progress", "Normal Oropharyngeal Flora"}, ""},
            {{cbc, "Stool Pathogens", "MICROBIOLOGY", "Pending", "No Enteric Pathogens Isolated"}, ""},
            {{cbc, "HBsAg", "SEROLOGY", "N/A", "Non Reactive"}, ""},
            {{cbc, "Urine Culture", "MICROBIOLOGY", "Growth of E. coli", "No Growth"}, "POS"},
            {{cbc, "Packed Cell Volume", "COUNTS", "39", sex_lines, "%"}, "L"},
            {{cbc, "Haemoglobin Full Width", "COUNTS", "12.0",
              "\uFF11\uFF13\uFF0E\uFF15\uFF0D\uFF11\uFF17\uFF0E\uFF15"},
             "L"},
            {{cbc, "Serum Calcium", "CHEMISTRY", "9.0 mg/dL", calcium}, ""},
            {{cbc, "Serum Calcium Repeat", "CHEMISTRY", "10.5 mg/dL", calcium}, "H"},
            {{cbc, "Calcium In Its Row Unit", "CHEMISTRY", "9.0", calcium, "mg/dL"}, ""},
            {{cbc, "Calcium In Its Row Unit Again", "CHEMISTRY", "10.5", calcium, "mg/dL"}, "H"},
            {{cbc, "Neutrophils Absolute", "COUNTS", "8.1 x10^9/L", neutrophils}, "H"},
            {{cbc, "Neutrophils Repeat", "COUNTS", "5.0 x10^9/L", neutrophils}, ""},
            {{cbc, "Total Leucocyte Count", "COUNTS", "16", wbc}, ""},
            {{cbc, "Total Leucocyte Repeat", "COUNTS", "17.5", wbc}, "H"},
            {{cbc, "TSH", "THYROID", "6", "Euthyroid: 0.4-4.0; Subclinical hypothyroid: 4.0-10; Hypothyroid: >10"},
             "H"},
            {{cbc, "HDL Cholesterol", "LIPIDS", "45", "Low risk: >60; Average risk: 40-60; High risk: <40"}, ""},
        };
        QList<CatalogueResult> rows;
        for (const auto& c : cases) rows.append(c.first);
        const qint64 toddler = create_patient(
            committed(conn()), {{"first_name", "Ishaan"}, {"age", 1}, {"gender", "Male"}, {"dob", "2025-10-15"}});
        const Printed printed = print(make_report(rows, {}, {}, 0, toddler));

        const QString text = all_page_text(printed);
        const QString misprinted = first_wrong_badge(cases, text);
        QVERIFY2(misprinted.isEmpty(), qPrintable(misprinted));
        // Both sex lines lose their unit alike and the unit prints in its column; each range in two
        // units prints whole, read in the value's unit or else its row's. (No font here draws the
        // full-width range, so only its flag is read.)
        const QStringList lines = text.split(QLatin1Char('\n'));
        const auto line_with = [&](const QString& words) {
            const auto line =
                std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(words); });
            return line == lines.end() ? QString() : *line;
        };
        for (const QString& sex_line :
             {QStringLiteral("Men \u2013 40\u201354"), QStringLiteral("Women \u2013 36\u201348")}) {
            const QString line = line_with(sex_line);
            QVERIFY2(!line.isEmpty(), qPrintable(sex_line + QStringLiteral(" not printed")));
            QVERIFY2(!line.contains(QLatin1Char('%')), qPrintable(line));
        }
        const QString volume = line_with(QStringLiteral("Packed Cell Volume"));
        QVERIFY2(volume.contains(QRegularExpression(QStringLiteral("\\s%\\s*$"))), qPrintable(volume));
        QCOMPARE(text.count(calcium), 4);
        QCOMPARE(text.count(neutrophils), 2);
        QCOMPARE(flagged_backgrounds(printed), badge_count(cases));
    }

    // A newborn's report: bilirubin bands by day and by hour of life, at hours after a cord band and
    // a lone band past 72 hours, beside results about the sample or the work against worded
    // normals; exported and read back, each row prints its flag, each range prints as typed, and
    // the flagged rows alone carry the abnormal background.
    void a_newborns_bands_and_results_not_given_print_their_flags()
    {
        const QString cbc = QStringLiteral("Complete Blood Count (CBC)");
        const QString by_day = QStringLiteral("Day 1: <6; Day 2: <10; Days 3-5: <12 mg/dL");
        const QString by_hour =
            QStringLiteral("0-24 hours: <6; 25-48 hours: <10; 49-72 hours: <13; >72 hours: <15 mg/dL");
        const QString by_hrs = QStringLiteral("0-24 hrs: <6; 24-48 hrs: <10");
        const QString at_hours = QStringLiteral("Cord: <2.5; 24 h: <6; 48 h: <10; 72 h: <12 mg/dL");
        const QString past_72 = QStringLiteral(">72 hours: <15");
        const QList<QPair<CatalogueResult, QString>> cases{
            {{cbc, "Bilirubin By Day", "NEWBORN", "14", by_day}, "H"},
            {{cbc, "Bilirubin By Day Repeat", "NEWBORN", "8", by_day}, ""},
            {{cbc, "Bilirubin By Hour", "NEWBORN", "14", by_hour}, "H"},
            {{cbc, "Bilirubin By Hour Repeat", "NEWBORN", "5", by_hour}, ""},
            {{cbc, "Bilirubin By Hrs", "NEWBORN", "14", by_hrs}, "H"},
            {{cbc, "Bilirubin At Hours", "NEWBORN", "14", at_hours}, "H"},
            {{cbc, "Bilirubin At Hours Repeat", "NEWBORN", "5", at_hours}, ""},
            {{cbc, "Bilirubin Past 72 Hours", "NEWBORN", "16", past_72}, "H"},
            {{cbc, "Bilirubin Past 72 Hours Repeat", "NEWBORN", "14", past_72}, ""},
            {{cbc, "HIV Antibodies", "SEROLOGY", "Repeat awaited", "Non Reactive"}, ""},
            {{cbc, "HBsAg", "SEROLOGY", "Lipaemic sample", "Non Reactive"}, ""},
            {{cbc, "Urine Sugar", "URINE", "2+; pending", "Nil"}, "POS"},
        };
        const qint64 newborn = create_patient(
            committed(conn()), {{"first_name", "Baby"}, {"age", 0}, {"gender", "Male"}, {"dob", "2026-12-19"}});
        check_printed_flags(cases, newborn, {by_day, by_hour, by_hrs, at_hours, past_72});
    }

    // An adult's report: counts in powers of ten with two digits, colours and red cell forms other
    // than the normal ones, words that say normal, results about the sample or the work against
    // worded normals and a finding beside them, and a lone age band; read back as above.
    void an_adults_powers_looks_and_results_not_given_print_their_flags()
    {
        const QString cbc = QStringLiteral("Complete Blood Count (CBC)");
        const QString red_cells = QStringLiteral("4.5 - 5.5 x10^12/L");
        const QString tens_of_ten = QStringLiteral("1.5 - 4.0 x 10^10/L");
        const QString normocytic = QStringLiteral("Normocytic Normochromic");
        const QList<QPair<CatalogueResult, QString>> cases{
            {{cbc, "Red Cell Count", "COUNTS", "5.2 x10^12/L", red_cells}, ""},
            {{cbc, "Red Cell Count Repeat", "COUNTS", "4.0 x10^12/L", red_cells}, "L"},
            {{cbc, "Cells In Tens Of Ten", "COUNTS", "5 x 10^10/L", tens_of_ten}, "H"},
            {{cbc, "Urine Colour", "URINE", "Red", "Pale Yellow"}, "POS"},
            {{cbc, "Urine Colour Repeat", "URINE", "Dark yellow", "Pale Yellow"}, ""},
            {{cbc, "Stool Colour", "STOOL", "Black", "Brown"}, "POS"},
            {{cbc, "RBC Morphology", "SMEAR", "Hypochromic", normocytic}, "POS"},
            {{cbc, "RBC Morphology Repeat", "SMEAR", "Normocytic", normocytic}, ""},
            {{cbc, "Peripheral Smear", "SMEAR", "WNL", "Normal"}, ""},
            {{cbc, "Abdomen", "SMEAR", "Unremarkable", "Normal"}, ""},
            {{cbc, "HIV Antibodies", "SEROLOGY", "Follows in 3 wks", "Non Reactive"}, ""},
            {{cbc, "HBsAg", "SEROLOGY", "Hemolysed", "Non Reactive"}, ""},
            {{cbc, "HBsAg Repeat", "SEROLOGY", "Reactive; repeat", "Non Reactive"}, "POS"},
            {{cbc, "Bilirubin Past 72 Hours", "CHEMISTRY", "16", ">72 hours: <15"}, "H"},
        };
        const qint64 man =
            create_patient(committed(conn()), {{"first_name", "Arjun"}, {"age", 42}, {"gender", "Male"}});
        check_printed_flags(cases, man, {red_cells, tens_of_ten, normocytic});
    }

    // Worded results against worded normals, flagged only for a finding they state now, beside
    // counts in powers of ten after both bounds or in the result's own power and results with a
    // time in them; read back as above, each result printed as typed.
    void worded_findings_and_powers_print_their_flags()
    {
        const QString cbc = QStringLiteral("Complete Blood Count (CBC)");
        const QString parasite = QStringLiteral("Malarial parasite not seen");
        const QString wbc = QStringLiteral("4.0 x10^9 - 11.0 x10^9/L");
        const QString platelets = QStringLiteral("150 - 410 x10^3/uL");
        const QString normocytic = QStringLiteral("Normocytic normochromic");
        const QList<QPair<CatalogueResult, QString>> cases{
            {{cbc, "HIV Antibodies", "SEROLOGY", "Sample spilt in transit", "Non Reactive"}, ""},
            {{cbc, "HBsAg", "SEROLOGY", "Analyser under repair", "Non Reactive"}, ""},
            {{cbc, "HCV Antibodies", "SEROLOGY", "Negative; see note", "Negative"}, ""},
            {{cbc, "Anti HCV Repeat", "SEROLOGY", "Not negative", "Negative"}, "POS"},
            {{cbc, "Malaria Smear", "SMEAR", "P. vivax rings", parasite}, "POS"},
            {{cbc, "Malaria Smear Repeat", "SMEAR", "MP: not seen", parasite}, ""},
            {{cbc, "Stool Ova And Cysts", "STOOL", "Neither cysts nor ova", "Not seen"}, ""},
            {{cbc, "Stool Consistency", "STOOL", "Semi-formed", "Formed"}, "POS"},
            {{cbc, "Stool Consistency Repeat", "STOOL", "Firm, well formed", "Formed"}, ""},
            {{cbc, "Urine Appearance", "URINE", "Water clear", "Clear"}, ""},
            {{cbc, "Urine Appearance Repeat", "URINE", "Cloudy", "Clear"}, "POS"},
            {{cbc, "Urine Crystals", "URINE", "Oxalate crystals", "Nil"}, "POS"},
            {{cbc, "Urine Pus Cells", "URINE", "2-3 /hpf", "Nil"}, "POS"},
            {{cbc, "Platelets On Smear", "SMEAR", "Sparse", "Adequate"}, "POS"},
            {{cbc, "RBC Morphology", "SMEAR", "Helmet cells", normocytic}, "POS"},
            {{cbc, "WBC Count", "COUNTS", "6.8", wbc}, ""},
            {{cbc, "WBC Count Repeat", "COUNTS", "11.6", wbc}, "H"},
            {{cbc, "Platelet Count", "COUNTS", "3.2 x10^5/uL", platelets}, ""},
            {{cbc, "Platelet Count Repeat", "COUNTS", "1.2 x10^5/uL", platelets}, "L"},
            {{cbc, "Glucose Note", "CHEMISTRY", "Drawn at 07:45", "70-110 mg/dL"}, ""},
        };
        const qint64 man =
            create_patient(committed(conn()), {{"first_name", "Vikram"}, {"age", 35}, {"gender", "Male"}});
        check_printed_flags(cases, man, {parasite, wbc, platelets, normocytic});
    }

    // Results behind the name of what they speak of, numbers that name kinds or dilutions, times
    // of fasting, earlier readings beside those of now, counts of nothing and counts per litre
    // against a range per microlitre; read back as above, each result printed as typed.
    void named_and_earlier_results_print_their_flags()
    {
        const QString panel = QStringLiteral("Complete Blood Count (CBC)");
        const QString per_microlitre = QStringLiteral("4.0 - 11.0 x10^3/uL");
        const QString sperm = QStringLiteral(">= 15 million/mL");
        const QList<QPair<CatalogueResult, QString>> cases{
            {{panel, "Seminal Fructose", "SEMEN", "Fructose: present", "Present"}, ""},
            {{panel, "Seminal Fructose Repeat", "SEMEN", "Fructose absent", "Present"}, "POS"},
            {{panel, "Sperm Count", "SEMEN", "Nil", sperm}, "L"},
            {{panel, "Sperm Motility", "SEMEN", "Sluggish motility", "Motile"}, "POS"},
            {{panel, "Urine Pus Cells", "URINE", "Pus cells: plenty", "0-5 /hpf"}, "H"},
            {{panel, "HIV Antibodies", "SEROLOGY", "HIV 1 & 2: non reactive", "Non Reactive"}, ""},
            {{panel, "VDRL", "SEROLOGY", "Non reactive at 1:8", "Non Reactive"}, ""},
            {{panel, "HBsAg", "SEROLOGY", "Negative (was positive)", "Negative"}, ""},
            {{panel, "ASO", "SEROLOGY", "ASO: < 200 IU/mL", "< 200 IU/mL"}, ""},
            {{panel, "Glucose Fasting", "CHEMISTRY", "Fasting 12 hours", "70-110 mg/dL"}, ""},
            {{panel, "Glucose Random", "CHEMISTRY", "Earlier 180, now 95", "70-110 mg/dL"}, ""},
            {{panel, "Free T4", "THYROID", "FT4 0.5 ng/dL", "0.8 - 1.8 ng/dL"}, "L"},
            {{panel, "WBC Count", "COUNTS", "6.8 x10^9/L", per_microlitre}, ""},
            {{panel, "WBC Count Repeat", "COUNTS", "12.5 x10^9/L", per_microlitre}, "H"},
        };
        const qint64 woman =
            create_patient(committed(conn()), {{"first_name", "Meera"}, {"age", 32}, {"gender", "Female"}});
        check_printed_flags(cases, woman, {per_microlitre, sperm});
    }

    // Age bands too long for one line beside a short unit: the bands print whole in their column
    // and every header word prints whole inside the table, never cut at its edge.
    void a_long_range_leaves_every_header_whole()
    {
        const QString cbc = QStringLiteral("Complete Blood Count (CBC)");
        const QString wbc = QStringLiteral(
            "Birth - 1 wk: 9.0-30.0; 1 wk - 1 mth: 5.0-21.0; 1 mth - 3 mths: 5.0-19.5; 3 mths - 2 yrs 6 mths: "
            "6.0-17.0; 2 yrs 6 mths - 12 yrs: 5.0-14.5; Adult: 4.0-11.0");
        const Printed printed = print(make_report({{cbc, "Total Leucocyte Count", "COUNTS", "8.0", wbc},
                                                   {cbc, "Packed Cell Volume", "COUNTS", "41", "36-46", "%"}}));
        const QString text = all_page_text(printed);
        QCOMPARE(printed.built.pages.size(), 1);
        // Past the header, all but the name and the result of the first row is the range, whole.
        const QString cells = text.section(QStringLiteral("Units"), 1)
                                  .remove(QRegularExpression(QStringLiteral("\\s+")))
                                  .remove(QStringLiteral("TotalLeucocyteCount8.0"));
        QVERIFY2(cells.contains(QString(wbc).remove(QLatin1Char(' '))), qPrintable(text));

        // The header words, placed as painted, lie inside the table and apart.
        const QString with_text = QDir(data_.root()).filePath(QStringLiteral("page-with-text.pdf"));
        write_pdf(with_text, [&](QPainter& painter) {
            _render_page_content(painter, printed.built.pages.first(), printed.built.layout_options);
        });
        const QList<PdfWord> words = pdf_words(with_text);
        QList<QRectF> header;
        for (const QString& word : QStringList{"Investigation", "Result", "Ref.", "Range", "Units"}) {
            const auto found =
                std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == word; });
            QVERIFY2(found != words.end(), qPrintable(word));
            if (!header.isEmpty()) {
                QVERIFY2(qAbs(found->box.center().y() - header.last().center().y()) < 1, qPrintable(word));
                QVERIFY2(header.last().right() < found->box.left(), qPrintable(word));
            }
            header << found->box;
        }
        const QVariantMap content = PaginationManager::_extract_content_settings(printed.styling);
        const double points_per_unit = QPageSize(QPageSize::A4).size(QPageSize::Point).width() / A4_WIDTH;
        const double table_right = (774 - content.value("table_margin_right").toDouble()) * points_per_unit;
        QVERIFY2(header.last().right() <= table_right,
                 qPrintable(
                     QStringLiteral("Units ends at %1, the table at %2").arg(header.last().right()).arg(table_right)));
    }

    void long_result_wraps_and_keeps_its_badge_in_its_cell()
    {
        const QString result = QStringLiteral(
            "12,50,000 (repeated on a fresh sample; platelet clumps excluded; "
            "confirmed on the peripheral smear)");
        const Printed printed =
            print(make_report({{"Complete Blood Count (CBC)", "Platelet Count", "PLATELETS", result}}));
        const QVariantMap content = PaginationManager::_extract_content_settings(printed.styling);
        const double table_x = 20 + content.value("table_margin_left").toDouble();
        const double table_w =
            754 - content.value("table_margin_left").toDouble() - content.value("table_margin_right").toDouble();
        double total = 0;
        for (int i = 1; i <= 4; ++i) total += content.value(QStringLiteral("col%1_width_pct").arg(i)).toDouble();
        const double result_left = table_x + table_w * content.value("col1_width_pct").toDouble() / total;
        const double result_right = result_left + table_w * content.value("col2_width_pct").toDouble() / total;

        const QImage& page = printed.pages.first();
        const QList<QPair<int, int>> row = bands(page, QRect(px(page, 37), 0, 1, page.height()),
                                                 [](const QColor& c) { return near(c, "#FFEBEE", 3); });
        QCOMPARE(row.size(), 1);
        // The row grew to hold the wrapped result.
        QVERIFY(row.first().second - row.first().first > px(page, 2 * content.value("table_row_height").toDouble()));
        // Every pixel of the high colour (the bold result and its "H" badge) is inside the result cell.
        const QRect band(0, row.first().first, page.width(), row.first().second - row.first().first + 1);
        const int inside = count_color(
            page, QRect(px(page, result_left), band.top(), px(page, result_right - result_left), band.height()),
            QColor("#C62828"), 40);
        QVERIFY(inside > 0);
        QCOMPARE(count_color(page, band, QColor("#C62828"), 40), inside);
        const QString text = page_text(printed, 0);
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\bH\\b"))), qPrintable(text));
        for (const QString& word : {QStringLiteral("repeated"), QStringLiteral("clumps"), QStringLiteral("smear)")}) {
            QVERIFY2(text.contains(word), qPrintable(text));
        }
    }

    void titles_keep_clear_of_their_separator_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("12 points") << 12;
        QTest::newRow("24 points") << 24;
        QTest::newRow("40 points") << 40;
    }

    void titles_keep_clear_of_their_separator()
    {
        QFETCH(int, size);
        const Printed printed =
            print(make_report({{"Complete Blood Count (CBC)", "Platelet Count", "PLATELETS", "2,50,000"}}),
                  [&](Json& styling) {
                      styling["title"]["fontSize"] = size;
                      styling["title"]["color"] = "#AA0000";
                  });
        const QImage& page = printed.pages.first();
        // Nothing of the title runs off the sheet: it wraps inside the table's width.
        const QRect margin(px(page, A4_WIDTH - 20), 0, px(page, 20), page.height());
        QCOMPARE(bands(page, margin, [](const QColor& c) { return c.red() > 120 && c.green() < 90 && c.blue() < 90; })
                     .size(),
                 0);
        const QRect body(px(page, 40), px(page, 120), px(page, 700), px(page, 1023 - 120));
        const auto title =
            bands(page, body, [](const QColor& c) { return c.red() > 120 && c.green() < 90 && c.blue() < 90; });
        const auto teal = bands(page, body, [](const QColor& c) { return near(c, "#0D9488", 10); });
        QVERIFY(!title.isEmpty() && !teal.isEmpty());
        // The separator is the first teal band and the title the first red one (the sub-group
        // headings take the title colour too): the title ends above the separator, and none of
        // its ink lies on it.
        QVERIFY2(title.first().second < teal.first().first,
                 qPrintable(QStringLiteral("title ends at %1, separator starts at %2")
                                .arg(title.first().second)
                                .arg(teal.first().first)));
        const QRect separator(body.left(), teal.first().first, body.width(),
                              teal.first().second - teal.first().first + 1);
        QCOMPARE(
            bands(page, separator, [](const QColor& c) { return c.red() > 120 && c.green() < 90 && c.blue() < 90; })
                .size(),
            0);
    }

    void long_text_is_split_between_pages_and_never_lost_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("remarks") << "remarks";
        QTest::newRow("descriptive finding") << "descriptive";
    }

    void long_text_is_split_between_pages_and_never_lost()
    {
        QFETCH(QString, where);
        const int lines = 200;
        const bool remarks = where == QLatin1String("remarks");
        const QString long_text = green_lines(lines);
        // Branches, not a choice in one expression: GCC loses track of the texts made in either.
        QList<CatalogueResult> rows;
        QString remarks_text;
        if (remarks) {
            rows = {{"Complete Blood Count (CBC)", "Platelet Count", "PLATELETS", "2,50,000"}};
            remarks_text = long_text;
        } else {
            rows = {{"Pap Smear (Cervical Cytology)", "Specimen Adequacy", "ADEQUACY", long_text},
                    {"Pap Smear (Cervical Cytology)", "Bethesda Category", "CYTOLOGY",
                     "Negative for intraepithelial lesion"}};
        }
        const qint64 report = make_report(rows, remarks_text);
        // Blank bands: the footer space must stay white on every page.
        const Printed printed = print(report, {}, true, 96);
        QVERIFY2(printed.pages.size() >= 3, qPrintable(QString::number(printed.pages.size())));
        int printed_lines = 0;
        for (int i = 0; i < printed.pages.size(); ++i) {
            const QImage& page = printed.pages.at(i);
            printed_lines += static_cast<int>(bands(page, page.rect(), greenish).size());
            // Nothing of the text in the header space, between the body and the page number, in
            // the page number strip or in the footer space.
            QCOMPARE(bands(page, QRect(0, 0, page.width(), px(page, 120)), greenish).size(), 0);
            QCOMPARE(bands(page, QRect(0, px(page, 1123 - 80 - 20), page.width(), px(page, 100)), greenish).size(), 0);
            QCOMPARE(count_ink(page, QRect(0, px(page, 1123 - 80) + 1, page.width(), px(page, 80) - 1)), 0);
        }
        QCOMPARE(printed_lines, lines);
    }

    // An interpretation three pages long goes on from page to page in slices that join end to
    // end; the rows follow it once and no page prints into its footer space.
    void long_interpretation_is_split_between_pages()
    {
        QStringList sentences;
        for (int i = 1; i <= 200; ++i) {
            sentences
                << QStringLiteral("Sentence %1 of the interpretation, written long enough to fill a line.").arg(i);
        }
        const Printed printed =
            print(make_report({{"Complete Blood Count (CBC)", "Platelet Count", "PLATELETS", "2,50,000"}}, {},
                              sentences.join(QLatin1Char('\n'))),
                  {}, true);
        QVERIFY2(printed.pages.size() >= 3, qPrintable(QString::number(printed.pages.size())));
        QList<TextSlice> shares;
        int tables_with_rows = 0;
        int pages_of_interpretation_only = 0;
        for (qsizetype p = 0; p < printed.built.pages.size(); ++p) {
            for (const PageBodySection& section : printed.built.pages.at(p).body) {
                if (section.type != QLatin1String("content")) continue;
                QCOMPARE(section.rows.size(), 1);
                const ResultRow row = section.rows.first();
                if (row.interpretation_only) {
                    shares.append(row.interpretation_slice);
                    if (p == 0 || printed.built.pages.at(p).body.size() != 1) continue;
                    // A page holding nothing but a share prints exactly the lines that start in it.
                    const auto document = PageRenderer::interpretation_document(
                        ResultTableStyle::from_settings(section.settings), row, section.group_name,
                        PaginationManager::table_width(section.settings, 754));
                    const QList<double> cuts = line_cuts(*document);
                    const auto lines = std::count_if(cuts.begin(), cuts.end() - 1, [&](double c) {
                        return c >= shares.last().from && (!shares.last().to || c < *shares.last().to);
                    });
                    // Below the patient line and the "(continued)" title band.
                    QVERIFY(section.continued && !printed.built.pages.at(p).identity.isEmpty());
                    const double top = 120 + kIdentityLineHeight
                                       + printed.built.layout_options.value("section_spacing").toDouble()
                                       + section.settings.value("table_margin_top", 6).toDouble()
                                       + PaginationManager::_measure_title_height(
                                           section.settings, section.group_name + QStringLiteral(" (continued)"));
                    const QImage& page = printed.pages.at(p);
                    const auto printed_lines = bands(page, QRect(0, px(page, top), page.width(), px(page, 1023 - top)),
                                                     [](const QColor& c) { return qGray(c.rgb()) < 160; });
                    QCOMPARE(printed_lines.size(), lines);
                    ++pages_of_interpretation_only;
                } else {
                    ++tables_with_rows;
                    QVERIFY(row.interpretation_text.isEmpty());
                }
            }
        }
        QCOMPARE(tables_with_rows, 1);
        QVERIFY(shares.size() >= 3);
        QVERIFY(pages_of_interpretation_only >= 1);
        QCOMPARE(shares.first().from, 0.0);
        for (qsizetype i = 1; i < shares.size(); ++i) QCOMPARE(shares.at(i).from, *shares.at(i - 1).to);
        QVERIFY(!shares.last().to);
        for (const QImage& page : printed.pages) {
            QCOMPARE(count_ink(page, QRect(0, px(page, 1123 - 80) + 1, page.width(), px(page, 80) - 1)), 0);
            QCOMPARE(count_ink(page, QRect(0, px(page, 1123 - 80 - 20) + 1, page.width(), px(page, 6) - 1)), 0);
        }
    }

    // A 2,000-word comment on a row that falls on a later page is printed whole: every word
    // once and in order, over the pages before that row's, its last words on the row's page.
    void long_comment_of_a_later_row_is_printed_whole_with_its_row()
    {
        QList<CatalogueResult> rows;
        for (int i = 0; i < 70; ++i) {
            rows.append({QStringLiteral("Complete Blood Count (CBC)"),
                         QStringLiteral("Parameter %1").arg(i),
                         {},
                         QString::number(10 + i % 5)});
        }
        QStringList words;
        for (int i = 1; i <= 2000; ++i) words << QStringLiteral("c%1").arg(i, 4, 10, QLatin1Char('0'));
        const Printed printed = print(make_report(rows, {}, words.join(QLatin1Char(' ')), 0, 0, 55), {}, false, 96);
        QStringList read;
        int page_of_last_word = -1;
        int page_of_row = -1;
        static const QRegularExpression word(QStringLiteral("\\bc\\d{4}\\b"));
        for (int page = 0; page < printed.built.pages.size(); ++page) {
            const QString text = page_text(printed, page);
            for (const QRegularExpressionMatch& m : word.globalMatch(text)) {
                // The lines a page's share is clipped from still reach the text layer where they
                // fall on the sheet: the words already read are those.
                if (!read.isEmpty() && m.captured() <= read.last()) continue;
                read.append(m.captured());
                if (m.captured() == QLatin1String("c2000")) page_of_last_word = page;
            }
            if (text.contains(QRegularExpression(QStringLiteral("Parameter 55\\b")))) page_of_row = page;
        }
        QCOMPARE(read, words);
        QVERIFY(page_of_row > 0);
        QCOMPARE(page_of_last_word, page_of_row);
    }
};

QTEST_MAIN(PrintedReportTest)
#include "test_printed_report.moc"
