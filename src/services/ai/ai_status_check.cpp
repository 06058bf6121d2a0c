/*
 * Asks the backend once and reports one verdict followed by ended(), or ended() alone when the job
 * was stopped.
 */
#include "services/ai/ai_status_check.h"

#include "services/backend/api_client.h"

void AiStatusCheckJob::begin()
{
    const BackendResult result = APIClient::instance().get_ai_config(&stop_token());
    // Tested before the result, so a stopped request is not reported as an unreachable server.
    if (stop_token().triggered()) {
        end();
        return;
    }
    if (!result.ok) {
        emit unreachable(result.error_text());
    } else if (!result.data.is_object()) {
        emit check_failed(QStringLiteral("the server's AI configuration is not a JSON object."));
    } else {
        emit available();
    }
    end();
}

void AiStatusCheckJob::abort() { end(); }

void AiStatusCheckJob::end()
{
    // Both begin() and abort() come through here, yet ended() must go out once.
    if (ended_) return;
    ended_ = true;
    emit ended();
}
