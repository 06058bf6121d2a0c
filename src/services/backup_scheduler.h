#pragma once

// The backup schedule as far as closing the program needs it.
struct SyncConfig {
    bool sync_on_close = false;
};

// The process-wide backup scheduler.
class BackupScheduler {
public:
    virtual ~BackupScheduler() = default;
    // Does nothing when it already runs.
    virtual void start() = 0;
    virtual SyncConfig get_config() = 0;
    // Blocks until the on-close backup is done; true at once when the schedule asks for none.
    virtual bool sync_on_app_close() = 0;
    virtual void stop() = 0;
};
