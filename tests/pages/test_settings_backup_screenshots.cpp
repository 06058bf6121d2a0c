// The update and backup cards of the settings page in both themes, over the loopback Drive and a
// scripted updater.
#include "backup_card_desk.h"
#include "pages/settings/software_update_card.h"
#include "permissions/guards.h"
#include "scripted_updates.h"
#include "support/shot_window.h"
#include "support/time_zone.h"

#include <QListWidget>
#include <QProgressBar>

// Each slot runs once per theme row: it builds a desk, drives the cards through their own widgets,
// waits until a state shows and saves a grab named after the theme and the state. The checks
// between the grabs keep a half-loaded card out of the pictures.
class SettingsBackupScreenshots : public QObject {
    Q_OBJECT

private slots:
    // The theme is process-wide, so it is put back after each row and no later test starts in
    // dark.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void cards_data() { add_theme_rows(); }
    void cards()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        // The zone is fixed before the desk exists, so times in the picture do not follow the
        // machine. POSIX reverses the sign: this is 5:30 ahead of UTC.
        const TimeZoneForTest india("IST-5:30");
        BackupCardDesk desk;
        QVERIFY(desk.sync.backup->create_backup_sync(true).ok);
        // The clock moves on a day between the two backups, so the list shows two different days.
        desk.sync.set_now(SyncDesk::wednesday().addDays(1));
        QVERIFY(desk.sync.backup->create_backup_sync(true).ok);
        desk.sync.service->update_config(true, QStringLiteral("continuous"), std::nullopt, true);
        desk.open();
        desk.settle();
        QTRY_COMPARE(desk.lines().size(), 2);
        desk.card().backup_list->setCurrentRow(0);
        // No restore runs here; its progress area is shown and filled by hand.
        desk.card()._sync_detail_container->show();
        desk.card().backup_progress->setValue(65);
        desk.card().backup_pct_label->setText(QStringLiteral("0%"));
        desk.card().backup_speed_label->setText(QStringLiteral("Downloading..."));
        desk.card().sync_status_label->setText(QStringLiteral("Preparing to restore files..."));
        QTest::qWait(50);
        QVERIFY(desk.card().grab().save(shot_path(QStringLiteral("settings_%1_backup").arg(theme))));

        ScriptedUpdates updates;
        // The card gets a fixed clock, so the time it shows is the same on every run.
        SoftwareUpdateCard update(desk.page_services.settings, updates,
                                  [] { return QDateTime(QDate(2025, 3, 7), QTime(14, 5)); });
        set_auth_manager(&update, desk.user.auth());
        update.resize(900, 520);
        update.show();
        updates.next_check = {UpdateCheck::Outcome::Available,
                              {.version_name = QStringLiteral("2.1.0"),
                               .changelog = QStringLiteral("• Faster report printing\n• Fixes"),
                               .mandatory = true},
                              {}};
        QTest::mouseClick(update.btn_check_update, Qt::LeftButton);
        QTRY_VERIFY(update.update_info_widget->isVisible());
        QTest::qWait(50);
        QVERIFY(update.grab().save(shot_path(QStringLiteral("settings_%1_update_offer").arg(theme))));
        // The answer is armed before the click, because a modal question would hold mouseClick()
        // until it closes.
        answer_box(QStringLiteral("Yes"));
        QTest::mouseClick(update.btn_install_update, Qt::LeftButton);
        updates.report({{0.57, QStringLiteral("Downloading: 11.4 / 20.0 MB")}});
        // As a double, 0.57 * 100 comes to 56.99999999999999, and the bar takes the whole part:
        // 56, not 57.
        QTRY_COMPARE(update.update_progress->value(), 56);
        QTest::qWait(50);
        QVERIFY(update.grab().save(shot_path(QStringLiteral("settings_%1_update_progress").arg(theme))));
        updates.next_check = {UpdateCheck::Outcome::Failed, {}, QStringLiteral("Network error: connection refused")};
        QTest::mouseClick(update.btn_cancel_update, Qt::LeftButton);
        QTest::mouseClick(update.btn_check_update, Qt::LeftButton);
        QTRY_VERIFY(update.update_status_label->text().startsWith(QStringLiteral("Update check failed")));
        QTest::qWait(50);
        QVERIFY(update.grab().save(shot_path(QStringLiteral("settings_%1_update_failed").arg(theme))));
    }

    void card_without_a_server_data() { add_theme_rows(); }
    void card_without_a_server()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        BackupCardDesk desk;
        // Set before open(), so the card first appears with no server, although the schedule
        // itself is switched on.
        desk.server_configured = false;
        desk.sync.service->update_config(true, QStringLiteral("daily"), std::nullopt, true);
        desk.open();
        QTRY_VERIFY(desk.card().server_needed_label->isVisible());
        QTest::qWait(50);
        QVERIFY(desk.card().grab().save(shot_path(QStringLiteral("settings_%1_backup_no_server").arg(theme))));
    }
};

QTEST_MAIN(SettingsBackupScreenshots)
#include "test_settings_backup_screenshots.moc"
