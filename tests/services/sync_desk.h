#pragma once

#include "drive_desk.h"
#include "services/backup/backup_service.h"
#include "services/sync/sync_service.h"

#include <QDateTime>

#include <atomic>
#include <memory>
#include <mutex>

// The scheduler of one test over a connected loopback Drive: a backup service of its own, a local
// clock the test sets and pauses a thousand times shorter than the real ones.
struct SyncDesk {
    // Wednesday of ISO week 2026-W19.
    static QDateTime wednesday() { return QDateTime(QDate(2026, 5, 6), QTime(10, 0)); }

    SyncDesk()
    {
        if (!drive.connect().ok) qFatal("the loopback Drive did not connect");
        BackupDependencies backup_deps;
        backup_deps.identity = [] { return InstallationIdentity{DriveDesk::kDevice, QStringLiteral("install")}; };
        backup_deps.now = [this] { return now(); };
        backup_deps.drive = [this]() -> BackupDrive& { return *drive.service; };
        backup_deps.pause_after_closing = [] {};
        backup_deps.restore_space = [] { return qint64(1) << 40; };
        backup = std::make_unique<BackupService>(backup_deps);
        SyncDependencies deps;
        deps.now = [this] { return now(); };
        deps.backup = [this]() -> BackupService& { return *backup; };
        deps.drive = [this]() -> BackupDrive& { return *drive.service; };
        deps.pause = [](int seconds) { return std::chrono::milliseconds(std::max(1, seconds)); };
        service = std::make_unique<SyncService>(deps);
    }
    ~SyncDesk()
    {
        service.reset();
        backup->wait();
    }

    QDateTime now() const
    {
        const std::lock_guard lock(mutex);
        return clock;
    }
    void set_now(const QDateTime& moment)
    {
        const std::lock_guard lock(mutex);
        clock = moment;
    }
    QList<FakeDrive::File> backups() const { return drive.drive.files_in(BackupService::BACKUP_FOLDER_NAME); }

    DriveDesk drive;
    mutable std::mutex mutex;
    QDateTime clock = wednesday();
    std::unique_ptr<BackupService> backup;
    std::unique_ptr<SyncService> service;
};
