/*
 * Creates folders and files that carry rights for their owner alone and narrows existing ones.
 * Folder creation throws, narrowing stays silent, and writing a file returns its error as text.
 */
#include "core/private_files.h"

#include "core/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr QFile::Permissions kOwnerRights =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

}  // namespace

void make_private_dir(const QString& path)
{
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir())
        throw DataError(QStringLiteral("Cannot create the folder \"%1\".").arg(path));
    keep_private(path);
}

void keep_private(const QString& path)
{
    const QFileInfo info(path);
    // A link is left alone, since changing its permissions would change the file it points to.
    if (!info.exists() || info.isSymLink()) return;
    const QFile::Permissions now = info.permissions();
    // Rights are only taken away, never added: 0755 becomes 0700, and 0640 becomes 0600.
    const QFile::Permissions owned = now & kOwnerRights;
    if (owned != now) QFile::setPermissions(path, owned);
}

QString write_private_file(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The rights are narrowed before the first byte is written, while the content still goes to
    // QSaveFile's temporary file; commit() then puts it under the final name.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit()) {
        return file.errorString();
    }
    return {};
}
