/*
 * Drives a BackupService through full runs in a temporary data folder, with a FolderDrive in the
 * place of the cloud, then compares its result, its status record, its log and the files left on
 * disk. Qt Test calls init() and cleanup() around every test function and every data row, so each
 * case starts with a new drive and a new database. A function whose name ends in _data fills the
 * table that its namesake reads with QFETCH. Progress callbacks do more than record: several tests
 * use them to cancel, to block the run or to look at the disk at a chosen step.
 */
#include "core/config.h"
#include "data/connection.h"
#include "data/local_db.h"
#include "services/backup/backup_cipher.h"
#include "services/backup/backup_key_label.h"
#include "services/backup/backup_locations.h"
#include "services/backup/backup_service.h"
#include "support/log_capture.h"
#include "support/small_disk.h"
#include "support/temp_app_data.h"

#include "backup_fixture.h"

#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>

#include <algorithm>
#include <future>
#include <latch>

namespace {

// Gives the permission bits of a path, with the file type masked off: a regular file with st_mode
// 0100600 gives 0600. A path that cannot be read gives -1, which equals no mode, so a missing file
// fails a comparison instead of passing it.
int mode_of(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

}  // namespace

// The backup pipeline: its status record, the Drive upload, cancelling, one run at a time, and
// the pruning of old local backups.
class BackupServiceTest : public QObject {
    Q_OBJECT

private:
    // One call of the progress callback, kept so that a test can check the order of the reports
    // after the run.
    struct Report {
        double progress;
        QString message;
    };

    std::unique_ptr<TempAppData> data_;
    std::unique_ptr<FolderDrive> drive_;

    // The one name that a run is expected to give its file here: its date and time are those the
    // status shows as last_backup_time, 2026-03-14T09:30:15. Two runs in one test therefore end
    // with a single file, not two.
    static QString backup_name() { return QStringLiteral("corvun_backup_20260314_093015_a1b2c3d4.corvun_backup"); }

private slots:
    // The temporary folder has to exist before the database is opened in it. Opening LocalDatabase
    // once is enough to leave a file that a run can back up;
    // with_nothing_to_back_up_the_run_fails() shows what happens without it.
    void init()
    {
        data_ = std::make_unique<TempAppData>();
        drive_ = std::make_unique<FolderDrive>();
        LocalDatabase db;
    }

    void cleanup()
    {
        drive_.reset();
        data_.reset();
    }

    // The whole JSON text is compared, so the order of the keys counts, as do the values never set
    // yet: they are written as null, not left out.
    void a_new_service_is_idle()
    {
        BackupService service(backup_dependencies(*drive_));
        QCOMPARE(QString::fromStdString(service.get_status().to_dict().dump()),
                 QStringLiteral("{\"state\":\"idle\",\"progress\":0.0,\"message\":\"\",\"last_backup_time\":null,"
                                "\"last_backup_path\":null,\"error\":null}"));
        QVERIFY(!service.is_running());
    }

    void a_run_ends_as_the_drive_allows_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<double>>("progress");
        QTest::addColumn<QString>("last_report");
        QTest::addColumn<bool>("on_drive");
        // Collecting, archiving and encrypting report 0.1, 0.25 and 0.4. A run that uploads
        // nothing then goes straight to 1.0, without the 0.5 that opens an upload.
        const QList<double> local{0.1, 0.25, 0.4, 1.0};
        // A failed upload sends no closing report: the last one the caller sees is the 0.5 that
        // announced the upload, and the status keeps that progress although its state is
        // COMPLETED.
        const QList<double> upload_failed{0.1, 0.25, 0.4, 0.5};
        QTest::newRow("kept locally") << false << true << QString() << QStringLiteral("Backup completed successfully.")
                                      << local << QStringLiteral("Backup completed successfully.") << false;
        QTest::newRow("drive not connected")
            << true << false << QString()
            << QStringLiteral(
                   "Backup saved locally. Cloud upload failed: Google Drive not connected. Please connect "
                   "in Settings → Backup & Sync.")
            << upload_failed << QStringLiteral("Uploading to Google Drive...") << false;
        QTest::newRow("upload refused") << true << true << QStringLiteral("Quota exceeded")
                                        << QStringLiteral("Backup saved locally. Cloud upload failed: Quota exceeded")
                                        << upload_failed << QStringLiteral("Uploading to Google Drive...") << false;
        // The first 0.5 announces the upload, the next 0.5 and 1.0 come while it goes on, and the
        // final 1.0 is the completion. The repeated values are expected, as callers may get the
        // same progress twice with another message.
        QTest::newRow("uploaded") << true << true << QString() << QStringLiteral("Backup completed successfully.")
                                  << QList<double>{0.1, 0.25, 0.4, 0.5, 0.5, 1.0, 1.0}
                                  << QStringLiteral("Backup completed successfully.") << true;
    }

    // A run counts as successful once the local file exists: result.ok is true in every row, also
    // where the drive refuses. What became of the upload shows only in the text, which the status
    // repeats as its message while its error stays empty.
    void a_run_ends_as_the_drive_allows()
    {
        QFETCH(bool, upload);
        QFETCH(bool, connected);
        QFETCH(QString, refusal);
        QFETCH(QString, text);
        QFETCH(QList<double>, progress);
        QFETCH(QString, last_report);
        QFETCH(bool, on_drive);
        drive_->connected = connected;
        // The refusal is left unset for an empty column, so that the drive accepts the file in
        // those rows.
        if (!refusal.isEmpty()) drive_->upload_refusal = refusal;
        BackupService service(backup_dependencies(*drive_));
        QList<Report> reports;
        const ServiceResult result = service.create_backup_sync(upload, [&](double value, const QString& message) {
            reports.append({value, message});
        });
        QCOMPARE(result.text, text);
        QVERIFY(result.ok);
        QList<double> seen;
        for (const Report& report : reports) seen.append(report.progress);
        QCOMPARE(seen, progress);
        // QCOMPARE returns from the test on a mismatch, so last() is reached only when the list
        // matched a sequence that is not empty.
        QCOMPARE(reports.last().message, last_report);
        const BackupStatus status = service.get_status();
        QCOMPARE(status.state, BackupStatus::COMPLETED);
        QCOMPARE(status.progress, progress.last());
        QCOMPARE(status.message, text);
        QCOMPARE(status.last_backup_time.value_or(QString()), QStringLiteral("2026-03-14T09:30:15"));
        QCOMPARE(status.last_backup_path.value_or(QString()), QDir(backup_dir()).filePath(backup_name()));
        QVERIFY(!status.error);
        QCOMPARE(file_names(backup_dir()), QStringList{backup_name()});
        QCOMPARE(drive_->files(), on_drive ? QStringList{backup_name()} : QStringList());
        if (on_drive) QCOMPARE(drive_->upload_folders, QStringList{QStringLiteral("Corvun Backups")});
    }

    // The upload fills the second half of the progress: 0.5 + 0.5 * sent / total, so 500000 of
    // 1000000 gives 0.75. A total of zero must stay at 0.5 and not divide. A megabyte is 1048576
    // bytes: 3145728 reads 3.0, where a million bytes to the megabyte would give 3.1. The smaller
    // row reads 0.5 / 1.0 either way, since 0.477 and 0.954 round up.
    void upload_progress_is_shown_in_megabytes_data()
    {
        QTest::addColumn<qint64>("sent");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing to send") << qint64(0) << qint64(0) << 0.5 << QStringLiteral("Uploading: 0.0 / 0.0 MB");
        QTest::newRow("half") << qint64(500000) << qint64(1000000) << 0.75 << QStringLiteral("Uploading: 0.5 / 1.0 MB");
        QTest::newRow("all sent") << qint64(3145728) << qint64(3145728) << 1.0
                                  << QStringLiteral("Uploading: 3.0 / 3.0 MB");
    }

    void upload_progress_is_shown_in_megabytes()
    {
        QFETCH(qint64, sent);
        QFETCH(qint64, total);
        QFETCH(double, progress);
        QFETCH(QString, text);
        // Makes the drive report exactly this one step, so that the row decides the numbers the
        // service has to turn into text.
        drive_->upload_steps = QList<QPair<qint64, qint64>>{{sent, total}};
        BackupService service(backup_dependencies(*drive_));
        // Stays empty if no upload step is reported, which the QVERIFY(during) below catches
        // before the value is read.
        std::optional<BackupStatus> during;
        QList<Report> reports;
        QVERIFY(service
                    .create_backup_sync(true,
                                        [&](double value, const QString& message) {
                                            reports.append({value, message});
                                            // The colon matters: it tells a step with its byte
                                            // counts from the earlier "Uploading to Google
                                            // Drive..." report. The status is read inside the
                                            // callback, so the service must have stored the step
                                            // before it reports it, and must not hold a lock here
                                            // that get_status() needs.
                                            if (message.startsWith(QLatin1String("Uploading:")))
                                                during = service.get_status();
                                        })
                    .ok);
        QVERIFY(during);
        QCOMPARE(during->state, BackupStatus::UPLOADING);
        QCOMPARE(during->progress, progress);
        QCOMPARE(during->message, text);
        QCOMPARE(reports.last().progress, 1.0);
    }

    void with_nothing_to_back_up_the_run_fails()
    {
        // A second data folder, made after the one from init() and without a database, takes its
        // place for this test.
        TempAppData empty;
        BackupService service(backup_dependencies(*drive_));
        const ServiceResult result = service.create_backup_sync(false);
        QCOMPARE(result.ok, false);
        QCOMPARE(result.text, QStringLiteral("No files found to backup."));
        const BackupStatus status = service.get_status();
        QCOMPARE(status.state, BackupStatus::FAILED);
        QCOMPARE(status.error.value_or(QString()), QStringLiteral("No files found to backup."));
        // A failure sets the state and the error and leaves progress and message at the last step
        // reached, here the collecting of files.
        QCOMPARE(status.progress, 0.1);
        QCOMPARE(status.message, QStringLiteral("Collecting files..."));
    }

    // The state is the step the run was in when the cancel was seen: a cancelled run does not turn
    // to FAILED or back to idle.
    void a_cancel_between_steps_leaves_no_file_data()
    {
        QTest::addColumn<double>("cancel_at");
        QTest::addColumn<QString>("state");
        QTest::newRow("after collecting") << 0.1 << BackupStatus::COLLECTING;
        QTest::newRow("after archiving") << 0.25 << BackupStatus::COMPRESSING;
        QTest::newRow("after encrypting") << 0.4 << BackupStatus::ENCRYPTING;
    }

    // The cancel is asked for from inside the progress callback, which fixes the step it falls in
    // without any timing. A cancelled run gives ok = false and its own text, yet records no error,
    // so a caller has to tell it from a failure by the text.
    void a_cancel_between_steps_leaves_no_file()
    {
        QFETCH(double, cancel_at);
        QFETCH(QString, state);
        BackupService service(backup_dependencies(*drive_));
        const ServiceResult result = service.create_backup_sync(true, [&](double value, const QString&) {
            // An exact comparison of doubles works because the reported steps are the same
            // constants as in the table. Were a step's value changed, the cancel would not be sent
            // and the run would end with ok = true.
            if (value == cancel_at) service.cancel();
        });
        QCOMPARE(result.ok, false);
        QCOMPARE(result.text, QStringLiteral("Backup cancelled."));
        QCOMPARE(file_names(backup_dir()), QStringList());
        QCOMPARE(drive_->files(), QStringList());
        BackupStatus status = service.get_status();
        QCOMPARE(status.state, state);
        QVERIFY(!status.error && !status.last_backup_time && !status.last_backup_path);

        // The next request starts afresh.
        QVERIFY(service.create_backup_sync(false).ok);
        QCOMPARE(file_names(backup_dir()), QStringList{backup_name()});
    }

    // A cancel counts only for a run that is under way and has not yet reached the upload. The
    // first one must not linger, or the run after it would end with "Backup cancelled."; the
    // second comes too late, and both the local file and the upload are finished.
    void a_cancel_while_idle_or_during_the_upload_changes_nothing()
    {
        BackupService service(backup_dependencies(*drive_));
        service.cancel();
        QVERIFY(service.create_backup_sync(false).ok);
        const ServiceResult uploaded = service.create_backup_sync(true, [&](double, const QString& message) {
            if (message.startsWith(QLatin1String("Uploading:"))) service.cancel();
        });
        QCOMPARE(uploaded.text, QStringLiteral("Backup completed successfully."));
        QCOMPARE(drive_->files(), QStringList{backup_name()});
    }

    // The error of an earlier run is not cleared by a later success, so a COMPLETED status may
    // still carry one. Whoever reads the status has to judge the last run by its state, not by
    // whether an error is present.
    void a_failure_stays_on_record_after_a_later_success()
    {
        BackupService service(backup_dependencies(*drive_));
        // A label that is not valid makes the encryption step fail, and the run stops there
        // instead of keeping a backup in clear.
        qputenv(kBackupKeyLabelVariable, "not a valid label");
        QCOMPARE(service.create_backup_sync(false).ok, false);
        qunsetenv(kBackupKeyLabelVariable);
        QVERIFY(service.create_backup_sync(false).ok);
        const BackupStatus status = service.get_status();
        QCOMPARE(status.state, BackupStatus::COMPLETED);
        QCOMPARE(status.error.value_or(QString()),
                 QStringLiteral("Backup encryption failed. Backup aborted for security."));
    }

    // Holds a background run at its first progress report and then asks for everything else. A
    // refused request returns at once with false, or with the "already in progress" text, and
    // calls neither of its callbacks; a restore counts as a request too.
    void a_running_backup_refuses_every_other_request()
    {
        BackupService service(backup_dependencies(*drive_));
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::promise<void> started;
        QList<QPair<bool, QString>> completions;
        int refused_callbacks = 0;
        QVERIFY(service.create_backup(
            false,
            [&](bool ok, const QString& text) {
                completions.append({ok, text});
            },
            [&, once = std::make_shared<std::once_flag>()](double, const QString&) {
                std::call_once(*once, [&] {
                    started.set_value();
                    released.wait();
                });
            }));
        // Without this wait the checks below could run before the background run has reached its
        // first report.
        started.get_future().wait();
        QVERIFY(service.is_running());
        QVERIFY(!service.create_backup(
            false, [&](bool, const QString&) { ++refused_callbacks; },
            [&](double, const QString&) { ++refused_callbacks; }));
        QCOMPARE(service.create_backup_sync(false).text, QStringLiteral("Backup already in progress."));
        QVERIFY(!service.restore_from_drive(backup_name(), [&](bool, const QString&) { ++refused_callbacks; }));
        // The run has to be let go before wait(), which would otherwise wait for a run that waits
        // for this thread. The completions are read only after wait(), when the background run no
        // longer writes to them.
        release.set_value();
        service.wait();
        QVERIFY(!service.is_running());
        QCOMPARE(refused_callbacks, 0);
        QCOMPARE(completions, (QList<QPair<bool, QString>>{{true, QStringLiteral("Backup completed successfully.")}}));
    }

    // An exception out of on_complete is caught by the service, which turns the finished run into
    // a failed one and calls on_complete again with false and the text of the exception. A
    // callback can therefore be called twice for one run, first with true and then with false.
    void an_on_complete_that_throws_fails_the_run_and_is_told_so()
    {
        LogCapture captured(data_->root());
        BackupService service(backup_dependencies(*drive_));
        QList<QPair<bool, QString>> completions;
        QVERIFY(service.create_backup(false, [&](bool ok, const QString& text) {
            completions.append({ok, text});
            // Throws only on success, so that the second call, the one that tells of the failure,
            // returns normally.
            if (ok) throw std::runtime_error("the caller broke");
        }));
        service.wait();
        QCOMPARE(completions, (QList<QPair<bool, QString>>{{true, QStringLiteral("Backup completed successfully.")},
                                                           {false, QStringLiteral("the caller broke")}}));
        QCOMPARE(service.get_status().state, BackupStatus::FAILED);
        QCOMPARE(service.get_status().error.value_or(QString()), QStringLiteral("the caller broke"));
        QVERIFY(captured.has(QStringLiteral("src.services.backup_service"), QStringLiteral("ERROR"),
                             QStringLiteral("Backup failed with exception: the caller broke")));
    }

    // Two threads ask at the same moment, and the run that wins is held until the other has been
    // refused. Without that hold a quick first run could end before the second request arrives,
    // and both would rightly succeed.
    void two_threads_asking_at_once_get_one_run()
    {
        BackupService service(backup_dependencies(*drive_));
        // Lets neither thread ask before both have arrived.
        std::latch start(2);
        std::promise<void> refusal_seen;
        std::shared_future<void> refused = refusal_seen.get_future().share();
        const auto ask = [&] {
            start.arrive_and_wait();
            const ServiceResult result = service.create_backup_sync(false, [&](double value, const QString&) {
                // The time limit is for the case where both requests are let in: neither would
                // then announce a refusal, and the test fails on the counts below instead of
                // hanging.
                if (value == 0.1) refused.wait_for(std::chrono::seconds(30));
            });
            if (!result.ok) refusal_seen.set_value();
            return result;
        };
        std::future<ServiceResult> first = std::async(std::launch::async, ask);
        std::future<ServiceResult> second = std::async(std::launch::async, ask);
        const QStringList texts{first.get().text, second.get().text};
        QCOMPARE(texts.count(QStringLiteral("Backup already in progress.")), 1);
        QCOMPARE(texts.count(QStringLiteral("Backup completed successfully.")), 1);
    }

    // What is in clear while a backup runs lies in a folder only its owner can enter, and goes when
    // the run ends.
    void the_clear_text_of_a_run_is_private_and_goes_with_it()
    {
        BackupService service(backup_dependencies(*drive_));
        QStringList seen;
        const ServiceResult made = service.create_backup_sync(false, [&](double, const QString& message) {
            if (message != QLatin1String("Encrypting backup...")) return;
            for (const QString& file : files_below(backup_work_dir()))
                seen.append(file.section(QLatin1Char('/'), 1) + QLatin1Char(' ')
                            + QString::number(mode_of(QDir(backup_work_dir()).filePath(file)), 8));
            // Runs exclude one another, so the folder of this run is the only one to be found.
            const QString run = QDir(backup_work_dir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0);
            seen.append(QStringLiteral("folders %1 %2")
                            .arg(mode_of(backup_work_dir()), 0, 8)
                            .arg(mode_of(QDir(backup_work_dir()).filePath(run)), 0, 8));
        });
        QVERIFY(made.ok);
        QCOMPARE(seen, (QStringList{QStringLiteral("archive.zip 600"), QStringLiteral("snapshot.db 600"),
                                    QStringLiteral("folders 700 700")}));
        QCOMPARE(files_below(backup_work_dir()), QStringList());
        QCOMPARE(file_names(backup_dir()), QStringList{backup_name()});
    }

    // Its key comes from the device identifier, which every account of the computer reads: the
    // files and their folders are what keeps another account out.
    void a_backup_and_its_folders_are_the_owners_alone()
    {
        // Under a umask of 022 files and folders are usually made as 0644 and 0755, so the modes
        // checked below can only come from the service setting them itself. The umask belongs to
        // the whole process; it is put back before the first check, because a failed check leaves
        // the function early.
        const mode_t before = ::umask(022);
        BackupService service(backup_dependencies(*drive_));
        const ServiceResult made = service.create_backup_sync(false);
        ::umask(before);
        QVERIFY2(made.ok, qPrintable(made.text));
        QCOMPARE((QList<int>{mode_of(backup_root_dir()), mode_of(backup_dir()), mode_of(backup_work_dir()),
                             mode_of(QDir(backup_dir()).filePath(backup_name()))}),
                 (QList<int>{0700, 0700, 0700, 0600}));
    }

    void a_full_disk_is_named_data()
    {
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<qint64>("room");
        // Beside the snapshot of the database: none for the archive, or room for the archive and
        // not for its encrypted copy.
        QTest::newRow("backup, archive") << false << qint64(256 << 10);
        // The archive takes about 1024 KiB. With 256 KiB it does not fit; with 1536 KiB it does,
        // but the 512 KiB left are too few for an encrypted copy of the same size.
        QTest::newRow("backup, encryption") << false << qint64(1536 << 10);
        QTest::newRow("continuous archive") << true << qint64(256 << 10);
        QTest::newRow("continuous encryption") << true << qint64(1536 << 10);
    }

    // Mounts a small disk where the backups go, so that the data folder itself keeps its room.
    // Both steps must give the same message, which names the disk, and leave no file behind; only
    // the log tells which step ran out.
    void a_full_disk_is_named()
    {
        QFETCH(bool, continuous);
        QFETCH(qint64, room);
        // A file that does not compress, so that the archive is as large as it.
        QByteArray noise(1 << 20, '\0');
        // A fixed seed gives the same bytes in every run. The call fills 32-bit words, so the
        // 1048576 bytes are 262144 words.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        write_file(QDir(QFileInfo(get_db_path()).absolutePath()).filePath(QStringLiteral("scan.bin")), noise);
        // The snapshot is taken to need as much as the database file, and the row's room comes on
        // top of it.
        const SmallDisk disk(backup_root_dir(), QFileInfo(get_db_path()).size() + room);
        if (!disk.mounted()) QSKIP("no tmpfs can be mounted here");
        LogCapture captured(data_->root());
        BackupService service(backup_dependencies(*drive_));
        const ServiceResult made = continuous ? service.make_encrypted_archive() : service.create_backup_sync(false);
        QCOMPARE(made.ok, false);
        QCOMPARE(made.text, QStringLiteral("Failed to create backup archive: the disk %1 is full.")
                                .arg(QDir::toNativeSeparators(QFileInfo(backup_root_dir()).canonicalFilePath())));
        QCOMPARE(files_below(backup_root_dir()), QStringList());
        if (!continuous) QCOMPARE(service.get_status().error.value_or(QString()), made.text);
        // The step the disk filled in.
        const QString step = room > (1 << 20) ? QStringLiteral("ERROR Backup encryption failed: ")
                                              : QStringLiteral("ERROR ZIP creation failed: ");
        const QStringList logged = captured.messages(QStringLiteral("src.services.backup_service"));
        QVERIFY2(std::any_of(logged.begin(), logged.end(), [&](const QString& line) { return line.startsWith(step); }),
                 qPrintable(logged.join(QLatin1Char('\n'))));
    }

    // The data folder on a disk with room for the small files but not always for the snapshot of
    // the database: what ends well holds the database, what cannot names the full disk.
    void a_backup_holds_the_database_or_names_the_full_disk_data()
    {
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<bool>("with_config");
        QTest::addColumn<int>("free_percent");
        // Two kinds of archive, with and without a config file, at five levels of free space: 20
        // rows. The 95 and 120 percent rows lie on either side of the point where a copy of the
        // database fits.
        for (const bool continuous : {false, true}) {
            for (const bool with_config : {true, false}) {
                for (const int percent : {20, 50, 80, 95, 120}) {
                    QTest::addRow("%s, %s, %d%% of the database free", continuous ? "continuous archive" : "backup",
                                  with_config ? "config file" : "no config file", percent)
                        << continuous << with_config << percent;
                }
            }
        }
    }

    // Guards against a backup that ends well without the database in it. Below 100 percent the run
    // must fail, name the disk and leave nothing; above it the archive is decrypted, unpacked and
    // opened, and its rows are counted.
    void a_backup_holds_the_database_or_names_the_full_disk()
    {
        QFETCH(bool, continuous);
        QFETCH(bool, with_config);
        QFETCH(int, free_percent);
        TempAppData data;
        // The disk has to be mounted before the database is made, or the database would not lie on
        // it. The locals go in reverse order, so the database is closed before the disk goes, and
        // the disk before the folder it is mounted in.
        SmallDisk disk(data.appdata(), qint64(64) << 20);
        if (!disk.mounted()) QSKIP("no tmpfs can be mounted here");
        LocalDatabase db;
        Db& conn = db.get_connection();
        conn.execute_script(QStringLiteral("CREATE TABLE lab_notes (line TEXT);"));
        // At about 50 characters a line this makes roughly 1 MB of text, enough for the
        // percentages below to mean sizes that differ clearly.
        constexpr int kNotes = 20000;
        for (int i = 0; i < kNotes; ++i)
            conn.execute(QStringLiteral("INSERT INTO lab_notes (line) VALUES (?)"),
                         {QStringLiteral("haemoglobin %1 g/dL, within the reference range").arg(i)});
        conn.commit();
        // With a config file there is something else to archive, so a run that merely skipped the
        // database could still look successful. Without one, the same mistake could show up as "No
        // files found to backup." instead of the full disk.
        if (with_config) write_file(QDir(data_dir()).filePath(QStringLiteral("api_config.json")), "{}");
        // Counts the size from the pages SQLite holds, not from the file. For 300 pages of 4096
        // bytes this gives 1228800 bytes, and the 80 percent row then leaves 983040 free.
        const qint64 database_bytes = conn.scalar(QStringLiteral("PRAGMA page_count")).toLongLong()
                                      * conn.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        QVERIFY(disk.leave_free(database_bytes * free_percent / 100));

        BackupService service(backup_dependencies(*drive_));
        const ServiceResult made = continuous ? service.make_encrypted_archive() : service.create_backup_sync(true);
        // The database compresses well: beside a snapshot there is room for the rest.
        const bool room_for_snapshot = free_percent > 100;
        if (!room_for_snapshot) {
            QCOMPARE(made.text, QStringLiteral("Failed to create backup archive: the disk %1 is full.")
                                    .arg(QDir::toNativeSeparators(QFileInfo(data.appdata()).canonicalFilePath())));
            QCOMPARE(made.ok, false);
            QCOMPARE(files_below(backup_root_dir()), QStringList());
            QCOMPARE(drive_->files(), QStringList());
            if (!continuous) QCOMPARE(service.get_status().error.value_or(QString()), made.text);
            return;
        }
        QVERIFY2(made.ok, qPrintable(made.text));
        // make_encrypted_archive() hands back the path of its archive as the text of a successful
        // result, where create_backup_sync() gives a message and leaves the path in the status.
        const QString archive = continuous ? made.text : service.get_status().last_backup_path.value_or(QString());
        const QString opened = QDir(data.root()).filePath(QStringLiteral("opened.zip"));
        decrypt_file(archive, opened, backup_key(kDeviceA));
        // The archive of make_encrypted_archive() is its caller's to remove, once it has been
        // read.
        if (continuous) BackupService::remove_archive(archive);
        QProcess unzip;
        unzip.setStandardOutputFile(QDir(data.root()).filePath(QStringLiteral("restored.db")));
        // With -p, unzip writes the bare content of the entry to its standard output, which goes
        // to restored.db. An archive without that entry gives an exit code other than 0.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), opened, QStringLiteral("database/CorvunV2.db")});
        QVERIFY(unzip.waitForFinished());
        QCOMPARE(unzip.exitCode(), 0);
        const std::unique_ptr<Db> restored = Db::open(QDir(data.root()).filePath(QStringLiteral("restored.db")));
        QCOMPARE(restored->scalar(QStringLiteral("SELECT COUNT(*) FROM lab_notes")).toInt(), kNotes);
    }

    // Whatever stops the snapshot, the backup stops with it and says why.
    void a_database_that_cannot_be_copied_stops_the_backup_data()
    {
        QTest::addColumn<bool>("continuous");
        QTest::newRow("backup") << false;
        QTest::newRow("continuous archive") << true;
    }

    void a_database_that_cannot_be_copied_stops_the_backup()
    {
        QFETCH(bool, continuous);
        TempAppData data;
        // No SQLite header, so SQLite refuses the file with "file is not a database". The config
        // file beside it could still be archived, which is why the test insists that nothing is
        // written or uploaded.
        write_file(get_db_path(), QByteArray(8192, 'z'));
        write_file(QDir(data_dir()).filePath(QStringLiteral("api_config.json")), "{}");
        BackupService service(backup_dependencies(*drive_));
        const ServiceResult made = continuous ? service.make_encrypted_archive() : service.create_backup_sync(true);
        QCOMPARE(made.ok, false);
        QVERIFY2(made.text.startsWith(QStringLiteral("Failed to create backup archive: Cannot copy the database \"")
                                      + get_db_path()),
                 qPrintable(made.text));
        QVERIFY2(made.text.endsWith(QStringLiteral(": file is not a database")), qPrintable(made.text));
        QCOMPARE(files_below(backup_root_dir()), QStringList());
        QCOMPARE(drive_->files(), QStringList());
    }

    // A killed run leaves its clear text behind, here or where older versions kept it; the start
    // removes it and keeps every finished backup.
    void a_start_removes_what_killed_runs_left_in_clear()
    {
        const QString token = QStringLiteral("0123456789ab");
        write_file(QDir(backup_work_dir()).filePath(token + QStringLiteral("/snapshot.db")), "clear");
        write_file(QDir(backup_work_dir()).filePath(QStringLiteral("restore_temp/backup.zip")), "clear");
        const QStringList older_work{QStringLiteral("corvun_backup_0123456789ab.snapshot.db"),
                                     QStringLiteral("corvun_backup_0123456789ab.snapshot.db-journal"),
                                     QStringLiteral("corvun_backup_20260314_093015_a1b2c3d4.0123456789ab.zip"),
                                     QStringLiteral("corvun_backup_20260314_093015_a1b2c3d4.0123456789ab.zip.Xy12Ab"),
                                     QStringLiteral("archive_0123456789ab/snapshot.db"),
                                     QStringLiteral("restore_temp/corvun_backup_20260314_093015_a1b2c3d4.zip")};
        const QStringList kept{backup_name(), QStringLiteral("corvun_backup_20250101_080000_a1b2c3d4.corvun_backup"),
                               QStringLiteral("corvun_backup_20240101_080000_a1b2c3d4.zip"),
                               QStringLiteral("notes.txt")};
        for (const QString& name : older_work + kept) write_file(QDir(backup_dir()).filePath(name), "x");
        remove_backup_work_files();
        QCOMPARE(files_below(backup_work_dir()), QStringList());
        QStringList expected = kept;
        expected.sort();
        QCOMPARE(files_below(backup_dir()), expected);
        // The folders that held the leftovers must go as well, not just the files in them.
        QCOMPARE(QDir(backup_dir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }

    void pruning_keeps_the_newest_backup_files()
    {
        LogCapture captured(data_->root());
        BackupService service(backup_dependencies(*drive_));
        // Pruning before any backup was made must do nothing, and must not create the folder
        // either.
        service.cleanup_old_backups();
        QVERIFY(!QFileInfo::exists(backup_dir()));

        const QStringList backups{
            QStringLiteral("corvun_backup_7.corvun_backup"), QStringLiteral("corvun_backup_6.zip"),
            QStringLiteral("corvun_backup_5.corvun_backup"), QStringLiteral("corvun_backup_4.corvun_backup"),
            QStringLiteral("corvun_backup_3.corvun_backup"), QStringLiteral("corvun_backup_2.corvun_backup"),
            QStringLiteral("corvun_backup_1.corvun_backup")};
        // Near misses that pruning has to leave alone: another name, the right prefix without an
        // ending, and an archive in a subfolder.
        const QStringList others{QStringLiteral("notes.txt"), QStringLiteral("corvun_backup_nodot"),
                                 QStringLiteral("restore_temp/kept.zip")};
        for (int i = 0; i < backups.size(); ++i) {
            const QString path = QDir(backup_dir()).filePath(backups.at(i));
            write_file(path, QByteArray("b"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Each file is made one day older than the one before it in the list, so index 0 is
            // the newest. The time can only be set on an open file.
            QVERIFY(file.setFileTime(backup_moment().addDays(-i), QFileDevice::FileModificationTime));
        }
        for (const QString& other : others) write_file(QDir(backup_dir()).filePath(other), QByteArray("o"));

        service.cleanup_old_backups();
        // Without an argument the newest five stay, the .zip among them counted like the others:
        // 7, 6, 5, 4 and 3 remain, 2 and 1 go.
        for (int i = 0; i < backups.size(); ++i)
            QCOMPARE(QFileInfo::exists(QDir(backup_dir()).filePath(backups.at(i))), i < 5);
        QVERIFY(captured.has(QStringLiteral("src.services.backup_service"), QStringLiteral("INFO"),
                             QStringLiteral("Removed old backup: corvun_backup_1.corvun_backup")));

        // Zero is taken literally and removes every backup. The archive in restore_temp survives
        // because pruning does not go into subfolders, unlike remove_backup_work_files(), which
        // clears that folder.
        service.cleanup_old_backups(0);
        QCOMPARE(files_below(backup_dir()),
                 (QStringList{QStringLiteral("corvun_backup_nodot"), QStringLiteral("notes.txt"),
                              QStringLiteral("restore_temp/kept.zip")}));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(BackupServiceTest)
#include "test_backup_service.moc"
