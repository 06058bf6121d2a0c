#pragma once

#include "app/page_table.h"
#include "data/json_text.h"
#include "fakes/fake_drive.h"
#include "fakes/fake_vendor_backend.h"
#include "operations/common/services.h"
#include "pages/settings/backup_card_services.h"
#include "pages/settings/settings_page.h"
#include "services/backend/backend_config.h"
#include "services/backend/http_session.h"
#include "services/backend/tls_trust.h"
#include "services/backup/backup_service.h"
#include "services/drive/google_drive_service.h"
#include "services/sync/sync_service.h"
#include "support/backend_fixture.h"
#include "support/recording_opener.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

// The laboratory's Google Drive as the loopback fake, behind the settings page's backup card: a
// Drive client, backup service and scheduler of their own over the program's database in the
// data folder at `appdata`, on a clock the test sets. Build it once the database and the
// application exist.
class LoopbackDrive {
public:
    static inline const QString kDevice = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");

    explicit LoopbackDrive(QString appdata, QDateTime now) : appdata_(std::move(appdata)), now_(std::move(now))
    {
        GoogleDriveService::Options options;
        options.session = &session_;
        options.device_id = [] { return kDevice; };
        options.opener = &browser_;
        options.poll = {5, 60, 2000};
        options.endpoints = {drive.drive_api(), drive.upload_api(), drive.userinfo()};
        options.clock = [this] { return static_cast<double>(now_.toSecsSinceEpoch()); };
        service_ = std::make_unique<GoogleDriveService>(options);
        BackupDependencies backup_deps;
        backup_deps.identity = [] { return InstallationIdentity{kDevice, QStringLiteral("install")}; };
        backup_deps.now = [this] { return now_; };
        backup_deps.drive = [this]() -> BackupDrive& { return *service_; };
        backup_deps.pause_after_closing = [] {};
        backup_deps.restore_space = [] { return qint64(1) << 40; };
        backup_ = std::make_unique<BackupService>(backup_deps);
        SyncDependencies sync_deps;
        sync_deps.now = [this] { return now_; };
        sync_deps.backup = [this]() -> BackupService& { return *backup_; };
        sync_deps.drive = [this]() -> BackupDrive& { return *service_; };
        sync_deps.pause = [](int seconds) { return std::chrono::milliseconds(std::max(1, seconds)); };
        scheduler_ = std::make_unique<SyncService>(sync_deps);
    }

    ~LoopbackDrive()
    {
        scheduler_.reset();
        backup_->wait();
    }

    LoopbackDrive(const LoopbackDrive&) = delete;
    LoopbackDrive& operator=(const LoopbackDrive&) = delete;

    // Links the Drive through the loopback backend the way the card's Connect does. The backend
    // is configured only for the link, so the program's other services stay unconfigured.
    bool connect()
    {
        const QString config = QDir(appdata_).filePath(QStringLiteral("CorvunV2/api_config.json"));
        const Json members{{"base_url", backend.base_url().toStdString()},
                           {"frontend_url", "https://app.corvun.test"},
                           {"hmac_secret", BackendFixture::kHmacSecret}};
        write_file(config, json_dumps(members).toUtf8());
        BackendConfig::reload();
        backend.script_drive_poll(QString::fromLatin1(BackendFixture::kHmacSecret), 1,
                                  R"({"ready": true, "access_token": "week-acc", "refresh_token": "week-ref",)"
                                  R"( "expires_in": 86400, "email": "lab@riverside.test"})");
        drive.accept_access("week-acc");
        const bool linked = service_->connect().ok;
        QFile::remove(config);
        BackendConfig::reload();
        return linked;
    }

    // The program's pages with the settings page over the Drive `drive` gives when the page is
    // built, and quick card timings.
    static PageTable pages(std::function<LoopbackDrive&()> drive)
    {
        PageTable table = default_page_table();
        for (PageEntry& entry : table) {
            if (entry.id != QLatin1String("settings")) continue;
            entry.make = [drive](Services& page_services, AuthManager&) -> QWidget* {
                return new SettingsPage(page_services, drive().services(), {5, 5, 30000, 10, 50, 50});
            };
        }
        return table;
    }

    QList<FakeDrive::File> backups() const { return drive.files_in(BackupService::BACKUP_FOLDER_NAME); }

    FakeVendorBackend backend;
    FakeDrive drive;

private:
    BackupCardServices services()
    {
        return {[this]() -> GoogleDriveService* { return service_.get(); },
                [this]() -> BackupService& { return *backup_; }, [this]() -> SyncService& { return *scheduler_; }};
    }

    QString appdata_;
    QDateTime now_;
    HttpSession session_{program_tls_configuration()};
    RecordingOpener browser_;
    std::unique_ptr<GoogleDriveService> service_;
    std::unique_ptr<BackupService> backup_;
    std::unique_ptr<SyncService> scheduler_;
};
