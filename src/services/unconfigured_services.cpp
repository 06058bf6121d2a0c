#include "services/account_sign_in.h"
#include "services/backup_scheduler.h"
#include "services/reconnect_monitor.h"
#include "services/service_hub.h"
#include "services/template_sync.h"
#include "services/template_thumbnails.h"
#include "services/updater.h"

#include "core/config.h"
#include "core/logging.h"
#include "services/backend/backend_config.h"
#include "services/backend/google_signin_service.h"
#include "services/backend/program_backend.h"
#include "services/drive/program_drive.h"
#include "services/sync/network_reconnect_monitor.h"
#include "services/sync/sync_service.h"
#include "services/templates/template_sync_service.h"
#include "services/templates/thumbnail_downloader.h"
#include "services/updates/updater_service.h"

#include <QDir>
#include <QString>

#include <atomic>

namespace {

// Logs once per service that it is not configured.
void note_not_configured(std::atomic<bool>& noted, const char* service)
{
    if (noted.exchange(true)) return;
    get_logger(QStringLiteral("src.services")).info(QString::fromLatin1(service) + QStringLiteral(" not configured."));
}

class UnconfiguredSignIn final : public AccountSignIn {
public:
    bool is_authenticated() override
    {
        note_not_configured(noted_, "Account sign-in");
        return false;
    }
    void inject_jwt_into_api_client() override {}

private:
    std::atomic<bool> noted_ = false;
};

class UnconfiguredTemplateSync final : public TemplateSync {
public:
    void sync_in_background() override
    {
        static std::atomic<bool> noted = false;
        note_not_configured(noted, "Template sync");
    }
};

// The data folder is found at the first download: it may not be known before start-up ends.
class ProgramThumbnailSource final : public ThumbnailSource {
public:
    QString download_thumbnail(const QString& url, const QString& cloud_id) override
    {
        try {
            ThumbnailDownloader downloader(program_http_session(),
                                           QDir(data_dir()).filePath(QStringLiteral("template_thumbnails")));
            return downloader.download_thumbnail(url, cloud_id);
        } catch (const std::exception& error) {
            get_logger(QStringLiteral("src.services.template_sync_service"))
                .error(QStringLiteral("Error downloading thumbnail: ") + QString::fromUtf8(error.what()));
            return {};
        }
    }
};

class UnconfiguredUpdater final : public Updater {
public:
    void start_periodic_check(int) override { note_not_configured(noted_, "Updater"); }
    void stop_periodic_check() override {}
    QVariantMap check_for_updates() override
    {
        note_not_configured(noted_, "Updater");
        return {};
    }
    QVariantMap get_update_info() override { return {}; }
    bool download_and_install(ProgressCallback, CompleteCallback) override { return false; }
    void cancel_update() override {}
    UpdateStatus get_status() override
    {
        UpdateStatus status;
        status.message = QStringLiteral("Software updates are not configured.");
        return status;
    }

private:
    std::atomic<bool> noted_ = false;
};

class UnconfiguredBackupScheduler final : public BackupScheduler {
public:
    void start() override { note_not_configured(noted_, "Backup scheduler"); }
    // Nothing to back up to: the on-close backup is off.
    SyncConfig get_config() override
    {
        SyncConfig config;
        config.sync_on_close = false;
        return config;
    }
    QString unavailable_reason() override
    {
        return QStringLiteral(
            "the Corvun server is not configured (set \"base_url\" and \"hmac_secret\" in api_config.json).");
    }
    bool sync_on_app_close(const ProgressCallback&) override { return true; }
    void stop() override {}

private:
    std::atomic<bool> noted_ = false;
};

class UnconfiguredReconnectMonitor final : public ReconnectMonitor {
public:
    bool start() override
    {
        note_not_configured(noted_, "Network reconnect monitor");
        return false;
    }
    void stop() override {}

private:
    std::atomic<bool> noted_ = false;
};

}  // namespace

const ServiceHub& program_services()
{
    static UnconfiguredSignIn sign_in;
    static UnconfiguredUpdater updater;
    static UnconfiguredBackupScheduler scheduler;
    static UnconfiguredReconnectMonitor monitor;
    static const ServiceHub hub{
        []() -> AccountSignIn& {
            if (BackendConfig::is_configured()) return GoogleSignInService::instance();
            return sign_in;
        },
        [](const QString& db_path) -> std::unique_ptr<TemplateSync> {
            if (BackendConfig::is_configured()) return program_template_sync(db_path);
            return std::make_unique<UnconfiguredTemplateSync>();
        },
        []() -> Updater& {
            if (BackendConfig::is_configured()) return UpdaterService::instance();
            return updater;
        },
        []() -> BackupScheduler& {
            if (drive_is_configured()) return SyncService::instance();
            return scheduler;
        },
        []() -> ReconnectMonitor& {
            if (drive_is_configured()) return NetworkReconnectMonitor::instance();
            return monitor;
        },
    };
    return hub;
}

ThumbnailSource& program_thumbnail_source()
{
    static ProgramThumbnailSource source;
    return source;
}
