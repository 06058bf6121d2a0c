/*
 * Answers where the program runs and where its files lie, from environment variables, Qt's paths
 * and one flag kept for the whole process. is_packaged() gives false until set_packaged() has been
 * called.
 */
#include "core/environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

bool is_dev_mode() { return qgetenv(kDevModeVariable) == "1"; }

QString platform_data_dir() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

QString app_data_dir()
{
    // An empty value names no folder: taken as it stands it would put the data in the working folder.
    if (!qEnvironmentVariableIsEmpty("APPDATA")) return qEnvironmentVariable("APPDATA");
    return platform_data_dir();
}

QString home_dir() { return QDir::homePath(); }

QString executable_path()
{
    // applicationFilePath() needs the application object; before it exists, the link Linux keeps
    // to the running executable is resolved instead.
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString assets_dir()
{
    // An unset variable reads as empty, so both cases fall back to the executable's folder.
    const QString override_dir = qEnvironmentVariable(kAssetsDirVariable);
    if (!override_dir.isEmpty()) return override_dir;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets"));
}

namespace {
bool g_packaged = false;
}

void set_packaged(bool packaged) { g_packaged = packaged; }

bool is_packaged() { return g_packaged; }
