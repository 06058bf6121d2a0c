#pragma once

#include <QString>

// Checks of a database file that is about to take the live database's place.

// Writes a write-ahead log kept beside the file at `path` into it, so that the file alone holds
// the whole database, and runs quick_check on it. Returns empty when it is sound, else what is
// wrong. Never throws.
QString fold_and_check_database(const QString& path);

// quick_check of an existing database file: empty when sound, else what is wrong. Never throws.
QString check_database(const QString& path);
