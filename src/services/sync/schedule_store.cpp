/*
 * Holds the schedule in memory and mirrors it to a JSON file, with one mutex over both. Edits go
 * through change(), which the methods for recording a backup and starting a week build on. A
 * failed read or write is logged and not thrown, so callers carry on with the values in memory.
 */
#include "services/sync/schedule_store.h"

#include <QFile>
#include <QSaveFile>

ScheduleStore::ScheduleStore(QString path) : path_(std::move(path)), log_(QStringLiteral("src.services.sync_service"))
{
    load();
}

SyncConfig ScheduleStore::get() const
{
    const std::lock_guard lock(mutex_);
    return config_;
}

void ScheduleStore::load()
{
    const std::lock_guard lock(mutex_);
    if (!QFile::exists(path_)) return;
    try {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
        // The parse starts from the defaults, so a key missing from the file returns to its
        // default and does not keep its value in memory.
        config_ = schedule_from_json(json_loads(QString::fromUtf8(file.readAll())));
    } catch (const std::exception& error) {
        log_.error(QStringLiteral("Failed to load sync config: ") + QString::fromUtf8(error.what()));
    }
}

void ScheduleStore::save()
{
    const std::lock_guard lock(mutex_);
    save_locked();
}

// The caller must hold the mutex.
void ScheduleStore::save_locked()
{
    QSaveFile file(path_);
    const QByteArray text = schedule_file_text(config_).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        log_.error(QStringLiteral("Failed to save sync config: ") + file.errorString());
    }
}

void ScheduleStore::change(const std::function<void(SyncConfig&)>& edit)
{
    const std::lock_guard lock(mutex_);
    // Runs with the mutex held, which is not recursive, so an edit must not call back into the
    // store.
    edit(config_);
    save_locked();
}

void ScheduleStore::record_sync(const QString& status, const QDateTime& now)
{
    change([&](SyncConfig& config) {
        config.last_sync_time = schedule_time_text(now);
        config.last_sync_status = status;
    });
}

void ScheduleStore::advance_to_new_week(const QDate& today)
{
    const QString week = iso_week_text(today);
    change([&](SyncConfig& config) {
        config.continuous_current_week = week;
        // The id goes with its week. If it stayed and the new upload failed, the next round would
        // overwrite last week's file.
        config.continuous_file_id.reset();
    });
    log_.info(QStringLiteral("Continuous backup: new week started (") + week
              + QStringLiteral("), fresh file will be created."));
}
