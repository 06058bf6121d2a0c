#include "services/updates/pre_update_backup.h"

#include "services/backup/backup_service.h"

namespace {

class ServiceBackup final : public PreUpdateBackup {
public:
    ServiceResult create_backup_sync(const ProgressCallback& on_progress) override
    {
        return BackupService::instance().create_backup_sync(true, on_progress);
    }
};

}  // namespace

std::shared_ptr<PreUpdateBackup> program_pre_update_backup() { return std::make_shared<ServiceBackup>(); }
