#include "data/repositories/system_settings.h"
#include "operations/doctor_commissions/commission_pdf.h"
#include "support/commission_fixture.h"
#include "support/committed.h"
#include "support/shot_path.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The settlement statement written to a file and read back with pdftotext and pdfinfo only.
namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The printed words in the order they are drawn, of one page (from 1) or of all.
QStringList printed_words(const QString& path, int page = 0)
{
    QStringList arguments{QStringLiteral("-raw")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    const QString text = run(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
    return text.normalized(QString::NormalizationForm_KC)
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

int page_count(const QString& path)
{
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(run(QStringLiteral("pdfinfo"), {path}));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

QStringList words(const char* text) { return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Dr. Mehta at 12.5 % with two months of reports: a patient whose name wraps in its column, a
// test whose name wraps, a report without a date; the letterhead with a tagline and a
// two-line address, amounts in "Rs.".
struct StatementBook : CommissionFixture {
    StatementBook()
    {
        mehta = doctor("Mehta", 12.5);
        const qint64 asha = db.add_patient("Asha", "Rao");
        const qint64 long_name = db.add_patient("Venkataraghavan", "Subramaniam Krishnamurthy");
        const qint64 cbc = db.add_test("CBC", 1234.5);
        const qint64 lipid = db.add_test("Lipid Profile Extended Panel With Ratios", 899);
        report_on(db.add_sample(asha, mehta), asha, cbc, "2026-04-02 08:00:00", "2026-04-03");
        report_on(db.add_sample(long_name, mehta), long_name, lipid, "2026-04-20 09:00:00", "");
        report_on(db.add_sample(asha, mehta), asha, lipid, "2026-05-11 10:00:00", "2026-05-12");
        update_system_settings(committed(db.conn()), {{"billing_company_name", "Sunrise Diagnostics"},
                                                      {"billing_tagline", "Care you can trust"},
                                                      {"billing_address", "12 MG Road\nPune 411001"},
                                                      {"currency_symbol", "Rs."}});
        db.conn().commit();
    }

    qint64 mehta = 0;
};

}  // namespace

class CommissionStatementPdfTest : public QObject {
    Q_OBJECT

private slots:
    // Word for word, in the order drawn, what the rich-text statement printed; only a word that
    // a widened column now holds is no longer broken inside ("COM M", "Venkataraghava n").
    void prints_every_block_in_order_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QStringList>("expected");
        const QStringList head = words(
            "Sunrise Diagnostics Care you can trust 12 MG Road Pune 411001 COMMISSION REPORT Date: 16-06-2026 "
            "Doctor Name: Dr. Mehta Commission Rate: 12.5%");
        const QStringList columns = words("PATIENT NAME TEST DETAILS DATE TEST PRICE COMM % COMM. AMT");
        const QStringList may = QStringList{"Month:", "2026-05"} + columns
                                + words(
                                    "Asha Rao Lipid Profile Extended Panel With Ratios 2026-05-12 Rs.899.00 "
                                    "12.5% Rs.112.38 SUB-TOTAL FOR 2026-05: Rs.899.00 Rs.112.38");
        const QStringList april =
            QStringList{"Month:", "2026-04"} + columns
            + words(
                "Asha Rao CBC 2026-04-03 Rs.1234.50 12.5% Rs.154.31 Venkataraghavan Subramaniam Krishnamurthy "
                "Lipid Profile Extended Panel With Ratios - Rs.899.00 12.5% Rs.112.38 SUB-TOTAL FOR 2026-04: "
                "Rs.2133.50 Rs.266.69");
        const auto summary = [](const char* revenue, const char* net) {
            return words("Final Settlement Summary Total Revenue Generated from Tests:")
                   << QString::fromUtf8(revenue) << words("Net Commission Receivable (12.5%):")
                   << QString::fromUtf8(net);
        };
        QTest::newRow("whole history") << QString() << head + may + april + summary("Rs.3032.50", "Rs.379.06");
        QTest::newRow("one month") << QStringLiteral(
            "2026-04") << head + words("Report Period: 2026-04") + april + summary("Rs.2133.50", "Rs.266.69");
    }

    void prints_every_block_in_order()
    {
        QFETCH(QString, month);
        QFETCH(QStringList, expected);
        StatementBook book;
        const QString path = shot_path(QStringLiteral("commission_statement_") + (month.isEmpty() ? "all" : month),
                                       QStringLiteral(".pdf"));
        QVERIFY(write_commission_pdf(book.db.conn(), book.mehta, month, QDate(2026, 6, 16), path));
        QCOMPARE(page_count(path), 1);
        QCOMPARE(printed_words(path), expected);
    }

    // A word wider than its column can get is broken inside rather than cut off, and a text of
    // another script prints as typed.
    void texts_print_whole()
    {
        StatementBook book;
        const QString wide(70, QLatin1Char('W'));
        book.db.conn().execute(
            QStringLiteral("UPDATE patients SET first_name = ?, last_name = ? WHERE first_name = 'Asha'"),
            {wide, QStringLiteral("Öztürk-Łukasz")});
        book.db.conn().commit();
        const QString path = shot_path(QStringLiteral("commission_statement_wide"), QStringLiteral(".pdf"));
        QVERIFY(write_commission_pdf(book.db.conn(), book.mehta, QStringLiteral("2026-05"), QDate(2026, 6, 16), path));
        const QStringList printed = printed_words(path);
        const qsizetype first = printed.indexOf(QRegularExpression(QStringLiteral("^W+$")));
        QVERIFY(first > 0);
        QString joined;
        for (qsizetype at = first; at < printed.size() && printed.at(at).startsWith(QLatin1Char('W')); ++at)
            joined += printed.at(at);
        QCOMPARE(joined, wide);
        QVERIFY(printed.size() > first + 4);
        QVERIFY2(printed.join(QLatin1Char(' ')).contains(QStringLiteral("Öztürk-Łukasz")),
                 qPrintable(printed.join(' ')));
    }

    // The logo prints at the letterhead's left when its file exists, and is left out otherwise.
    void logo_prints_when_its_file_exists()
    {
        StatementBook book;
        QTemporaryDir folder;
        const QString logo = folder.filePath(QStringLiteral("logo.png"));
        QImage picture(160, 110, QImage::Format_RGB32);
        picture.fill(QColor(0x2B6CB0));
        QVERIFY(picture.save(logo));
        const QString path = shot_path(QStringLiteral("commission_statement_logo"), QStringLiteral(".pdf"));
        for (const QString& stored : {folder.filePath(QStringLiteral("gone.png")), logo}) {
            update_system_settings(committed(book.db.conn()), {{"billing_logo_path", stored}});
            book.db.conn().commit();
            QVERIFY(write_commission_pdf(book.db.conn(), book.mehta, {}, QDate(2026, 6, 16), path));
            // pdfimages lists a header of two lines, then one line an image.
            const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                           .mid(2);
            QCOMPARE(images.size(), stored == logo ? 1 : 0);
            QCOMPARE(printed_words(path).mid(0, 2), words("Sunrise Diagnostics"));
        }
    }

    // A month longer than a page continues on the next pages, never splitting a line between
    // two, and its sub-total and the summary follow its last line.
    void long_months_break_between_lines()
    {
        CommissionFixture f;
        const qint64 doctor = f.doctor("Long", 10.0);
        const qint64 test = f.db.add_test("ESR", 100);
        constexpr int kLines = 90;
        for (int line = 0; line < kLines; ++line) {
            const qint64 patient =
                f.db.add_patient(QStringLiteral("Given%1").arg(line), QStringLiteral("Family%1").arg(line));
            const QDateTime created = QDateTime(QDate(2026, 5, 1), QTime(8, 0), QTimeZone::utc()).addSecs(line * 60);
            f.report_on(f.db.add_sample(patient, doctor), patient, test,
                        created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        }
        f.db.conn().commit();
        const QString path = shot_path(QStringLiteral("commission_statement_long"), QStringLiteral(".pdf"));
        QVERIFY(write_commission_pdf(f.db.conn(), doctor, {}, QDate(2026, 6, 16), path));
        const int pages = page_count(path);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        int listed = 0;
        QStringList all;
        for (int page = 1; page <= pages; ++page) {
            const QStringList printed = printed_words(path, page);
            all += printed;
            for (qsizetype at = 0; at < printed.size(); ++at) {
                if (!printed.at(at).startsWith(QStringLiteral("Given"))) continue;
                // The whole line on this page: the name's two words, test, date, price, rate, commission.
                const QString number = printed.at(at).mid(5);
                QCOMPARE(printed.mid(at, 7), (QStringList{printed.at(at), QStringLiteral("Family") + number, "ESR",
                                                          "2026-05-10", "₹100.00", "10.0%", "₹10.00"}));
                QCOMPARE(number.toInt(), listed);
                ++listed;
            }
            QCOMPARE(printed.count(QStringLiteral("PATIENT")), page == 1 ? 1 : 0);
        }
        QCOMPARE(listed, kLines);
        QCOMPARE(all.count(QStringLiteral("SUB-TOTAL")), 1);
        QCOMPARE(all.mid(all.indexOf(QStringLiteral("SUB-TOTAL"))),
                 words("SUB-TOTAL FOR 2026-05: ₹9000.00 ₹900.00 Final Settlement Summary Total Revenue Generated "
                       "from Tests: ₹9000.00 Net Commission Receivable (10.0%): ₹900.00"));
    }
};

QTEST_MAIN(CommissionStatementPdfTest)
#include "test_commission_statement_pdf.moc"
