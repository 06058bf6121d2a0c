#include "services/updates/update_install.h"

#include "core/errors.h"
#include "core/logging.h"
#include "services/backup/backup_zip.h"
#include "services/updates/update_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

Logger updater_log() { return get_logger(QStringLiteral("src.services.updater_service")); }

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString windows_path(const QString& path) { return QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')); }

void write_script(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        throw DataError(QStringLiteral("The update script %1 cannot be written: %2").arg(path, file.errorString()));
    }
}

}  // namespace

UpdateKind update_kind_of(const QString& file_path)
{
    if (file_path.endsWith(QLatin1String(".exe"))) return UpdateKind::Installer;
    if (file_path.endsWith(QLatin1String(".msi"))) return UpdateKind::Package;
    if (file_path.endsWith(QLatin1String(".zip"))) return UpdateKind::Archive;
    return UpdateKind::Unknown;
}

QString restart_command(const QString& executable, const QStringList& arguments)
{
    QString command = QStringLiteral("start \"\" ") + quoted(windows_path(executable));
    for (const QString& argument : arguments) command += QLatin1Char(' ') + quoted(argument);
    return command;
}

QByteArray update_script(const QString& extraction_folder, const QString& program_folder, const QString& restart)
{
    const QString u = windows_path(extraction_folder);
    const QString p = windows_path(program_folder);
    const QStringList lines{QStringLiteral("@echo off"),
                            QStringLiteral("timeout /t 3 /nobreak >nul"),
                            QStringLiteral("xcopy /E /Y /Q ") + quoted(u + QStringLiteral("\\*")) + QLatin1Char(' ')
                                + quoted(p + QLatin1Char('\\')),
                            QStringLiteral("rd /s /q ") + quoted(u),
                            restart,
                            QStringLiteral("del \"%~f0\"")};
    QByteArray text;
    for (const QString& line : lines) text += line.toUtf8() + "\r\n";
    return text;
}

QString contained_entry_path(const QString& entry_name)
{
    QString name = entry_name;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter()) name = name.mid(2);
    QStringList kept;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".") || part == QLatin1String("..")) continue;
        kept << part;
    }
    return kept.join(QLatin1Char('/'));
}

void extract_update_archive(const QString& zip_path, const QString& folder)
{
    const ZipReader archive(zip_path);
    const QDir target(folder);
    if (!QDir().mkpath(folder)) throw DataError(QStringLiteral("The folder %1 cannot be made.").arg(folder));
    for (const ZipMember& member : archive.members()) {
        const QString relative = contained_entry_path(member.name);
        if (relative.isEmpty() || member.is_link) continue;
        const QString path = target.filePath(relative);
        if (member.name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(path)) throw DataError(QStringLiteral("The folder %1 cannot be made.").arg(path));
            continue;
        }
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            throw DataError(QStringLiteral("The folder for %1 cannot be made.").arg(path));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw DataError(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
        archive.read(member, [&file, &path](const char* data, qint64 size) {
            if (file.write(data, size) != size)
                throw DataError(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
        });
    }
}

InstallResult install_update(const QString& file_path, UpdatePlatform& platform)
{
    try {
        const QString native = windows_path(QFileInfo(file_path).absoluteFilePath());
        switch (update_kind_of(file_path)) {
        case UpdateKind::Installer:
            if (!platform.launch(native, {QStringLiteral("/SILENT"), QStringLiteral("/NORESTART")}, true))
                throw DataError(QStringLiteral("the installer could not be started"));
            updater_log().info(QStringLiteral("Installer launched. Exiting application to release file locks."));
            return InstallResult::Exiting;
        case UpdateKind::Package:
            if (!platform.launch(QStringLiteral("msiexec"),
                                 {QStringLiteral("/i"), native, QStringLiteral("/quiet"), QStringLiteral("/norestart")},
                                 true))
                throw DataError(QStringLiteral("msiexec could not be started"));
            return InstallResult::Started;
        case UpdateKind::Archive: {
            const QDir program(platform.program_folder());
            const QString extraction = program.absoluteFilePath(QStringLiteral("update_temp"));
            extract_update_archive(file_path, extraction);
            const QString script = program.absoluteFilePath(QStringLiteral("apply_update.bat"));
            write_script(script,
                         update_script(extraction, program.absolutePath(),
                                       restart_command(platform.executable_path(), platform.restart_arguments())));
            if (!platform.launch(QStringLiteral("cmd.exe"), {QStringLiteral("/c"), windows_path(script)}, true))
                throw DataError(QStringLiteral("the update script could not be started"));
            // The script restarts the program once it has copied the files.
            return InstallResult::Exiting;
        }
        case UpdateKind::Unknown: return InstallResult::Failed;
        }
    } catch (const std::exception& error) {
        updater_log().error(QStringLiteral("Install failed: ") + QString::fromUtf8(error.what()));
    }
    return InstallResult::Failed;
}
