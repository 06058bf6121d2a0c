#pragma once

#include "data/json_text.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// The updater's progress record, as the settings page shows it.
struct UpdateStatus {
    static inline const QString IDLE = QStringLiteral("idle");
    static inline const QString CHECKING = QStringLiteral("checking");
    static inline const QString BACKING_UP = QStringLiteral("backing_up");
    static inline const QString BACKUP_UPLOADING = QStringLiteral("backup_uploading");  // never entered
    static inline const QString DOWNLOADING = QStringLiteral("downloading");
    static inline const QString VERIFYING = QStringLiteral("verifying");
    static inline const QString INSTALLING = QStringLiteral("installing");
    static inline const QString COMPLETED = QStringLiteral("completed");
    static inline const QString FAILED = QStringLiteral("failed");
    static inline const QString ROLLBACK = QStringLiteral("rollback");  // never entered

    QString state = IDLE;
    double progress = 0.0;
    QString message;  // the last message for the user; the reason when "failed"
    std::optional<QString> available_version;
    QString changelog;
    bool is_mandatory = false;
    // False while no release key is set (or the server is not configured): nothing installs.
    bool installs_configured = false;

    // The record's fields in their order; backup_id is always null, since no backup id is kept.
    Json to_dict() const
    {
        return Json{{"state", state.toStdString()},
                    {"progress", progress},
                    {"message", message.toStdString()},
                    {"available_version", available_version ? Json(available_version->toStdString()) : Json()},
                    {"changelog", changelog.toStdString()},
                    {"is_mandatory", is_mandatory},
                    {"backup_id", nullptr}};
    }
};

// The software updater: checks at start and periodically, and installs a found update after a
// backup that reached Google Drive, only once the file is proven the vendor's. Callbacks run on
// the updater's own threads; widgets hand them on to their own thread.
class Updater : public QObject {
    Q_OBJECT

public:
    using ProgressCallback = std::function<void(double progress, const QString& message)>;
    using CompleteCallback = std::function<void(bool success, const QString& message)>;

    // One check now in the background, then one every `interval_hours`.
    virtual void start_periodic_check(int interval_hours) = 0;
    // Stops the waiting timer, and the re-arming after a timed check that is running.
    virtual void stop_periodic_check() = 0;
    // Checks now on the calling thread (never the user-interface thread): the update record, or
    // an empty map when there is none, the check failed or another check or an update runs.
    virtual QVariantMap check_for_updates() = 0;
    // The update found by the last check that found one; empty when none is known.
    virtual QVariantMap get_update_info() = 0;
    // Starts installing the known update in the background; false (and no callback) when there
    // is none, a run is going, or installing is not configured.
    virtual bool download_and_install(ProgressCallback on_progress, CompleteCallback on_complete) = 0;
    // Ends a run at its next cancel point; the callbacks then hear (false, "Update cancelled by user.").
    virtual void cancel_update() = 0;
    virtual UpdateStatus get_status() = 0;

signals:
    // After every check that ran, from the checking thread (connect it queued): the update
    // record, or an empty map.
    void check_finished(const QVariantMap& update_info);
};
