/*
 * Points the process's data folder variables into a temporary folder for an object's lifetime, and
 * adds whole-file helpers. The environment is shared by the whole process, so the object must
 * exist before code looks the folders up, and overlapping objects must end in reverse order.
 */
#include "support/temp_app_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

// The flags are needed because qgetenv gives an empty array for both an unset and an empty
// variable.
TempAppData::TempAppData()
    : saved_appdata_(qgetenv("APPDATA")), saved_home_(qgetenv("HOME")), saved_xdg_(qgetenv("XDG_DATA_HOME")),
      had_appdata_(qEnvironmentVariableIsSet("APPDATA")), had_xdg_(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
{
    QDir().mkpath(appdata());
    QDir().mkpath(home());
    qputenv("APPDATA", appdata().toUtf8());
    qputenv("HOME", home().toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home()).filePath(QStringLiteral(".local/share")).toUtf8());
}

TempAppData::~TempAppData()
{
    if (had_appdata_)
        qputenv("APPDATA", saved_appdata_);
    else
        qunsetenv("APPDATA");
    if (had_xdg_)
        qputenv("XDG_DATA_HOME", saved_xdg_);
    else
        qunsetenv("XDG_DATA_HOME");
    qputenv("HOME", saved_home_);
}

QString TempAppData::appdata() const { return QDir(dir_.path()).filePath(QStringLiteral("appdata")); }

QString TempAppData::home() const { return QDir(dir_.path()).filePath(QStringLiteral("home")); }

QString TempAppData::db_path() const { return QDir(appdata()).filePath(QStringLiteral("CorvunV2/CorvunV2.db")); }

void write_file(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write fails too, such as 6 of 10 bytes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error(("cannot write " + path).toStdString());
    }
}

QByteArray read_file(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}
