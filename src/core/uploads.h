#pragma once

#include <QString>

// Files a user picks for a record (a collector's photo, a signature) are copied into
// uploads/<kind> of the data folder and stored by their path relative to that folder, so a
// restore onto another computer or account still finds them.

// The absolute path of the uploads folder in the data folder (every kind is a folder in it);
// creates nothing.
QString uploads_root();

// The absolute path of uploads/<kind> in the data folder; creates nothing. `kind` is one plain
// folder name such as "collectors".
QString uploads_dir(const QString& kind);

// Copies `source` into uploads/<kind> (made with its parents when missing) as "<prefix>_",
// eight lower-case hexadecimal characters and `suffix` (the source's extension when empty),
// under a name no file there has, and returns the copy's path relative to the data folder
// ("uploads/collectors/photo_1a2b3c4d.jpg"). Throws DataError, leaving no copy behind, when the
// folder cannot be made or the copy fails.
QString copy_into_uploads(const QString& source, const QString& kind, const QString& prefix,
                          const QString& suffix = {});

// Whether `path` (stored relative to the data folder, or absolute) names an existing file inside
// uploads/<kind>: the canonical paths are compared, so "<uploads>/collectors/../x.png", a link
// that leads out of the folder and a folder that merely begins with the same letters are outside.
bool lies_in_uploads(const QString& path, const QString& kind);

// The file a stored path names: a relative one in the data folder as it is now, an absolute one
// (stored by an earlier version) as it stands; empty stays empty, and a relative one is empty too
// when there is no data folder. Never throws.
QString resolve_stored_path(const QString& stored);
