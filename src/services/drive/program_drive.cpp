#include "services/drive/program_drive.h"

#include "services/backend/backend_config.h"
#include "services/backup/backup_drive.h"
#include "services/drive/google_drive_service.h"
#include "services/drive/report_drive.h"

bool drive_is_configured() { return BackendConfig::is_configured() && !BackendConfig::HMAC_SECRET().isEmpty(); }

BackupDrive& program_backup_drive()
{
    if (drive_is_configured()) return GoogleDriveService::instance();
    return unconnected_drive();
}

namespace {

class UnconnectedReportDrive final : public ReportDrive {
public:
    bool is_connected() override { return false; }
    ServiceResult upload_file(const QString&, const QString&, const BackupDrive::UploadProgress&) override
    {
        return refusal();
    }
    ContentUpdate update_file_content(const QString&, const QString&) override { return {refusal()}; }
    QString make_file_public(const QString&) override { return {}; }
    FileDeletion delete_file(const QString&) override { return {refusal()}; }

private:
    static ServiceResult refusal() { return {false, QStringLiteral("Google Drive not connected.")}; }
};

}  // namespace

ReportDrive& program_report_drive()
{
    if (drive_is_configured()) return GoogleDriveService::instance();
    static UnconnectedReportDrive drive;
    return drive;
}
