#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The progress record of the current or last backup or restore, as the settings page polls it.
struct BackupStatus {
    static inline const QString IDLE = QStringLiteral("idle");
    static inline const QString COLLECTING = QStringLiteral("collecting");
    static inline const QString COMPRESSING = QStringLiteral("compressing");
    static inline const QString ENCRYPTING = QStringLiteral("encrypting");
    static inline const QString UPLOADING = QStringLiteral("uploading");
    static inline const QString COMPLETED = QStringLiteral("completed");
    static inline const QString FAILED = QStringLiteral("failed");
    static inline const QString RESTORING = QStringLiteral("restoring");

    QString state = IDLE;
    double progress = 0.0;
    QString message;
    // Local time without zone, "2026-03-14T09:30:15" with ".ffffff" when the fraction is not zero.
    std::optional<QString> last_backup_time;
    std::optional<QString> last_backup_path;
    std::optional<QString> error;

    // state, progress, message, last_backup_time, last_backup_path and error, in that order;
    // null for the times, path and error not set.
    nlohmann::ordered_json to_dict() const;
};
