// The backup scheduler over the loopback Drive: continuous weekly files updated in place, a new
// file each ISO week or when Drive lost the old one, periodic checks that launch a due backup,
// backups on demand and at close, and restarts that never leave two loops.
#include "core/config.h"
#include "services/backup/backup_locations.h"
#include "support/captured_log.h"
#include "support/small_disk.h"
#include "sync_desk.h"

#include <QtTest>

// Some tests call _run_continuous_backup() themselves, which runs one iteration in the test's own
// thread at a time set beforehand. Others use start() and stop() and must wait for the scheduler's
// work, with a limit on the waiting.
class SyncServiceTest : public QObject {
    Q_OBJECT

private slots:
    void continuous_iterations_of_a_week_update_one_file()
    {
        SyncDesk desk;
        desk.service->update_config(true, SCHEDULE_CONTINUOUS);
        CapturedLog log;
        // The first minutes of Monday in week 19. The next two runs fall on Wednesday and on the
        // last minute of Sunday, so all three belong to one ISO week.
        desk.set_now(QDateTime(QDate(2026, 5, 4), QTime(0, 5)));
        desk.service->_run_continuous_backup();
        desk.set_now(SyncDesk::wednesday());
        desk.service->_run_continuous_backup();
        desk.set_now(QDateTime(QDate(2026, 5, 10), QTime(23, 59)));
        desk.service->_run_continuous_backup();

        QList<FakeDrive::File> files = desk.backups();
        QCOMPARE(files.size(), 1);
        // One write created the file and two replaced its content.
        QCOMPARE(files.first().content_writes, 3);
        // The name dates from the first run of the week, since an update changes the content but
        // not the name.
        QVERIFY(files.first().name.startsWith(QStringLiteral("corvun_backup_20260504_000500_")));
        const SyncConfig config = desk.service->get_config();
        QCOMPARE(config.continuous_current_week, QStringLiteral("2026-W19"));
        QCOMPARE(config.continuous_file_id, files.first().id);
        QCOMPARE(config.last_sync_status, QStringLiteral("success"));
        QCOMPARE(config.last_sync_time, QStringLiteral("2026-05-10T23:59:00"));
        QVERIFY(
            log.text().contains(QStringLiteral("Continuous backup OK — week=2026-W19, file_id=") + files.first().id));
        // The local archives are gone once they have been uploaded.
        QVERIFY(QDir(backup_dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

        // Two minutes after the last run, but in week 20: a second file is made and the first
        // keeps its three writes.
        desk.set_now(QDateTime(QDate(2026, 5, 11), QTime(0, 1)));
        desk.service->_run_continuous_backup();
        files = desk.backups();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.first().content_writes, 3);
        QCOMPARE(desk.service->get_config().continuous_current_week, QStringLiteral("2026-W20"));
        QCOMPARE(desk.service->get_config().continuous_file_id, files.last().id);
    }

    void a_weekly_file_drive_no_longer_has_is_replaced_by_a_fresh_one()
    {
        SyncDesk desk;
        desk.service->update_config(true, SCHEDULE_CONTINUOUS);
        desk.service->_run_continuous_backup();
        const QString lost = desk.service->get_config().continuous_file_id.value_or(QString());
        // The schedule still holds the id of the file that is now gone from Drive.
        desk.drive.drive.remove_file(lost);
        // The run that discovers the loss fails and forgets the id without trying again. The run
        // after it finds no id and creates a new file.
        desk.service->_run_continuous_backup();
        QCOMPARE(desk.service->get_config().last_sync_status, QStringLiteral("failed"));
        QCOMPARE(desk.service->get_config().continuous_file_id, std::nullopt);
        desk.service->_run_continuous_backup();
        QCOMPARE(desk.backups().size(), 1);
        QVERIFY(desk.backups().first().id != lost);
        QCOMPARE(desk.service->get_config().continuous_file_id, desk.backups().first().id);
    }

    void without_drive_a_continuous_iteration_fails_and_keeps_nothing()
    {
        SyncDesk desk;
        desk.service->update_config(true, SCHEDULE_CONTINUOUS);
        desk.drive.service->disconnect();
        CapturedLog log;
        desk.service->_run_continuous_backup();
        QCOMPARE(desk.service->get_config().last_sync_status, QStringLiteral("failed"));
        QVERIFY(log.text().contains(QStringLiteral("Continuous backup failed: Google Drive not connected.")));
        // The failed run must not leave an archive behind in the backup folder.
        QVERIFY(QDir(backup_dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    // An archive that lost its database would bring nothing back: the week's file keeps the last
    // good one.
    void without_room_for_the_database_the_weekly_file_stays_as_it_was()
    {
        SyncDesk desk;
        // A file of the configuration, which an archive without the database would still carry.
        write_file(QDir(data_dir()).filePath(QStringLiteral("printer.ini")), "[label]\nwidth=50\n");
        desk.service->update_config(true, SCHEDULE_CONTINUOUS);
        // A good backup first, so that there is a weekly file which the failing run could spoil.
        desk.service->_run_continuous_backup();
        QCOMPARE(desk.backups().size(), 1);
        // Held as a copy, so the comparisons below have the state from before the failing run.
        const FakeDrive::File kept = desk.backups().first();
        Db& conn = desk.drive.db.conn();
        // The number of pages times the page size is the size of the database. A disk of half that
        // size must run full while the database is being copied.
        const qint64 database_bytes = conn.scalar(QStringLiteral("PRAGMA page_count")).toLongLong()
                                      * conn.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        // Put in place only after the good backup, which needed the room. It has to stay mounted
        // until the failing run is over.
        const SmallDisk disk(backup_work_dir(), database_bytes / 2);
        // Where the small disk cannot be mounted, the test is skipped, because the failure could
        // not be brought about.
        if (!disk.mounted()) QSKIP("no tmpfs can be mounted here");
        CapturedLog log;
        // A minute later in the same week, so the run would update the existing file rather than
        // create one.
        desk.set_now(SyncDesk::wednesday().addSecs(60));
        desk.service->_run_continuous_backup();

        QCOMPARE(desk.backups().size(), 1);
        // The count also catches a rewrite with identical bytes, which comparing the content would
        // miss.
        QCOMPARE(desk.backups().first().content_writes, kept.content_writes);
        QCOMPARE(desk.backups().first().content, kept.content);
        QCOMPARE(desk.service->get_config().last_sync_status, QStringLiteral("failed"));
        // Unlike after a lost file, the id is kept, so a later run can update the same file again.
        QCOMPARE(desk.service->get_config().continuous_file_id, kept.id);
        QVERIFY2(log.text().contains(QStringLiteral("Continuous backup failed: Failed to create backup archive: the "
                                                    "disk %1 is full.")
                                         .arg(QFileInfo(backup_work_dir()).canonicalFilePath())),
                 qPrintable(log.text()));
    }

    void restarts_keep_to_one_loop_and_stop_ends_it()
    {
        SyncDesk desk;
        // Slower transfers make it likely that a restart lands in the middle of an upload.
        desk.drive.drive.set_chunk_pause_ms(30);
        desk.service->update_config(true, SCHEDULE_CONTINUOUS);
        CapturedLog log;
        desk.service->start();
        for (int i = 0; i < 5; ++i) {
            desk.service->update_config();
            desk.service->stop();
            // Starting directly after stop() is the hard case: the old loop must not go on beside
            // the new one.
            desk.service->start();
        }
        // Three writes to a single file show that the loop is still working after the restarts and
        // has stayed with its file.
        QTRY_VERIFY_WITH_TIMEOUT(desk.backups().size() == 1 && desk.backups().first().content_writes >= 3, 20000);
        desk.service->stop();
        const qsizetype requests = desk.drive.drive.requests().size();
        // If a loop had survived stop(), it would send further requests during this wait and the
        // count would grow.
        QTest::qWait(300);
        QCOMPARE(desk.drive.drive.requests().size(), requests);
        // Two loops running side by side would meet in the middle of a backup and log this
        // message.
        QVERIFY(!log.text().contains(QStringLiteral("already in progress")));
    }

    void a_due_daily_backup_is_launched_by_a_check_and_recorded()
    {
        SyncDesk desk;
        desk.service->update_config(true, SCHEDULE_DAILY);
        // 25 hours before the desk's Wednesday 10:00 is Tuesday 09:00, so the daily backup is due
        // at the first check.
        desk.service->schedule().record_sync(QStringLiteral("success"), SyncDesk::wednesday().addSecs(-25 * 3600));
        desk.service->start();
        // The stored time was Tuesday 09:00, so Wednesday 10:00 can only come from the new backup.
        QTRY_VERIFY_WITH_TIMEOUT(desk.service->get_config().last_sync_time == QStringLiteral("2026-05-06T10:00:00"),
                                 20000);
        // Leaves time for a mistaken second launch to show up in the count of files.
        QTest::qWait(200);
        desk.service->stop();
        // Any backup still running must end before the files are counted.
        desk.backup->wait();
        QCOMPARE(desk.backups().size(), 1);
        QCOMPARE(desk.service->get_config().last_sync_status, QStringLiteral("success"));
    }

    void switched_off_or_not_yet_due_no_check_backs_up_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("frequency");
        QTest::newRow("daily but off") << false << SCHEDULE_DAILY;
        QTest::newRow("continuous but off") << false << SCHEDULE_CONTINUOUS;
        QTest::newRow("none") << true << SCHEDULE_NONE;
        QTest::newRow("daily, done an hour ago") << true << SCHEDULE_DAILY;
    }
    void switched_off_or_not_yet_due_no_check_backs_up()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, frequency);
        SyncDesk desk;
        desk.service->update_config(enabled, frequency);
        // An hour-old backup is recorded for all the rows. It alone keeps the last row from
        // backing up, since that schedule is switched on and would be due without it.
        desk.service->schedule().record_sync(QStringLiteral("success"), SyncDesk::wednesday().addSecs(-3600));
        desk.service->start();
        // Something that must not happen cannot be waited for, so the loop is simply given some
        // time.
        QTest::qWait(400);
        desk.service->stop();
        QVERIFY(desk.backups().isEmpty());
        // The recorded time still stands, so no run was entered either.
        QCOMPARE(desk.service->get_config().last_sync_time, QStringLiteral("2026-05-06T09:00:00"));
    }

    void a_backup_on_demand_records_before_it_reports()
    {
        SyncDesk desk;
        // The report may arrive on another thread. This flag is set last, so the config and the
        // message are complete once the test sees it as true.
        std::atomic<bool> done{false};
        std::optional<SyncConfig> seen;
        QString message;
        QVERIFY(desk.service->sync_now([&](bool success, const QString& text) {
            // Reading the config inside the callback shows what a caller would find there: the
            // result must already be recorded.
            seen = desk.service->get_config();
            message = success ? text : QStringLiteral("failed: ") + text;
            done = true;
        }));
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 20000);
        QCOMPARE(message, QStringLiteral("Backup completed successfully."));
        QCOMPARE(seen->last_sync_status, QStringLiteral("success"));
        QCOMPARE(desk.backups().size(), 1);
    }

    void the_backup_on_close_follows_the_schedule_data()
    {
        QTest::addColumn<bool>("sync_on_close");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("drive_files");
        QTest::addColumn<bool>("recorded");
        // With the backup on close switched off, the call still returns true, so doing nothing
        // counts as success.
        QTest::newRow("off") << false << SCHEDULE_DAILY << true << true << 0 << false;
        QTest::newRow("daily") << true << SCHEDULE_DAILY << true << true << 1 << true;
        QTest::newRow("continuous, though switched off") << true << SCHEDULE_CONTINUOUS << true << true << 1 << true;
        // Without Drive the call returns false and records no status.
        QTest::newRow("continuous without drive") << true << SCHEDULE_CONTINUOUS << false << false << 0 << false;
    }
    void the_backup_on_close_follows_the_schedule()
    {
        QFETCH(bool, sync_on_close);
        QFETCH(QString, frequency);
        QFETCH(bool, connected);
        QFETCH(bool, result);
        QFETCH(int, drive_files);
        QFETCH(bool, recorded);
        SyncDesk desk;
        // The schedule itself is switched off in all the rows, so the backup on close depends on
        // its own setting and not on this one.
        desk.service->update_config(false, frequency, std::nullopt, sync_on_close);
        if (!connected) desk.drive.service->disconnect();
        QStringList steps;
        QCOMPARE(desk.service->sync_on_app_close([&](double, const QString& text) { steps << text; }), result);
        QCOMPARE(desk.backups().size(), drive_files);
        QCOMPARE(desk.service->get_config().last_sync_status.has_value(), recorded);
        // Progress is reported whenever a backup on close is attempted, even one that fails for
        // want of Drive.
        QCOMPARE(steps.isEmpty(), !sync_on_close);
        if (drive_files > 0) QCOMPARE(steps.last(), QStringLiteral("Backup completed successfully."));
    }

    void the_backup_on_close_skips_while_a_continuous_iteration_runs()
    {
        SyncDesk desk;
        desk.service->update_config(true, SCHEDULE_CONTINUOUS);
        // The long pause keeps the upload open while the test asks for the backup on close.
        desk.drive.drive.set_chunk_pause_ms(500);
        std::thread iteration([&] { desk.service->_run_continuous_backup(); });
        // Only when the upload has reached Drive is it certain that the iteration is under way.
        QTRY_VERIFY(!desk.drive.drive.requests_to("POST", "/upload/drive/v3/files").isEmpty());
        // Skipping counts as success, so closing the program is not reported as a failed backup.
        QVERIFY(desk.service->sync_on_app_close());
        // The thread uses the desk by reference, so it must end before the requests are counted
        // and the desk is destroyed.
        iteration.join();
        QCOMPARE(desk.drive.drive.requests_to("POST", "/upload/drive/v3/files").size(), 1);
    }
};

QTEST_GUILESS_MAIN(SyncServiceTest)
#include "test_sync_service.moc"
