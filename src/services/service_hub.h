#pragma once

#include <functional>
#include <memory>

class AccountSignIn;
class BackupScheduler;
class Db;
class ReconnectMonitor;
class TemplateSync;
class Updater;

// How the controller and the main window reach the background services. Each accessor returns
// the process-wide instance and may throw when it cannot be made; tests hand in their own.
struct ServiceHub {
    std::function<AccountSignIn&()> account_sign_in;
    std::function<std::unique_ptr<TemplateSync>(Db& conn)> template_sync;
    std::function<Updater&()> updater;
    std::function<BackupScheduler&()> backup_scheduler;
    std::function<ReconnectMonitor&()> reconnect_monitor;
};

// The services of the running program. The account sign-in is the web sign-in service once a
// backend address is configured (api_config.json); the backup scheduler and the reconnect
// monitor are the real ones once the address and the HMAC secret are. The others are not
// configured in this build: each one logs once that it is not configured and does nothing.
const ServiceHub& program_services();
