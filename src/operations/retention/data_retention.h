#pragma once

#include <QDateTime>
#include <QString>

class Db;

// The data-retention job: with the switch of the system settings on, deletes the patients,
// samples and reports created more whole days before `now_utc` than their limits allow, each
// deletion logged, all in one transaction; then removes the stored files of the deleted reports
// (those that went with their patient included) that lie inside the reports folder. Any error
// before the commit rolls everything back and is thrown; a file that cannot be removed stays.
struct CleanupResult {
    QString status;  // "skipped" or "success"
    QString message;
};
CleanupResult perform_cleanup(Db& conn, const QDateTime& now_utc);

// perform_cleanup on a connection of its own to the database file at `db_path`, for a worker
// thread, then the shared Drive files of the reports that went (ReportsService::delete_orphaned_share_files); a
// failure is written to standard output as "Auto-cleanup failed: " and its text.
void run_cleanup_on_own_connection(const QString& db_path, const QDateTime& now_utc);
