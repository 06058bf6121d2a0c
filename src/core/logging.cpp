/*
 * Writes log records to one file and, if asked, to standard output. Each Logger carries only a
 * name; the sinks are shared by the process and guarded by one mutex. Until configure_logging()
 * has opened a file, and again after shutdown_logging(), records are dropped without an error.
 */
#include "core/logging.h"

#include "core/environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace {

// The mutex guards both other members; whoever reads or changes them holds it.
struct LogSinks {
    std::mutex mutex;
    QFile file;
    bool to_stdout = false;
};

LogSinks& sinks()
{
    // Built on first use, so a logger called during static initialisation finds it ready.
    static LogSinks instance;
    return instance;
}

QString level_name(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return QStringLiteral("DEBUG");
    case LogLevel::Info: return QStringLiteral("INFO");
    case LogLevel::Warning: return QStringLiteral("WARNING");
    case LogLevel::Error: return QStringLiteral("ERROR");
    case LogLevel::Critical: return QStringLiteral("CRITICAL");
    }
    return QStringLiteral("NOTSET");
}

QString runtime_field()
{
#if defined(__clang__)
    return QStringLiteral("clang=") + QStringLiteral(__clang_version__).trimmed();
#elif defined(__GNUC__)
    return QStringLiteral("gcc=") + QStringLiteral(__VERSION__);
#else
    return QStringLiteral("cxx=") + QString::number(__cplusplus);
#endif
}

}  // namespace

QString format_log_line(const QDateTime& when, LogLevel level, const QString& logger, const QString& message)
{
    // The level is padded to 8 characters, the length of "CRITICAL", so the logger names line up.
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss,zzz")) + QStringLiteral(" [")
           + level_name(level).leftJustified(8, QLatin1Char(' ')) + QStringLiteral("] ") + logger + QStringLiteral(": ")
           + message;
}

void Logger::log(LogLevel level, const QString& message) const
{
    // Formatted before the lock is taken, which keeps the locked part short; lines from several
    // threads may therefore land slightly out of time order.
    const QByteArray line =
        (format_log_line(QDateTime::currentDateTime(), level, name_, message) + QLatin1Char('\n')).toUtf8();
    LogSinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    if (s.file.isOpen()) {
        s.file.write(line);
        // Flushed per record so that the last lines before a crash have left the program's buffer.
        s.file.flush();
    }
    if (s.to_stdout) {
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
        std::fflush(stdout);
    }
}

Logger get_logger(const QString& name) { return Logger(name); }

void configure_logging(const QString& file_path, bool also_stdout)
{
    LogSinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    // The file must be closed before it is given another name.
    s.file.close();
    s.file.setFileName(file_path);
    // Append keeps the records of earlier runs. On failure the earlier file is already closed,
    // while to_stdout keeps its former value.
    if (!s.file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        throw std::runtime_error(
            QStringLiteral("Cannot open the log file %1: %2").arg(file_path, s.file.errorString()).toStdString());
    }
    s.to_stdout = also_stdout;
}

void shutdown_logging()
{
    LogSinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    s.file.close();
    s.to_stdout = false;
}

QString data_log_folder() { return QDir(app_data_dir()).filePath(QStringLiteral("CorvunV2/logs")); }

QString log_folder()
{
    const QString folder = data_log_folder();
    // The folder is made on demand here; data_log_folder() only names it.
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir()) return folder;
    return home_dir();
}

void _setup_logging()
{
    // Configured before the banner, which would otherwise go nowhere. Standard output is used in
    // development mode only.
    configure_logging(QDir(log_folder()).filePath(QStringLiteral("corvun_debug.log")), is_dev_mode());
    get_logger().info(
        QStringLiteral("=== Corvun Started | frozen=%1 | exe=%2 | %3 ===")
            .arg(is_packaged() ? QStringLiteral("True") : QStringLiteral("False"), executable_path(), runtime_field()));
}
