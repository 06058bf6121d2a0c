/*
 * Copies files into one folder per kind below the data folder and turns the stored relative paths
 * back into full ones. The data folder is asked for on each call and no path is kept between
 * calls. The check for lying inside a folder resolves its path the same way before it compares.
 */
#include "core/uploads.h"

#include "core/config.h"
#include "core/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

const QString kUploadsFolder = QStringLiteral("uploads");

QString random_name(const QString& prefix, const QString& suffix)
{
    // Id128 writes the id as bare hexadecimal digits, without braces or dashes. Eight of them can
    // repeat, so the caller still has to look for an existing file.
    const QString hex = QUuid::createUuid().toString(QUuid::Id128).left(8);
    return prefix + QLatin1Char('_') + hex + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

}  // namespace

QString uploads_root() { return QDir(data_dir()).filePath(kUploadsFolder); }

QString uploads_dir(const QString& kind) { return QDir(uploads_root()).filePath(kind); }

QString copy_into_uploads(const QString& source, const QString& kind, const QString& prefix,
                          const QString& given_suffix)
{
    const QString folder = uploads_dir(kind);
    if (!QDir().mkpath(folder)) {
        throw DataError(
            QStringLiteral("Cannot create the uploads folder \"%1\".").arg(QDir::toNativeSeparators(folder)));
    }
    // The suffix carries no dot, as random_name adds it; "scan.tar.gz" gives "gz", and a source
    // without an extension gives a name without a dot.
    const QString suffix = given_suffix.isEmpty() ? QFileInfo(source).suffix() : given_suffix;
    QString name = random_name(prefix, suffix);
    while (QFileInfo::exists(QDir(folder).filePath(name))) name = random_name(prefix, suffix);
    QFile original(source);
    // QFile::copy writes under a temporary name and renames at the end, so a failed copy leaves
    // no partial file.
    if (!original.copy(QDir(folder).filePath(name))) {
        throw DataError(QStringLiteral("Cannot copy \"%1\" into the uploads folder: %2")
                            .arg(QDir::toNativeSeparators(source), original.errorString()));
    }
    // Joined with "/" on every platform, so the stored text does not depend on the system that
    // wrote it.
    return kUploadsFolder + QLatin1Char('/') + kind + QLatin1Char('/') + name;
}

QString resolve_stored_path(const QString& stored)
{
    if (stored.isEmpty() || QDir::isAbsolutePath(stored)) return stored;
    // Readers paint and list with it: a missing data folder means a missing file, not an error.
    try {
        return QDir(data_dir()).filePath(stored);
    } catch (const DataError&) {
        return {};
    }
}

bool lies_in_uploads(const QString& path, const QString& kind)
{
    // canonicalFilePath is empty for a file that does not exist, which is why an empty result
    // means false below.
    const QString file = QFileInfo(resolve_stored_path(path)).canonicalFilePath();
    const QString folder = QFileInfo(uploads_dir(kind)).canonicalFilePath();
    if (file.isEmpty() || folder.isEmpty()) return false;
    return file.startsWith(folder + QLatin1Char('/'));
}
