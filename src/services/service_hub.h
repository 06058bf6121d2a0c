#pragma once

#include <functional>
#include <memory>

class QString;

class AccountSignIn;
class BackupScheduler;
class ReconnectMonitor;
class TemplateSync;
class Updater;

// How the controller and the main window reach the background services. Each accessor returns
// the process-wide instance and may throw when it cannot be made; tests hand in their own.
struct ServiceHub {
    std::function<AccountSignIn&()> account_sign_in;
    // Opens a connection of its own to the database file at `db_path`.
    std::function<std::unique_ptr<TemplateSync>(const QString& db_path)> template_sync;
    std::function<Updater&()> updater;
    std::function<BackupScheduler&()> backup_scheduler;
    std::function<ReconnectMonitor&()> reconnect_monitor;
};

// The services of the running program. The account sign-in, the template sync and the updater
// are the real ones once a backend address is configured (api_config.json); the backup scheduler
// and the reconnect monitor once the address and the HMAC secret are. Until then each one logs
// once that it is not configured and does nothing.
const ServiceHub& program_services();
