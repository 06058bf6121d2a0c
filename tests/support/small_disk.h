#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QString>

#include <sys/mount.h>

// A tmpfs mounted at `path` for the life of the object, where the test may mount one (it runs as
// root): a disk that fills up without touching the machine's own.
class SmallDisk {
public:
    SmallDisk(const QString& path, qint64 bytes) : path_(QFile::encodeName(path))
    {
        QDir().mkpath(path);
        mounted_ = ::mount("tmpfs", path_.constData(), "tmpfs", 0, options(bytes).constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_) ::umount2(path_.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }

    // Shrinks or grows the disk to what it holds now and `bytes` more (to the page).
    bool leave_free(qint64 bytes)
    {
        const QStorageInfo disk(QFile::decodeName(path_));
        const qint64 used = disk.bytesTotal() - disk.bytesAvailable();
        return ::mount("tmpfs", path_.constData(), "tmpfs", MS_REMOUNT, options(used + bytes).constData()) == 0;
    }

private:
    static QByteArray options(qint64 bytes) { return "size=" + QByteArray::number(bytes) + ",mode=0700"; }

    QByteArray path_;
    bool mounted_ = false;
};
