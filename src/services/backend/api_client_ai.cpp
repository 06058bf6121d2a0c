#include "services/backend/api_client.h"

#include "core/logging.h"
#include "services/backend/backend_config.h"
#include "services/backend/http_session.h"

namespace {

constexpr int kStreamTimeoutMs = 60000;
constexpr int kStreamPieceBytes = 128;
constexpr int kExtractTimeoutMs = 120000;

Json note_request(const QString& prompt, const QString& context, int max_tokens)
{
    return {{"prompt", prompt.toStdString()}, {"context", context.toStdString()}, {"max_tokens", max_tokens}};
}

}  // namespace

BackendResult APIClient::get_ai_config(HttpAbort* abort)
{
    return _request("GET", QStringLiteral("/ai/config/"), std::nullopt, {}, abort);
}

BackendResult APIClient::ai_generate(const QString& prompt, const QString& context, int max_tokens)
{
    return _request("POST", QStringLiteral("/ai/generate/"), note_request(prompt, context, max_tokens));
}

BackendTextStream APIClient::ai_generate_stream(const QString& prompt, const QString& context, int max_tokens,
                                                HttpAbort* abort)
{
    if (!BackendConfig::is_configured()) return BackendTextStream(kBackendNotConfigured);
    Json body = note_request(prompt, context, max_tokens);
    body["stream"] = true;
    HttpCall call = backend_call("POST", QStringLiteral("/ai/generate/"), body, {});
    call.connect_timeout_ms = kStreamTimeoutMs;
    call.read_timeout_ms = kStreamTimeoutMs;
    call.piece_bytes = kStreamPieceBytes;
    return BackendTextStream(session_, std::move(call), abort);
}

BackendResult APIClient::ai_extract(const QString& mime_type, const QByteArray& data_b64, const QString& system_prompt,
                                    HttpAbort* abort)
{
    if (!BackendConfig::is_configured()) return backend_failure(kBackendNotConfigured);
    Json body = {{"mime_type", mime_type.toStdString()}, {"data", data_b64.toStdString()}};
    if (!system_prompt.isEmpty()) body["system_prompt"] = system_prompt.toStdString();
    const auto build = [&] {
        HttpCall call = backend_call("POST", QStringLiteral("/ai/extract/"), body, {});
        call.connect_timeout_ms = kExtractTimeoutMs;
        call.read_timeout_ms = kExtractTimeoutMs;
        return call;
    };
    return result_of(send_renewing(build, abort), [](const HttpFailure& failure) {
        get_logger(QStringLiteral("src.services.api_client"))
            .warning(QStringLiteral("AI extract request failed: ") + failure.description);
    });
}
