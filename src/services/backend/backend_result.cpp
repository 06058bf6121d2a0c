#include "services/backend/backend_result.h"

QString BackendResult::error_text() const
{
    if (data.is_object() && data.contains("error") && data["error"].is_string()) {
        return QString::fromStdString(data["error"].get<std::string>());
    }
    return QString::fromStdString(data.dump(-1, ' ', false, Json::error_handler_t::replace));
}

BackendResult backend_failure(const QString& text) { return {false, Json{{"error", text.toStdString()}}}; }
