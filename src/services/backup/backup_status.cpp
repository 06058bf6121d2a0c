/*
 * Turns the status record into JSON, passing the optional texts through one helper so that a
 * missing value keeps its key.
 */
#include "services/backup/backup_status.h"

namespace {

// A text that is set but empty gives "", not null.
nlohmann::ordered_json text_or_null(const std::optional<QString>& value)
{
    return value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json(nullptr);
}

}  // namespace

nlohmann::ordered_json BackupStatus::to_dict() const
{
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    dict["state"] = state.toStdString();
    dict["progress"] = progress;
    dict["message"] = message.toStdString();
    dict["last_backup_time"] = text_or_null(last_backup_time);
    dict["last_backup_path"] = text_or_null(last_backup_path);
    dict["error"] = text_or_null(error);
    return dict;
}
