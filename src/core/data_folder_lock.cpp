#include "core/data_folder_lock.h"

#include "core/config.h"

#include <QFileInfo>
#include <QLockFile>

#include <exception>

QString data_folder_lock_path()
{
    const QString db_path = _compute_canonical_db_path();
    return db_path + QStringLiteral(".lock");
}

DataFolderLock::DataFolderLock()
{
    QString path;
    try {
        path = data_folder_lock_path();
        ensure_data_folder(QFileInfo(path).absolutePath());
    } catch (const std::exception&) {
        return;
    }
    lock_ = std::make_unique<QLockFile>(path);
    // Held for the whole run: only a holder that no longer runs makes the lock stale, never its age.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) held_elsewhere_ = lock_->error() == QLockFile::LockFailedError;
}

DataFolderLock::~DataFolderLock() = default;
