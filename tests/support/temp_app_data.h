#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points APPDATA (and HOME) at a fresh temporary folder for the life of the object, so a test
// never touches the real data folder.
class TempAppData {
public:
    TempAppData();
    ~TempAppData();
    TempAppData(const TempAppData&) = delete;
    TempAppData& operator=(const TempAppData&) = delete;

    QString root() const { return dir_.path(); }
    QString appdata() const;
    QString home() const;
    QString db_path() const;

private:
    QTemporaryDir dir_;
    QByteArray saved_appdata_;
    QByteArray saved_home_;
    QByteArray saved_xdg_;
    bool had_appdata_;
    bool had_xdg_;
};

// Writes `bytes` to `path`, creating its folder.
void write_file(const QString& path, const QByteArray& bytes);
QByteArray read_file(const QString& path);
