#pragma once

#include "data/json_text.h"
#include "services/backend/backend_result.h"
#include "services/backend/backend_text_stream.h"
#include "services/backend/http_call.h"
#include "services/network_probe.h"

#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

class HttpAbort;
class HttpSession;
class TokenRenewal;

// The program's one client of the vendor's backend, a REST service with JSON bodies under
// BackendConfig::get_api_url. Every operation blocks the calling thread, which must be a worker
// thread, never the user-interface thread; calls from several threads run side by side over the
// one HTTP session. No operation throws a network failure: each returns a BackendResult, and
// while no backend address is configured each answers kBackendNotConfigured without sending
// anything. An `abort` given to an operation cancels it from any other thread.
//
// Endpoint operations of other services are built on the request layer below: `_request` for
// a JSON call with the bearer token and one refresh-and-retry, or `session()` with
// `_get_headers()` for a call of their own (streamed downloads, multipart uploads).
class APIClient {
public:
    // The client of the running program, made on first use (from any thread, exactly once):
    // the program's HTTP session, the sign-in service's refresh routine, the public resolvers.
    static APIClient& instance();

    APIClient(HttpSession& session, std::function<TokenRenewal&()> renewal,
              NetworkProbeTargets probe_targets = default_probe_targets());

    // --- request layer ---

    HttpSession& session() { return session_; }
    // "Content-Type: application/json", on every call, and "Authorization: Bearer <token>" when
    // the token store hands out an access token.
    HttpHeaders _get_headers() const;
    struct Timeouts {
        int connect_ms;
        int read_ms;
    };
    // Connect 5 s, read BackendConfig::TIMEOUT.
    Timeouts _get_timeout() const;
    // One call of `method` to `endpoint` (a path under the API prefix, with or without its
    // leading "/"): `data` as the JSON body, `params` as the query. A 401 reply is followed by
    // one token renewal and, when it succeeded, one repeat whose reply counts. Results: 2xx with
    // JSON (true, body); another status (false, the JSON body as sent, or {"error": body text});
    // no usable reply, a 2xx body that is not JSON included, (false, {"error": "Network error:
    // " + description}) with one error line in the log.
    BackendResult _request(const QByteArray& method, const QString& endpoint, const std::optional<Json>& data = {},
                           const QList<QPair<QString, QString>>& params = {}, HttpAbort* abort = nullptr);
    // Asks the sign-in service's one refresh routine after `rejected_access` was refused.
    bool _refresh_token(const QString& rejected_access, HttpAbort* abort = nullptr);

    // --- connectivity ---

    // The last known state: true after any reply, false after a network-level failure or a
    // failed check; false before either.
    bool online() const { return online_; }
    // The socket-level internet check (no HTTP, no name resolution); writes `online`.
    bool is_online();

    // --- account and software version ---

    // POST /auth/register/ with all five keys; a success carrying "tokens" keeps that pair.
    BackendResult register_account(const QString& username, const QString& email, const QString& password,
                                   const QString& first_name = {}, const QString& last_name = {});
    // POST /token/ without a bearer token or a renewal, one time-out of BackendConfig::TIMEOUT;
    // a 200 reply's "access" and "refresh" are kept.
    BackendResult login(const QString& username, const QString& password);
    BackendResult get_profile();
    BackendResult get_latest_version();
    // GET /software/check-update/?version_code=<code>
    BackendResult check_update(int current_version_code);
    // POST /software/log-download/ {"version_id", "device_info"} (an empty object when none).
    BackendResult log_download(const QString& version_id, const Json& device_info = Json::object());

    // --- built-in AI proxy ---

    // GET /ai/config/
    BackendResult get_ai_config(HttpAbort* abort = nullptr);
    // POST /ai/generate/ {"prompt", "context", "max_tokens"}; success data {"result": note}.
    BackendResult ai_generate(const QString& prompt, const QString& context = {}, int max_tokens = 512);
    // The same request with "stream": true, read as text while it arrives (60 s for connecting
    // and for each wait for data). No renewal on 401 and `online` is left as it is.
    BackendTextStream ai_generate_stream(const QString& prompt, const QString& context = {}, int max_tokens = 512,
                                         HttpAbort* abort = nullptr);
    // POST /ai/extract/ {"mime_type", "data", "system_prompt" when not empty}, 120 s for
    // connecting and for each wait, one renewal and repeat on 401; success data {"result":
    // the AI's JSON answer as text}.
    BackendResult ai_extract(const QString& mime_type, const QByteArray& data_b64, const QString& system_prompt = {},
                             HttpAbort* abort = nullptr);

    // --- cloud templates ---

    // POST /templates/upload/ with the fields name, template_type and settings_json (as JSON
    // text), and the file part "thumbnail" when `thumbnail_path` names an existing file: an
    // URL-encoded form without a file, multipart with one. Bearer token only, one time-out of
    // BackendConfig::TIMEOUT, no renewal: 2xx (true, JSON body), another status (false,
    // {"error": body text}), no reply (false, {"error": description}).
    BackendResult upload_template(const QString& name, const QString& template_type, const Json& settings_json,
                                  const QString& thumbnail_path = {});
    // GET /templates/my/ (?type=<type> when not empty)
    BackendResult get_my_templates(const QString& template_type = {});
    // GET /templates/sync/ (?type=<type> when not empty); success data {"templates": [...]}
    BackendResult sync_templates(const QString& template_type = {});
    // PUT /templates/<id>/update/ with one field per member of `data`, in order (an object
    // "settings_json" as its JSON text, other texts as they are, other values as JSON text), and
    // the thumbnail as for the upload.
    BackendResult update_cloud_template(const QString& template_id, const Json& data,
                                        const QString& thumbnail_path = {});
    // DELETE /templates/<id>/delete/
    BackendResult delete_cloud_template(const QString& template_id);

private:
    // Sends what `build` makes; after a 401 renews once and sends a freshly built call again.
    HttpReply send_renewing(const std::function<HttpCall()>& build, HttpAbort* abort);
    // The result pair of a final reply; `report` logs a network-level failure.
    BackendResult result_of(const HttpReply& reply, const std::function<void(const HttpFailure&)>& report);
    // The form upload of the two template writes.
    BackendResult send_form(const QByteArray& method, const QString& endpoint,
                            const QList<QPair<QString, QByteArray>>& fields, const QString& thumbnail_path);
    HttpCall backend_call(const QByteArray& method, const QString& endpoint, const std::optional<Json>& data,
                          const QList<QPair<QString, QString>>& params) const;

    HttpSession& session_;
    std::function<TokenRenewal&()> renewal_;
    NetworkProbeTargets probe_targets_;
    std::atomic<bool> online_{false};
};
