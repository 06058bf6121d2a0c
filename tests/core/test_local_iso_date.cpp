/*
 * Checks that a UTC stamp gives the calendar day it falls on in the local time zone, and that text
 * which is not a complete, valid stamp gives an empty result. Each row names a zone, which the
 * test puts into TZ before converting. That setting belongs to the whole process, so it is cleared
 * after the last test.
 */
#include "core/utc_stamp.h"

#include <QtTest>

#include <ctime>

class LocalIsoDateTest : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase()
    {
        qunsetenv("TZ");
        tzset();
    }

    void stamp_reads_as_its_local_day_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("local_day");
        QTest::newRow("UTC keeps the day") << QByteArray("UTC") << "2025-03-01 23:59:59"
                                           << "2025-03-01";
        // India is 5:30 ahead, so 18:30 is exactly midnight and already the next day; one second
        // earlier, in the row below, is still 23:59:59.
        QTest::newRow("east of UTC, evening is the next day") << QByteArray("Asia/Kolkata") << "2025-03-01 18:30:00"
                                                              << "2025-03-02";
        QTest::newRow("east of UTC, just before local midnight") << QByteArray("Asia/Kolkata") << "2025-03-01 18:29:59"
                                                                 << "2025-03-01";
        // Five hours behind UTC, 03:00 is 22:00 on the last day of the old year.
        QTest::newRow("west of UTC, early morning is the day before")
            << QByteArray("America/New_York") << "2025-01-01 03:00:00"
            << "2024-12-31";
        // At 14 hours ahead, 11:00 becomes 01:00 on New Year's Day.
        QTest::newRow("year end rolls over") << QByteArray("Pacific/Kiritimati") << "2025-12-31 11:00:00"
                                             << "2026-01-01";
        // Clocks there jump from 02:00 to 03:00 at 07:00 UTC, so this moment reads 03:30. The
        // winter offset would give 02:30, a time that day does not have.
        QTest::newRow("a moment in the local summer-time gap")
            << QByteArray("America/New_York") << "2025-03-09 07:30:00"
            << "2025-03-09";
        QTest::newRow("with a T and fractions of a second") << QByteArray("Asia/Kolkata") << "2025-03-01T20:00:00.250"
                                                            << "2025-03-02";
        QTest::newRow("blanks around it") << QByteArray("UTC") << "  2025-03-01 10:00:00 "
                                          << "2025-03-01";
        QTest::newRow("a date alone is no stamp") << QByteArray("UTC") << "2025-03-01"
                                                  << "";
        QTest::newRow("empty") << QByteArray("UTC") << ""
                               << "";
        // An impossible day is refused rather than rolled over into March.
        QTest::newRow("no such day") << QByteArray("UTC") << "2025-02-30 10:00:00"
                                     << "";
        QTest::newRow("no such time") << QByteArray("UTC") << "2025-02-03 25:00:00"
                                      << "";
        QTest::newRow("text after the time") << QByteArray("UTC") << "2025-02-03 10:00:00 PM"
                                             << "";
        QTest::newRow("other text") << QByteArray("UTC") << "'; DROP TABLE receipts;--"
                                    << "";
    }

    void stamp_reads_as_its_local_day()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, stamp);
        QFETCH(QString, local_day);
        qputenv("TZ", zone);
        // The C library picks up a changed TZ through tzset, so it must come after qputenv and
        // before the conversion.
        tzset();
        QCOMPARE(local_iso_date_of_stamp(stamp), local_day);
    }
};

QTEST_MAIN(LocalIsoDateTest)
#include "test_local_iso_date.moc"
