#pragma once

class Db;

// The schema version a database carries in PRAGMA user_version once it is up to date.
inline constexpr int TARGET_VERSION = 12;

// Throws DatabaseError naming both versions when the file carries a version above
// TARGET_VERSION: a newer program made it, and this one must not change what it does not know.
// Only reads, so the refused file stays as it was, journal mode included.
void refuse_newer_schema(Db& cursor);

// Brings a database from any older version to TARGET_VERSION after the schema script has run:
// missing columns and tables, the obsolete lab_id column dropped, default settings, indexes.
// Each step runs in a savepoint, so a failed step changes nothing; it is logged, the run goes
// on, and the version stays unstamped so the steps run again at the next start. At
// TARGET_VERSION or above only the advance-payment link check, the advances' receipt link, the
// share links' stale mark, the reports' deleted-signers mark and the index creation run.
// Commits nothing; an error reading or stamping the version reaches the caller.
void _run_migrations(Db& cursor);

// Creates the missing indexes of the fixed set one statement at a time, at every opening; a
// statement that fails is logged and skipped.
void _create_indexes(Db& cursor);
