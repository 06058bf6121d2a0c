#pragma once

#include "operations/common/services.h"
#include "pages/settings/backup_sync_card.h"
#include "pages/settings/settings_page.h"
#include "permissions/guards.h"
#include "services/sync_desk.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"

#include <QListWidget>
#include <QPushButton>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>
#include <stdexcept>

// The window around the settings page, noting each rebuild a restore asks for.
class RebuildRecordingHost : public QWidget, public PageHost {
public:
    RebuildRecordingHost() { new QVBoxLayout(this); }
    void open_page(const QString&) override {}
    void start_new_record(const QString&) override {}
    void rebuild_after_restore() override { ++rebuilds; }
    int rebuilds = 0;
};

// Answers the coming boxes in turn, each with its own step, and keeps what each showed.
inline std::shared_ptr<QList<ShownBox>> answer_in_turn(QList<std::function<void(QDialog*)>> steps,
                                                       std::shared_ptr<QList<ShownBox>> seen = nullptr)
{
    if (!seen) seen = std::make_shared<QList<ShownBox>>();
    if (steps.isEmpty()) return seen;
    const std::function<void(QDialog*)> first = steps.takeFirst();
    answer_next_modal([first, steps, seen](QDialog* dialog) {
        seen->append(read_box(dialog));
        answer_in_turn(steps, seen);
        first(dialog);
    });
    return seen;
}

inline std::function<void(QDialog*)> press(const QString& button)
{
    return [button](QDialog* dialog) { click_button(dialog, button); };
}

// The settings page over the loopback Drive and backend: the scheduler and backup service of a
// SyncDesk (Drive connected, the program's database in its data folder), a signed-in account of
// its own and quick timers.
struct BackupCardDesk {
    explicit BackupCardDesk(const QString& role = QStringLiteral("super_admin"),
                            const QString& permissions = QStringLiteral("{}"))
    {
        if (!user.sign_in(QStringLiteral("desk"), role, permissions))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
    }

    BackupCardServices services()
    {
        return {[this]() -> GoogleDriveService* { return server_configured ? sync.drive.service.get() : nullptr; },
                [this]() -> BackupService& { return *sync.backup; },
                [this]() -> SyncService& {
                    if (schedule_fails) throw std::runtime_error("the backup schedule could not be read");
                    return *sync.service;
                }};
    }

    SettingsPage& open()
    {
        page = new SettingsPage(page_services, services(), {5, 5, 30000, 10, 50, 50});
        set_auth_manager(page, user.auth());
        set_page_module_id(page, QStringLiteral("settings"));
        host.layout()->addWidget(page);
        host.resize(1200, 900);
        host.show();
        page->on_page_shown(*ribbon.nav_bar);
        return *page;
    }

    // The page goes first, then the jobs it started, before the services they call.
    ~BackupCardDesk()
    {
        delete page.data();
        QThreadPool::globalInstance()->waitForDone();
    }

    BackupSyncCard& card() { return *page->backup_settings; }

    QStringList lines() const
    {
        QStringList texts;
        for (int row = 0; row < page->backup_settings->backup_list->count(); ++row)
            texts << page->backup_settings->backup_list->item(row)->text();
        return texts;
    }

    // Waits for the first load to find the Drive connected and the history to arrive.
    void settle()
    {
        QTRY_COMPARE(card().gdrive_status_label->text(), QStringLiteral("Connected"));
        QTRY_COMPARE(card().btn_refresh_backups->text(), QStringLiteral("  Refresh List"));
        QTRY_VERIFY(card().backup_list->count() > 0);
    }

    // Off, the card finds no Drive client, as where no server is configured.
    bool server_configured = true;
    // On, the scheduler cannot be reached.
    bool schedule_fails = false;
    SignedInUser user;  // first: its folder is left before the program's is set
    SyncDesk sync;
    Services page_services{sync.drive.db.conn()};
    RibbonToolbar ribbon;
    RebuildRecordingHost host;
    QPointer<SettingsPage> page;
};
