/*
 * Points the log at a file, then finds messages by reading that file again on each query and
 * matching its lines against the log's layout.
 */
#include "support/log_capture.h"

#include "core/logging.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

LogCapture::LogCapture(const QString& folder) : path_(QDir(folder).filePath(QStringLiteral("captured.log")))
{
    // Clears lines left by an earlier capture in the same folder.
    QFile::remove(path_);
    configure_logging(path_, false);
}

LogCapture::~LogCapture() { shutdown_logging(); }

QStringList LogCapture::messages(const QString& logger) const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The logger's name ends at the first colon, so the message may hold colons: "2024-03-02
    // 10:15:00 [INFO ] backup: Restore: done" gives "INFO Restore: done" for "backup". Lines of
    // another shape are skipped.
    static const QRegularExpression line_shape(QStringLiteral("^\\S+ \\S+ \\[(\\w+)\\s*\\] ([^:]+): (.*)$"));
    QStringList found;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line_shape.match(line);
        if (match.hasMatch() && match.captured(2) == logger)
            found.append(match.captured(1) + QLatin1Char(' ') + match.captured(3));
    }
    return found;
}

bool LogCapture::has(const QString& logger, const QString& level, const QString& message) const
{
    return messages(logger).contains(level + QLatin1Char(' ') + message);
}
