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
// eight lower-case hexadecimal characters and the source's extension, under a name no file there
// has, and returns the copy's path relative to the data folder ("uploads/collectors/photo_1a2b3c4d.jpg").
// Throws DataError, leaving no copy behind, when the folder cannot be made or the copy fails.
QString copy_into_uploads(const QString& source, const QString& kind, const QString& prefix);

// The file a stored path names: a relative one in the data folder as it is now, an absolute one
// (stored by an earlier version) as it stands; empty stays empty, and a relative one is empty too
// when there is no data folder. Never throws.
QString resolve_stored_path(const QString& stored);

// Removes a copy made for a write unless keep() is reached: the write that names it failed.
class UploadCopyGuard {
public:
    // `stored` is the copy's stored path; empty guards nothing.
    explicit UploadCopyGuard(QString stored) : stored_(std::move(stored)) {}
    ~UploadCopyGuard();
    UploadCopyGuard(const UploadCopyGuard&) = delete;
    UploadCopyGuard& operator=(const UploadCopyGuard&) = delete;
    void keep() { kept_ = true; }

private:
    QString stored_;
    bool kept_ = false;
};
