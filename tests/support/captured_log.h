#pragma once

#include "core/logging.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Sends the program's log to a file of its own for the life of the object, so a test can read
// what was written.
class CapturedLog {
public:
    CapturedLog() { configure_logging(path(), false); }
    ~CapturedLog() { shutdown_logging(); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    QString text() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString path() const { return dir_.filePath(QStringLiteral("test.log")); }

private:
    QTemporaryDir dir_;
};
