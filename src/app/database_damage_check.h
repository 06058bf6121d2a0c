#pragma once

#include <QString>

class QObject;

// Runs SQLite's quick check of the database file on a connection of its own, off the
// user-interface thread, and warns when it finds damage: the file still opens, so the user is
// told which file it is and to restore a backup before more work goes into it. Nothing is shown
// once `context` is gone.
void check_database_in_background(const QString& db_path, QObject* context);
