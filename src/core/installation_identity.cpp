/*
 * Pairs the operating system's machine identifier with a UUID kept in a file of the data folder.
 * The file is read on each request and written only when it yields no valid UUID, so later
 * requests return the same text.
 */
#include "core/installation_identity.h"

#include "core/environment.h"
#include "core/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>
#include <QUuid>

QString installation_id_path() { return QDir(app_data_dir()).filePath(QStringLiteral("CorvunV2/installation_id")); }

namespace {

QString read_or_make_installation_id()
{
    const QString path = installation_id_path();
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        const QString kept = QString::fromLatin1(existing.readAll()).trimmed();
        // A missing, empty or damaged file falls through to a new UUID, which then replaces it;
        // the identity changes with it.
        if (!QUuid::fromString(kept).isNull()) return kept;
    }
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile puts the text in place only at commit(), so an interrupted write leaves no half
    // identifier under the final name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(made.toLatin1()) != made.size() || !file.commit()) {
        throw DataError(
            QStringLiteral("Cannot write the installation identifier \"%1\": %2").arg(path, file.errorString()));
    }
    return made;
}

}  // namespace

QString current_machine_id()
{
    // Trimmed and lower-cased so that the same machine gives the same text in every comparison or
    // key.
    const QString machine_id = QString::fromLatin1(QSysInfo::machineUniqueId()).trimmed().toLower();
    if (machine_id.isEmpty()) throw DataError(QStringLiteral("This computer's identifier cannot be read."));
    return machine_id;
}

InstallationIdentity current_installation_identity()
{
    // Read first: when it throws, no identifier file has been made.
    const QString machine_id = current_machine_id();
    return {machine_id, read_or_make_installation_id()};
}
