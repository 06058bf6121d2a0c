#pragma once

#include "core/disk_full.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

typedef struct zip zip_t;

// The ZIP archive inside a backup, written and read through libzip.

// Builds a new archive at `path` (an existing file is replaced once close() succeeds); an
// archive not closed is discarded. Every call throws DataError on failure.
class ZipWriter {
public:
    explicit ZipWriter(const QString& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds the file under `member`, deflated at level 6, with its modification time and mode.
    // The file is read when the archive is closed.
    void add_file(const QString& member, const QString& file_path);
    // Writes the archive; throws DiskFull when the disk has no room for it.
    void close();

private:
    zip_t* archive_ = nullptr;
};

struct ZipMember {
    quint64 index = 0;
    QString name;
    quint64 size = 0;  // uncompressed, as the archive declares it
    QDateTime modified;
    bool is_link = false;  // a symbolic link stored by a Unix archiver
};

// An archive opened for reading after a check of its structure. Throws DataError when the file
// is no ZIP archive.
class ZipReader {
public:
    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // In the order of the central directory.
    const QList<ZipMember>& members() const { return members_; }
    // Hands the member's content to `sink` piece by piece; throws DataError when it is damaged
    // (its CRC does not match, for one) or when `sink` throws.
    void read(const ZipMember& member, const std::function<void(const char* data, qint64 size)>& sink) const;

private:
    zip_t* archive_ = nullptr;
    QList<ZipMember> members_;
};

// True when the file at `path` opens as a ZIP archive whose structure checks.
bool is_zip_file(const QString& path);
