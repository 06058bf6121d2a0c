/*
 * Checks that a stored UTC stamp is shown as a date, and as a date with time, in the local zone.
 * Each row names a zone, a stamp and both expected texts; the test sets the zone and passes the
 * same stamp to local_date_of_stamp and local_date_time_of_stamp. The rows fall into three groups:
 * shifts across a day, month or year, the accepted spellings of a stamp, and text that cannot be
 * read. Unreadable text gives an empty string from both functions, not an error.
 */
#include "core/utc_stamp.h"
#include "support/time_zone.h"

#include <QtTest>

class UtcStampTest : public QObject {
    Q_OBJECT

private slots:
    void a_stamp_reads_in_the_local_zone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("date_time");
        // 20:00 UTC on the last day of a month: already the next day east of UTC, still the same west.
        QTest::newRow("UTC+5:30 is in the next month") << QByteArray("IST-5:30") << "2026-03-31 20:00:00"
                                                       << "01 Apr 2026"
                                                       << "01 Apr 2026, 01:30 AM";
        QTest::newRow("UTC keeps the stored day") << QByteArray("UTC0") << "2026-03-31 20:00:00"
                                                  << "31 Mar 2026"
                                                  << "31 Mar 2026, 08:00 PM";
        QTest::newRow("UTC-8 is earlier the same day") << QByteArray("PST8") << "2026-03-31 20:00:00"
                                                       << "31 Mar 2026"
                                                       << "31 Mar 2026, 12:00 PM";
        // One shift moves day, month and year together, so the date has to be formatted after the
        // conversion and not before.
        QTest::newRow("UTC+5:30 on new year's eve is in the next year")
            << QByteArray("IST-5:30") << "2026-12-31 20:00:00"
            << "01 Jan 2027"
            << "01 Jan 2027, 01:30 AM";
        // 03:59:59 minus eight hours is 19:59:59 on the day before. The seconds are cut off, not
        // rounded up to 08:00 PM.
        QTest::newRow("UTC-8 just after midnight UTC is the day before") << QByteArray("PST8") << "2026-04-01 03:59:59"
                                                                         << "31 Mar 2026"
                                                                         << "31 Mar 2026, 07:59 PM";
        // 2024 has a 29th of February, and the next day is the 1st of March.
        QTest::newRow("leap day in UTC+5:30") << QByteArray("IST-5:30") << "2024-02-29 20:00:00"
                                              << "01 Mar 2024"
                                              << "01 Mar 2024, 01:30 AM";
        QTest::newRow("fractional seconds are ignored") << QByteArray("UTC0") << "2026-03-31 20:00:00.123456"
                                                        << "31 Mar 2026"
                                                        << "31 Mar 2026, 08:00 PM";
        QTest::newRow("ISO with T and Z") << QByteArray("IST-5:30") << "2026-03-31T20:00:00Z"
                                          << "01 Apr 2026"
                                          << "01 Apr 2026, 01:30 AM";
        QTest::newRow("ISO with milliseconds") << QByteArray("PST8") << "2026-03-31T20:00:00.250Z"
                                               << "31 Mar 2026"
                                               << "31 Mar 2026, 12:00 PM";
        // A stamp without a zone counts as UTC with the T as well. Read as local time it would
        // stay on 31 Mar at 08:00 PM.
        QTest::newRow("ISO with T and no zone is UTC") << QByteArray("IST-5:30") << "2026-03-31T20:00:00"
                                                       << "01 Apr 2026"
                                                       << "01 Apr 2026, 01:30 AM";
        // The offset is taken off first: 01:30 minus 5:30 is 20:00 UTC on 31 March, and eight
        // hours less is noon.
        QTest::newRow("ISO with an offset") << QByteArray("PST8") << "2026-04-01T01:30:00+05:30"
                                            << "31 Mar 2026"
                                            << "31 Mar 2026, 12:00 PM";
        // A western offset is added instead: 16:00 plus four hours is 20:00 UTC.
        QTest::newRow("ISO with a western offset") << QByteArray("UTC0") << "2026-03-31T16:00:00-04:00"
                                                   << "31 Mar 2026"
                                                   << "31 Mar 2026, 08:00 PM";
        QTest::newRow("blanks around") << QByteArray("UTC0") << "  2026-03-31 20:00:00 "
                                       << "31 Mar 2026"
                                       << "31 Mar 2026, 08:00 PM";
        QTest::newRow("empty") << QByteArray("UTC0") << ""
                               << ""
                               << "";
        QTest::newRow("a word") << QByteArray("UTC0") << "yesterday"
                                << ""
                                << "";
        // Without a time the local day cannot be known, so even the plain date stays empty.
        QTest::newRow("a bare day has no time") << QByteArray("IST-5:30") << "2026-03-31"
                                                << ""
                                                << "";
        QTest::newRow("day first") << QByteArray("UTC0") << "31/03/2026 20:00:00"
                                   << ""
                                   << "";
        // A missing day is refused and does not roll over into March.
        QTest::newRow("no such day") << QByteArray("UTC0") << "2026-02-30 20:00:00"
                                     << ""
                                     << "";
        // Hour 24 is not taken as midnight of the following day.
        QTest::newRow("no such hour") << QByteArray("UTC0") << "2026-03-31 24:00:00"
                                      << ""
                                      << "";
        // A zone name after the time makes the whole stamp unreadable; it is not skipped in favour
        // of the part before it.
        QTest::newRow("text after the time") << QByteArray("UTC0") << "2026-03-31 20:00:00 IST"
                                             << ""
                                             << "";
        // An offset needs its full form, as in +05:30 above.
        QTest::newRow("half an offset") << QByteArray("UTC0") << "2026-03-31T20:00:00+5"
                                        << ""
                                        << "";
        QTest::newRow("other separator") << QByteArray("UTC0") << "2026-03-31_20:00:00"
                                         << ""
                                         << "";
    }

    void a_stamp_reads_in_the_local_zone()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, stamp);
        QFETCH(QString, date);
        QFETCH(QString, date_time);
        // Set before the calls below, which receive nothing but the stamp and so have to take the
        // zone from their surroundings.
        const TimeZoneForTest in_zone(zone);
        QCOMPARE(local_date_of_stamp(stamp), date);
        QCOMPARE(local_date_time_of_stamp(stamp), date_time);
    }
};

QTEST_GUILESS_MAIN(UtcStampTest)
#include "test_utc_stamp.moc"
