// The backup card of the settings page over the loopback Drive and backend: connection, manual
// backup, schedule, history and restore.
#include "backup_card_desk.h"
#include "pages/settings/backup_text.h"
#include "support/known_account.h"
#include "support/log_capture.h"
#include "support/program_style.h"
#include "support/shot_path.h"
#include "support/shown_colour.h"
#include "support/time_zone.h"
#include "support/toast_texts.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>

namespace {

// The sentence the history list shows after "Error: " when it is refreshed without a connection.
// The expected log row for the same failure spells the sentence out again, so a change of wording
// has to reach both.
const QString kNotConnectedText = QStringLiteral("Google Drive not connected. Please connect first.");

// Builds a listing entry whose id is derived from its name, so "b" gets "id-b". The parameters
// take the modified time before the created one, while the struct is filled with created first;
// swapping the two in either place would quietly test the wrong time.
DriveBackupEntry entry(const QString& name, qint64 size, const QString& modified, const QString& created = {})
{
    return {QStringLiteral("id-") + name, name, size, created, modified};
}

}  // namespace

// Checks first the plain text helpers for history lines, order, percentages and the last backup
// line, then the card itself through real mouse clicks. The card tests build their own
// BackupCardDesk, prepare its stored state and faults, and call open(), since what the card loads
// depends on what was set before. Loads, uploads and restores finish later, so their results are
// awaited with the QTRY macros, while checks made straight after a click cover what the card shows
// at once. Answers to message boxes are queued before the click that brings the boxes up.
class SettingsBackupCardTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test. The theme has to be the light one because the
    // colour expected after a disconnect is taken from the light palette.
    void initTestCase() { style_as_the_program(QStringLiteral("light")); }

    // Qt Test runs the test of the same name without "_data" once for each row here. The times are
    // in UTC and the expected lines are 5 hours 30 minutes ahead: 08:35 becomes 02:05 PM. Sizes
    // are divided by 1048576, so 1572864 bytes show as 1.5 MB.
    void history_lines_show_name_size_and_local_date_data()
    {
        QTest::addColumn<DriveBackupEntry>("backup");
        QTest::addColumn<QString>("line");
        QTest::newRow("one and a half MiB")
            << entry(QStringLiteral("corvun_a.corvun_backup"), 1572864, QStringLiteral("2025-03-07T08:35:00.000Z"))
            << QStringLiteral("corvun_a.corvun_backup   —   1.5 MB   —   07 Mar 2025, 02:05 PM");
        // An empty name is replaced by "Unknown", but a size of zero is still written out as 0.0
        // MB.
        QTest::newRow("no name, no size") << entry({}, 0, QStringLiteral("2025-03-05T05:00:00Z"))
                                          << QStringLiteral("Unknown   —   0.0 MB   —   05 Mar 2025, 10:30 AM");
        // With no modified time the created time is used. 18:30 UTC plus 5:30 is exactly midnight,
        // so the row also covers the day and the year rolling over and hour 0 being written as 12
        // AM.
        QTest::newRow("creation when the change is unknown")
            << entry(QStringLiteral("b"), 1048576, {}, QStringLiteral("2025-12-31T18:30:00Z"))
            << QStringLiteral("b   —   1.0 MB   —   01 Jan 2026, 12:00 AM");
        // Ten bytes are far below a tenth of a megabyte and show as 0.0 MB. Both times are empty
        // here, which is what gives "Unknown date".
        QTest::newRow("no time") << entry(QStringLiteral("c"), 10, {})
                                 << QStringLiteral("c   —   0.0 MB   —   Unknown date");
        // Month 13 cannot be parsed, so the line keeps the raw date part before the T instead of
        // claiming the date is unknown.
        QTest::newRow("a time that does not parse")
            << entry(QStringLiteral("d"), 0, QStringLiteral("2025-13-45Tnonsense"))
            << QStringLiteral("d   —   0.0 MB   —   2025-13-45");
    }
    void history_lines_show_name_size_and_local_date()
    {
        QFETCH(DriveBackupEntry, backup);
        QFETCH(QString, line);
        // In POSIX zone strings the sign is reversed: "IST-5:30" lies 5 hours 30 minutes east of
        // UTC. The zone has to be in force before the line is built, or the result would depend on
        // the machine.
        const TimeZoneForTest india("IST-5:30");
        QCOMPARE(backup_history_line(backup), line);
    }

    // The input is deliberately out of order. "created" has only a creation time and must still
    // land between June and January, "none" has no time at all and goes last, and the two entries
    // with the same time must keep their input order, so the sort has to be stable.
    void the_history_is_newest_first_with_timeless_entries_last()
    {
        const QList<DriveBackupEntry> sorted = newest_first({
            entry(QStringLiteral("none"), 0, {}),
            entry(QStringLiteral("old"), 0, QStringLiteral("2025-01-01T00:00:00Z")),
            entry(QStringLiteral("new"), 0, QStringLiteral("2025-06-01T00:00:00Z")),
            entry(QStringLiteral("created"), 0, {}, QStringLiteral("2025-03-01T00:00:00Z")),
            entry(QStringLiteral("old twin"), 0, QStringLiteral("2025-01-01T00:00:00Z")),
        });
        QStringList names;
        for (const DriveBackupEntry& backup : sorted) names << backup.name;
        QCOMPARE(names, QStringList({QStringLiteral("new"), QStringLiteral("created"), QStringLiteral("old"),
                                     QStringLiteral("old twin"), QStringLiteral("none")}));
    }

    // As a double, 0.57 * 100 comes out just under 57, so cutting gives 56 where rounding would
    // give 57. Likewise 0.999 stays at 99, so 100 is not shown before the work is complete.
    void percentages_are_cut_not_rounded_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("percent");
        QTest::newRow("0.05") << 0.05 << 5;
        QTest::newRow("0.57") << 0.57 << 56;
        QTest::newRow("0.65") << 0.65 << 65;
        QTest::newRow("0.999") << 0.999 << 99;
        QTest::newRow("1.0") << 1.0 << 100;
    }
    void percentages_are_cut_not_rounded()
    {
        QFETCH(double, fraction);
        QFETCH(int, percent);
        QCOMPARE(whole_percent(fraction), percent);
    }

    // These times carry no zone and are shown with the hour they contain: 14:07:09.123456 becomes
    // 02:07 PM, with seconds and fraction dropped. A text that is not a time is shown as it stands
    // and the status is left out, even when there is one.
    void the_last_backup_line_reads_the_schedule_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("success") << QStringLiteral("2025-03-05T14:07:09.123456") << QStringLiteral("success")
                                 << QStringLiteral("Last Backup: 05 Mar 2025, 02:07 PM — Status: success");
        QTest::newRow("no status") << QStringLiteral("2025-03-05T09:30:00") << QString()
                                   << QStringLiteral("Last Backup: 05 Mar 2025, 09:30 AM — Status: unknown");
        QTest::newRow("not a time") << QStringLiteral("yesterday") << QStringLiteral("success")
                                    << QStringLiteral("Last Backup: yesterday");
        QTest::newRow("never") << QString() << QString() << QStringLiteral("Last Backup: Never");
    }
    void the_last_backup_line_reads_the_schedule()
    {
        QFETCH(QString, time);
        QFETCH(QString, status);
        QFETCH(QString, line);
        // Turns a null QString from the table into an absent value. It tests isNull() and not
        // isEmpty(), so an empty but non-null text would still be passed on as a value.
        const auto optional = [](const QString& text) {
            return text.isNull() ? std::nullopt : std::optional<QString>(text);
        };
        QCOMPARE(last_backup_line(optional(time), optional(status)), line);
    }

    // Goes through refusing the disconnect, accepting it, and then refreshing without a
    // connection. The first part also fixes the connected look that the later checks are the
    // counterpart of, such as the empty tooltip on the restore button.
    void a_connected_drive_shows_its_account_and_disconnect_asks_first()
    {
        BackupCardDesk desk;
        desk.open();
        QTRY_COMPARE(desk.card().gdrive_status_label->text(), QStringLiteral("Connected"));
        // The address is awaited separately from the status, because the label saying "Connected"
        // does not mean the account's address has arrived too.
        QTRY_COMPARE(desk.card().gdrive_email_label->text(), QStringLiteral("(lab@corvun.test)"));
        QCOMPARE(text_colour_of(desk.card().gdrive_status_label), QStringLiteral("#22c55e"));
        QTRY_COMPARE(desk.lines(), QStringList{QStringLiteral("No backups found on Google Drive.")});
        QVERIFY(desk.card().btn_sync_now->isEnabled());
        QVERIFY(desk.card().btn_restore_backup->toolTip().isEmpty());
        QVERIFY(!desk.card().btn_gdrive_connect->isVisible());

        answer_box(QStringLiteral("No"));
        QTest::mouseClick(desk.card().btn_gdrive_disconnect, Qt::LeftButton);
        QCOMPARE(desk.card().gdrive_status_label->text(), QStringLiteral("Connected"));
        // The one row is the "No backups found" line. It has to survive a "No", whereas a real
        // disconnect below leaves the list with no rows at all.
        QCOMPARE(desk.card().backup_list->count(), 1);

        // The question and the notice that follows are answered in this order. The list behind
        // seen grows with the boxes that come up, so a size of 2 means both have been shown and
        // their texts can be read.
        const auto seen = answer_in_turn({press(QStringLiteral("Yes")), press(QStringLiteral("OK"))});
        QTest::mouseClick(desk.card().btn_gdrive_disconnect, Qt::LeftButton);
        QTRY_COMPARE(seen->size(), 2);
        QCOMPARE(seen->at(0).message, QStringLiteral("Are you sure you want to disconnect? Scheduled backups will stop "
                                                     "uploading to the cloud."));
        QCOMPARE(seen->at(1).message, QStringLiteral("Google Drive has been disconnected."));
        QCOMPARE(desk.card().gdrive_status_label->text(), QStringLiteral("Not Connected"));
        // The expected colour goes through QColor::name() so that it has the same #rrggbb form as
        // the colour read from the label.
        QCOMPARE(text_colour_of(desk.card().gdrive_status_label),
                 QColor(ThemeManager::get_theme(QStringLiteral("light")).text_secondary).name());
        QCOMPARE(desk.card().gdrive_email_label->text(), QString());
        QCOMPARE(desk.card().backup_list->count(), 0);
        QVERIFY(!desk.card().btn_sync_now->isEnabled());
        QVERIFY(!desk.card().btn_restore_backup->isEnabled());
        // A button that cannot run says why.
        for (const QPushButton* waiting :
             {desk.card().btn_sync_now, desk.card().btn_restore_backup, desk.card().btn_restore_other}) {
            QCOMPARE(waiting->toolTip(), QStringLiteral("Connect Google Drive first."));
        }
        QVERIFY(!desk.sync.drive.service->is_connected());

        // Refreshing while disconnected puts the reason into the list as a row instead of opening
        // a box.
        QTest::mouseClick(desk.card().btn_refresh_backups, Qt::LeftButton);
        QTRY_COMPARE(desk.lines(),
                     QStringList{QStringLiteral("Error: Google Drive not connected. Please connect first.")});
        // Rows that stand for a backup carry its Drive id under Qt::UserRole. The error row must
        // have none, or it could be taken for something to restore.
        QVERIFY(desk.card().backup_list->item(0)->data(Qt::UserRole).toString().isEmpty());
    }

    void connect_shows_the_account_and_the_recovery_code_once()
    {
        BackupCardDesk desk;
        // Disconnecting before open() makes the page load in the unconnected state, so that the
        // connect button is there to be clicked.
        desk.sync.drive.service->disconnect();
        desk.open();
        QTRY_COMPARE(desk.card().gdrive_status_label->text(), QStringLiteral("Not Connected"));
        // The scripted poll reply hands over the credentials of the new connection. Its access
        // token and the one the fake Drive is told to accept next have to stay the same string.
        desk.sync.drive.backend.script_drive_poll(QString::fromLatin1(BackendFixture::kHmacSecret), 1,
                                                  R"({"ready": true, "access_token": "drive-acc-2",)"
                                                  R"( "refresh_token": "drive-ref-2", "expires_in": 600,)"
                                                  R"( "email": "lab@corvun.test"})");
        desk.sync.drive.drive.accept_access("drive-acc-2");
        // Emptied first, so that finding the code on the clipboard later can only be the work of
        // the Copy button.
        QGuiApplication::clipboard()->clear();

        QString code_shown;
        // The second box shows the recovery code. Its text is read and copied before OK is
        // pressed, because OK ends the dialog. code_shown is captured by reference and is only
        // compared once both boxes have been seen.
        const auto seen = answer_in_turn({press(QStringLiteral("OK")), [&code_shown](QDialog* dialog) {
                                              code_shown =
                                                  dialog->findChild<QLineEdit*>(QStringLiteral("recoveryCode"))->text();
                                              click_button(dialog, QStringLiteral("Copy"));
                                              click_button(dialog, QStringLiteral("OK"));
                                          }});
        QTest::mouseClick(desk.card().btn_gdrive_connect, Qt::LeftButton);
        // Checked without waiting: the button has to change during the click itself, before any
        // poll has answered.
        QCOMPARE(desk.card().btn_gdrive_connect->text(), QStringLiteral("Connecting..."));
        QTRY_COMPARE(seen->size(), 2);
        QCOMPARE(seen->at(0).message, QStringLiteral("Your Google Drive has been linked successfully.\n\nCredentials "
                                                     "are stored locally on your machine only."));
        QCOMPARE(code_shown, DriveDesk::kDevice);
        QCOMPARE(QGuiApplication::clipboard()->text(), DriveDesk::kDevice);
        QCOMPARE(desk.card().gdrive_status_label->text(), QStringLiteral("Connected"));
        QTRY_COMPARE(desk.card().gdrive_email_label->text(), QStringLiteral("(lab@corvun.test)"));
        QCOMPARE(desk.card().btn_gdrive_connect->text(), QStringLiteral("Connect Google Drive"));
    }

    // Without a browser the card has to show the link itself and go on polling, because the user
    // may open the page elsewhere. The test follows this until the attempt times out and the card
    // returns to its first state.
    void a_page_no_browser_opened_shows_its_link_while_the_polls_go_on()
    {
        BackupCardDesk desk;
        desk.sync.drive.service->disconnect();
        desk.open();
        QTRY_COMPARE(desk.card().gdrive_status_label->text(), QStringLiteral("Not Connected"));
        desk.sync.drive.browser.set_has_browser(false);
        // An empty JSON object never says ready, so the attempt can end only by timing out, which
        // leaves time to look at the link meanwhile.
        desk.sync.drive.backend.script_drive_poll(QString::fromLatin1(BackendFixture::kHmacSecret), 1000, "{}");
        // Compared as a difference, so pages recorded before the click do not matter. The attempt
        // is recorded even though no browser opens, and that gives the test the exact address.
        const qsizetype opened_before = desk.sync.drive.browser.opened().size();
        const auto seen = answer_in_turn({press(QStringLiteral("OK"))});
        QTest::mouseClick(desk.card().btn_gdrive_connect, Qt::LeftButton);
        QLabel* link = desk.card().gdrive_link_label;
        QTRY_VERIFY(link->isVisible());
        QCOMPARE(desk.sync.drive.browser.opened().size(), opened_before + 1);
        // The fully encoded form keeps the percent escapes, so the text in the label can be pasted
        // into a browser unchanged.
        const QString page = desk.sync.drive.browser.opened().last().toString(QUrl::FullyEncoded);
        QCOMPARE(link->text(),
                 QStringLiteral("No browser could be opened. Open this link in a browser to connect Google Drive:\n")
                     + page);
        QVERIFY(link->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QCOMPARE(desk.card().btn_gdrive_connect->text(), QStringLiteral("Connecting..."));
        // Keeps a picture of this state for people to look at; the result of the save is not
        // checked.
        desk.card().grab().save(shot_path(QStringLiteral("backup_card_connect_link")));
        // The default wait of the QTRY macros is 5 seconds, too short for an attempt that has to
        // time out, so 20 are allowed.
        QTRY_COMPARE_WITH_TIMEOUT(seen->size(), 1, 20000);
        QCOMPARE(seen->at(0).message,
                 QStringLiteral("Could not connect to Google Drive:\nAuthorization timed out. Please try again."));
        QVERIFY(!link->isVisible());
        QCOMPARE(desk.card().btn_gdrive_connect->text(), QStringLiteral("Connect Google Drive"));
    }

    void sync_now_runs_through_the_progress_row_to_a_new_last_backup_line()
    {
        BackupCardDesk desk;
        desk.open();
        QTRY_COMPARE(desk.card().btn_sync_now->isEnabled(), true);
        QCOMPARE(desk.card().last_sync_label->text(), QStringLiteral("Last Backup: Never"));
        // Slows the upload down chunk by chunk, so that the progress bar can be caught above zero
        // while the backup is still running.
        desk.sync.drive.drive.set_chunk_pause_ms(100);

        const auto seen = answer_in_turn({press(QStringLiteral("OK"))});
        QTest::mouseClick(desk.card().btn_sync_now, Qt::LeftButton);
        QCOMPARE(desk.card().btn_sync_now->text(), QStringLiteral("  Syncing..."));
        QVERIFY(desk.card()._sync_detail_container->isVisible());
        QCOMPARE(desk.card().backup_speed_label->text(), QStringLiteral("Preparing..."));
        QTRY_VERIFY(desk.card().backup_progress->value() > 0);
        QTRY_COMPARE(seen->size(), 1);
        QCOMPARE(seen->at(0).message, QStringLiteral("Backup synced successfully.\nBackup completed successfully."));
        QCOMPARE(desk.card().backup_progress->value(), 100);
        QCOMPARE(desk.card().backup_pct_label->text(), QStringLiteral("100%"));
        QCOMPARE(desk.card().sync_status_label->text(), QStringLiteral("Last sync: just now"));
        QCOMPARE(desk.card().btn_sync_now->text(), QStringLiteral("  Sync Now"));
        // The date is a fixed one, so it has to come from the desk's clock and not from the
        // machine's.
        QCOMPARE(desk.card().last_sync_label->text(),
                 QStringLiteral("Last Backup: 06 May 2026, 10:00 AM — Status: success"));
        QCOMPARE(desk.sync.backups().size(), 1);
        // The stale "No backups found" line also counts one, and the refresh clears the list
        // before it refills it, so wait for the new line itself.
        const QString new_line_start = desk.sync.backups().at(0).name + QStringLiteral("   —   ");
        QTRY_VERIFY(desk.lines().size() == 1 && desk.lines().at(0).startsWith(new_line_start));
        QCOMPARE(desk.card().backup_list->item(0)->data(Qt::UserRole).toString(), desk.sync.backups().at(0).id);
        // The progress row may stay for a while after the box has been answered, so its
        // disappearance is awaited.
        QTRY_VERIFY(!desk.card()._sync_detail_container->isVisible());
    }

    void a_backup_kept_only_locally_warns_with_its_reason()
    {
        BackupCardDesk desk;
        desk.open();
        QTRY_COMPARE(desk.card().btn_sync_now->isEnabled(), true);
        // The local copy is still made when the fake Drive refuses the upload session, so the
        // outcome is a warning and neither a success nor a plain failure. Only the start of the
        // message is compared, as the reason follows it.
        desk.sync.drive.drive.set_fault(FakeDrive::Fault::SessionRefused);
        const auto seen = answer_in_turn({press(QStringLiteral("OK"))});
        QTest::mouseClick(desk.card().btn_sync_now, Qt::LeftButton);
        QTRY_COMPARE(seen->size(), 1);
        QCOMPARE(seen->at(0).kind, QStringLiteral("warning"));
        QVERIFY2(seen->at(0).message.startsWith(QStringLiteral("Backup saved locally. Cloud upload failed: ")),
                 qPrintable(seen->at(0).message));
        QVERIFY(!desk.card().sync_status_label->text().contains(QStringLiteral("just now")));
        QCOMPARE(desk.card().btn_sync_now->text(), QStringLiteral("  Sync Now"));
    }

    // A second job asked for while one is running must be turned down and must leave the buttons
    // usable. Both are tried, first a sync and then a restore, against the same slow backup.
    void a_backup_already_running_puts_the_card_back_and_warns()
    {
        BackupCardDesk desk;
        desk.open();
        desk.settle();
        // The long pause keeps the first backup busy while both refusals are checked. settle()
        // comes before it, so that the page's own loading is over by then.
        desk.sync.drive.drive.set_chunk_pause_ms(1500);
        QVERIFY(desk.sync.backup->create_backup(true));

        auto seen = answer_in_turn({press(QStringLiteral("OK"))});
        QTest::mouseClick(desk.card().btn_sync_now, Qt::LeftButton);
        QTRY_COMPARE(seen->size(), 1);
        QCOMPARE(seen->at(0).message, QStringLiteral("Backup sync failed:\nBackup already in progress."));
        QCOMPARE(desk.card().btn_sync_now->text(), QStringLiteral("  Sync Now"));
        QVERIFY(desk.card().btn_sync_now->isEnabled());

        // The Drive has no finished backup to list yet, so a row is made up. It needs an id under
        // Qt::UserRole and has to be the current row to count as a choice; the id need not exist,
        // since the restore is refused for the running backup.
        desk.card().backup_list->addItem(QStringLiteral("a backup"));
        desk.card().backup_list->item(desk.card().backup_list->count() - 1)->setData(Qt::UserRole, QStringLiteral("x"));
        desk.card().backup_list->setCurrentRow(desk.card().backup_list->count() - 1);
        seen = answer_in_turn({press(QStringLiteral("Yes")), press(QStringLiteral("OK"))});
        QTest::mouseClick(desk.card().btn_restore_backup, Qt::LeftButton);
        QTRY_COMPARE(seen->size(), 2);
        QCOMPARE(seen->at(1).message, QStringLiteral("Backup already in progress."));
        QCOMPARE(desk.card().btn_restore_backup->text(), QStringLiteral("  Restore Selected"));
        QVERIFY(desk.card().btn_restore_backup->isEnabled());
        QVERIFY(!desk.card()._sync_detail_container->isVisible());
        // The backup started by the test is still using the desk's objects, so it has to end
        // before the desk is destroyed.
        desk.sync.backup->wait();
    }

    void the_history_lists_drive_backups_newest_first()
    {
        const TimeZoneForTest india("IST-5:30");
        BackupCardDesk desk;
        QVERIFY(desk.sync.backup->create_backup_sync(true).ok);
        // Moves the clock on by a day between the two backups so that they do not share a date.
        // Both are made before open(), so the first load already lists them.
        desk.sync.set_now(SyncDesk::wednesday().addDays(1));
        QVERIFY(desk.sync.backup->create_backup_sync(true).ok);
        desk.open();
        desk.settle();
        const QList<FakeDrive::File> files = desk.sync.backups();
        QCOMPARE(desk.lines().size(), 2);
        // The newer file is found from the modified times the fake Drive holds, because the order
        // in which it returns its files says nothing about their age.
        const QString newest =
            files.at(0).modified_time > files.at(1).modified_time ? files.at(0).name : files.at(1).name;
        QVERIFY2(desk.lines().at(0).startsWith(newest), qPrintable(desk.lines().join('\n')));
        QVERIFY(desk.lines().at(0).contains(QStringLiteral(" MB   —   ")));
    }

    void a_restore_shows_its_steps_and_has_the_window_rebuilt()
    {
        BackupCardDesk desk;
        // A backup without an active super administrator is refused at the restore.
        add_known_account(desk.sync.drive.db.conn(), QStringLiteral("root"), QStringLiteral("super_admin"),
                          QStringLiteral("{}"));
        // One patient is added before the backup and one after it. The count goes from 2 back to 1
        // only if the restored data really replaced the current data.
        desk.sync.drive.db.add_patient(QStringLiteral("Kept"), QStringLiteral("Before"));
        QVERIFY(desk.sync.backup->create_backup_sync(true).ok);
        desk.sync.drive.db.add_patient(QStringLiteral("Added"), QStringLiteral("After"));
        QCOMPARE(desk.sync.drive.db.count(QStringLiteral("patients")), 2);
        desk.open();
        desk.settle();

        QList<int> steps;
        QStringList percent_texts;
        // The label is read inside the slot, so the two lists agree only if the card has already
        // written the new percentage when the signal arrives. The steps are compared exactly, so a
        // step added to or dropped from the restore changes this test too.
        connect(&desk.card(), &BackupSyncCard::sig_restore_progress, this, [&](int percent, const QString&) {
            steps << percent;
            percent_texts << desk.card().backup_pct_label->text();
        });
        // With "No" nothing may start: the button keeps its text and the progress row stays
        // hidden.
        answer_box(QStringLiteral("No"));
        desk.card().backup_list->setCurrentRow(0);
        QTest::mouseClick(desk.card().btn_restore_backup, Qt::LeftButton);
        QCOMPARE(desk.card().btn_restore_backup->text(), QStringLiteral("  Restore Selected"));
        QVERIFY(!desk.card()._sync_detail_container->isVisible());

        const auto seen = answer_in_turn({press(QStringLiteral("Yes")), press(QStringLiteral("OK"))});
        QTest::mouseClick(desk.card().btn_restore_backup, Qt::LeftButton);
        QCOMPARE(desk.card().btn_restore_backup->text(), QStringLiteral("Restoring..."));
        QCOMPARE(desk.card().backup_speed_label->text(), QStringLiteral("Downloading..."));
        QTRY_COMPARE_WITH_TIMEOUT(seen->size(), 2, 20000);
        QCOMPARE(seen->at(1).labels.contains(QStringLiteral("Restore Complete")), true);
        QCOMPARE(steps, QList<int>({10, 50, 65, 70, 100}));
        QCOMPARE(percent_texts, QStringList({"10%", "50%", "65%", "70%", "100%"}));
        QCOMPARE(desk.card().backup_pct_label->text(), QStringLiteral("100%"));
        // The host counts the requests to rebuild the window. One is needed after the data has
        // been replaced, and a failed restore must make none.
        QCOMPARE(desk.host.rebuilds, 1);
        QCOMPARE(desk.sync.drive.db.count(QStringLiteral("patients")), 1);
    }

    void a_failed_restore_says_why_and_keeps_the_page()
    {
        BackupCardDesk desk;
        QVERIFY(desk.sync.backup->create_backup_sync(true).ok);
        desk.open();
        desk.settle();
        // The files go only after the list has been loaded, so the selected row still carries an
        // id that the Drive no longer knows and the download fails.
        for (const FakeDrive::File& file : desk.sync.backups()) desk.sync.drive.drive.remove_file(file.id);
        desk.card().backup_list->setCurrentRow(0);
        const auto seen = answer_in_turn({press(QStringLiteral("Yes")), press(QStringLiteral("OK"))});
        QTest::mouseClick(desk.card().btn_restore_backup, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(seen->size(), 2, 20000);
        QVERIFY(seen->at(1).labels.contains(QStringLiteral("Restore Failed")));
        QVERIFY2(seen->at(1).message.startsWith(QStringLiteral("Could not restore backup:\nDownload failed: ")),
                 qPrintable(seen->at(1).message));
        QCOMPARE(desk.card().backup_pct_label->text(), QStringLiteral("Failed"));
        QCOMPARE(desk.card().backup_speed_label->text(), QStringLiteral("Error"));
        QCOMPARE(desk.card().btn_restore_backup->text(), QStringLiteral("  Restore Selected"));
        QCOMPARE(desk.host.rebuilds, 0);
        QVERIFY(desk.page);
    }

    // Each failure reaches the log file through the settings page's logger.
    void a_failed_load_and_a_failed_history_fetch_are_logged_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("logged");
        QTest::newRow("schedule") << "schedule"
                                  << "WARNING Failed to load backup/sync state: the backup schedule could not be read";
        QTest::newRow("history") << "history"
                                 << "ERROR Refresh backups error: Google Drive not connected. Please connect first.";
    }
    void a_failed_load_and_a_failed_history_fetch_are_logged()
    {
        QFETCH(QString, failure);
        QFETCH(QString, logged);
        QTemporaryDir folder;
        // The capture starts before the desk is built, so messages written while the page opens
        // are included. The folder is declared first and is therefore removed last.
        const LogCapture log(folder.path());
        BackupCardDesk desk;
        // Both switches have to be set before open(), which does the loading. The schedule failure
        // shows up from opening alone; the history failure also needs the refresh click below.
        desk.schedule_fails = failure == QLatin1String("schedule");
        desk.server_configured = failure != QLatin1String("history");
        desk.open();
        if (failure == QLatin1String("history")) {
            QTRY_COMPARE(desk.card().gdrive_status_label->text(), QStringLiteral("Not Connected"));
            QTest::mouseClick(desk.card().btn_refresh_backups, Qt::LeftButton);
            QTRY_COMPARE(desk.lines(), QStringList{QStringLiteral("Error: ") + kNotConnectedText});
        }
        // The list must contain the whole entry, level included, so an error logged as a warning
        // would not pass.
        QTRY_VERIFY2(log.messages(QStringLiteral("src.pages.settings")).contains(logged),
                     qPrintable(log.messages(QStringLiteral("src.pages.settings")).join('\n')));
    }

    // The choices run continuous 0, daily 1, weekly 2, monthly 3. A stored value without a choice
    // of its own, such as "none" or "every 6 hours", is shown as daily.
    void the_schedule_round_trips_through_the_scheduler_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("none shows as daily") << QStringLiteral("none") << 1;
        QTest::newRow("continuous") << QStringLiteral("continuous") << 0;
        QTest::newRow("weekly") << QStringLiteral("weekly") << 2;
        QTest::newRow("monthly") << QStringLiteral("monthly") << 3;
        QTest::newRow("an interval") << QStringLiteral("every 6 hours") << 1;
    }
    void the_schedule_round_trips_through_the_scheduler()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        BackupCardDesk desk;
        // Switched off but with backup on close switched on, so the two boxes have to load
        // different values and a mix-up of the two would show.
        desk.sync.service->update_config(false, stored, std::nullopt, true);
        desk.open();
        QTRY_COMPARE(desk.card().gdrive_status_label->text(), QStringLiteral("Connected"));
        QCOMPARE(desk.card().sync_frequency->currentIndex(), index);
        QVERIFY(!desk.card().sync_enabled->isChecked());
        QVERIFY(desk.card().sync_on_close->isChecked());

        // In the "continuous" row the index is 0 already, and setting it again emits no change
        // signal. The hint must therefore also be right from loading, not only after a change.
        desk.card().sync_frequency->setCurrentIndex(0);
        QVERIFY(
            desk.card()._freq_hint_label->text().startsWith(QStringLiteral("⚡ Continuous: backup runs every minute")));
        desk.card().sync_enabled->setChecked(true);
        desk.card().sync_on_close->setChecked(false);
        QTest::mouseClick(desk.card().btn_save_schedule, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Backup schedule saved!")));
        SyncConfig saved = desk.sync.service->get_config();
        QCOMPARE(saved.enabled, true);
        QCOMPARE(saved.frequency, QStringLiteral("continuous"));
        QCOMPARE(saved.sync_on_close, false);

        // Switched off, the greyed controls are saved as they show.
        desk.card().sync_enabled->setChecked(false);
        QVERIFY(!desk.card().sync_frequency->isEnabled());
        // A disabled combo box can still be changed from code. This gives the save a new value to
        // store while the schedule is off.
        desk.card().sync_frequency->setCurrentIndex(3);
        QTest::mouseClick(desk.card().btn_save_schedule, Qt::LeftButton);
        saved = desk.sync.service->get_config();
        QCOMPARE(saved.enabled, false);
        QCOMPARE(saved.frequency, QStringLiteral("monthly"));
    }

    // Nothing is backed up without the server, whatever the stored schedule says; the card offers
    // no schedule then and says what is missing.
    void the_schedule_is_offered_only_with_a_server_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("server configured") << true;
        QTest::newRow("no server") << false;
    }
    void the_schedule_is_offered_only_with_a_server()
    {
        QFETCH(bool, server);
        BackupCardDesk desk;
        desk.server_configured = server;
        desk.sync.service->update_config(true, SCHEDULE_DAILY, std::nullopt, true);
        desk.open();
        BackupSyncCard& card = desk.card();
        // Loaded: the stored schedule shows, or the note instead.
        QTRY_VERIFY(server ? card.sync_on_close->isChecked() : card.server_needed_label->isVisible());
        QCOMPARE(card.server_needed_label->isVisible(), !server);
        QCOMPARE(card.server_needed_label->text(),
                 QStringLiteral("Backups need the Corvun server: set \"base_url\" and \"hmac_secret\" in "
                                "api_config.json. Until then nothing is backed up, on a schedule or when the app "
                                "closes."));
        // The stored schedule is on in both rows, yet without a server the box shows it as off.
        QCOMPARE(card.sync_enabled->isChecked(), server);
        for (QWidget* part : std::initializer_list<QWidget*>{card.sync_enabled, card.sync_frequency, card.sync_on_close,
                                                             card.btn_save_schedule})
            QCOMPARE(part->isEnabled(), server);
        // Asks the style where the tick square is and clicks its centre. A click without a
        // position goes to the middle of the widget, which can lie beside the box and its text
        // when the widget is wide.
        QStyleOptionButton box;
        box.initFrom(card.sync_on_close);
        const QPoint tick = card.sync_on_close->style()
                                ->subElementRect(QStyle::SE_CheckBoxIndicator, &box, card.sync_on_close)
                                .center();
        QTest::mouseClick(card.sync_on_close, Qt::LeftButton, {}, tick);
        // False in both rows for different reasons: with a server the click removes the tick,
        // without one the box is disabled and was never ticked.
        QCOMPARE(card.sync_on_close->isChecked(), false);
        QTest::mouseClick(card.btn_save_schedule, Qt::LeftButton);
        // Without the server the stored schedule waits for it, untouched.
        QCOMPARE(desk.sync.service->get_config().sync_on_close, !server);
    }

    // The account may read the settings but not change them. The buttons are checked first, then
    // the slots behind two of them.
    void a_read_only_account_changes_nothing()
    {
        BackupCardDesk desk(QStringLiteral("staff"), QStringLiteral(R"({"settings": ["read"]})"));
        desk.open();
        QTRY_COMPARE(desk.card().gdrive_status_label->text(), QStringLiteral("Connected"));
        for (QPushButton* button : desk.card().guarded_buttons()) QVERIFY(!button->isEnabled() || !button->isVisible());
        const auto seen = answer_in_turn({press(QStringLiteral("OK")), press(QStringLiteral("OK"))});
        // The slots are called directly, past the disabled or hidden buttons, to show that they
        // check the permission themselves. Each refusal is a box answered within the call, so the
        // count is compared without waiting.
        desk.card()._on_apply_schedule();
        desk.card()._on_gdrive_disconnect();
        QCOMPARE(seen->size(), 2);
        for (const ShownBox& box : *seen) QVERIFY(box.labels.contains(QStringLiteral("Access Denied")));
        QVERIFY(toast_texts().isEmpty());
        QVERIFY(desk.sync.drive.service->is_connected());
    }
};

// Supplies main() with an application object and runs the slots above. The class has Q_OBJECT and
// is defined in a .cpp file, so the moc output has to be included here, after the class.
QTEST_MAIN(SettingsBackupCardTest)
#include "test_settings_backup_card.moc"
