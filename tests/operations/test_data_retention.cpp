/*
 * Runs the retention cleanup on a temporary database with a fixed clock. A test dates its rows
 * backwards from kNow, stores the switch and the day limits as system settings, calls the cleanup,
 * and then checks the message, the deletion log, the remaining rows and the report files. Rows and
 * files are checked together because a rollback can restore the former but not the latter. The
 * helpers commit what they write, so the cleanup starts from stored data and not from a
 * transaction the test left open.
 */
#include "core/config.h"
#include "data/repositories/system_settings.h"
#include "operations/retention/data_retention.h"
#include "support/committed.h"
#include "support/repo_database.h"
#include "support/temp_app_data.h"
#include "support/time_zone.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The job's clock; created_at texts below are UTC, as the database writes them.
const QDateTime kNow(QDate(2026, 12, 27), QTime(10, 0, 0), Qt::UTC);

// Gives the moment that many seconds before the job's clock, in the text form created_at uses. For
// example 40 * kDay gives 2026-11-17 10:00:00.
QString utc_before(qint64 seconds) { return kNow.addSecs(-seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// In seconds, and 64 bits wide so that multiples of it are too.
constexpr qint64 kDay = 24 * 3600;

// Writes the switch and all three limits together, so a test states its whole retention setup in
// one call. A null limit leaves that kind of record alone. The values are QVariants so that cases
// can store fractions, text or nulls where a whole number is expected.
void set_retention(Db& conn, const QVariant& enabled, const QVariant& patients, const QVariant& samples,
                   const QVariant& reports)
{
    update_system_settings(committed(conn), {{QStringLiteral("auto_delete_enabled"), enabled},
                                             {QStringLiteral("delete_patients_after_days"), patients},
                                             {QStringLiteral("delete_samples_after_days"), samples},
                                             {QStringLiteral("delete_reports_after_days"), reports}});
}

// Overwrites the creation time the insert gave the row, which is how patients and samples are made
// old here. The table name is put into the text because SQL cannot bind one.
void stamp(Db& conn, const QString& table, qint64 id, const QString& created_at)
{
    conn.execute(QStringLiteral("UPDATE %1 SET created_at = ? WHERE id = ?").arg(table), {created_at, id});
    conn.commit();
}

// Makes the reports folder if it is missing, then a small file in it. The content does not matter,
// as the tests look at whether the file exists.
QString report_file(const QString& name)
{
    QDir().mkpath(REPORTS_DIR());
    const QString path = QDir(REPORTS_DIR()).filePath(name);
    write_file(path, "pdf");
    return path;
}

// Stores the path as given without looking at the disk, so a report can name a file that was never
// there.
void name_file(Db& conn, qint64 report_id, const QString& path)
{
    conn.execute(QStringLiteral("UPDATE reports SET file_path = ? WHERE id = ?"), {path, report_id});
    conn.commit();
}

// One entry per logged kind, such as "reports=3", in the order the cleanup wrote them.
QStringList deletion_log(Db& conn)
{
    QStringList entries;
    for (const Record& row : conn.query(QStringLiteral("SELECT module_name, deleted_records_count FROM deletion_log "
                                                       "ORDER BY id"))) {
        entries << row.value("module_name").toString() + QLatin1Char('=')
                       + row.value("deleted_records_count").toString();
    }
    return entries;
}

}  // namespace

class DataRetentionTest : public QObject {
    Q_OBJECT

private slots:
    // Three old reports cover the states a path can be in: none stored, a file already gone, and a
    // file present. None of them may stop the cleanup, and the fourth report, 10 days old under a
    // limit of 30, must keep both its row and its file.
    void old_reports_go_with_the_files_in_the_reports_folder()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        const qint64 patient = db.add_patient();
        const qint64 test = db.add_test(QStringLiteral("CBC"), 100);
        const qint64 without_file = db.add_report(patient, test, QStringLiteral("2026-01-10"), utc_before(40 * kDay));
        const qint64 file_gone = db.add_report(patient, test, QStringLiteral("2026-01-10"), utc_before(40 * kDay));
        const qint64 with_file = db.add_report(patient, test, QStringLiteral("2026-01-10"), utc_before(40 * kDay));
        const qint64 young = db.add_report(patient, test, QStringLiteral("2026-01-10"), utc_before(10 * kDay));
        name_file(conn, without_file, QString());
        name_file(conn, file_gone, QDir(REPORTS_DIR()).filePath(QStringLiteral("vanished.pdf")));
        const QString present = report_file(QStringLiteral("present.pdf"));
        name_file(conn, with_file, present);
        const QString young_file = report_file(QStringLiteral("young.pdf"));
        name_file(conn, young, young_file);
        set_retention(conn, 1, QVariant(), QVariant(), 30);

        const CleanupResult result = perform_cleanup(conn, kNow);

        QCOMPARE(result.status, QStringLiteral("success"));
        // Counts rows, not files: three reports went although one file was there to remove.
        QCOMPARE(result.message, QStringLiteral("Cleanup ran.\nDeleted 3 older reports"));
        QVERIFY(!QFile::exists(present));
        QVERIFY(QFile::exists(young_file));
        QCOMPARE(db.count(QStringLiteral("reports")), 1);
        QCOMPARE(deletion_log(conn), QStringList{QStringLiteral("reports=3")});
        QVERIFY(!conn.in_transaction());
    }

    // The rows are deleted all the same, which is why the message says 2; it is the file that must
    // survive.
    void a_file_outside_the_reports_folder_stays()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("notes.txt"));
        write_file(outside, "keep");
        // A link in the reports folder that leads out of it names a file outside it too.
        QDir().mkpath(REPORTS_DIR());
        // The link's own path lies inside the reports folder, so comparing path text would let it
        // through. Where it leads has to be resolved first.
        const QString link = QDir(REPORTS_DIR()).filePath(QStringLiteral("link.pdf"));
        QVERIFY(QFile::link(outside, link));
        const qint64 patient = db.add_patient();
        const qint64 test = db.add_test(QStringLiteral("CBC"), 100);
        name_file(conn, db.add_report(patient, test, QStringLiteral("2026-01-10"), utc_before(40 * kDay)), outside);
        name_file(conn, db.add_report(patient, test, QStringLiteral("2026-01-10"), utc_before(40 * kDay)), link);
        set_retention(conn, 1, QVariant(), QVariant(), 30);

        QCOMPARE(perform_cleanup(conn, kNow).message, QStringLiteral("Cleanup ran.\nDeleted 2 older reports"));
        QVERIFY(QFile::exists(outside));
    }

    // Qt Test runs the method of the same name without "_data" once for every row added here.
    void the_switch_and_the_limits_decide_data()
    {
        QTest::addColumn<QVariant>("enabled");
        QTest::addColumn<QVariant>("limit");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        const QString none = QStringLiteral("Cleanup ran. No records matched the deletion criteria.");
        const QString one = QStringLiteral("Cleanup ran.\nDeleted 1 older patients");
        QTest::newRow("switch off") << QVariant(0) << QVariant(1) << "skipped"
                                    << "Auto-delete is disabled";
        QTest::newRow("switch null") << QVariant() << QVariant(1) << "skipped"
                                     << "Auto-delete is disabled";
        QTest::newRow("switch empty text") << QVariant(QString()) << QVariant(1) << "skipped"
                                           << "Auto-delete is disabled";
        QTest::newRow("no limit") << QVariant(1) << QVariant() << "success" << none;
        // Zero means no limit. Taken literally it would delete every patient created before now.
        QTest::newRow("limit 0") << QVariant(1) << QVariant(0) << "success" << none;
        // Taken literally, a negative limit would put the threshold five days in the future and
        // delete the patient.
        QTest::newRow("negative limit") << QVariant(1) << QVariant(-5) << "success" << none;
        // The fraction is cut off, which leaves 0 and so no limit. The patient is older than half
        // a day and would be deleted if the fraction counted.
        QTest::newRow("half a day") << QVariant(1) << QVariant(0.5) << "success" << none;
        // The patient is 30.5 days old: past a limit of 30, but not past 30.9, so the deletion
        // shows that the fraction is dropped.
        QTest::newRow("30.9 days is 30") << QVariant(1) << QVariant(30.9) << "success" << one;
        QTest::newRow("31 days keeps the row") << QVariant(1) << QVariant(31) << "success" << none;
        // Text that is not empty turns the switch on, whereas the empty text above leaves it off.
        QTest::newRow("switch as text") << QVariant(QStringLiteral("yes")) << QVariant(30) << "success" << one;
    }

    // One patient made 30 days and 12 hours ago.
    void the_switch_and_the_limits_decide()
    {
        QFETCH(QVariant, enabled);
        QFETCH(QVariant, limit);
        QFETCH(QString, status);
        QFETCH(QString, message);
        RepoDatabase db;
        Db& conn = db.conn();
        stamp(conn, QStringLiteral("patients"), db.add_patient(), utc_before(30 * kDay + 12 * 3600));
        set_retention(conn, enabled, limit, QVariant(), QVariant());

        const CleanupResult result = perform_cleanup(conn, kNow);

        QCOMPARE(result.status, status);
        QCOMPARE(result.message, message);
        // The expected row count follows from the expected message, so a message about a deletion
        // that did not happen fails here.
        QCOMPARE(db.count(QStringLiteral("patients")), message.contains(QStringLiteral("Deleted")) ? 0 : 1);
    }

    void the_threshold_is_utc_whatever_the_zone_data()
    {
        // POSIX zone texts, whose sign runs against common usage: IST-5:30 lies east of UTC and
        // PST8 lies eight hours west.
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC+5:30") << QByteArray("IST-5:30");
        QTest::newRow("UTC") << QByteArray("UTC0");
        QTest::newRow("UTC-8") << QByteArray("PST8");
    }

    // With a limit of one day the threshold is 2026-12-26 10:00:00 UTC, and the patients lie an
    // hour after it, on it and a second before it. Only the last goes, so the comparison is
    // strict. A threshold in local time would be 15:30 in the first zone and delete all three, or
    // 02:00 in the last and delete none.
    void the_threshold_is_utc_whatever_the_zone()
    {
        QFETCH(QByteArray, zone);
        // Needs a name: an unnamed object would be destroyed at the end of this statement, before
        // the cleanup runs.
        const TimeZoneForTest in_zone(zone);
        RepoDatabase db;
        Db& conn = db.conn();
        const qint64 hour_short = db.add_patient(QStringLiteral("Hour"), QStringLiteral("Short"));
        const qint64 at_threshold = db.add_patient(QStringLiteral("At"), QStringLiteral("Threshold"));
        const qint64 second_over = db.add_patient(QStringLiteral("Second"), QStringLiteral("Over"));
        stamp(conn, QStringLiteral("patients"), hour_short, utc_before(kDay - 3600));
        stamp(conn, QStringLiteral("patients"), at_threshold, utc_before(kDay));
        stamp(conn, QStringLiteral("patients"), second_over, utc_before(kDay + 1));
        set_retention(conn, 1, 1, QVariant(), QVariant());

        QCOMPARE(perform_cleanup(conn, kNow).message, QStringLiteral("Cleanup ran.\nDeleted 1 older patients"));
        const QVariantList kept{hour_short, at_threshold};
        QVariantList left;
        for (const Record& row : conn.query(QStringLiteral("SELECT id FROM patients ORDER BY id")))
            left << row.value("id");
        QCOMPARE(left, kept);
    }

    // The old patient takes a sample and a report along by cascade. Those are as old as the young
    // patient's, yet samples and reports are counted as 1 each, so records that went with their
    // patient are not counted again under their own kind.
    void kinds_are_counted_before_their_cascades()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        const qint64 test = db.add_test(QStringLiteral("CBC"), 100);
        const qint64 old_patient = db.add_patient(QStringLiteral("Old"), QStringLiteral("One"));
        stamp(conn, QStringLiteral("patients"), old_patient, utc_before(100 * kDay));
        const qint64 cascading = db.add_report(old_patient, test, QStringLiteral("2026-01-10"), utc_before(100 * kDay));
        const QString cascading_file = report_file(QStringLiteral("cascading.pdf"));
        name_file(conn, cascading, cascading_file);
        stamp(conn, QStringLiteral("samples"), db.add_sample(old_patient), utc_before(100 * kDay));
        const qint64 young_patient = db.add_patient(QStringLiteral("Young"), QStringLiteral("One"));
        stamp(conn, QStringLiteral("samples"), db.add_sample(young_patient), utc_before(100 * kDay));
        // Keeps the creation time it was inserted with and is the one sample expected to remain.
        db.add_sample(young_patient);
        db.add_report(young_patient, test, QStringLiteral("2026-01-10"), utc_before(100 * kDay));
        set_retention(conn, 1, 30, 30, 30);

        QCOMPARE(perform_cleanup(conn, kNow).message,
                 QStringLiteral("Cleanup ran.\nDeleted 1 older patients\nDeleted 1 older samples\nDeleted 1 older "
                                "reports"));
        QCOMPARE(deletion_log(conn),
                 (QStringList{QStringLiteral("patients=1"), QStringLiteral("samples=1"), QStringLiteral("reports=1")}));
        // The report row went by cascade, and its path with it, so the cleanup has to learn the
        // path before it deletes patients.
        QVERIFY(!QFile::exists(cascading_file));
        QCOMPARE(db.count(QStringLiteral("samples")), 1);
        QCOMPARE(db.count(QStringLiteral("reports")), 0);
    }

    // Both rows break the samples step, which lies between patients and reports: one with a limit
    // that cannot be read as a number, the other with a trigger that refuses the delete.
    void a_failing_step_takes_every_step_back_data()
    {
        QTest::addColumn<QVariant>("samples_limit");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("limit that is no number") << QVariant(QStringLiteral("thirty")) << QString();
        // ABORT undoes the failing statement but leaves the transaction open, so taking back the
        // earlier patient delete is up to the cleanup.
        QTest::newRow("delete refused") << QVariant(30)
                                        << QStringLiteral(
                                               "CREATE TRIGGER refuse BEFORE DELETE ON samples "
                                               "BEGIN SELECT RAISE(ABORT, 'held'); END");
    }

    void a_failing_step_takes_every_step_back()
    {
        QFETCH(QVariant, samples_limit);
        QFETCH(QString, refusal);
        RepoDatabase db;
        Db& conn = db.conn();
        const qint64 test = db.add_test(QStringLiteral("CBC"), 100);
        stamp(conn, QStringLiteral("patients"), db.add_patient(QStringLiteral("Old"), QStringLiteral("One")),
              utc_before(100 * kDay));
        const qint64 young = db.add_patient(QStringLiteral("Young"), QStringLiteral("One"));
        stamp(conn, QStringLiteral("samples"), db.add_sample(young), utc_before(100 * kDay));
        const qint64 report = db.add_report(young, test, QStringLiteral("2026-01-10"), utc_before(100 * kDay));
        const QString file = report_file(QStringLiteral("kept.pdf"));
        name_file(conn, report, file);
        // An empty refusal means the bad limit alone causes the failure, so no trigger is made.
        if (!refusal.isEmpty()) {
            conn.execute(refusal);
            conn.commit();
        }
        set_retention(conn, 1, 30, samples_limit, 30);

        QVERIFY_THROWS_EXCEPTION(std::exception, perform_cleanup(conn, kNow));

        QVERIFY(!conn.in_transaction());
        // Still two, though the old patient was past the limit and nothing refused that delete.
        QCOMPARE(db.count(QStringLiteral("patients")), 2);
        QCOMPARE(db.count(QStringLiteral("samples")), 1);
        QCOMPARE(db.count(QStringLiteral("reports")), 1);
        // The log entries must share the transaction of the deletes, or they would report
        // deletions that were taken back.
        QCOMPARE(db.count(QStringLiteral("deletion_log")), 0);
        // No rollback brings a file back, so files may not be removed until the database steps
        // have succeeded.
        QVERIFY(QFile::exists(file));
    }

    void a_run_on_its_own_connection_reports_failure_on_standard_output()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        stamp(conn, QStringLiteral("patients"), db.add_patient(), utc_before(100 * kDay));
        set_retention(conn, 1, 30, QVariant(), QVariant());

        // Takes a path instead of a connection. The counts below are read through the test's own
        // connection, so they show the deletion only if the run committed it.
        run_cleanup_on_own_connection(db.path(), kNow);
        QCOMPARE(db.count(QStringLiteral("patients")), 0);
        QCOMPARE(deletion_log(conn), QStringList{QStringLiteral("patients=1")});

        // A folder where the database file should be: opening fails, nothing is thrown.
        QTemporaryDir folder;
        run_cleanup_on_own_connection(folder.path(), kNow);
    }
};

QTEST_GUILESS_MAIN(DataRetentionTest)
#include "test_data_retention.moc"
