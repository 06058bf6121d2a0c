#pragma once

#include "services/service_result.h"

#include <QList>
#include <QString>

#include <functional>

// One file of the Drive folder of backups.
struct DriveBackupEntry {
    QString id;
    QString name;
    qint64 size = 0;
    QString created_time;
    QString modified_time;
};

// The outcome of replacing a Drive file's content; `file_gone` when Drive answered that the file
// no longer exists (404 or 410), so that a new one must be made.
struct ContentUpdate : ServiceResult {
    bool file_gone = false;
};

// What the backup needs of Google Drive.
class BackupDrive {
public:
    using UploadProgress = std::function<void(qint64 uploaded, qint64 total)>;

    virtual ~BackupDrive() = default;
    virtual bool is_connected() = 0;
    // Puts the file into the named folder; (true, the new file's id) or (false, why not).
    virtual ServiceResult upload_file(const QString& file_path, const QString& folder_name,
                                      const UploadProgress& progress) = 0;
    // Replaces the bytes of the Drive file `file_id`, keeping its name and folder; (true, its id).
    virtual ContentUpdate update_file_content(const QString& file_id, const QString& file_path) = 0;
    // The folder's files, newest first, at most 20; empty on failure.
    virtual QList<DriveBackupEntry> list_backups(const QString& folder_name) = 0;
    // Stores the file in `dest_dir` under its Drive name; (true, its path) or (false, why not).
    virtual ServiceResult download_file(const QString& file_id, const QString& dest_dir) = 0;
};

// The program's Drive until the Drive client is built: never connected.
BackupDrive& unconnected_drive();
