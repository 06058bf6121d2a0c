#pragma once

#include "core/logging.h"
#include "services/sync/sync_config.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <mutex>

// The live backup schedule of the process and its file. Every thread reads a copy; every change
// is made and saved as one step under one lock, through a temporary file that then replaces the
// old one whole, so two saves never interleave and a reload never loses a change.
class ScheduleStore {
public:
    // Loads the file when it exists; until the first save the defaults hold in memory only.
    explicit ScheduleStore(QString path);

    SyncConfig get() const;
    // Reads the file again; a file that cannot be read or parsed leaves the values as they were.
    void load();
    void save();
    // Applies `edit` and saves.
    void change(const std::function<void(SyncConfig&)>& edit);
    // Stamps the last backup with `now` and `status` ("success" or "failed") and saves.
    void record_sync(const QString& status, const QDateTime& now);
    // Starts a new weekly Drive file: the week of `today`, no file id yet; saved and logged.
    void advance_to_new_week(const QDate& today);

private:
    void save_locked();

    const QString path_;
    Logger log_;
    mutable std::mutex mutex_;
    SyncConfig config_;
};
