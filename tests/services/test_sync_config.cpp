// The backup schedule: its file byte for byte, reading odd files, when a backup is due, ISO
// weeks around New Year, and the check period.
#include "services/sync/schedule_store.h"
#include "services/sync/sync_service.h"
#include "support/captured_log.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QtTest>

namespace {

// Without a zone argument QDateTime takes the date and time as local time.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

}  // namespace

class SyncConfigTest : public QObject {
    Q_OBJECT

private slots:
    void the_schedule_file_is_written_byte_for_byte()
    {
        // Declared before the service, so the temporary folder is in place when the service looks
        // for its schedule and goes away after it.
        TempAppData app_data;
        SyncService service;
        const QString path = QDir(app_data.appdata()).filePath(QStringLiteral("CorvunV1/backup_schedule.json"));
        // Building the service writes nothing. The file appears with the first change.
        QVERIFY(!QFile::exists(path));
        // The nullopt leaves the interval as it was, which is why the default of 6 hours shows up
        // in the file.
        service.update_config(true, SCHEDULE_DAILY, std::nullopt, false);
        // The comparison fixes the order of the members, the indent of two blanks, null for what
        // is not set, and the absence of a line break at the end.
        QCOMPARE(read_file(path), QByteArray("{\n"
                                             "  \"enabled\": true,\n"
                                             "  \"frequency\": \"daily\",\n"
                                             "  \"interval_hours\": 6,\n"
                                             "  \"sync_on_close\": false,\n"
                                             "  \"last_sync_time\": null,\n"
                                             "  \"last_sync_status\": null,\n"
                                             "  \"continuous_current_week\": null,\n"
                                             "  \"continuous_file_id\": null\n"
                                             "}"));
        // The 250 milliseconds are written with six digits, as .250000.
        service.schedule().record_sync(QStringLiteral("failed"), QDateTime(QDate(2026, 5, 1), QTime(14, 3, 27, 250)));
        // A second store knows only what is on disk, so these values prove that the result was
        // saved and that the earlier frequency was not lost.
        ScheduleStore reread(path);
        QCOMPARE(reread.get().last_sync_time, QStringLiteral("2026-05-01T14:03:27.250000"));
        QCOMPARE(reread.get().last_sync_status, QStringLiteral("failed"));
        QCOMPARE(reread.get().frequency, SCHEDULE_DAILY);
    }

    void files_that_say_little_or_nothing_are_read_safely_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<int>("interval_hours");
        QTest::addColumn<bool>("sync_on_close");
        QTest::addColumn<bool>("logged");
        // Members the file leaves out take their defaults: 6 hours, and a backup on close.
        QTest::newRow("two members") << QByteArray(R"({"enabled": true, "frequency": "daily"})") << true
                                     << QStringLiteral("daily") << 6 << true << false;
        // Each member of the wrong type falls back to its own default without a log entry. The 0
        // is not read as false, so sync_on_close stays true.
        QTest::newRow("wrong types") << QByteArray(R"({"enabled": "yes", "interval_hours": "six", "sync_on_close": 0})")
                                     << false << QStringLiteral("none") << 6 << true << false;
        // The raw literal leaves the escape for the JSON reader to decode. A frequency outside the
        // known names is kept as it is written, and the interval beside it is still read.
        QTest::newRow("unicode frequency") << QByteArray(R"({"frequency": "st\u00fcndlich", "interval_hours": 2})")
                                           << false << QStringLiteral("st\u00fcndlich") << 2 << true << false;
        // JSON that cannot be parsed gives the defaults for everything and is logged.
        QTest::newRow("broken json") << QByteArray(R"({"enabled": tr)") << false << QStringLiteral("none") << 6 << true
                                     << true;
        // Valid JSON that is not an object is treated like a broken file.
        QTest::newRow("a list") << QByteArray("[1, 2]") << false << QStringLiteral("none") << 6 << true << true;
    }
    void files_that_say_little_or_nothing_are_read_safely()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, enabled);
        QFETCH(QString, frequency);
        QFETCH(int, interval_hours);
        QFETCH(bool, sync_on_close);
        QFETCH(bool, logged);
        TempAppData app_data;
        const QString path = _get_schedule_path();
        write_file(path, file);
        // Started before the store exists, so a message logged while the file is being read is
        // caught.
        CapturedLog log;
        const ScheduleStore store(path);
        QCOMPARE(store.get().enabled, enabled);
        QCOMPARE(store.get().frequency, frequency);
        QCOMPARE(store.get().interval_hours, interval_hours);
        QCOMPARE(store.get().sync_on_close, sync_on_close);
        QCOMPARE(log.text().contains(QStringLiteral("Failed to load sync config: ")), logged);
        // Reading must not write: even a broken file keeps its bytes.
        QCOMPARE(read_file(path), file);
    }

    void a_backup_is_due_when_its_period_has_passed_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("due");
        const QDateTime noon = at(2026, 5, 2, 12);
        QTest::newRow("off") << false << "daily"
                             << "" << noon << false;
        QTest::newRow("none") << true << "none"
                              << "" << noon << false;
        // A continuous schedule is never due by this rule, even when no backup was made yet.
        QTest::newRow("continuous") << true << "continuous"
                                    << "" << noon << false;
        QTest::newRow("never backed up") << true << "daily"
                                         << "" << noon << true;
        QTest::newRow("daily, 24 h") << true << "daily"
                                     << "2026-05-01T12:00:00" << noon << true;
        QTest::newRow("daily, 23 h 59 min") << true << "daily"
                                            << "2026-05-01T12:01:00" << noon << false;
        // Half a second short of 24 hours is not yet due, so the fraction must survive the reading
        // of the time.
        QTest::newRow("daily, fraction short") << true << "daily"
                                               << "2026-05-01T12:00:00.500000" << noon << false;
        QTest::newRow("weekly, 6 days") << true << "weekly"
                                        << "2026-04-26T12:00:00" << noon << false;
        QTest::newRow("weekly, 7 days") << true << "weekly"
                                        << "2026-04-25T12:00:00" << noon << true;
        // A month counts as 30 days, not as a step in the calendar. From 31 January 00:00 that
        // leads to 2 March 00:00, so 28 February and the last minute of 1 March are both too
        // early.
        QTest::newRow("monthly, 28 Feb") << true << "monthly"
                                         << "2026-01-31T00:00:00" << at(2026, 2, 28, 23, 59) << false;
        QTest::newRow("monthly, 1 Mar") << true << "monthly"
                                        << "2026-01-31T00:00:00" << at(2026, 3, 1, 23, 59) << false;
        QTest::newRow("monthly, 2 Mar") << true << "monthly"
                                        << "2026-01-31T00:00:00" << at(2026, 3, 2) << true;
        // The hourly schedule follows interval_hours, which this test leaves at its default: from
        // 06:00 to 12:00 is exactly 6 hours.
        QTest::newRow("hourly, 6 h") << true << "hourly"
                                     << "2026-05-02T06:00:00" << noon << true;
        QTest::newRow("hourly, 5 h 59") << true << "hourly"
                                        << "2026-05-02T06:01:00" << noon << false;
        // A last time that cannot be read counts as no backup at all, so one is due.
        QTest::newRow("not a date") << true << "daily"
                                    << "yesterday" << noon << true;
        // This moment is less than a day before noon in whatever zone the test runs, yet a backup
        // is due: a time with an offset does not count as a last backup.
        QTest::newRow("with a zone") << true << "daily"
                                     << "2026-05-02T11:00:00+02:00" << noon << true;
        // The text has the right form but February has no 30th, so it is treated like an
        // unreadable time.
        QTest::newRow("impossible date") << true << "daily"
                                         << "2026-02-30T10:00:00" << noon << true;
    }
    void a_backup_is_due_when_its_period_has_passed()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, frequency);
        QFETCH(QString, last);
        QFETCH(QDateTime, now);
        QFETCH(bool, due);
        SyncConfig config;
        config.enabled = enabled;
        config.frequency = frequency;
        // An empty text in the table means that the time stays unset, which is not the same as a
        // time set to "".
        if (!last.isEmpty()) config.last_sync_time = last;
        QCOMPARE(should_sync_now(config, now), due);
    }

    void weeks_follow_the_iso_calendar_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("week");
        // An ISO week belongs to the year that holds its Thursday. This Tuesday's week has its
        // Thursday on 2 January 2025, so it is the first week of 2025.
        QTest::newRow("31 Dec 2024") << QDate(2024, 12, 31) << QStringLiteral("2025-W01");
        // A Friday whose Thursday was 31 December 2026, so the day still belongs to the last week
        // of 2026.
        QTest::newRow("1 Jan 2027") << QDate(2027, 1, 1) << QStringLiteral("2026-W53");
        QTest::newRow("5 Jan 2026") << QDate(2026, 1, 5) << QStringLiteral("2026-W02");
        // Weeks run from Monday to Sunday, so the number changes between this day and the next.
        QTest::newRow("a Sunday") << QDate(2026, 5, 3) << QStringLiteral("2026-W18");
        QTest::newRow("the Monday after") << QDate(2026, 5, 4) << QStringLiteral("2026-W19");
    }
    void weeks_follow_the_iso_calendar()
    {
        QFETCH(QDate, date);
        QFETCH(QString, week);
        QCOMPARE(iso_week_text(date), week);
    }

    void checks_come_at_most_hourly_and_at_least_every_five_minutes_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("seconds");
        // Six hours would be 21600 seconds, but the delay is capped at one hour.
        QTest::newRow("6") << 6 << 3600;
        QTest::newRow("1") << 1 << 3600;
        QTest::newRow("24") << 24 << 3600;
        // Zero and negative intervals are raised to 300 seconds, so the loop cannot spin without a
        // pause.
        QTest::newRow("0") << 0 << 300;
        QTest::newRow("negative") << -3 << 300;
        // In seconds this would be 7.2 million million, far beyond a 32-bit int, so the cap must
        // hold without an overflow on the way.
        QTest::newRow("huge") << 2000000000 << 3600;
    }
    void checks_come_at_most_hourly_and_at_least_every_five_minutes()
    {
        QFETCH(int, hours);
        QFETCH(int, seconds);
        QCOMPARE(check_delay_seconds(hours), seconds);
    }

    void a_new_week_clears_the_file_and_says_so()
    {
        TempAppData app_data;
        ScheduleStore store(_get_schedule_path());
        store.change([](SyncConfig& config) {
            config.continuous_current_week = QStringLiteral("2026-W17");
            config.continuous_file_id = QStringLiteral("old-file");
        });
        CapturedLog log;
        // 4 May 2026 is the Monday of week 19, while the store still holds week 17. The id of the
        // old file must therefore go, or the new week would write into it.
        store.advance_to_new_week(QDate(2026, 5, 4));
        QCOMPARE(store.get().continuous_current_week, QStringLiteral("2026-W19"));
        QCOMPARE(store.get().continuous_file_id, std::nullopt);
        // The change has to reach the disk too, or a restart would bring the old file's id back.
        QVERIFY(read_file(_get_schedule_path()).contains("\"continuous_file_id\": null"));
        QVERIFY(log.text().contains("Continuous backup: new week started (2026-W19), fresh file will be created."));
    }

    void a_schedule_that_cannot_be_saved_keeps_its_values()
    {
        TempAppData app_data;
        const QString path = _get_schedule_path();
        QDir().mkpath(path);  // a folder where the file should be
        ScheduleStore store(path);
        // Started after the store was built, so only messages from the change itself are caught.
        CapturedLog log;
        store.change([](SyncConfig& config) { config.enabled = true; });
        // A failed save does not undo the change in memory, so the running program goes on with
        // the new value.
        QCOMPARE(store.get().enabled, true);
        QVERIFY(log.text().contains(QStringLiteral("Failed to save sync config: ")));
    }
};

QTEST_GUILESS_MAIN(SyncConfigTest)
#include "test_sync_config.moc"
