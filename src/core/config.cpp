#include "core/config.h"

#include "core/database_copy.h"
#include "core/environment.h"
#include "core/errors.h"
#include "core/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <functional>

namespace {

void make_dir(const QString& path)
{
    if (!QDir().mkpath(path)) throw DataError(QStringLiteral("Cannot create the folder \"%1\".").arg(path));
}

void copy_bytes(const QString& source, const QString& target)
{
    QFile in(source);
    QFile out(target);
    const auto fail = [&](const QString& reason) {
        throw DataError(QStringLiteral("Cannot copy \"%1\": %2").arg(source, reason));
    };
    if (!in.open(QIODevice::ReadOnly)) fail(in.errorString());
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) fail(out.errorString());
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) fail(in.errorString());
        if (out.write(chunk) != chunk.size()) fail(out.errorString());
    }
    if (!out.flush()) fail(out.errorString());
}

// `write` makes the copy under a temporary name; it then takes the source's access and
// modification times and is renamed at the end, so a failed copy never leaves a truncated file
// as the live one. The copy keeps the mode a new file gets: a read-only source must not give a
// file the program cannot write.
void copy_keeping_times(const QString& source, const QString& target,
                        const std::function<void(const QString&, const QString&)>& write)
{
    const QString temporary = target + QStringLiteral(".copy-") + QUuid::createUuid().toString(QUuid::Id128);
    try {
        write(source, temporary);
        const QFileInfo info(source);
        QFile copy(temporary);
        // ExistingOnly: a temporary file removed meanwhile must fail the copy, not come back empty.
        if (!copy.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)
            || !copy.setFileTime(info.lastRead(), QFileDevice::FileAccessTime)
            || !copy.setFileTime(info.lastModified(), QFileDevice::FileModificationTime)) {
            throw DataError(QStringLiteral("Cannot copy \"%1\": %2").arg(source, copy.errorString()));
        }
        copy.close();
        if (!QFile::rename(temporary, target)) {
            throw DataError(
                QStringLiteral("Cannot copy \"%1\" to \"%2\": the target could not be written.").arg(source, target));
        }
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

bool exists(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

const QString kConfigFileName = QStringLiteral("api_config.json");

// A copy interrupted by a crash leaves its temporary file (and SQLite's journal of it) beside the
// database. Once the database exists no copy is made any more, and one still running elsewhere
// cannot take its place, so every such file is stale.
void remove_interrupted_copies(const QString& canonical)
{
    if (!exists(canonical)) return;
    const QFileInfo database(canonical);
    QDir folder = database.absoluteDir();
    const QRegularExpression copy_name(
        QStringLiteral("^(%1|%2)\\.copy-[0-9a-f]{32}(-journal|-wal|-shm)?$")
            .arg(QRegularExpression::escape(database.fileName()), QRegularExpression::escape(kConfigFileName)));
    for (const QString& name : folder.entryList({QStringLiteral("*.copy-*")}, QDir::Files | QDir::Hidden)) {
        if (copy_name.match(name).hasMatch()) folder.remove(name);
    }
}

}  // namespace

void ensure_data_folder(const QString& folder)
{
    // In development mode the data folder is the working folder, which is the developer's own.
    if (is_dev_mode())
        make_dir(folder);
    else
        make_private_dir(folder);
}

QString APP_DIR() { return QDir(platform_data_dir()).filePath(APP_NAME); }

QString REPORTS_DIR() { return QDir(APP_DIR()).filePath(QStringLiteral("reports")); }

QString _compute_canonical_db_path()
{
    if (is_dev_mode()) return QFileInfo(QDir::current().filePath(QStringLiteral("lab_app.db"))).absoluteFilePath();
    const QString base = app_data_dir();
    if (base.isEmpty()) throw DataError(QStringLiteral("The application-data folder (APPDATA) is not set."));
    return QDir(base).filePath(QStringLiteral("CorvunV2/CorvunV2.db"));
}

QString _legacy_v1_roaming_db_path() { return QDir(app_data_dir()).filePath(QStringLiteral("CorvunV1/CorvunV1.db")); }

QString _legacy_local_appdata_db_path() { return QDir(APP_DIR()).filePath(QStringLiteral("CorvunV1.db")); }

void _migrate_legacy_db_if_needed(const QString& canonical)
{
    if (exists(canonical)) return;
    const QString target_dir = QFileInfo(canonical).absolutePath();
    const QString v1 = _legacy_v1_roaming_db_path();
    if (QFileInfo::exists(v1)) {
        ensure_data_folder(target_dir);
        copy_keeping_times(v1, canonical, backup_database);
        const QString config = QDir(QFileInfo(v1).absolutePath()).filePath(kConfigFileName);
        const QString config_target = QDir(target_dir).filePath(kConfigFileName);
        if (QFileInfo::exists(config) && !exists(config_target)) copy_keeping_times(config, config_target, copy_bytes);
        return;
    }
    const QString local = _legacy_local_appdata_db_path();
    if (!QFileInfo::exists(local)) return;
    ensure_data_folder(target_dir);
    copy_keeping_times(local, canonical, backup_database);
}

QString data_dir() { return QFileInfo(_compute_canonical_db_path()).absolutePath(); }

QString get_db_path()
{
    const QString path = _compute_canonical_db_path();
    ensure_data_folder(QFileInfo(path).absolutePath());
    _migrate_legacy_db_if_needed(path);
    remove_interrupted_copies(path);
    return path;
}

void ensure_dirs()
{
    make_dir(APP_DIR());
    make_dir(REPORTS_DIR());
    get_db_path();
}
