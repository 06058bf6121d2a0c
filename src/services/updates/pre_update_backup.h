#pragma once

#include "services/service_result.h"

#include <QString>

#include <functional>
#include <memory>

// The backup an update run makes before it downloads anything, uploaded to Google Drive.
class PreUpdateBackup {
public:
    using ProgressCallback = std::function<void(double fraction, const QString& message)>;

    virtual ~PreUpdateBackup() = default;
    // Blocks until the backup has ended; `on_progress` hears its steps on the calling thread.
    // A backup kept only locally reports success with a text that begins "Backup saved locally.
    // Cloud upload failed: ".
    virtual ServiceResult create_backup_sync(const ProgressCallback& on_progress) = 0;
};

// The program's backup service.
std::shared_ptr<PreUpdateBackup> program_pre_update_backup();
