#pragma once

#include "services/backup/backup_drive.h"
#include "services/service_result.h"

#include <QString>

// The outcome of deleting a Drive file; `file_gone` when Drive answered that there was no such
// file any more (404 or 410), which leaves nothing to retry.
struct FileDeletion : ServiceResult {
    bool file_gone = false;
};

// What sharing reports by link needs of Google Drive: a PDF uploaded into a folder, its bytes
// replaced after an edit, a link anyone may open, and the file deleted with its report.
class ReportDrive {
public:
    virtual ~ReportDrive() = default;
    virtual bool is_connected() = 0;
    // (true, the new file's id) or (false, why not); `progress` after every chunk Drive took.
    virtual ServiceResult upload_file(const QString& file_path, const QString& folder_name,
                                      const BackupDrive::UploadProgress& progress) = 0;
    virtual ContentUpdate update_file_content(const QString& file_id, const QString& file_path) = 0;
    // The file's web view link once anyone with it may read the file; "" on every failure.
    virtual QString make_file_public(const QString& file_id) = 0;
    virtual FileDeletion delete_file(const QString& file_id) = 0;
};

// The program's Drive for shared reports: the Google Drive client once the backend is
// configured, else a Drive that is never connected.
ReportDrive& program_report_drive();
