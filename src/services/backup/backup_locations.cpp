/*
 * Fixes where backups and their clear-text work files lie, makes those folders private and clears
 * what killed runs left. Finished backups and work files have sibling folders under one root, and
 * each run gets a subfolder named by its token. The clean-up empties the whole work folder, so it
 * has to come before the first run.
 */
#include "services/backup/backup_locations.h"

#include "core/environment.h"
#include "core/errors.h"
#include "core/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString backup_root_dir() { return QDir(app_data_dir()).filePath(QStringLiteral("CorvunV1")); }

QString backup_dir() { return QDir(backup_root_dir()).filePath(QStringLiteral("backups")); }

QString backup_work_dir() { return QDir(backup_root_dir()).filePath(QStringLiteral("backup_work")); }

void make_backup_dir()
{
    try {
        make_private_dir(backup_root_dir());
        make_private_dir(backup_dir());
    } catch (const DataError&) {
    }
}

void keep_backups_private()
{
    for (const QString& folder : {backup_root_dir(), backup_dir(), backup_work_dir()}) keep_private(folder);
    const QDir backups(backup_dir());
    for (const QString& name : backups.entryList(QDir::Files | QDir::Hidden | QDir::System))
        keep_private(backups.filePath(name));
}

QString make_run_work_dir(const QString& token)
{
    // Parents come before children, so each level is made private by its own call.
    make_private_dir(backup_root_dir());
    make_private_dir(backup_work_dir());
    const QString folder = QDir(backup_work_dir()).filePath(token);
    make_private_dir(folder);
    return folder;
}

QString restore_temp_dir() { return QDir(backup_work_dir()).filePath(QStringLiteral("restore_temp")); }

namespace {

void remove_entry(const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    // A link to a folder is removed as a link; going through it would delete the files of the
    // folder it points at.
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

}  // namespace

void remove_backup_work_files()
{
    QDir work(backup_work_dir());
    for (const QString& name : work.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        remove_entry(work, name);
    }
    // The names older versions gave their clear-text files: each holds a run's token, so no
    // backup a user keeps there has one.
    const QRegularExpression older_work(
        QStringLiteral("^(corvun_backup_[0-9a-f]{12}\\.snapshot\\.db.*|corvun_backup_.*\\.[0-9a-f]{12}\\.zip.*|"
                       "archive_[0-9a-f]{12}|restore_temp)$"));
    QDir backups(backup_dir());
    for (const QString& name :
         backups.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // The pattern is anchored at both ends: "archive_0123456789ab" matches, while a finished
        // name ending in ".corvun_backup" fits no alternative and stays.
        if (!older_work.match(name).hasMatch()) continue;
        remove_entry(backups, name);
    }
}

bool lies_inside(const QString& path, const QString& folder)
{
    const QString inner = QDir::cleanPath(QDir(path).absolutePath());
    const QString outer = QDir::cleanPath(QDir(folder).absolutePath());
    // The added slash keeps "/data/backups2" from counting as inside "/data/backups". A root such
    // as "/" already ends in one and gets no second.
    return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}
