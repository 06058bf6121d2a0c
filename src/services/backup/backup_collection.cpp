/*
 * Builds the list of files a backup carries and writes the database snapshot that heads it.
 * Control starts in collect_backup_files: the database comes first, and its failure ends the
 * collection; each later group runs through gather, where an error costs only the rest of that
 * group. Template images are looked up in the snapshot, not in the live database, so the snapshot
 * has to be written before them. The groups append to one shared list, which may name the same
 * archive member twice; the step that writes the archive keeps the first.
 */
#include "services/backup/backup_collection.h"

#include "core/config.h"
#include "core/database_copy.h"
#include "core/environment.h"
#include "core/uploads.h"
#include "data/backup_image_paths.h"
#include "data/connection.h"
#include "services/backup/backup_locations.h"
#include "services/backup/computer_own_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <functional>

namespace {

QString text_of(const std::exception& error) { return QString::fromUtf8(error.what()); }

// Runs one group; an error ends that group only, with what it had gathered kept.
void gather(const Logger& log, const QString& failure, const std::function<void()>& group)
{
    // The group appends straight to the caller's list, so entries made before a throw stay in it
    // and the next group still runs.
    try {
        group();
    } catch (const std::exception& error) {
        log.warning(failure + text_of(error));
    }
}

// Calls `visit` with the full path and the path relative to `folder`. Linked files are filtered
// out, and without the FollowSymlinks flag the iterator does not descend into linked folders, so a
// link cannot lead the walk out of the folder or round in a circle.
void walk_files(const QString& folder, const std::function<void(const QString& path, const QString& relative)>& visit)
{
    // A missing folder means no visits, not an error: a group may simply have nothing yet.
    if (!QFileInfo(folder).isDir()) return;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        visit(path, root.relativeFilePath(path));
    }
}

// The live database's own files, and the older layout's databases, are no configuration.
bool is_database_file(const QString& path, const QString& db_path)
{
    // The empty suffix stands for the database file itself. Both sides are cleaned, so that a
    // doubled slash or a "." in one path does not hide a match.
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".pre_restore"}) {
        if (QDir::cleanPath(path) == QDir::cleanPath(db_path + QLatin1String(suffix))) return true;
    }
    // The suffix runs from the last dot: "CorvunV1.db-wal" gives ".db-wal" and counts as a
    // database, "CorvunV1.json" does not. A name without a dot is compared whole and matches none.
    const QString name = QFileInfo(path).fileName();
    const QString suffix = name.mid(name.lastIndexOf(QLatin1Char('.')));
    const bool database_suffix =
        suffix == QLatin1String(".db") || suffix == QLatin1String(".db-wal") || suffix == QLatin1String(".db-shm");
    return database_suffix && name.contains(QLatin1String("CorvunV1"));
}

// The backups and uploads folders may lie below the database folder. Without the last two tests
// each backup would carry the earlier ones, and uploads would be listed here and again in their
// own group.
bool is_config_file(const QString& path, const QString& db_path)
{
    return !is_database_file(path, db_path) && !path.endsWith(QLatin1String(".corvun_backup"))
           && !belongs_to_this_computer(path) && !lies_inside(path, backup_dir()) && !lies_inside(path, uploads_root());
}

void collect_database(const QString& db_path, const QString& snapshot_path, QList<BackupFileEntry>& files,
                      const Logger& log)
{
    if (!QFileInfo(db_path).isFile()) return;
    try {
        backup_database(db_path, snapshot_path);
    } catch (...) {
        // A half-written snapshot must not stay behind, as collect_images takes the presence of
        // the file as a sign that it can be read.
        QFile::remove(snapshot_path);
        throw;
    }
    // The entry points at the snapshot but takes the live file's name, so the archive does not
    // show the temporary name.
    files.append({QStringLiteral("database"), snapshot_path, QFileInfo(db_path).fileName()});
    log.info(
        QStringLiteral("Backup: collected database %1 (%2 bytes)").arg(db_path).arg(QFileInfo(snapshot_path).size()));
}

// A relative path in the database is relative to the data folder, where the program keeps the
// files users pick.
QString stored_image(const QString& stored)
{
    // Gives an empty string when no file is there, which the caller takes as "skip this one".
    const QFileInfo info(stored);
    const QString path = info.isAbsolute() ? stored : QDir(app_data_dir()).filePath(stored);
    return QFileInfo(path).isFile() ? path : QString();
}

void collect_images(const QString& snapshot_path, QList<BackupFileEntry>& files, const Logger& log)
{
    if (!QFileInfo(snapshot_path).isFile()) return;
    const auto add = [&](const QString& stored, bool logged) {
        const QString path = stored_image(stored);
        if (path.isEmpty()) return;
        const QString name = QFileInfo(path).fileName();
        // An image named both in the settings and in a template is appended twice; both entries
        // get the same member name.
        files.append({QStringLiteral("templates"), path, name});
        if (logged) log.info(QStringLiteral("Backup: collected template image ") + name);
    };
    // Settings and templates are read in separate scopes, each with its own connection, so a
    // failure in one still leaves the images of the other.
    gather(log, QStringLiteral("Could not collect template images: "), [&] {
        const std::unique_ptr<Db> conn = Db::open(snapshot_path);
        for (const QString& stored : settings_image_paths(*conn)) add(stored, true);
    });
    gather(log, QStringLiteral("Could not collect template images from DB: "), [&] {
        const std::unique_ptr<Db> conn = Db::open(snapshot_path);
        for (const QString& stored : template_image_paths(*conn)) add(stored, false);
    });
}

}  // namespace

QString member_name(const BackupFileEntry& entry)
{
    // With Windows separators, "config" and "sub\a.json" become "config/sub/a.json".
    return entry.category + QLatin1Char('/') + QDir::fromNativeSeparators(entry.relative_archive_path);
}

QList<BackupFileEntry> collect_backup_files(const QString& snapshot_path, const Logger& log)
{
    QList<BackupFileEntry> files;
    try {
        collect_database(get_db_path(), snapshot_path, files, log);
    } catch (const std::exception& error) {
        log.error(QStringLiteral("Could not collect database: ") + text_of(error));
        // Logged, then passed on: unlike the groups below, a lost database ends the whole
        // collection.
        throw;
    }
    gather(log, QStringLiteral("Could not collect config directory: "), [&] {
        const QString db_path = get_db_path();
        walk_files(QFileInfo(db_path).absolutePath(), [&](const QString& path, const QString& relative) {
            if (!is_config_file(path, db_path)) return;
            files.append({QStringLiteral("config"), path, relative});
            log.info(QStringLiteral("Backup: collected config ") + relative);
        });
    });
    gather(log, QStringLiteral("Could not collect app data: "), [&] {
        walk_files(APP_DIR(), [&](const QString& path, const QString& relative) {
            files.append({QStringLiteral("appdata"), path, relative});
        });
    });
    collect_images(snapshot_path, files, log);
    gather(log, QStringLiteral("Could not collect uploads: "), [&] {
        walk_files(uploads_root(), [&](const QString& path, const QString& relative) {
            files.append({QStringLiteral("uploads"), path, relative});
        });
    });
    log.info(QStringLiteral("Backup: total %1 file(s) collected for backup").arg(files.size()));
    return files;
}
