#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class UpdatePlatform;

// Putting a verified update file to work, by the ending of its name: ".exe" an installer
// started with /SILENT /NORESTART, ".msi" a package given to msiexec, ".zip" an archive of the
// program folder extracted into "update_temp" there and copied into place by "apply_update.bat".

enum class UpdateKind { Installer, Package, Archive, Unknown };

UpdateKind update_kind_of(const QString& file_path);

// `start "" "<executable>"`, then each argument in double quotes.
QString restart_command(const QString& executable, const QStringList& arguments);
// The six lines of the update script, each ending in CR LF; paths in Windows form.
QByteArray update_script(const QString& extraction_folder, const QString& program_folder, const QString& restart);

// The entry's path inside the extraction folder: drive letters, leading separators and "." and
// ".." parts dropped; empty when nothing is left.
QString contained_entry_path(const QString& entry_name);
// Extracts every entry of the archive into `folder`, overwriting files of the same name;
// throws DataError when the file is no archive or a file cannot be written.
void extract_update_archive(const QString& zip_path, const QString& folder);

enum class InstallResult {
    Started,  // an MSI package: the program restarts once it has been handed over
    Exiting,  // an installer or the update script is running; the process is to end now
    Failed,
};

// Starts the installation of `file_path`. Logs "Install failed: ..." when it fails.
InstallResult install_update(const QString& file_path, UpdatePlatform& platform);
