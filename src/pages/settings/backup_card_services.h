#pragma once

#include <functional>

class BackupService;
class GoogleDriveService;
class SyncService;

// The services the backup card drives; tests hand in their own over the loopback fakes.
struct BackupCardServices {
    // The Drive client; null when the backend that brokers its tokens is not configured.
    std::function<GoogleDriveService*()> drive;
    std::function<BackupService&()> backup;
    std::function<SyncService&()> scheduler;
};

// The process-wide services of the running program.
BackupCardServices program_backup_card_services();

// How long the card waits: its first load, the history fetch after a load or a backup, the
// last-backup refresh, the backup progress poll and the hiding of the progress row.
struct BackupCardTimings {
    int first_load_ms = 500;
    int history_delay_ms = 1000;
    int last_backup_refresh_ms = 30000;
    int progress_poll_ms = 500;
    int hide_after_restore_ms = 3000;
    int hide_after_sync_ms = 4000;
};
