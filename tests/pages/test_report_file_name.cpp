/*
 * Builds a PDF file name from a report's patient name and test list and checks it against exact
 * expectations and general limits. Rows with an empty expected text check the limits only. The
 * last step creates a file of that name in a temporary folder, so the file system itself has its
 * say.
 */
#include "operations/reports/report_file_name.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The name a downloaded report's PDF gets, checked by writing a file of that name.
class TestReportFileName : public QObject {
    Q_OBJECT

private slots:
    void names_fit_the_file_system_data()
    {
        QTest::addColumn<QString>("first_name");
        QTest::addColumn<QString>("tests");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Asha"
                               << "CBC, Lipid"
                               << "Asha Rao - CBC, Lipid.pdf";
        // The slash, colon, quotes and question mark are dropped, not replaced: "A/sha" becomes
        // "Asha".
        QTest::newRow("forbidden characters") << "A/sha"
                                              << "CBC: \"fast\"?"
                                              << "Asha Rao - CBC fast.pdf";
        QTest::newRow("a leading dot") << ".Asha"
                                       << "CBC"
                                       << "Asha Rao - CBC.pdf";
        // Nothing of the first name survives, so the last name opens the file name without a blank
        // before it.
        QTest::newRow("only dots and blanks before the name") << ". . .."
                                                              << "CBC"
                                                              << "Rao - CBC.pdf";
        QTest::newRow("no tests") << "Asha"
                                  << ""
                                  << "Asha Rao - Report.pdf";
        // These letters take three bytes each in UTF-8, so 100 of them make 300 bytes, past the
        // limit of 255.
        QTest::newRow("long Kannada list is cut") << QString(20, QChar(0x0C85)) << QString(80, QChar(0x0CAA)) << "";
        // 70 one-byte letters and 60 emoji of four bytes each make 310 bytes, so the cut falls
        // among the emoji.
        QTest::newRow("cut never splits an emoji")
            << "Asha" << QString(70, QLatin1Char('x')) + QStringLiteral("🧪").repeated(60) << "";
    }

    void names_fit_the_file_system()
    {
        QFETCH(QString, first_name);
        QFETCH(QString, tests);
        QFETCH(QString, expected);
        ReportHeader report;
        report.first_name = first_name;
        report.last_name = QStringLiteral("Rao");
        report.test_name = tests;
        const QString name = report_pdf_file_name(report);
        if (!expected.isEmpty()) QCOMPARE(name, expected);
        // Common file systems limit a name to 255 units, which on Linux are bytes and not
        // characters.
        QVERIFY(name.toUtf8().size() <= 255);
        QVERIFY(name.endsWith(QStringLiteral(".pdf")));
        QVERIFY(!name.startsWith(QLatin1Char('.')));
        // The first name must survive whole even when the rest is cut. Where only dots and blanks
        // were given the prefix is empty, and that matches whatever the name is.
        QVERIFY(
            name.startsWith(first_name.remove(QLatin1Char('/')).remove(QRegularExpression(QStringLiteral("^[. ]+")))));
        // Half of a surrogate pair cannot be encoded, so it would come back as a different
        // character.
        QCOMPARE(QString::fromUtf8(name.toUtf8()), name);  // whole characters only
        QTemporaryDir folder;
        QFile file(folder.filePath(name));
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    }
};

QTEST_MAIN(TestReportFileName)
#include "test_report_file_name.moc"
