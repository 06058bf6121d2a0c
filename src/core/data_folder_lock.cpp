#include "core/data_folder_lock.h"

#include "core/config.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <exception>

namespace {

// The machine id on the fourth line of the lock file; empty when the file has none.
QByteArray machine_id_in(const QString& lock_path)
{
    QFile file(lock_path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> lines = file.read(4096).split('\n');
    return lines.size() > 3 ? lines[3].trimmed() : QByteArray();
}

}  // namespace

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
    if (lock_->tryLock(0) || lock_->error() != QLockFile::LockFailedError) return;
    // QLockFile judges a lock stale only by a process of this computer: one another computer
    // wrote is never stale. A replacement computer may carry the old one's name; its machine id
    // tells it apart.
    qint64 pid = 0;
    QString host;
    QString program;
    if (!lock_->getLockInfo(&pid, &host, &program) || host.isEmpty()) {
        held_elsewhere_ = true;
        return;
    }
    const QByteArray machine_id = machine_id_in(path);
    if (host != QSysInfo::machineHostName() || (!machine_id.isEmpty() && machine_id != QSysInfo::machineUniqueId()))
        other_computer_ = host;
    else
        held_elsewhere_ = true;
}

bool DataFolderLock::take_over()
{
    if (!lock_ || other_computer_.isEmpty()) return false;
    lock_->removeStaleLockFile();
    if (!lock_->tryLock(0)) return false;  // a program of this computer was quicker
    other_computer_.clear();
    return true;
}

DataFolderLock::~DataFolderLock() = default;
