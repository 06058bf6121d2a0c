#pragma once

#include <QString>
#include <QStringList>

// Sends the process log to a file in `folder` for the life of the object.
class LogCapture {
public:
    explicit LogCapture(const QString& folder);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages `logger` wrote, in order, each as "LEVEL message" ("INFO Restore: ...").
    QStringList messages(const QString& logger) const;
    // True when `logger` wrote `message` (exactly) at `level` ("INFO", "WARNING", ...).
    bool has(const QString& logger, const QString& level, const QString& message) const;

private:
    QString path_;
};
