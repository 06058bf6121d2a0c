// The update run from the check's record to the installation: its progress, the pre-update
// backup that must reach Google Drive, the download over https only, the digest and the release
// key's signature, cancelling at each point, and what is started on Windows and elsewhere.
#include "updater_desk.h"

#include "services/backup/backup_zip.h"

#include <QtTest>

#include <thread>

namespace {

// Outcome of a run that got through backup, download and verification on a platform other than
// Windows. It is paired with false, so the tests recognise a verified file by this text and not by
// the flag.
const QString kWindowsOnly =
    QStringLiteral("Update downloaded and verified. Installing updates is only supported on Windows.");
// A wrong digest and a missing or bad signature share this one outcome, while a file that could
// not be fetched gives kDownloadFailed instead.
const QPair<bool, QString> kIntegrityFailed{false, QStringLiteral("Integrity verification failed.")};
const QPair<bool, QString> kDownloadFailed{false, QStringLiteral("Download failed.")};
const QPair<bool, QString> kCancelled{false, QStringLiteral("Update cancelled by user.")};

// The bytes depend only on the index, so a given size always yields the same file and the same
// digest. Index 9 gives 279 + 1 = 280, kept as 24. The i / 7 term stops the pattern from repeating
// every 256 bytes: index 0 holds 0, index 256 holds 36.
QByteArray file_of(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + i / 7) & 0xff);
    return bytes;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Each one builds its own UpdaterDesk, so no
// record, launch, timer or status passes from one to the next.
class UpdatePipelineTest : public QObject {
    Q_OBJECT

private slots:
    void a_verified_run_reports_every_stage_and_installs_nothing_off_windows()
    {
        UpdaterDesk desk;
        // 10 * 1048576 bytes are 10 MB as the progress text counts them, so the last transfer line
        // must read 10.0 / 10.0.
        desk.publish("/files/Corvun-2.1.0.exe", file_of(10 * 1048576));
        QVERIFY(!desk.service->check_for_updates().isEmpty());
        RunReport report;

        // The outer parentheses keep the QCOMPARE macro from splitting its arguments at the commas
        // inside the pair.
        QCOMPARE(desk.install(report), (QPair<bool, QString>{false, kWindowsOnly}));
        // The backup's own lines are passed on with the prefix "Backup: " and squeezed into the
        // range 0.05 to 0.35. The download takes over at 0.35, where the finished backup left off,
        // and ends at 0.75.
        const QList<QPair<double, QString>> expected_start{
            {0.05, "Creating pre-update backup..."},
            {0.08, "Backup: Collecting files..."},
            {0.125, "Backup: Compressing backup..."},
            {0.17, "Backup: Encrypting backup..."},
            {0.2, "Backup: Uploading to Google Drive..."},
            {0.35, "Backup: Backup completed successfully."},
            {0.35, "Backup uploaded to Google Drive. Downloading update..."}};
        const QList<QPair<double, QString>> progress = report.progress;
        for (int step = 0; step < expected_start.size(); ++step) {
            QCOMPARE(progress.at(step).second, expected_start.at(step).second);
            // The fractions are results of floating-point arithmetic, so they are compared within
            // 1e-9, while the texts must match exactly.
            QVERIFY(qAbs(progress.at(step).first - expected_start.at(step).first) < 1e-9);
        }
        const QList<QPair<double, QString>> expected_end{{0.75, "Downloading: 10.0 / 10.0 MB"},
                                                         {0.75, "Download complete. Verifying integrity..."},
                                                         {0.85, "Integrity verified. Installing..."}};
        // How many transfer lines come between the start and the end depends on how the data
        // arrives, so only the last three lines are pinned.
        const QList<QPair<double, QString>> tail = progress.mid(progress.size() - 3);
        for (int step = 0; step < expected_end.size(); ++step) {
            QCOMPARE(tail.at(step).second, expected_end.at(step).second);
            QVERIFY(qAbs(tail.at(step).first - expected_end.at(step).first) < 1e-9);
        }
        // Only ten lines are pinned above. A total above 100 therefore needs a transfer that
        // reports many times along the way and not just at its end.
        QVERIFY(progress.size() > 100);
        // A verified file that cannot be installed here still ends as FAILED. Its download folder
        // is removed all the same, and no restart timer is started.
        QCOMPARE(desk.service->get_status().state, UpdateStatus::FAILED);
        QCOMPARE(desk.service->get_status().message, kWindowsOnly);
        QVERIFY(desk.platform->launches().isEmpty());
        QVERIFY(desk.platform->exits.isEmpty());
        QVERIFY(desk.folders_left().isEmpty());
        QVERIFY(desk.timers->started().isEmpty());
    }

    void a_backup_kept_only_locally_stops_the_run_before_any_download()
    {
        UpdaterDesk desk;
        desk.publish("/files/u.exe", file_of(100));
        desk.service->check_for_updates();
        const QString reason =
            QStringLiteral("Google Drive not connected. Please connect in Settings → Backup & Sync.");
        desk.backup->steps = {{0.1, "Collecting files..."}};
        // The flag is true because a local copy exists, yet the run must stop: a backup that did
        // not reach Google Drive counts as none. The flag alone therefore cannot decide whether
        // the download may begin.
        desk.backup->result = {true, QStringLiteral("Backup saved locally. Cloud upload failed: ") + reason};
        RunReport report;

        QCOMPARE(desk.install(report),
                 (QPair<bool, QString>{false, "Backup failed: Backup saved locally. Cloud upload failed: " + reason}));
        // The status words the failure differently from the outcome handed to the caller: "Update
        // cancelled: Backup failed — " here, "Backup failed: " there, both followed by the
        // backup's own message.
        QCOMPARE(
            desk.service->get_status().message,
            QStringLiteral("Update cancelled: Backup failed — Backup saved locally. Cloud upload failed: ") + reason);
        // The file is never asked for, which shows that the backup is settled before the transfer
        // begins and not alongside it.
        QVERIFY(desk.backend.requests_to("GET", "/files/u.exe").isEmpty());
        QVERIFY(desk.folders_left().isEmpty());
    }

    void a_file_not_proven_genuine_is_refused_and_removed()
    {
        // arrange() prepares a new desk before the check runs, and outcome is what the run must
        // report. The lambdas hold bytes by reference, so it has to outlive the list.
        struct Case {
            const char* name;
            std::function<void(UpdaterDesk&)> arrange;
            QPair<bool, QString> outcome;
        };
        const QByteArray bytes = file_of(70000);
        const QList<Case> cases{
            {"digest in upper case",
             [&](UpdaterDesk& desk) {
                 // The digest is right except for the case of its letters, so the comparison must
                 // be exact. The file and its signature stay valid, which leaves the digest as the
                 // only ground for refusal.
                 desk.publish("/f/u.exe", bytes, FakeVendorBackend::Sending::Sized,
                              {{"file_hash", UpdaterDesk::sha256(bytes).toUpper().toStdString()}});
             },
             kIntegrityFailed},
            {"no digest",
             [&](UpdaterDesk& desk) {
                 // A record without a digest is refused even though the signature fits: a missing
                 // value must not cause the comparison to be skipped.
                 desk.publish("/f/u.exe", bytes, FakeVendorBackend::Sending::Sized, {{"file_hash", ""}});
             },
             kIntegrityFailed},
            {"signature of other bytes",
             [&](UpdaterDesk& desk) {
                 desk.publish("/f/u.exe", bytes);
                 // This has to follow publish(), which already serves a fitting signature at the
                 // same path. The digest still matches the file, so only the signature check can
                 // refuse it.
                 desk.backend.serve_file("/f/u.exe.sig", desk.key.sign("something else"));
             },
             kIntegrityFailed},
            {"signed by another key",
             [&](UpdaterDesk& desk) {
                 desk.publish("/f/u.exe", bytes);
                 // The file stays signed with the desk's own key, but the program is now given the
                 // public half of another pair, so a well-formed signature no longer fits.
                 desk.release_key_text = ReleaseKey().public_key();
             },
             kIntegrityFailed},
            {"a signature of 25 MB, sent without a length",
             [&](UpdaterDesk& desk) {
                 desk.publish("/f/u.exe", bytes);
                 // Sent without a length, the size shows only while the data is read. The run has
                 // to end with a refusal as for any other bad signature.
                 desk.backend.serve_file("/f/u.exe.sig", QByteArray(25 * 1024 * 1024, 'x'),
                                         FakeVendorBackend::Sending::Unsized);
             },
             kIntegrityFailed},
            {"no signature",
             [&](UpdaterDesk& desk) {
                 desk.publish("/f/u.exe", bytes);
                 // A signature that cannot be fetched counts as failed verification and not as a
                 // failed download, since the file itself did arrive.
                 desk.backend.serve_missing("/f/u.exe.sig");
             },
             kIntegrityFailed},
            {"file missing",
             [&](UpdaterDesk& desk) {
                 desk.publish("/f/u.exe", bytes);
                 // Here the file itself is missing, so the run ends before there is anything to
                 // verify and reports the download as failed.
                 desk.backend.serve_missing("/f/u.exe");
             },
             kDownloadFailed},
            {"redirected to http",
             [&](UpdaterDesk& desk) {
                 desk.publish("/f/u.exe", bytes);
                 desk.backend.redirect("/f/u.exe", "http://updates.corvun.test/u.exe");
             },
             kDownloadFailed},
        };
        for (const Case& item : cases) {
            // A new desk for each case keeps the served files, the key and the status of one case
            // out of the next.
            UpdaterDesk desk;
            item.arrange(desk);
            desk.service->check_for_updates();
            RunReport report;
            QCOMPARE(desk.install(report), item.outcome);
            // A refused file must not stay on disk, where it could still be started by hand.
            QVERIFY2(desk.folders_left().isEmpty(), item.name);
            QVERIFY2(desk.platform->launches().isEmpty(), item.name);
            QCOMPARE(desk.service->get_status().state, UpdateStatus::FAILED);
        }

        // The program's own policy: an http:// address is never fetched.
        UpdaterDesk https_only_desk(https_only);
        https_only_desk.publish("/f/u.exe", bytes);
        https_only_desk.service->check_for_updates();
        RunReport report;
        // This outcome also shows that the check did deliver its record, because without one no
        // run would start at all. The empty request list then proves that the address was refused
        // before anything was sent.
        QCOMPARE(https_only_desk.install(report), kDownloadFailed);
        QVERIFY(https_only_desk.backend.requests_to("GET", "/f/u.exe").isEmpty());
        QVERIFY(https_only_desk.folders_left().isEmpty());
    }

    void unsized_and_redirected_files_are_verified_alike()
    {
        const QByteArray bytes = file_of(200000);
        for (const bool redirected : {false, true}) {
            UpdaterDesk desk;
            desk.publish("/f/setup.exe", bytes, FakeVendorBackend::Sending::Unsized);
            if (redirected) {
                // Only the file is served under /mirror. Its signature stays beside the published
                // address, so the run passes only if it looks for the signature there and not
                // beside the redirect's target.
                desk.backend.serve_file("/mirror/setup.exe", bytes, FakeVendorBackend::Sending::Unsized);
                desk.backend.redirect("/f/setup.exe", "/mirror/setup.exe");
            }
            desk.service->check_for_updates();
            RunReport report;
            QCOMPARE(desk.install(report), (QPair<bool, QString>{false, kWindowsOnly}));
            // Without a declared length the transfer reports no byte counts.
            for (const auto& [fraction, message] : report.progress) QVERIFY(!message.startsWith("Downloading:"));
            // One request in the redirected round proves that the bytes came from the mirror;
            // without this count the round could pass on the original path.
            QCOMPARE(desk.backend.requests_to("GET", "/mirror/setup.exe").size(), redirected ? 1 : 0);
        }
    }

    void a_cancel_at_each_point_ends_the_run_and_leaves_no_file()
    {
        const QByteArray bytes = file_of(1048576);
        enum class Point { BeforeBackup, DuringBackup, DuringTransfer, AfterTransfer };
        for (const Point point :
             {Point::BeforeBackup, Point::DuringBackup, Point::DuringTransfer, Point::AfterTransfer}) {
            UpdaterDesk desk;
            desk.publish("/f/u.exe", bytes, FakeVendorBackend::Sending::Slow);
            // publish() has already served the signature, so this replaces it with a slow one.
            // That leaves time for a cancel to arrive while the signature is still being sent.
            desk.backend.serve_file("/f/u.exe.sig", desk.key.sign(bytes), FakeVendorBackend::Sending::Slow, 3000);
            desk.service->check_for_updates();
            RunReport report;
            UpdaterService& updater = *desk.service;
            desk.backup->during = [&] {
                if (point == Point::DuringBackup) updater.cancel_update();
            };
            // Cancelling from inside the progress callback ties the cancel to a known stage
            // instead of to elapsed time. The file is 1 MB, so "Downloading: 0.2" falls about a
            // fifth of the way through.
            report.also = [&](double, const QString& message) {
                if (point == Point::BeforeBackup && message == QLatin1String("Creating pre-update backup..."))
                    updater.cancel_update();
                if (point == Point::DuringTransfer && message.startsWith(QLatin1String("Downloading: 0.2")))
                    updater.cancel_update();
            };
            // After the whole file is in, while its signature is on its way.
            std::thread after([&] {
                if (point != Point::AfterTransfer) return;
                // The signature is requested only once the file is complete, so its request marks
                // the moment to cancel. The wait is bounded at 3000 * 10 ms, or 30 seconds.
                for (int wait = 0; wait < 3000 && desk.backend.requests_to("GET", "/f/u.exe.sig").isEmpty(); ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                updater.cancel_update();
            });
            QCOMPARE(desk.install(report), kCancelled);
            after.join();
            // The last line is still a transfer line, so "Download complete. Verifying
            // integrity..." is reported only after the signature has arrived too.
            if (point == Point::AfterTransfer) QVERIFY(report.progress.last().second.startsWith("Downloading: 1.0 /"));
            const UpdateStatus status = updater.get_status();
            // A cancel is no failure: the state returns to IDLE. The status text also differs from
            // the outcome's "Update cancelled by user."
            QCOMPARE(status.state, UpdateStatus::IDLE);
            QCOMPARE(status.message, QStringLiteral("Update cancelled."));
            // The first progress line comes before the backup starts, so a cancel given in it must
            // keep the backup from running at all. At the later points it has run exactly once.
            QCOMPARE(desk.backup->runs.load(), point == Point::BeforeBackup ? 0 : 1);
            QVERIFY(desk.folders_left().isEmpty());
            QVERIFY(desk.platform->launches().isEmpty());
        }
    }

    void windows_starts_each_kind_once_and_a_package_restarts_the_program()
    {
        const QByteArray bytes = file_of(5000);
        {
            UpdaterDesk desk;
            desk.platform->windows = true;
            desk.publish("/f/Corvun.msi", bytes);
            desk.service->check_for_updates();
            RunReport report;
            QCOMPARE(desk.install(report), (QPair<bool, QString>{true, "Update installed successfully."}));
            const QList<QStringList> launched = desk.platform->launches();
            QCOMPARE(launched.size(), 1);
            QCOMPARE(launched[0].mid(0, 2), (QStringList{"msiexec", "/i"}));
            // The file name comes from the published address, and the path uses backslashes even
            // when the test itself runs on another system.
            QVERIFY(launched[0][2].endsWith(QStringLiteral("\\Corvun.msi")));
            QCOMPARE(launched[0].mid(3), (QStringList{"/quiet", "/norestart"}));
            const UpdateStatus status = desk.service->get_status();
            QCOMPARE(status.state, UpdateStatus::COMPLETED);
            QCOMPARE(status.progress, 1.0);
            QCOMPARE(status.message, QStringLiteral("Update installed successfully."));
            const QList<LoopbackHttpServer::Request> logged =
                desk.backend.requests_to("POST", "/api/software/log-download/");
            QCOMPARE(logged.size(), 1);
            QCOMPARE(Json::parse(logged[0].body.toStdString())["version_id"], "31");
            // The restart waits on a timer, so up to here only msiexec has been launched. Firing
            // the timer by hand spares the test the two seconds.
            QCOMPARE(desk.timers->started().size(), 1);
            QCOMPARE(desk.timers->started()[0]->delay, std::chrono::milliseconds(2000));
            desk.timers->fire_last();
            // The program is started again with its own arguments, passed as separate list entries
            // so that "two words" stays one argument.
            QCOMPARE(desk.platform->launches().last(),
                     (QStringList{QDir(desk.program.path()).filePath("Corvun.exe"), "--dev", "two words"}));
            QCOMPARE(desk.platform->exits, QList<int>{0});
        }
        {
            UpdaterDesk desk;
            desk.platform->windows = true;
            desk.publish("/f/setup.exe?build=9", bytes);
            // The file and signature are served at the path without the query. The signature
            // address must therefore add .sig to the path, and ?build=9 must not end up in the
            // local file name.
            desk.backend.serve_file("/f/setup.exe", bytes);
            desk.backend.serve_file("/f/setup.exe.sig", desk.key.sign(bytes));
            desk.service->check_for_updates();
            RunReport report;
            // The run is started directly and watched through the recorded exit, because
            // completion, which would yield an outcome, is not reported for this kind.
            std::future<QPair<bool, QString>> done = report.completed.get_future();
            QVERIFY(desk.service->download_and_install(report.on_progress(), report.on_complete()));
            QTRY_COMPARE(desk.platform->exits.size(), 1);
            // value(0) gives an empty list when nothing was launched, so the comparisons fail
            // cleanly instead of reading past the end.
            const QStringList installer = desk.platform->launches().value(0);
            QVERIFY(installer.value(0).endsWith(QStringLiteral("\\setup.exe")));
            QCOMPARE(installer.mid(1), (QStringList{"/SILENT", "/NORESTART"}));
            // The process ends at once: no completion, no download record, no restart.
            QCOMPARE(done.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
            QVERIFY(desk.backend.requests_to("POST", "/api/software/log-download/").isEmpty());
            QVERIFY(desk.timers->started().isEmpty());
        }
    }

    void a_zip_update_is_extracted_and_handed_to_its_script()
    {
        QTemporaryDir source;
        write_file(source.filePath("Corvun.exe"), "new program");
        write_file(source.filePath("lib/core.dll"), "new library");
        const QString archive = source.filePath("update.zip");
        ZipWriter writer(archive);
        writer.add_file(QStringLiteral("Corvun.exe"), source.filePath("Corvun.exe"));
        writer.add_file(QStringLiteral("lib/core.dll"), source.filePath("lib/core.dll"));
        // A ZIP archive keeps its directory at the end, so the file must be closed before its
        // bytes are read and published.
        writer.close();
        const QByteArray bytes = read_file(archive);

        UpdaterDesk desk;
        desk.platform->windows = true;
        // The address does not end in .zip, yet the run must still unpack the file as an archive.
        desk.publish("/f/download.php", bytes);
        desk.service->check_for_updates();
        RunReport report;
        QVERIFY(desk.service->download_and_install(report.on_progress(), report.on_complete()));
        QTRY_COMPARE(desk.platform->exits, QList<int>{0});
        const QDir program(desk.program.path());
        QCOMPARE(read_file(program.filePath("update_temp/Corvun.exe")), QByteArray("new program"));
        QCOMPARE(read_file(program.filePath("update_temp/lib/core.dll")), QByteArray("new library"));
        const QByteArray script = read_file(program.filePath("apply_update.bat"));
        // The three-second pause lets the program end first, since Windows does not let a running
        // executable be overwritten. /E takes subfolders such as lib along, and /Y overwrites
        // without asking.
        QVERIFY(script.startsWith("@echo off\r\ntimeout /t 3 /nobreak >nul\r\nxcopy /E /Y /Q \""));
        // The empty quotes are the window title that start expects; without them it would take the
        // quoted program path for the title.
        QVERIFY(script.contains("start \"\" \"" + program.filePath("Corvun.exe").replace('/', '\\').toUtf8()
                                + "\" \"--dev\" \"two words\"\r\n"));
        const QStringList launched = desk.platform->launches().value(0);
        QCOMPARE(launched.mid(0, 2), (QStringList{"cmd.exe", "/c"}));
        QVERIFY(launched.value(2).endsWith(QStringLiteral("\\apply_update.bat")));
        // Only the script is launched. Bringing the program back is left to the script's start
        // line, after the copy.
        QCOMPARE(desk.platform->launches().size(), 1);
    }

    void nothing_starts_without_a_record_a_release_key_or_while_a_run_goes()
    {
        UpdaterDesk desk;
        // No check has run yet, so there is no record to install. Empty callbacks are enough
        // because the call returns false before a run begins.
        QVERIFY(!desk.service->download_and_install({}, {}));
        desk.publish("/f/u.exe", file_of(10));
        desk.service->check_for_updates();

        desk.release_key_text.clear();
        // The key is read anew, so clearing it takes effect at once although the check ran while
        // it was set. The refusal shows in the status, and not even the backup starts.
        QVERIFY(!desk.service->get_status().installs_configured);
        QVERIFY(!desk.service->download_and_install({}, {}));
        QCOMPARE(desk.service->get_status().state, UpdateStatus::FAILED);
        QVERIFY(desk.service->get_status().message.contains(QStringLiteral("no release key is set")));
        QCOMPARE(desk.backup->runs.load(), 0);

        desk.release_key_text = desk.key.public_key();
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        // The backup blocks until the test releases it, which holds the run open for the second
        // start. A shared_future is used because the lambda keeps its own copy, and a plain future
        // cannot be copied.
        desk.backup->during = [released] { released.wait(); };
        RunReport report;
        std::future<QPair<bool, QString>> done = report.completed.get_future();
        // A cancel given before the run does not reach it.
        desk.service->cancel_update();
        QVERIFY(desk.service->download_and_install(report.on_progress(), report.on_complete()));
        QTRY_COMPARE(desk.backup->runs.load(), 1);
        QVERIFY(!desk.service->download_and_install({}, {}));
        release.set_value();
        // Waiting with a limit before get() turns a run that never completes into a failed test
        // instead of a hang.
        QCOMPARE(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        QCOMPARE(done.get(), (QPair<bool, QString>{false, kWindowsOnly}));
    }
};

// The class with Q_OBJECT is defined in this source file, so moc's output has to be included after
// it for the test to link.
QTEST_GUILESS_MAIN(UpdatePipelineTest)
#include "test_update_pipeline.moc"
