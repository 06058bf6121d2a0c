/*
 * Table-driven checks of format_date, which takes a stored value and a pattern and gives the text
 * to print. The _data slot fills a table of stored variants, patterns and expected texts, and Qt
 * Test then runs the slot of the same name without that suffix once per row. The rows pin three
 * outcomes: a missing value prints N/A, a readable date is rewritten in the pattern, and other
 * text comes back as it was stored.
 */
#include "render/report_dates.h"

#include <QtTest>

class ReportDatesTest : public QObject {
    Q_OBJECT

private slots:
    void formats_stored_dates_data();
    void formats_stored_dates();
};

void ReportDatesTest::formats_stored_dates_data()
{
    // QFETCH finds these columns by name and type, so a renamed or retyped column needs the same
    // change in the slot below.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    const QString dmy = QStringLiteral("DD-MM-YYYY");
    QTest::newRow("null") << QVariant() << dmy << "N/A";
    QTest::newRow("empty") << QVariant("") << dmy << "N/A";
    QTest::newRow("n/a") << QVariant("N/A") << dmy << "N/A";
    // Blanks are not trimmed to an empty value: three blanks come back as three blanks, not as
    // N/A.
    QTest::newRow("blanks come back") << QVariant("   ") << dmy << "   ";
    QTest::newRow("iso to default") << QVariant("2024-03-05") << dmy << "05-03-2024";
    QTest::newRow("time stamp dropped") << QVariant("2024-03-05 14:22:01") << "YYYY-MM-DD"
                                        << "2024-03-05";
    // With slashes the month comes first, so 03/04/2024 is the fourth of March and prints
    // 04-03-2024. The same digits with dashes, in the next row, are the third of April.
    QTest::newRow("slashes month first") << QVariant("03/04/2024") << dmy << "04-03-2024";
    QTest::newRow("dashes day first") << QVariant("03-04-2024") << dmy << "03-04-2024";
    QTest::newRow("slashes year first") << QVariant("2024/4/3") << dmy << "03-04-2024";
    QTest::newRow("month name") << QVariant("2024-01-05") << "DD MMM YYYY"
                                << "05 Jan 2024";
    QTest::newRow("month first") << QVariant("2024-12-05") << "MMM DD, YYYY"
                                 << "Dec 05, 2024";
    // A pattern outside the known ones falls back to day, month, year: 5 January prints 05-01-2024
    // although the month was asked for first.
    QTest::newRow("unknown format") << QVariant("2024-01-05") << "MM-DD-YYYY"
                                    << "05-01-2024";
    QTest::newRow("format with comma") << QVariant("2024-01-05") << "DD MMM, YYYY"
                                       << "05-01-2024";
    // February 2023 has no day 30, so the stored text is handed back instead of being rolled over
    // into March.
    QTest::newRow("no such day") << QVariant("2023-02-30") << dmy << "2023-02-30";
    QTest::newRow("leap day") << QVariant("2024-02-29") << dmy << "29-02-2024";
    // A time is dropped after a date with two-digit month and day, as in the time stamp row, but
    // this short form with a time stays as stored.
    QTest::newRow("short date with time") << QVariant("2024-3-5 10:00") << dmy << "2024-3-5 10:00";
    QTest::newRow("not a date") << QVariant(" soon ") << dmy << " soon ";
}

void ReportDatesTest::formats_stored_dates()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(format_date(stored, format), expected);
}

QTEST_APPLESS_MAIN(ReportDatesTest)
#include "test_report_dates.moc"
