/*
 * Stands in for Drive and the surroundings of a backup, and builds and reads the folders and
 * archives that tests check. A test makes a FolderDrive, sets its public switches to force
 * refusals, and passes it to backup_dependencies, whose result goes to a backup service. The Drive
 * keeps its files in one flat temporary folder where a file's name is also its id, so what an
 * upload returns can be given straight to an update or a download. The ZIP helpers write with
 * libzip and list with the unzip command, so the listing does not rest on the library that wrote
 * it.
 */
#pragma once

#include "core/installation_identity.h"
#include "services/backup/backup_drive.h"
#include "services/backup/backup_service.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <sys/stat.h>
#include <zip.h>

#include <stdexcept>

// A Drive that serves the files of a folder: an upload is copied in under its own name, which is
// its id, and a download copied out.
class FolderDrive final : public BackupDrive {
public:
    // Reported by is_connected and nothing more: the other methods work the same when it is false.
    bool connected = true;
    // The byte counts one upload reports, in order; by default half and all of the file.
    std::optional<QList<QPair<qint64, qint64>>> upload_steps;
    // When set, upload_file fails with this text after noting the folder name, but before any
    // progress report or copy.
    std::optional<QString> upload_refusal;
    // When set, download_file fails with this text before it touches the destination, so a file
    // already there stays.
    std::optional<QString> download_refusal;
    bool listing_fails = false;
    // The folder name of each upload_file call in order, refused ones included. The names are just
    // recorded, as the files all land in the one folder.
    QStringList upload_folders;

    QString folder() const { return dir_.path(); }
    // Serves `bytes` as the Drive file `name`.
    void put(const QString& name, const QByteArray& bytes)
    {
        // Opening for writing truncates, so a second put under the same name replaces the first.
        QFile file(QDir(folder()).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) throw std::runtime_error("put");
    }
    QStringList files() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

    bool is_connected() override { return connected; }
    ServiceResult upload_file(const QString& file_path, const QString& folder_name,
                              const UploadProgress& progress) override
    {
        upload_folders.append(folder_name);
        if (upload_refusal) return {false, *upload_refusal};
        const qint64 total = QFileInfo(file_path).size();
        // Without upload_steps a file of 1000 bytes reports (0, 1000) and then (1000, 1000). An
        // empty list reports nothing. The steps have no effect on the copy that follows.
        for (const auto& [sent, of] : upload_steps.value_or(QList<QPair<qint64, qint64>>{{0, total}, {total, total}}))
            progress(sent, of);
        const QString name = QFileInfo(file_path).fileName();
        // QFile::copy refuses to overwrite, so the older file of this name has to go first. There
        // may be none, hence the unchecked result.
        QFile::remove(QDir(folder()).filePath(name));
        if (!QFile::copy(file_path, QDir(folder()).filePath(name))) return {false, QStringLiteral("copy failed")};
        return {true, name};
    }
    ContentUpdate update_file_content(const QString& file_id, const QString& file_path) override
    {
        const QString target = QDir(folder()).filePath(file_id);
        // A missing target is the one case that sets the second member of the result; a failed
        // copy leaves it at its default.
        if (!QFileInfo::exists(target)) return {{false, QStringLiteral("no such file")}, true};
        QFile::remove(target);
        if (!QFile::copy(file_path, target)) return {{false, QStringLiteral("copy failed")}};
        return {{true, file_id}};
    }
    QList<DriveBackupEntry> list_backups(const QString&) override
    {
        if (listing_fails) throw std::runtime_error("the listing broke");
        QList<DriveBackupEntry> entries;
        // The folder asked for is ignored and everything is listed, newest first by modification
        // time. The file name fills both of the first two fields.
        for (const QFileInfo& info : QDir(folder()).entryInfoList(QDir::Files, QDir::Time))
            entries.append({info.fileName(), info.fileName(), info.size(), {}, {}});
        return entries;
    }
    ServiceResult download_file(const QString& file_id, const QString& dest_dir) override
    {
        if (download_refusal) return {false, *download_refusal};
        const QString target = QDir(dest_dir).filePath(file_id);
        QFile::remove(target);
        if (!QFile::copy(QDir(folder()).filePath(file_id), target)) return {false, QStringLiteral("no such file")};
        // Success carries the full path of the copy, where upload_file gives the id.
        return {true, target};
    }

private:
    QTemporaryDir dir_;
};

inline const QString kDeviceA = QStringLiteral("a1b2c3d4e5f60718293a4b5c6d7e8f90");
inline const QString kDeviceB = QStringLiteral("0f9e8d7c6b5a49382716f5e4d3c2b1a0");

// 2026-03-14 09:30:15 local time.
inline QDateTime backup_moment() { return QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15)); }

// The drive is captured by reference and must outlive the result and whatever is built on it; the
// device identifier is copied.
inline BackupDependencies backup_dependencies(FolderDrive& drive, const QString& device_id = kDeviceA)
{
    BackupDependencies deps;
    deps.identity = [device_id] { return InstallationIdentity{device_id, QStringLiteral("install")}; };
    deps.now = [] { return backup_moment(); };
    deps.drive = [&drive]() -> BackupDrive& { return drive; };
    deps.pause_after_closing = [] {};
    deps.connection_wait = std::chrono::milliseconds(2000);
    // The cast comes before the shift because 1 << 40 does not fit an int. The result is 1 TiB.
    deps.restore_space = [] { return qint64(1) << 40; };
    return deps;
}

// The names of the files directly in `folder`.
inline QStringList file_names(const QString& folder)
{
    // Includes hidden files, which FolderDrive::files leaves out.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Every file below `folder`, relative to it.
inline QStringList files_below(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) found.append(QDir(folder).relativeFilePath(it.next()));
    // QDirIterator promises no order, so the list is sorted to be comparable with a literal one.
    found.sort();
    return found;
}

// One member of a ZIP archive a test writes by hand.
struct CraftedMember {
    QString name;
    QByteArray content;
    // For a link, the content is the path it points to.
    bool is_link = false;
};

// Throws on the first failure. A name given twice is one, since libzip refuses a second member of
// the same name unless told to overwrite.
inline void write_zip(const QString& path, const QList<CraftedMember>& members)
{
    int code = 0;
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) throw std::runtime_error("zip_open");
    // zip_source_buffer does not copy its bytes, and libzip reads them no earlier than zip_close.
    // This list keeps them alive until then; when it grows, the byte arrays move but their data
    // stays in place.
    QList<QByteArray> kept;
    for (const CraftedMember& member : members) {
        kept.append(member.content);
        zip_source_t* source = zip_source_buffer(archive, kept.last().constData(), kept.last().size(), 0);
        const zip_int64_t index = zip_file_add(archive, member.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) throw std::runtime_error("zip_file_add");
        // On Unix the upper 16 bits of the external attributes hold the file mode: a plain file
        // gets 0100644, stored as 0x81A40000, and a link 0120777, stored as 0xA1FF0000.
        const zip_uint32_t mode = (member.is_link ? S_IFLNK | 0777 : S_IFREG | 0644);
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, mode << 16);
    }
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close");
}

// The member names of a ZIP archive, as `unzip` lists them.
inline QStringList zip_member_names(const QString& path)
{
    QProcess unzip;
    // With -Z1 unzip prints one bare name per line. If the command cannot run, the output and so
    // the list are empty.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
    unzip.waitForFinished();
    QStringList names = QString::fromUtf8(unzip.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    names.sort();
    return names;
}
