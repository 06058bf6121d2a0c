#pragma once

#include <QString>

// Moves the file `from` onto `to` in one step of the file system, replacing a file already there:
// at every moment `to` is either the old file or the new one, never missing. Both lie in one
// folder or at least on one volume. Throws DataError with the system's reason.
void replace_file(const QString& from, const QString& to);
