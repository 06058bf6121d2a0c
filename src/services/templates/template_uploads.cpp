/*
 * Passes template uploads and updates to the API client and turns a thrown std::exception into a
 * failed BackendResult, so callers have one kind of failure to handle.
 */
#include "services/templates/template_uploads.h"

#include "core/logging.h"
#include "services/backend/api_client.h"

namespace {

// A failure the client returns goes through unchanged and unlogged; a thrown one is logged here.
// `what` is joined directly to the reason, so it has to end with its own separator.
BackendResult guarded(const QString& what, const std::function<BackendResult()>& call)
{
    try {
        return call();
    } catch (const std::exception& error) {
        const QString reason = QString::fromUtf8(error.what());
        get_logger(QStringLiteral("src.services.template_sync_service")).error(what + reason);
        return backend_failure(reason);
    }
}

}  // namespace

BackendResult upload_template(APIClient& api, const QString& template_type, const QString& name,
                              const Json& settings_json, const QString& thumbnail_path)
{
    return guarded(QStringLiteral("Template upload failed: "),
                   [&] { return api.upload_template(name, template_type, settings_json, thumbnail_path); });
}

BackendResult update_cloud_template(APIClient& api, const QString& template_id, const Json& data,
                                    const QString& thumbnail_path)
{
    return guarded(QStringLiteral("Template update failed: "),
                   [&] { return api.update_cloud_template(template_id, data, thumbnail_path); });
}
