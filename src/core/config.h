#pragma once

#include <QString>

// Where the database and the program's folders live.

inline const QString APP_NAME = QStringLiteral("Corvun - Pathology Software");
// APP_NAME in the platform's application-data folder (the home folder's AppData/Local on
// Windows): holds the older local database and the reports folder.
QString APP_DIR();
QString REPORTS_DIR();

// The database file; creates its folder and makes the one-time copy of an older database. Once
// the database exists, the temporary files of a copy a crash interrupted are removed.
// Throws DataError when no data folder can be determined or a copy fails.
QString get_db_path();
// The user's data folder: the one that holds the database file (CorvunV2 under the
// application-data folder; the working folder in development mode). A backup carries it whole.
// Creates nothing; throws DataError as get_db_path does when there is none.
QString data_dir();
// Creates the data folder `folder` with its parents, private to its owner outside development
// mode (a wider one is narrowed). Throws DataError when it cannot be made.
void ensure_data_folder(const QString& folder);
// Creates APP_DIR, REPORTS_DIR and the database folder.
void ensure_dirs();

QString _compute_canonical_db_path();
QString _legacy_v1_roaming_db_path();
QString _legacy_local_appdata_db_path();
void _migrate_legacy_db_if_needed(const QString& canonical);
