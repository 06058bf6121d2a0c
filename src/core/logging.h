#pragma once

#include <QDateTime>
#include <QString>

enum class LogLevel { Debug = 10, Info = 20, Warning = 30, Error = 40, Critical = 50 };

// A named channel into the one process-wide log ("root", "src.app", "src.services.backup", ...).
class Logger {
public:
    explicit Logger(QString name) : name_(std::move(name)) {}
    void debug(const QString& message) const { log(LogLevel::Debug, message); }
    void info(const QString& message) const { log(LogLevel::Info, message); }
    void warning(const QString& message) const { log(LogLevel::Warning, message); }
    void error(const QString& message) const { log(LogLevel::Error, message); }
    void critical(const QString& message) const { log(LogLevel::Critical, message); }
    void log(LogLevel level, const QString& message) const;
    const QString& name() const { return name_; }

private:
    QString name_;
};

Logger get_logger(const QString& name = QStringLiteral("root"));

// "2026-12-21 10:54:17,123 [INFO    ] root: message"
QString format_log_line(const QDateTime& when, LogLevel level, const QString& logger, const QString& message);

// Replaces any earlier configuration: the file (appended, flushed per record) and, when asked,
// standard output. Throws std::runtime_error when the file cannot be opened.
void configure_logging(const QString& file_path, bool also_stdout);
// Closes the sinks; records written afterwards go nowhere.
void shutdown_logging();

// The log folder: data_log_folder(), or the home folder when that cannot be created.
QString log_folder();
// <app data>/CorvunV2/logs, without creating it.
QString data_log_folder();
// Configures the log file in log_folder() and writes the start banner.
void _setup_logging();
