/*
 * Drives the reports service over a real database and checks what its saves, edits, deletes, range
 * corrections and reads leave behind. A test builds its own Lab, shapes a payload map, turns it
 * into an entry with report_entry_from_record and hands that to ReportsService. Results are then
 * read by plain SQL or through the service. Where a write must fail, the stored rows are captured
 * beforehand through a second connection and compared afterwards, so a partly committed write
 * shows up. Triggers that abort stand in for a failing disk, and set-up changes are committed
 * before the write under test.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/reference_range.h"
#include "operations/reports/range_correction.h"
#include "operations/reports/reports_service.h"
#include "support/clinical_rows.h"
#include "support/database_snapshot.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

// The test_id key is left out when the argument is an invalid QVariant, which is the default. So
// param("Hb", "13.5") yields two keys, while param("ALT", "40", 999) yields three.
QVariantMap param(const QString& name, const QString& value, const QVariant& test_id = {})
{
    QVariantMap row{{QStringLiteral("parameter_name"), name}, {QStringLiteral("result_value"), value}};
    if (test_id.isValid()) row.insert(QStringLiteral("test_id"), test_id);
    return row;
}

// Gives one element of the payload's test_groups list: a test with the results filed under it.
QVariantMap group(qint64 test_id, const QString& test_name, const QVariantList& params)
{
    return {{QStringLiteral("test_id"), test_id},
            {QStringLiteral("test_name"), test_name},
            {QStringLiteral("params"), params}};
}

// A laboratory with one patient, a sample, two tests, two pathologists and a user.
struct Lab {
    // Members are constructed before this body runs, so db is already open when conn() is first
    // called.
    Lab()
    {
        patient = add_patient(conn(), QStringLiteral("Asha"));
        sample = add_sample(conn(), patient, QStringLiteral("LAB-1"));
        cbc = add_test(conn(), QStringLiteral("CBC"));
        lft = add_test(conn(), QStringLiteral("LFT"));
        first_pathologist = add_pathologist(conn(), QStringLiteral("Dr. Iyer"));
        second_pathologist = add_pathologist(conn(), QStringLiteral("Dr. Khan"));
        // Raw SQL makes the user, and the id has to be read straight afterwards, before another
        // insert on this connection replaces it.
        conn().execute(QStringLiteral("INSERT INTO users (username, password_hash) VALUES ('meera', 'x')"));
        user = conn().last_insert_id();
        // Ends the set-up transaction, so the rows are visible to other_connection() and a later
        // rollback by the service cannot take them away.
        conn().commit();
    }

    Db& conn() { return db.conn(); }

    // Builds the map a form would hand over, filled in completely apart from the referral doctor.
    // Tests bend it with insert, which replaces the value under an existing key, or with remove.
    // Leaving out the pathologists gives an empty list and so no links.
    QVariantMap payload(const QVariantList& test_ids, const QVariantList& groups,
                        const QVariantList& pathologists = {}) const
    {
        return {{QStringLiteral("patient_id"), patient},
                {QStringLiteral("test_ids"), test_ids},
                {QStringLiteral("report_date"), QStringLiteral("2026-03-05")},
                {QStringLiteral("result_text"), QStringLiteral("<p>Fasting</p>")},
                {QStringLiteral("test_groups"), groups},
                {QStringLiteral("referral_doctor_id"), QVariant()},
                {QStringLiteral("pathologist_ids"), pathologists},
                {QStringLiteral("sample_id"), sample}};
    }

    // Every stored row of the tables a save writes, as text, for before/after comparisons.
    QStringList snapshot()
    {
        // Reading through a second connection shows committed rows, not what conn() still holds in
        // an open transaction. A row becomes one string such as id=1|status=completed, and a NULL
        // cell prints like empty text.
        QStringList rows;
        // The fixed sort orders make two snapshots of equal tables compare equal as lists. The
        // link tables sort by both of their ids.
        for (const QString& sql :
             {QStringLiteral("SELECT * FROM reports ORDER BY id"),
              QStringLiteral("SELECT * FROM report_parameters ORDER BY id"),
              QStringLiteral("SELECT * FROM report_tests ORDER BY report_id, test_id"),
              QStringLiteral("SELECT * FROM report_samples ORDER BY report_id, sample_id"),
              QStringLiteral("SELECT * FROM report_pathologists ORDER BY report_id, pathologist_id"),
              QStringLiteral("SELECT id, status FROM samples ORDER BY id")}) {
            for (const Record& row : db.other_connection()->query(sql)) {
                QStringList cells;
                for (auto it = row.begin(); it != row.end(); ++it)
                    cells << it.key() + QLatin1Char('=') + it.value().toString();
                rows << cells.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

    // Renders a result row as name=value @test_id test_name, for example "Hb=13.5 @1 CBC" when the
    // test has id 1. Sorting by id keeps the order of insertion, so tests can check that order
    // too. A NULL test id prints as nothing after the @.
    QStringList parameters_of(qint64 report)
    {
        QStringList rows;
        for (const Record& row : conn().query(QStringLiteral("SELECT parameter_name, result_value, test_id, test_name "
                                                             "FROM report_parameters WHERE report_id = ? ORDER BY id"),
                                              {report})) {
            rows << QStringLiteral("%1=%2 @%3 %4")
                        .arg(row.value("parameter_name").toString(), row.value("result_value").toString(),
                             row.value("test_id").toString(), row.value("test_name").toString());
        }
        return rows;
    }

    // The query must hold exactly one placeholder, which receives the report id. The first column
    // of each row is collected, in whatever order the query asks for.
    QVariantList ids(const QString& sql, qint64 report)
    {
        QVariantList found;
        for (const Row& row : conn().rows(sql, {report})) found << row.value(0);
        return found;
    }

    RepoDatabase db;
    // These ids get their values in the constructor body, so they hold nothing meaningful until
    // the set-up there has run.
    qint64 patient, sample, cbc, lft, first_pathologist, second_pathologist, user;
};

}  // namespace

// Qt Test calls the private slots as test functions. One whose name ends in _data is run first, to
// supply rows to the slot of the same name without that ending.
class TestReportsService : public QObject {
    Q_OBJECT

private slots:
    void a_new_report_is_stored_whole()
    {
        Lab lab;
        // A param that names another test still lands under its group's test.
        const QVariantList groups{group(lab.lft, QStringLiteral("LFT"), {param("ALT", "40", 999)}),
                                  group(lab.cbc, QStringLiteral("CBC"), {param("Hb", "13.5"), param("WBC", "7000")})};
        // The LFT is ticked before the CBC although it was added to the database later, so the
        // checks below can tell the order of ticking from the order of ids.
        const qint64 id =
            ReportsService(lab.conn())
                .create(report_entry_from_record(lab.payload({lab.lft, lab.cbc}, groups, {lab.second_pathologist})),
                        lab.user);

        // Reading over the second connection proves that create committed the report and did not
        // merely write it inside its own transaction.
        const Record stored =
            *lab.db.other_connection()->query_one(QStringLiteral("SELECT * FROM reports WHERE id = ?"), {id});
        QCOMPARE(stored.value("patient_id").toLongLong(), lab.patient);
        // The reports row itself names one test, the first of test_ids. The full set is kept in
        // report_tests.
        QCOMPARE(stored.value("test_id").toLongLong(), lab.lft);
        QCOMPARE(stored.value("created_by").toLongLong(), lab.user);
        QCOMPARE(stored.value("report_date").toString(), QStringLiteral("2026-03-05"));
        QCOMPARE(stored.value("result_text").toString(), QStringLiteral("<p>Fasting</p>"));
        // The results of this report are in report_parameters, and the result_value column of the
        // reports row itself stays blank.
        QCOMPARE(stored.value("result_value").toString(), QString());
        // Rows follow the order of the groups and of the params within them. ALT carries the LFT's
        // id, so the 999 given in its param was overridden.
        QCOMPARE(lab.parameters_of(id), (QStringList{QStringLiteral("ALT=40 @%1 LFT").arg(lab.lft),
                                                     QStringLiteral("Hb=13.5 @%1 CBC").arg(lab.cbc),
                                                     QStringLiteral("WBC=7000 @%1 CBC").arg(lab.cbc)}));
        QCOMPARE(
            lab.ids(QStringLiteral("SELECT test_id FROM report_tests WHERE report_id = ? ORDER BY rowid"), id).size(),
            2);
        QCOMPARE(lab.ids(QStringLiteral("SELECT sample_id FROM report_samples WHERE report_id = ?"), id),
                 QVariantList{lab.sample});
        QCOMPARE(lab.ids(QStringLiteral("SELECT pathologist_id FROM report_pathologists WHERE report_id = ?"), id),
                 QVariantList{lab.second_pathologist});
        // The query can do without a WHERE because a Lab holds a single sample. Saving the report
        // is what marks that sample completed.
        QCOMPARE(lab.conn().scalar(QStringLiteral("SELECT status FROM samples")).toString(),
                 QStringLiteral("completed"));
        // The service has to close the transaction it opened, or the next write on this connection
        // would land inside it.
        QVERIFY(!lab.conn().in_transaction());
    }

    // Ticking a test and entering results for it are separate matters. Two ticked tests with no
    // groups give two report_tests links, no parameter rows and, as the payload names no
    // pathologist, no pathologist links.
    void a_test_without_results_is_linked_without_rows()
    {
        Lab lab;
        const qint64 id =
            ReportsService(lab.conn()).create(report_entry_from_record(lab.payload({lab.cbc, lab.lft}, {})), lab.user);
        QCOMPARE(lab.parameters_of(id), QStringList{});
        QCOMPARE(count_rows(lab.conn(), QStringLiteral("report_tests")), 2);
        QCOMPARE(count_rows(lab.conn(), QStringLiteral("report_pathologists")), 0);
    }

    void an_incomplete_payload_stores_nothing_data()
    {
        // The value is the payload key to take out, except for "zero test", which is no key but a
        // mark that the test function handles on its own.
        QTest::addColumn<QString>("missing");
        QTest::newRow("no sample, so no patient") << "patient_id";
        QTest::newRow("no test") << "test_ids";
        QTest::newRow("a zero test id") << "zero test";
    }

    void an_incomplete_payload_stores_nothing()
    {
        // Incompleteness has to be noticed twice: by the entry through is_complete, and by create,
        // which must throw DataError with the shared message even when its caller has not asked
        // first.
        QFETCH(QString, missing);
        Lab lab;
        QVariantMap payload = lab.payload({lab.cbc}, {group(lab.cbc, QStringLiteral("CBC"), {param("Hb", "13")})});
        if (missing == QLatin1String("zero test")) {
            // A list holding the id 0 is not empty, so a check on the length of the list alone
            // would let it through. Zero names no test.
            payload.insert(QStringLiteral("test_ids"), QVariantList{0});
        } else {
            payload.remove(missing);
        }
        const QStringList before = lab.snapshot();
        QVERIFY(!report_entry_from_record(payload).is_complete());
        try {
            ReportsService(lab.conn()).create(report_entry_from_record(payload), lab.user);
            // Reached only if create returns normally. Without it a create that threw nothing
            // would pass the message check by skipping it.
            QFAIL("an incomplete report was stored");
        } catch (const DataError& error) {
            QCOMPARE(error.message(), INCOMPLETE_REPORT_MESSAGE);
        }
        QCOMPARE(lab.snapshot(), before);
    }

    void a_failed_save_leaves_the_database_as_it_was_data()
    {
        // The text is spliced into a CREATE TRIGGER statement and picks the table whose write will
        // fail. Each row breaks the save at a different table, so undoing it cannot depend on
        // which step went wrong.
        QTest::addColumn<QString>("trigger");
        QTest::newRow("a result row") << "BEFORE INSERT ON report_parameters";
        QTest::newRow("the sample link") << "BEFORE INSERT ON report_samples";
        QTest::newRow("a pathologist link") << "BEFORE INSERT ON report_pathologists";
        QTest::newRow("the sample's status") << "BEFORE UPDATE ON samples";
    }

    void a_failed_save_leaves_the_database_as_it_was()
    {
        QFETCH(QString, trigger);
        Lab lab;
        // RAISE(ABORT) in SQLite undoes just the statement that fired the trigger and leaves the
        // transaction open with its earlier statements in place. Getting rid of those is therefore
        // up to the service's own rollback, which is what this test is after.
        lab.conn().execute(
            QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END").arg(trigger));
        // SQLite creates triggers transactionally, so an uncommitted one could vanish in the very
        // rollback it is meant to provoke.
        lab.conn().commit();
        const QStringList before = lab.snapshot();
        // The payload has a result, a sample and a pathologist, so whichever trigger the data row
        // chose is sure to have a write to refuse.
        const QVariantMap payload = lab.payload({lab.cbc}, {group(lab.cbc, QStringLiteral("CBC"), {param("Hb", "13")})},
                                                {lab.first_pathologist});
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 ReportsService(lab.conn()).create(report_entry_from_record(payload), lab.user));
        QVERIFY(!lab.conn().in_transaction());
        QCOMPARE(lab.snapshot(), before);

        // With the trigger gone, the same payload must save on the same connection. Counts of
        // exactly one show that the failed attempt left neither a stray row nor a stuck
        // transaction behind.
        lab.conn().execute(QStringLiteral("DROP TRIGGER refuse"));
        lab.conn().commit();
        ReportsService(lab.conn()).create(report_entry_from_record(payload), lab.user);
        QCOMPARE(count_rows(lab.conn(), QStringLiteral("reports")), 1);
        QCOMPARE(count_rows(lab.conn(), QStringLiteral("report_parameters")), 1);
    }

    void an_author_who_is_no_user_is_refused()
    {
        Lab lab;
        // The entry is complete and only the author's id, 4242, matches no user. The refusal
        // surfaces as DatabaseError, unlike the DataError that an incomplete entry gets.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            ReportsService(lab.conn()).create(report_entry_from_record(lab.payload({lab.cbc}, {})), 4242));
        QCOMPARE(count_rows(lab.conn(), QStringLiteral("reports")), 0);
    }

    void an_edit_on_a_shared_sample_changes_only_its_own_rows()
    {
        // Two reports are hung on the one sample, then the first is edited. What belongs to the
        // second must come through untouched, even where both share a test, a pathologist or the
        // sample itself.
        Lab lab;
        const qint64 blood =
            ReportsService(lab.conn())
                .create(
                    report_entry_from_record(lab.payload(
                        {lab.cbc}, {group(lab.cbc, QStringLiteral("CBC"), {param("Hb", "13"), param("WBC", "7000")})},
                        {lab.first_pathologist})),
                    lab.user);
        const qint64 liver = ReportsService(lab.conn())
                                 .create(report_entry_from_record(lab.payload(
                                             {lab.lft}, {group(lab.lft, QStringLiteral("LFT"), {param("ALT", "40")})},
                                             {lab.second_pathologist})),
                                         lab.user);
        const QStringList liver_rows = lab.parameters_of(liver);
        // Both creates have already completed the sample. Setting it back to pending makes sure
        // that the completed status checked at the end comes from the update.
        lab.conn().execute(QStringLiteral("UPDATE samples SET status = 'pending'"));
        lab.conn().commit();

        // The edit changes Hb from 13 to 14.2, leaves WBC alone, ticks the LFT as well without
        // results for it, and swaps the first pathologist for the second.
        QVariantMap edit = lab.payload(
            {lab.cbc, lab.lft}, {group(lab.cbc, QStringLiteral("CBC"), {param("Hb", "14.2"), param("WBC", "7000")})},
            {lab.second_pathologist});
        edit.insert(QStringLiteral("report_date"), QStringLiteral("2026-03-06"));
        edit.insert(QStringLiteral("result_text"), QStringLiteral("<p>Repeated</p>"));
        // Another patient is named while the sample stays the same. The stored patient must not
        // follow, as the check on patient_id below confirms.
        edit.insert(QStringLiteral("patient_id"), add_patient(lab.conn(), QStringLiteral("Other")));
        ReportsService(lab.conn()).update(blood, report_entry_from_record(edit));

        // Exactly two rows may remain. An edit that added its results without clearing the old
        // ones would leave four.
        QCOMPARE(lab.parameters_of(blood), (QStringList{QStringLiteral("Hb=14.2 @%1 CBC").arg(lab.cbc),
                                                        QStringLiteral("WBC=7000 @%1 CBC").arg(lab.cbc)}));
        QCOMPARE(lab.parameters_of(liver), liver_rows);
        const Record stored = *lab.conn().query_one(QStringLiteral("SELECT * FROM reports WHERE id = ?"), {blood});
        QCOMPARE(stored.value("report_date").toString(), QStringLiteral("2026-03-06"));
        QCOMPARE(stored.value("result_text").toString(), QStringLiteral("<p>Repeated</p>"));
        QCOMPARE(stored.value("patient_id").toLongLong(), lab.patient);
        // The CBC is still first among the ticked tests, so it goes on naming the report after the
        // LFT has joined it.
        QCOMPARE(stored.value("test_id").toLongLong(), lab.cbc);
        QCOMPARE(stored.value("created_by").toLongLong(), lab.user);
        QCOMPARE(
            lab.ids(QStringLiteral("SELECT test_id FROM report_tests WHERE report_id = ? ORDER BY test_id"), blood),
            (QVariantList{lab.cbc, lab.lft}));
        // Both reports now link to the LFT, so this catches an edit that clears or writes links by
        // test without regard to the report.
        QCOMPARE(lab.ids(QStringLiteral("SELECT test_id FROM report_tests WHERE report_id = ?"), liver),
                 QVariantList{lab.lft});
        QCOMPARE(lab.ids(QStringLiteral("SELECT pathologist_id FROM report_pathologists WHERE report_id = ?"), blood),
                 QVariantList{lab.second_pathologist});
        QCOMPARE(lab.ids(QStringLiteral("SELECT pathologist_id FROM report_pathologists WHERE report_id = ?"), liver),
                 QVariantList{lab.second_pathologist});
        // One link for each report: the edit must not leave a second link to the sample for the
        // report it changed.
        QCOMPARE(count_rows(lab.conn(), QStringLiteral("report_samples")), 2);
        QCOMPARE(lab.conn().scalar(QStringLiteral("SELECT status FROM samples")).toString(),
                 QStringLiteral("completed"));
    }

    // The form that chose another sample shows that sample's tests and results: the report goes
    // with them, to the sample and its patient; its first ticked test then names it.
    void an_edit_on_another_sample_moves_the_report_there()
    {
        Lab lab;
        const qint64 id = ReportsService(lab.conn())
                              .create(report_entry_from_record(lab.payload(
                                          {lab.cbc}, {group(lab.cbc, QStringLiteral("CBC"), {param("Hb", "13")})})),
                                      lab.user);
        const qint64 ravi = add_patient(lab.conn(), QStringLiteral("Ravi"));
        const qint64 ravis_sample = add_sample(lab.conn(), ravi, QStringLiteral("LAB-2"));
        // The new patient and sample are made permanent before the update runs its own
        // transaction.
        lab.conn().commit();
        QVariantMap edit = lab.payload({lab.lft}, {group(lab.lft, QStringLiteral("LFT"), {param("ALT", "40")})});
        // The payload helper fills in Asha's sample and Asha as patient, so both have to be
        // replaced for the edit to describe a consistent move.
        edit.insert(QStringLiteral("sample_id"), ravis_sample);
        edit.insert(QStringLiteral("patient_id"), ravi);
        ReportsService(lab.conn()).update(id, report_entry_from_record(edit));

        const Record stored = *lab.conn().query_one(QStringLiteral("SELECT * FROM reports WHERE id = ?"), {id});
        QCOMPARE(stored.value("patient_id").toLongLong(), ravi);
        QCOMPARE(stored.value("test_id").toLongLong(), lab.lft);
        // Comparing with a list of one element also proves that the link to the old sample is
        // gone, not just that a new one was added.
        QCOMPARE(lab.ids(QStringLiteral("SELECT sample_id FROM report_samples WHERE report_id = ?"), id),
                 QVariantList{ravis_sample});
        // There are two samples by now, so the status must be asked for by id.
        QCOMPARE(
            lab.conn().scalar(QStringLiteral("SELECT status FROM samples WHERE id = ?"), {ravis_sample}).toString(),
            QStringLiteral("completed"));
        // The earlier Hb row went with the CBC, and the ALT row stands in its place.
        QCOMPARE(lab.parameters_of(id), QStringList{QStringLiteral("ALT=40 @%1 LFT").arg(lab.lft)});
    }

    void a_refused_or_failed_edit_changes_nothing_data()
    {
        QTest::addColumn<QString>("case_name");
        QTest::newRow("every test unticked") << "untick";
        QTest::newRow("a result row fails") << "trigger";
        QTest::newRow("the report is gone") << "gone";
    }

    void a_refused_or_failed_edit_changes_nothing()
    {
        // Three ways for an edit to fail share one check: the service throws, no transaction stays
        // open and the tables read as before. The cases differ in what they do to the edit, the
        // database or the target id.
        QFETCH(QString, case_name);
        Lab lab;
        const qint64 id = ReportsService(lab.conn())
                              .create(report_entry_from_record(lab.payload(
                                          {lab.cbc}, {group(lab.cbc, QStringLiteral("CBC"), {param("Hb", "13")})},
                                          {lab.first_pathologist})),
                                      lab.user);
        // Result, date and pathologists all differ from the stored report, 9 against 13 for Hb for
        // instance, so a write of just one of these parts would show in the snapshot.
        QVariantMap edit = lab.payload({lab.cbc}, {group(lab.cbc, QStringLiteral("CBC"), {param("Hb", "9")})});
        edit.insert(QStringLiteral("report_date"), QStringLiteral("2027-01-01"));
        qint64 target = id;
        if (case_name == QLatin1String("untick")) edit.insert(QStringLiteral("test_ids"), QVariantList{});
        if (case_name == QLatin1String("trigger")) {
            lab.conn().execute(
                QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON report_parameters "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
            lab.conn().commit();
        }
        // Nothing is deleted here. The Lab has a single report, so the id after it belongs to
        // none.
        if (case_name == QLatin1String("gone")) target = id + 1;
        const QStringList before = lab.snapshot();
        bool refused = false;
        try {
            // The cases need not throw the same type, so the common base is caught and a flag
            // records that something was thrown.
            ReportsService(lab.conn()).update(target, report_entry_from_record(edit));
        } catch (const std::exception&) {
            refused = true;
        }
        QVERIFY(refused);
        QVERIFY(!lab.conn().in_transaction());
        QCOMPARE(lab.snapshot(), before);
    }
    // A report date is a yyyy-MM-dd calendar day, or the report and its edit are refused with the
    // message of a day the calendar does not have, writing nothing; a date the edit hands back as
    // it was read, in whatever shape an older row holds it, is kept.
    void a_date_that_is_no_calendar_day_is_refused_data()
    {
        // The stored column tells whether the service takes the date from the form. When it is
        // false, both a new report and an edit must be refused.
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("stored");
        // A real day in a shape older rows hold: an edit that hands it back unchanged keeps it.
        QTest::addColumn<bool>("kept_as_read");
        // QTest::addRow reads its first argument as a printf format, so the date is passed through
        // "%s" and not used as the format itself.
        for (const char* date :
             {"2026/02/30", "30.02.2026", "Feb 30, 2026", "31 Sept 2026", "2026-02-30x", "2026-02-30", "2026-13-01"})
            QTest::addRow("%s", date) << QString::fromLatin1(date) << false << false;
        // 2026 is not a leap year, so its February ends on the 28th. The others miss a leading
        // zero, carry a space before or after the day, or name a year 0, which QDate does not
        // have.
        for (const char* date : {"2026-02-29", "2026-2-3", " 2026-02-03", "2026-02-03 ", "0000-01-01"})
            QTest::addRow("%s", date) << QString::fromLatin1(date) << false << false;
        // Unicode counts these as decimal digits, but the date has to be written with ASCII ones.
        QTest::newRow("arabic digits") << QStringLiteral("\u0662\u0660\u0662\u0666-\u0660\u0662-\u0660\u0663") << false
                                       << false;
        QTest::newRow("a real day as day/month/year") << "05/03/2026" << false << true;
        QTest::newRow("a real day without its noughts") << "2026-3-5" << false << true;
        QTest::newRow("no date") << "" << false << false;
        QTest::newRow("a date of spaces") << "   " << false << false;
        QTest::newRow("a leap day") << "2024-02-29" << true << false;
        // A time after the day is accepted and stored along with it. The check compares the whole
        // text, so cutting it down to the day would fail.
        QTest::newRow("a day with its time") << "2026-03-05 14:30:00" << true << false;
    }
    void a_date_that_is_no_calendar_day_is_refused()
    {
        QFETCH(QString, date);
        QFETCH(bool, stored);
        QFETCH(bool, kept_as_read);
        Lab lab;
        ReportsService reports(lab.conn());
        const QVariantList groups{group(lab.cbc, QStringLiteral("CBC"), {param("Hb", "13")})};
        // A report with a sound date is stored first, so that the edit has a target and the
        // snapshot has something to protect.
        const qint64 id = reports.create(report_entry_from_record(lab.payload({lab.cbc}, groups)), lab.user);
        QVariantMap dated = lab.payload({lab.cbc}, groups);
        dated.insert(QStringLiteral("report_date"), date);
        const ReportEntry entry = report_entry_from_record(dated);
        const QStringList before = lab.snapshot();
        // Accepted dates go through both ways of writing, and both reports must read back the very
        // text that was typed.
        if (stored) {
            reports.update(id, entry);
            const qint64 added = reports.create(entry, lab.user);
            QCOMPARE(reports.find(added)->report_date, date);
            QCOMPARE(reports.find(id)->report_date, date);
            return;
        }
        // A date of spaces counts as missing, while other text is quoted as typed. For "
        // 2026-02-03" the message keeps the leading space, since trimming is done just for the
        // test of emptiness.
        const QString refusal = date.trimmed().isEmpty()
                                    ? QStringLiteral("Report date is required.")
                                    : QStringLiteral("Report date %1 is not a day of the calendar.").arg(date);
        // The two lambdas have different types, and a braced list to loop over needs one, hence
        // the std::function wrappers.
        for (const auto& write : {std::function<void()>([&] { reports.create(entry, lab.user); }),
                                  std::function<void()>([&] { reports.update(id, entry); })}) {
            try {
                write();
                QFAIL("stored");
            } catch (const DataError& error) {
                QCOMPARE(error.message(), refusal);
            }
            QVERIFY(!lab.conn().in_transaction());
        }
        // One comparison after both attempts covers the refused create and the refused update
        // together.
        QCOMPARE(lab.snapshot(), before);
        if (!kept_as_read) return;

        // Plain SQL puts the old shape into the row, because the service has just been shown to
        // refuse it.
        lab.conn().execute(QStringLiteral("UPDATE reports SET report_date = ? WHERE id = ?"), {date, id});
        lab.conn().commit();
        // The edit now hands back exactly the date in the row and changes only the text. The same
        // date was refused a moment ago, when the row held 2026-03-05, so it is the match with the
        // stored value that lets it pass.
        QVariantMap edit = dated;
        edit.insert(QStringLiteral("result_text"), QStringLiteral("<p>Kept</p>"));
        reports.update(id, report_entry_from_record(edit));
        QCOMPARE(reports.find(id)->report_date, date);
    }

    void a_failed_delete_or_range_correction_changes_nothing_data()
    {
        QTest::addColumn<QString>("write");
        QTest::newRow("a delete whose result rows cannot go") << "remove";
        QTest::newRow("a range correction whose second parameter fails") << "correct";
    }

    void a_failed_delete_or_range_correction_changes_nothing()
    {
        QFETCH(QString, write);
        Lab lab;
        ReportsService service(lab.conn());
        const qint64 id = service.create(
            report_entry_from_record(lab.payload(
                {lab.cbc}, {group(lab.cbc, QStringLiteral("CBC"), {param("Hb", "13")})}, {lab.first_pathologist})),
            lab.user);
        // Corrections are written to rows of test_parameters, so the two parameters must exist
        // there with ranges of their own before one can fail.
        const qint64 hb = add_test_parameter(lab.conn(), lab.cbc, QStringLiteral("Hb"), 12, 16);
        const qint64 wbc = add_test_parameter(lab.conn(), lab.cbc, QStringLiteral("WBC"), 4000, 11000);
        // The WHEN clause stops the update of WBC but lets that of Hb through. A correction that
        // saved its parameters one by one would thus leave Hb changed.
        const QString refused = write == QLatin1String("remove")
                                    ? QStringLiteral("BEFORE DELETE ON report_parameters")
                                    : QStringLiteral("BEFORE UPDATE ON test_parameters WHEN NEW.id = %1").arg(wbc);
        lab.conn().execute(
            QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END").arg(refused));
        lab.conn().commit();
        // Lab::snapshot does not read test_parameters, the table a range correction writes, so the
        // snapshot of the database is used here.
        const QStringList before = database_snapshot(*lab.db.other_connection());

        // Wrapping both writes in one lambda gives the exception macro a single expression to run,
        // whichever write the data row names.
        const auto attempt = [&] {
            if (write == QLatin1String("remove")) {
                service.remove(id);
                return;
            }
            const auto corrected = [](qint64 parameter_id, const QString& name, const QString& low) {
                return RangeCorrection{.parameter = ResultRow::from_record({{"id", parameter_id}, {"parameter_name", name}}),
                                       .bounds = RangeBounds{.low = low, .high = {}},
                                       .unit = {}};
            };
            // The lower bounds would go from 12 to 11 and from 4000 to 3500, and the upper ones
            // would be emptied, so a change to either row is visible.
            service.correct_ranges({corrected(hb, "Hb", "11"), corrected(wbc, "WBC", "3500")});
        };
        QVERIFY_THROWS_EXCEPTION(DatabaseError, attempt());
        QVERIFY(!lab.conn().in_transaction());
        QCOMPARE(database_snapshot(*lab.db.other_connection()), before);
    }

    void a_range_corrected_in_place_prints_as_typed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("printed");
        // Two plain numbers are the one case that prints differently from what was typed, with
        // spaces around the dash. Text that is more than a pair of numbers must keep its dashes,
        // units and zone names as they are.
        QTest::newRow("two numbers") << "10-20"
                                     << "10 - 20";
        QTest::newRow("zones by sex with dashes") << "Men – 40–54%; Women – 36–48%"
                                                  << "Men – 40–54%; Women – 36–48%";
        QTest::newRow("two units") << "2.15-2.55 mmol/L (8.6-10.2 mg/dL)"
                                   << "2.15-2.55 mmol/L (8.6-10.2 mg/dL)";
        QTest::newRow("named zones") << "Euthyroid: 0.4-4.0; Subclinical hypothyroid: 4.0-10; Hypothyroid: >10"
                                     << "Euthyroid: 0.4-4.0; Subclinical hypothyroid: 4.0-10; Hypothyroid: >10";
        // A quote and a piece of SQL must be stored as ordinary text and come back unchanged,
        // leaving the table in place.
        QTest::newRow("quoted text") << "'; DROP TABLE test_parameters; --"
                                     << "'; DROP TABLE test_parameters; --";
    }

    // The correction is written to the catalogue, from which every later report prints its range.
    void a_range_corrected_in_place_prints_as_typed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, printed);
        Lab lab;
        ReportsService service(lab.conn());
        // The starting range of 40 to 54 matches none of the expected texts, so a correction that
        // was silently dropped cannot pass.
        const qint64 hct = add_test_parameter(lab.conn(), lab.cbc, QStringLiteral("HCT"), 40, 54);
        lab.conn().commit();
        // The typed text goes through split_range_text, which supplies the bounds to be stored.
        service.correct_ranges({RangeCorrection{
            .parameter = ResultRow::from_record({{"id", hct}, {"parameter_name", QStringLiteral("HCT")}}),
            .bounds = split_range_text(typed),
            .unit = QStringLiteral("%")}});

        const QList<ResultRow> catalogue = service.catalogue_parameters_of({lab.cbc});
        const auto stored = std::find_if(catalogue.begin(), catalogue.end(),
                                         [](const ResultRow& row) { return row.parameter_name == QLatin1String("HCT"); });
        QVERIFY(stored != catalogue.end());
        // Only the two stored bounds and the parameter's name are given, so the printed range has
        // to come from the catalogue.
        QCOMPARE(choose_reference_range(stored->reference_low, stored->reference_high, {}, {}, QStringLiteral("HCT"), {})
                     .toString(),
                 printed);
    }

    void a_read_gives_what_the_form_saved()
    {
        Lab lab;
        ReportsService service(lab.conn());
        // The LFT is ticked first but has no results, while the CBC is second and has some. This
        // separates what follows the ticks from what follows the rows.
        ReportEntry entry = report_entry_from_record(
            lab.payload({lab.lft, lab.cbc}, {group(lab.cbc, QStringLiteral("CBC"), {param("Hb", "13")})},
                        {lab.second_pathologist}));
        // Set on the finished entry, the text mixes letters beyond ASCII with a quote and SQL, and
        // has to return character for character.
        entry.result_text = QStringLiteral("<p>ß ✓ '; DROP TABLE reports; --</p>");
        const qint64 id = service.create(entry, lab.user);

        const std::optional<ReportHeader> header = service.find(id);
        // Stops the test if nothing was found, since the lines below look through the optional.
        QVERIFY(header);
        QCOMPARE(header->patient_id, entry.patient_id);
        QCOMPARE(header->test_id, std::optional<qint64>(lab.lft));
        QCOMPARE(header->report_date, entry.report_date);
        QCOMPARE(header->result_text, entry.result_text);
        QCOMPARE(header->created_by, std::optional<qint64>(lab.user));
        // The entry holds only ids for the patient and the sample, so the first name and the label
        // must have been looked up from their own rows.
        QCOMPARE(header->first_name, QStringLiteral("Asha"));
        QCOMPARE(header->sample_label, QStringLiteral("LAB-1"));
        QCOMPARE(service.first_sample_of(id), entry.sample_id);
        QCOMPARE(service.pathologist_ids_of(id), entry.pathologist_ids);
        // The linked test without rows comes as an empty group after the rows' own tests.
        QCOMPARE(service.results_by_test(id).size(), 2);
        QCOMPARE(service.results_by_test(id).at(0).test_id, lab.cbc);
        QCOMPARE(service.results_by_test(id).at(0).params.size(), 1);
        QCOMPARE(service.results_by_test(id).at(1),
                 (TestResults{.test_id = lab.lft, .test_name = QStringLiteral("LFT"), .params = {}, .report_type = {}}));
        QCOMPARE(service.find(id + 1), std::nullopt);

        const ReportList list = service.list();
        QCOMPARE(list.reports.size(), 1);
        QCOMPARE(list.reports.first().id, id);
        QCOMPARE(list.reports.first().test_name, header->test_name);
        // No share link was made, so the list must report none.
        QVERIFY(list.shared.isEmpty());
    }

    // A row an older version stored without its test reads back in a group of test 0, and an
    // edit writes it back without a test, never as test 0, which names none.
    void a_row_stored_without_its_test_is_saved_back_without_one()
    {
        Lab lab;
        ReportsService service(lab.conn());
        const qint64 id = service.create(
            report_entry_from_record(lab.payload({lab.cbc}, {group(lab.cbc, QStringLiteral("CBC"), {param("Hb", "13")})})),
            lab.user);
        // Plain SQL writes the row with a NULL test, the state that the later edit must preserve.
        lab.conn().execute(QStringLiteral("INSERT INTO report_parameters (report_id, parameter_name, result_value, "
                                          "test_id, test_name) VALUES (?, 'Film', 'Normal', NULL, '')"),
                           {id});
        lab.conn().commit();
        ReportEntry edit = report_entry_from_record(lab.payload({lab.cbc}, {}));
        // The groups just read are handed straight back, as a form would do when its user changes
        // nothing, so the Film row travels through its group of test 0 and out again.
        edit.test_groups = service.results_by_test(id);
        service.update(id, edit);
        QCOMPARE(lab.parameters_of(id),
                 (QStringList{QStringLiteral("Hb=13 @%1 CBC").arg(lab.cbc), QStringLiteral("Film=Normal @ ")}));
        // A NULL id and an empty text look alike in parameters_of, so SQLite is asked directly. IS
        // NULL yields 1 for true.
        QCOMPARE(lab.ids(QStringLiteral("SELECT test_id IS NULL FROM report_parameters WHERE report_id = ? "
                                        "AND parameter_name = 'Film'"),
                         id)
                     .value(0)
                     .toInt(),
                 1);
    }

    void a_list_stands_when_its_share_links_cannot_be_read()
    {
        Lab lab;
        ReportsService service(lab.conn());
        service.create(report_entry_from_record(lab.payload({lab.cbc}, {})), lab.user);
        // Without its table the query for share links must fail. The list still has to return its
        // one report, with an empty set of shared ones, rather than let that error through.
        lab.conn().execute(QStringLiteral("DROP TABLE report_share_links"));
        lab.conn().commit();
        const ReportList list = service.list();
        QCOMPARE(list.reports.size(), 1);
        QVERIFY(list.shared.isEmpty());
    }
};

// Expands to the program's main function. The moc output included after it is needed because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestReportsService)
#include "test_reports_service.moc"
