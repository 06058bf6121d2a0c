#include "core/environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

bool is_dev_mode() { return qgetenv(kDevModeVariable) == "1"; }

QString app_data_dir()
{
    if (qEnvironmentVariableIsSet("APPDATA")) return qEnvironmentVariable("APPDATA");
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString home_dir() { return QDir::homePath(); }

QString executable_path()
{
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString assets_dir()
{
    const QString override_dir = qEnvironmentVariable(kAssetsDirVariable);
    if (!override_dir.isEmpty()) return override_dir;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets"));
}

namespace {
bool g_packaged = false;
}

void set_packaged(bool packaged) { g_packaged = packaged; }

bool is_packaged() { return g_packaged; }
