#pragma once

class BackupDrive;

// Whether the backend that brokers the Drive tokens is configured: its address and the key the
// authorisation polls are signed with.
bool drive_is_configured();

// The Drive of the running program: the Google Drive client once the backend is configured,
// else a Drive that is never connected. Throws when the client cannot be made.
BackupDrive& program_backup_drive();
