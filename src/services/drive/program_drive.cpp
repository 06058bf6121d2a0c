#include "services/drive/program_drive.h"

#include "services/backend/backend_config.h"
#include "services/backup/backup_drive.h"
#include "services/drive/google_drive_service.h"

bool drive_is_configured() { return BackendConfig::is_configured() && !BackendConfig::HMAC_SECRET().isEmpty(); }

BackupDrive& program_backup_drive()
{
    if (drive_is_configured()) return GoogleDriveService::instance();
    return unconnected_drive();
}
