#pragma once

#include <QString>

// The version of the running program: the name users see after "v" and the build code sent to
// the backend's update check.
struct AppVersion {
    QString name = QStringLiteral("2.0.0");
    int code = 200;
};

// Reads a version.json (version_name, version_code). A missing file gives 2.0.0 (Build 200)
// silently; an unreadable one, or one whose version_code is no integer, gives the same with a
// warning; a missing key keeps its own fallback.
AppVersion load_version_info(const QString& file_path);

// The folder the program is installed in: the executable's when packaged, else the source tree
// (the folder holding src).
QString program_folder();

// The running program's version, read once from version.json in the program folder.
const AppVersion& app_version();
