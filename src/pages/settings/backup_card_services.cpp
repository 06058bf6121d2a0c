#include "pages/settings/backup_card_services.h"

#include "services/backup/backup_service.h"
#include "services/drive/google_drive_service.h"
#include "services/drive/program_drive.h"
#include "services/sync/sync_service.h"

BackupCardServices program_backup_card_services()
{
    return {
        []() -> GoogleDriveService* { return drive_is_configured() ? &GoogleDriveService::instance() : nullptr; },
        []() -> BackupService& { return BackupService::instance(); },
        []() -> SyncService& { return SyncService::instance(); },
    };
}
