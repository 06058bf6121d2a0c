#include "services/account_sign_in.h"
#include "services/backup_scheduler.h"
#include "services/reconnect_monitor.h"
#include "services/service_hub.h"
#include "services/template_sync.h"
#include "services/template_thumbnails.h"
#include "services/updater.h"

#include "core/logging.h"
#include "services/backend/backend_config.h"
#include "services/backend/google_signin_service.h"
#include "services/drive/program_drive.h"
#include "services/sync/network_reconnect_monitor.h"
#include "services/sync/sync_service.h"

#include <QString>

namespace {

// Logs once per service that it is not configured.
void note_not_configured(bool& noted, const char* service)
{
    if (noted) return;
    noted = true;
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
    bool noted_ = false;
};

class UnconfiguredTemplateSync final : public TemplateSync {
public:
    void sync_in_background() override
    {
        static bool noted = false;
        note_not_configured(noted, "Template sync");
    }
};

class UnconfiguredThumbnailSource final : public ThumbnailSource {
public:
    QString download_thumbnail(const QString&, const QString&) override { return {}; }
};

class UnconfiguredUpdater final : public Updater {
public:
    void start_periodic_check(int) override { note_not_configured(noted_, "Updater"); }
    QVariantMap get_update_info() override { return {}; }
    void stop_periodic_check() override {}

private:
    bool noted_ = false;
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
    bool sync_on_app_close(const ProgressCallback&) override { return true; }
    void stop() override {}

private:
    bool noted_ = false;
};

class UnconfiguredReconnectMonitor final : public ReconnectMonitor {
public:
    void start() override { note_not_configured(noted_, "Network reconnect monitor"); }
    void stop() override {}

private:
    bool noted_ = false;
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
        [](Db&) -> std::unique_ptr<TemplateSync> { return std::make_unique<UnconfiguredTemplateSync>(); },
        []() -> Updater& { return updater; },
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
    static UnconfiguredThumbnailSource source;
    return source;
}
