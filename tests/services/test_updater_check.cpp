// The update check against the loopback backend and its periodic scheduling on timers the test
// fires: the record and the status after each answer, the finished-check signal, checks that
// are refused, and the re-arming.
#include "services/updates/updater_service.h"
#include "updater_desk.h"

#include <QSignalSpy>
#include <QtTest>

// Each test counts the requests that reached the loopback backend or the signals sent, so a
// refused check is told apart from one that ran and found nothing.
class UpdaterCheckTest : public QObject {
    Q_OBJECT

private slots:
    void each_answer_leaves_its_record_status_and_signal()
    {
        UpdaterDesk desk;
        UpdaterService& updater = *desk.service;
        // The spy is attached before the first check, so the count at the end covers all five
        // checks made here.
        QSignalSpy finished(&updater, &Updater::check_finished);
        const UpdateStatus fresh = updater.get_status();
        QCOMPARE(fresh.state, UpdateStatus::IDLE);
        QVERIFY(fresh.installs_configured);
        QVERIFY(updater.get_update_info().isEmpty());

        desk.backend.answer_update_check(200, R"({"update_available": true, "is_mandatory": true,
            "latest_version": {"version_name": "2.1.0", "changelog": "Faster reports", "file_hash": "ab"}})");
        const QVariantMap found = updater.check_for_updates();
        QCOMPARE(found.value("version_name").toString(), QStringLiteral("2.1.0"));
        QCOMPARE(updater.get_update_info(), found);
        UpdateStatus status = updater.get_status();
        QCOMPARE(status.state, UpdateStatus::IDLE);
        QCOMPARE(status.message, QStringLiteral("Update available: v2.1.0"));
        QCOMPARE(status.available_version, std::optional<QString>(QStringLiteral("2.1.0")));
        QCOMPARE(status.changelog, QStringLiteral("Faster reports"));
        QVERIFY(status.is_mandatory);
        QCOMPARE(desk.backend.requests_to("GET", "/api/software/check-update/").value(0).query_value("version_code"),
                 QStringLiteral("215"));

        // A failed request is a failed check: the record stays.
        desk.backend.answer_update_check(500, R"({"error": "database down"})");
        QVERIFY(updater.check_for_updates().isEmpty());
        status = updater.get_status();
        QCOMPARE(status.state, UpdateStatus::FAILED);
        QCOMPARE(status.message, QStringLiteral("Update check failed: database down"));
        QCOMPARE(updater.get_update_info(), found);
        // Valid JSON that is not an object also counts as a failed check. Only the prefix is
        // compared, as the rest depends on how the error is worded.
        desk.backend.answer_update_check(200, "[1, 2]");
        QVERIFY(updater.check_for_updates().isEmpty());
        QVERIFY(updater.get_status().message.startsWith(QStringLiteral("Update check failed: ")));
        QCOMPARE(updater.get_update_info(), found);

        desk.backend.answer_update_check(200, R"({"update_available": false})");
        QVERIFY(updater.check_for_updates().isEmpty());
        status = updater.get_status();
        QCOMPARE(status.state, UpdateStatus::IDLE);
        QCOMPARE(status.message, QStringLiteral("You're up to date."));
        QVERIFY(updater.get_update_info().isEmpty());
        // A check that finds nothing clears the record but leaves the version from the earlier
        // find in the status. Whether an update is waiting must therefore be asked of the record,
        // not of available_version.
        QCOMPARE(status.available_version, std::optional<QString>(QStringLiteral("2.1.0")));

        // Announced without a record: an empty one, which no run installs.
        desk.backend.answer_update_check(200, R"({"update_available": true})");
        QVERIFY(updater.check_for_updates().isEmpty());
        QVERIFY(!updater.download_and_install({}, {}));

        QCOMPARE(finished.size(), 5);
        QCOMPARE(finished.at(0).at(0).toMap(), found);
        // Failed checks, "up to date" and an announcement without a record all signal an empty
        // map. A listener has to read the status to tell them apart.
        for (int check = 1; check < finished.size(); ++check) QVERIFY(finished.at(check).at(0).toMap().isEmpty());
    }

    void the_status_record_and_version_read_back_in_their_documented_form()
    {
        UpdaterDesk desk;
        UpdaterService& updater = *desk.service;
        QCOMPARE(updater.get_current_version(), QStringLiteral("2.0.5"));
        QCOMPARE(updater.get_current_version_code(), 215);
        QVERIFY(!updater.is_update_available());
        // The comparison is on text, so it fixes the order of the keys as well as their values:
        // 0.0 keeps its decimal and an unset version or backup is null.
        QCOMPARE(json_dumps(updater.get_status().to_dict()),
                 QStringLiteral(R"({"state": "idle", "progress": 0.0, "message": "", "available_version": null, )"
                                R"("changelog": "", "is_mandatory": false, "backup_id": null})"));

        desk.backend.answer_update_check(200, R"({"update_available": true, "is_mandatory": true,
            "latest_version": {"version_name": "2.1.0", "changelog": "Faster"}})");
        updater.check_for_updates();
        QVERIFY(updater.is_update_available());
        QCOMPARE(json_dumps(updater.get_status().to_dict()),
                 QStringLiteral(R"({"state": "idle", "progress": 0.0, "message": "Update available: v2.1.0", )"
                                R"("available_version": "2.1.0", "changelog": "Faster", "is_mandatory": true, )"
                                R"("backup_id": null})"));

        // An announcement without a record keeps an empty one, which still counts as available.
        desk.backend.answer_update_check(200, R"({"update_available": true})");
        updater.check_for_updates();
        // The check returned an empty map, just as it does when nothing is found, so availability
        // depends on whether a record was kept and not on what it holds.
        QVERIFY(updater.is_update_available());
        desk.backend.answer_update_check(200, R"({"update_available": false})");
        updater.check_for_updates();
        QVERIFY(!updater.is_update_available());
        // These two states are compared as plain strings because their spelling is part of what
        // to_dict() hands out as "state".
        QCOMPARE(UpdateStatus::BACKUP_UPLOADING, QStringLiteral("backup_uploading"));
        QCOMPARE(UpdateStatus::ROLLBACK, QStringLiteral("rollback"));
    }

    void a_check_during_a_check_or_a_run_is_refused_at_once()
    {
        UpdaterDesk desk;
        UpdaterService& updater = *desk.service;
        QSignalSpy finished(&updater, &Updater::check_finished);
        std::atomic<bool> inner_refused = false;
        desk.backend.route("GET", "/api/software/check-update/", [&](const LoopbackHttpServer::Request&) {
            // This runs while the outer check waits for the answer, so the inner one must return
            // at once: if it waited its turn, neither could finish. The flag is atomic because the
            // handler can run on another thread.
            inner_refused =
                updater.check_for_updates().isEmpty() && updater.get_status().state == UpdateStatus::CHECKING;
            return LoopbackHttpServer::json(200,
                                            R"({"update_available": true, "latest_version": {"version_name": "3"}})");
        });
        QVERIFY(!updater.check_for_updates().isEmpty());
        QVERIFY(inner_refused);
        // A refused check sends no signal, so listeners hear only of the one that ran.
        QCOMPARE(finished.size(), 1);

        // While an update runs, no check rewrites the record it works from.
        bool refused_during_run = false;
        desk.backup->during = [&] { refused_during_run = updater.check_for_updates().isEmpty(); };
        // The failing backup ends the run right after the refused check, so no file has to be
        // published for this test.
        desk.backup->result = {false, QStringLiteral("No files found to backup.")};
        RunReport report;
        QCOMPARE(desk.install(report), (QPair<bool, QString>{false, "Backup failed: No files found to backup."}));
        QVERIFY(refused_during_run);
        // The count is still the one from the first check: the refusal during the run came before
        // any request was sent.
        QCOMPARE(desk.backend.requests_to("GET", "/api/software/check-update/").size(), 1);
        QCOMPARE(finished.size(), 1);
    }

    void periodic_checks_re_arm_until_stopped()
    {
        UpdaterDesk desk;
        UpdaterService& updater = *desk.service;
        desk.backend.answer_update_check(200, R"({"update_available": false})");
        const auto checks = [&desk] { return desk.backend.requests_to("GET", "/api/software/check-update/").size(); };

        updater.start_periodic_check(1);
        // The first check comes at once and not after the interval. It is polled for because it
        // may finish after start_periodic_check() has returned.
        QTRY_COMPARE(checks(), 1);
        // The argument is in hours: 1 gives 3600 seconds, and 2 below gives 7200.
        QCOMPARE(desk.timers->waiting_seconds(), QList<qint64>{3600});
        // A second start keeps one waiting timer.
        updater.start_periodic_check(2);
        QTRY_COMPARE(checks(), 2);
        QCOMPARE(desk.timers->waiting_seconds(), QList<qint64>{7200});

        desk.timers->fire_last();
        QCOMPARE(checks(), 3);
        // The argument covers only the first wait. After a timed check the fixed interval applies,
        // 21600 seconds or six hours, even though the second start asked for two.
        QCOMPARE(desk.timers->waiting_seconds(), QList<qint64>{UpdaterService::kTimedCheckSeconds});
        desk.timers->fire_last();
        QCOMPARE(checks(), 4);
        QCOMPARE(desk.timers->waiting_seconds(), QList<qint64>{21600});

        // A stop that comes while a timed check runs also stops the re-arming after it.
        desk.backend.route("GET", "/api/software/check-update/", [&](const LoopbackHttpServer::Request&) {
            updater.stop_periodic_check();
            return LoopbackHttpServer::json(200, R"({"update_available": false})");
        });
        desk.timers->fire_last();
        QCOMPARE(checks(), 5);
        QVERIFY(desk.timers->waiting_seconds().isEmpty());
        // Stopping again with nothing waiting changes nothing, so callers need not track whether
        // checks are running.
        updater.stop_periodic_check();
        QVERIFY(desk.timers->waiting_seconds().isEmpty());
    }
};

QTEST_GUILESS_MAIN(UpdaterCheckTest)
#include "test_updater_check.moc"
