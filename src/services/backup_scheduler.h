#pragma once

#include "services/sync/sync_config.h"

#include <QString>

#include <functional>

// The process-wide backup scheduler.
class BackupScheduler {
public:
    using ProgressCallback = std::function<void(double progress, const QString& message)>;

    virtual ~BackupScheduler() = default;
    // Does nothing when it already runs.
    virtual void start() = 0;
    // A copy of the schedule as it stands.
    virtual SyncConfig get_config() = 0;
    // Why no backup can be made at all, whatever the schedule (no server to send it to); empty
    // when one can.
    virtual QString unavailable_reason() { return {}; }
    // Blocks until the on-close backup is done; true at once when the schedule asks for none.
    // `on_progress` hears the backup's steps on the calling thread.
    virtual bool sync_on_app_close(const ProgressCallback& on_progress = {}) = 0;
    // Ends the scheduler's threads: each stops at its next pause, after a backup under way.
    virtual void stop() = 0;
};
