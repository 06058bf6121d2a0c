#pragma once

#include <QString>

// Checks of a database file that is about to take the live database's place.

// Writes a write-ahead log kept beside the file at `path` into it, so that the file alone holds
// the whole database, and runs quick_check on it. Returns empty when it is sound, else what is
// wrong. Never throws.
QString fold_and_check_database(const QString& path);

// What keeps a sound database file (see fold_and_check_database) from taking the live database's
// place: it is empty or holds none of this program's tables, carries a version newer than this
// program knows, cannot be brought to the current schema as a start would bring it (which this
// does to the file), or holds rows whose links lead to no row. Empty when none. Never throws.
QString restored_database_problem(const QString& path);

// quick_check of an existing database file: empty when sound, else what is wrong. Never throws.
QString check_database(const QString& path);

// What SQLite's quick check finds wrong in the database file of the running program, checked
// through a connection of its own; empty when it is sound. A file too damaged for the check to
// finish gives SQLite's reason. Throws DatabaseError when the check cannot run for another
// reason (the file is missing or locked).
QStringList damage_found(const QString& path);
