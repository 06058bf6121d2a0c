/*
 * Runs one write per row against a fresh database and compares what is stored before and after it.
 * The record column picks the write, the date column supplies its date, and the refusal column
 * holds the exact error text, empty where the write must succeed. The stored state is read through
 * a second connection, so it shows what was really committed. A refused write has to leave that
 * state unchanged and no transaction open.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/advance_payments.h"
#include "data/repositories/patients.h"
#include "data/repositories/reports.h"
#include "data/repositories/samples.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

#include <functional>

// Every record written with a date refuses a day the calendar does not have, and writes
// nothing; real days, leap days included, and the free text older rows hold still pass.
class CalendarDatesTest : public QObject {
    Q_OBJECT

private slots:
    void days_not_in_the_calendar_are_refused_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("sample on the 30th of February") << "sample"
                                                        << "2026-02-30"
                                                        << "Collection date 2026-02-30 is not a day of the calendar.";
        // The time is cut off before the day is checked, and the message quotes the day alone.
        QTest::newRow("sample with a time on a missing day")
            << "sample"
            << "2026-02-30 10:15:00"
            << "Collection date 2026-02-30 is not a day of the calendar.";
        // 2025 is no leap year, so its February ends on the 28th.
        QTest::newRow("sample moved onto a missing day") << "sample update"
                                                         << "2025-02-29"
                                                         << "Collection date 2025-02-29 is not a day of the calendar.";
        QTest::newRow("sample on a leap day") << "sample"
                                              << "2024-02-29"
                                              << "";
        // Text that has no date form at all is not judged and gets stored.
        QTest::newRow("sample with free text") << "sample"
                                               << "not a date"
                                               << "";
        QTest::newRow("payment in the 13th month") << "payment"
                                                   << "2026-13-01"
                                                   << "Payment date 2026-13-01 is not a day of the calendar.";
        QTest::newRow("payment on the 31st of April") << "payment"
                                                      << "2026-04-31"
                                                      << "Payment date 2026-04-31 is not a day of the calendar.";
        QTest::newRow("payment on the last of April") << "payment"
                                                      << "2026-04-30"
                                                      << "";
        QTest::newRow("report on day zero") << "report"
                                            << "2026-01-00"
                                            << "Report date 2026-01-00 is not a day of the calendar.";
        QTest::newRow("report on a real day") << "report"
                                              << "2026-01-31"
                                              << "";
        QTest::newRow("report edited onto the 30th of February")
            << "report update"
            << "2026-02-30"
            << "Report date 2026-02-30 is not a day of the calendar.";
        QTest::newRow("report edited onto a real day") << "report update"
                                                       << "2026-02-28"
                                                       << "";
        QTest::newRow("patient born on the 30th of February")
            << "patient"
            << "2026-02-30"
            << "Date of birth 2026-02-30 is not a day of the calendar.";
        QTest::newRow("patient born on a leap day") << "patient"
                                                    << "2024-02-29"
                                                    << "";
        QTest::newRow("birth date edited onto a missing day")
            << "patient update"
            << "2023-02-29"
            << "Date of birth 2023-02-29 is not a day of the calendar.";
        // The other forms the program reads a date in.
        QTest::newRow("report on 30/02/2026") << "report"
                                              << "30/02/2026"
                                              << "Report date 30/02/2026 is not a day of the calendar.";
        // The message repeats the date in the form it was given in, not in the year-first form.
        QTest::newRow("report edited onto 31-04-2026") << "report update"
                                                       << "31-04-2026"
                                                       << "Report date 31-04-2026 is not a day of the calendar.";
        QTest::newRow("report on 28/02/2026") << "report"
                                              << "28/02/2026"
                                              << "";
        QTest::newRow("sample on 31-04-2026 with a time") << "sample"
                                                          << "31-04-2026 09:30"
                                                          << "Collection date 31-04-2026 is not a day of the calendar.";
        // A month of one digit is read as well, so 29/2/2025 is recognised as a date and then
        // refused.
        QTest::newRow("sample moved onto 29/2/2025") << "sample update"
                                                     << "29/2/2025"
                                                     << "Collection date 29/2/2025 is not a day of the calendar.";
        QTest::newRow("sample on 29/02/2024") << "sample"
                                              << "29/02/2024"
                                              << "";
        // Month names are read short or in full, with blanks or hyphens between the parts, as this
        // row and the next two show.
        QTest::newRow("patient born on 30 Feb 2026") << "patient"
                                                     << "30 Feb 2026"
                                                     << "Date of birth 30 Feb 2026 is not a day of the calendar.";
        QTest::newRow("birth date edited onto 31-Apr-2026")
            << "patient update"
            << "31-Apr-2026"
            << "Date of birth 31-Apr-2026 is not a day of the calendar.";
        QTest::newRow("patient born on 30 April 2026") << "patient"
                                                       << "30 April 2026"
                                                       << "";
        // Day comes before month: this is the 1st of month 13, and it is not read as the 13th of
        // January instead.
        QTest::newRow("patient born in the 13th month") << "patient"
                                                        << "01/13/2026"
                                                        << "Date of birth 01/13/2026 is not a day of the calendar.";
        QTest::newRow("payment on 30-02-2026") << "payment"
                                               << "30-02-2026"
                                               << "Payment date 30-02-2026 is not a day of the calendar.";
        // Foo is no month, so the text counts as free text and passes, although it is shaped like
        // a date.
        QTest::newRow("patient with a word for a month") << "patient"
                                                         << "12 Foo 2026"
                                                         << "";
    }
    void days_not_in_the_calendar_are_refused()
    {
        QFETCH(QString, record);
        QFETCH(QString, date);
        QFETCH(QString, refusal);
        // A new database for each row, so that one row's write cannot change the state another row
        // compares with.
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 test = db.add_test(QStringLiteral("CBC"), 100);
        // This sample is the one that the sample update moves. Its own date is a real day, so the
        // setup cannot trip the check under test.
        const qint64 sample =
            create_sample(committed(db.conn()), patient, QStringLiteral("Ravi"), QStringLiteral("2026-01-05"));
        // The report update needs an existing report, and the report in turn needs the patient and
        // the test created above.
        const qint64 report = db.add_report(patient, test);
        // Building the table runs none of the writes; each entry is a function that waits for its
        // call. The entries capture by reference, which holds because they are called within this
        // slot, while the database and the date still exist.
        const QHash<QString, std::function<void()>> writes = {
            {"sample", [&] { create_sample(committed(db.conn()), patient, QStringLiteral("Ravi"), date); }},
            {"sample update", [&] { update_sample(committed(db.conn()), sample, {.collection_date = date}); }},
            {"payment",
             [&] {
                 create_advance_payment(committed(db.conn()), patient, std::nullopt, 50.0, QStringLiteral("Cash"), date,
                                        {});
             }},
            {"report",
             [&] {
                 create_report(committed(db.conn()),
                               {{"patient_id", patient}, {"test_id", test}, {"report_date", date}});
                 // Commits the new report so that the second connection can see it. When the date
                 // is refused the exception skips this line.
                 db.conn().commit();
             }},
            {"report update",
             [&] {
                 update_report(committed(db.conn()), report, {{"test_id", test}, {"report_date", date}});
                 // The same holds for the edited report: without the commit the comparison after
                 // an accepted date would find no change.
                 db.conn().commit();
             }},
            {"patient",
             [&] {
                 create_patient(committed(db.conn()), {{"first_name", "Sara"}, {"dob", date}});
             }},
            {"patient update",
             [&] {
                 update_patient(committed(db.conn()), patient, {{"dob", date}});
             }},
        };
        // Joins row counts and dates into one string, so a new row and a changed date both alter
        // it. In SQL, joining with NULL makes the whole result NULL; COALESCE therefore puts a
        // dash for a patient without a birth date. Otherwise patients who all lack one would blank
        // the entire string, and any two states would look alike.
        const auto stored = [&] {
            return db.other_connection()
                ->scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM samples) || '/' || "
                                        "(SELECT group_concat(collection_date) FROM samples) || '/' || "
                                        "(SELECT COUNT(*) FROM advance_payments) || '/' || "
                                        "(SELECT COUNT(*) FROM reports) || '/' || "
                                        "(SELECT group_concat(report_date) FROM reports) || '/' || "
                                        "(SELECT COUNT(*) FROM patients) || '/' || "
                                        "(SELECT group_concat(COALESCE(dob, '-')) FROM patients)"))
                .toString();
        };
        // Taken after the setup and right before the write, so that a difference can come from
        // nothing but that write.
        const QString before = stored();
        try {
            // A record name that is not in the table gives an empty function. Calling it throws an
            // error other than DataError, so a misspelt row fails instead of passing.
            writes.value(record)();
            // Reached when the write went through. If a refusal was expected, the test fails here
            // and prints the text that should have come.
            QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
            // Accepting the date is not enough: the write must have changed the committed data as
            // well.
            QVERIFY(stored() != before);
        } catch (const DataError& error) {
            // For a row that should succeed, refusal is empty, so an unexpected error fails here
            // with its message shown.
            QCOMPARE(error.message(), refusal);
            // A transaction left open would hold up later writes, even though the other connection
            // sees nothing of it.
            QVERIFY(!db.conn().in_transaction());
            QCOMPARE(stored(), before);
        }
    }
};

QTEST_GUILESS_MAIN(CalendarDatesTest)
#include "test_calendar_dates.moc"
