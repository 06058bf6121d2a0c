/*
 * Provides a BackupDrive that is never connected: transfers are refused with one shared message
 * and the listing is empty, so callers need no null check.
 */
#include "services/backup/backup_drive.h"

namespace {

class UnconnectedDrive final : public BackupDrive {
public:
    bool is_connected() override { return false; }
    ServiceResult upload_file(const QString&, const QString&, const UploadProgress&) override { return refusal(); }
    ContentUpdate update_file_content(const QString&, const QString&) override { return {refusal()}; }
    QList<DriveBackupEntry> list_backups(const QString&) override { return {}; }
    ServiceResult download_file(const QString&, const QString&) override { return refusal(); }

private:
    static ServiceResult refusal() { return {false, QStringLiteral("Google Drive not connected.")}; }
};

}  // namespace

BackupDrive& unconnected_drive()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid meanwhile.
    static UnconnectedDrive drive;
    return drive;
}
