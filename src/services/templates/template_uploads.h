#pragma once

#include "data/json_text.h"
#include "services/backend/backend_result.h"

#include <QString>

class APIClient;

// What the template designers send to the cloud. Both block the calling thread for the request
// and never throw: the designers show the result's "error" text when it fails.

// A locally designed template, "report" or "invoice", with its card logo as the thumbnail.
BackendResult upload_template(APIClient& api, const QString& template_type, const QString& name,
                              const Json& settings_json, const QString& thumbnail_path = {});
// A template that came from the cloud; `data` holds "name" and "settings_json".
BackendResult update_cloud_template(APIClient& api, const QString& template_id, const Json& data,
                                    const QString& thumbnail_path = {});
