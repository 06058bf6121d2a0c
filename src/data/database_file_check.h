#pragma once

#include <QString>

// Checks of a database file that is about to take the live database's place.

// Writes a write-ahead log kept beside the file at `path` into it, so that the file alone holds
// the whole database, and runs quick_check on it. Returns empty when it is sound, else what is
// wrong. Never throws.
QString fold_and_check_database(const QString& path);

// quick_check of an existing database file: empty when sound, else what is wrong. Never throws.
QString check_database(const QString& path);

// What SQLite's quick check finds wrong in the database file of the running program, checked
// through a connection of its own; empty when it is sound. A file too damaged for the check to
// finish gives SQLite's reason. Throws DatabaseError when the check cannot run for another
// reason (the file is missing or locked).
QStringList damage_found(const QString& path);
