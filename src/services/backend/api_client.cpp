/*
 * Sends JSON calls to the backend and turns each outcome into a BackendResult. _request() passes a
 * function that builds the call to send_renewing(), which may run it twice, and result_of() then
 * reads the final reply. online_ is shared by all calling threads, hence atomic: a reply sets it,
 * a network-level failure clears it and a cancelled call leaves it alone.
 */
#include "services/backend/api_client.h"

#include "core/logging.h"
#include "services/ai/ai_providers.h"
#include "services/backend/backend_config.h"
#include "services/backend/http_session.h"
#include "services/backend/token_renewal.h"
#include "services/backend/token_store.h"

#include <QUrl>

namespace {

Logger client_log() { return get_logger(QStringLiteral("src.services.api_client")); }

QByteArray query_text(const QList<QPair<QString, QString>>& params)
{
    QByteArray query;
    for (const auto& [key, value] : params) {
        if (!query.isEmpty()) query += '&';
        // Keys and values are encoded separately, so that a "&" or "=" inside them cannot split
        // the query: type with "a&b" becomes type=a%26b.
        query += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return query;
}

QString bearer_of(const HttpCall& call)
{
    for (const auto& [name, value] : call.headers) {
        // "Bearer " is 7 characters long; what follows is the token as it was really sent.
        if (name == "Authorization" && value.startsWith("Bearer ")) return QString::fromUtf8(value.mid(7));
    }
    return {};
}

bool is_cancel(const HttpFailure& failure) { return failure.kind == QLatin1String("Cancelled"); }

}  // namespace

// The session is kept by reference and must outlive the client. The renewal service is fetched
// through the function at each refresh, so it need not exist yet at this point.
APIClient::APIClient(HttpSession& session, std::function<TokenRenewal&()> renewal, NetworkProbeTargets probe_targets)
    : session_(session), renewal_(std::move(renewal)), probe_targets_(std::move(probe_targets))
{}

HttpHeaders APIClient::_get_headers() const
{
    HttpHeaders headers{{"Content-Type", "application/json"}};
    const QString token = TokenStore::get_access_token();
    // A token with a line break would end the header and pass the rest as headers of its own.
    if (!token.isEmpty() && is_sendable_key(token)) headers.append({"Authorization", "Bearer " + token.toUtf8()});
    return headers;
}

APIClient::Timeouts APIClient::_get_timeout() const { return {5000, BackendConfig::timeout_ms()}; }

HttpCall APIClient::backend_call(const QByteArray& method, const QString& endpoint, const std::optional<Json>& data,
                                 const QList<QPair<QString, QString>>& params) const
{
    QString address = BackendConfig::get_api_url(endpoint);
    if (!params.isEmpty()) {
        // An endpoint may bring a query of its own; a second "?" would become part of its last
        // value.
        address += (address.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?'))
                   + QString::fromLatin1(query_text(params));
    }
    HttpCall call;
    call.method = method;
    call.url = QUrl(address);
    call.headers = _get_headers();
    // Invalid UTF-8 in the data is replaced instead of making dump() throw. No data means no body
    // at all, whereas a Json null would be sent as "null".
    if (data) call.body = QByteArray::fromStdString(data->dump(-1, ' ', false, Json::error_handler_t::replace));
    const Timeouts timeouts = _get_timeout();
    call.connect_timeout_ms = timeouts.connect_ms;
    call.read_timeout_ms = timeouts.read_ms;
    return call;
}

HttpReply APIClient::send_renewing(const std::function<HttpCall()>& build, HttpAbort* abort)
{
    // Kept so that the renewal is told which token was refused. Reading the store after the reply
    // could name a newer token that another thread has renewed meanwhile.
    const HttpCall first = build();
    HttpReply reply = session_.exchange(first, abort);
    if (reply.failure) return reply;
    online_ = true;
    if (reply.status == 401 && _refresh_token(bearer_of(first), abort)) {
        // The call is built anew to pick up the renewed token; sending the first one again would
        // repeat the refused token. A second 401 is returned as it is, so there is no loop.
        reply = session_.exchange(build(), abort);
        if (!reply.failure) online_ = true;
    }
    return reply;
}

BackendResult APIClient::result_of(const HttpReply& reply, const std::function<void(const HttpFailure&)>& report)
{
    const auto network_failure = [&](const HttpFailure& failure) {
        // A cancelled call says nothing about the connection: it is neither logged nor counted as
        // offline, yet the caller still gets a failed result.
        if (!is_cancel(failure)) {
            online_ = false;
            report(failure);
        }
        return backend_failure(QStringLiteral("Network error: ") + failure.description);
    };
    if (reply.failure) return network_failure(*reply.failure);
    const Json body = Json::parse(reply.body.begin(), reply.body.end(), nullptr, false);
    if (reply.status >= 200 && reply.status <= 299) {
        if (!body.is_discarded()) return {true, body};
        // A success status with an unreadable body, such as a 200 with an HTML page, is handled
        // like a lost connection and sets online_ back to false.
        return network_failure({QStringLiteral("JSONDecodeError"),
                                QStringLiteral("The reply (status %1) is not valid JSON.").arg(reply.status)});
    }
    // Other statuses pass the backend's JSON on unchanged, so callers can read its "error" text;
    // online_ stays as send_renewing() left it.
    if (!body.is_discarded()) return {false, body};
    return backend_failure(QString::fromUtf8(reply.body));
}

BackendResult APIClient::_request(const QByteArray& method, const QString& endpoint, const std::optional<Json>& data,
                                  const QList<QPair<QString, QString>>& params, HttpAbort* abort)
{
    if (!BackendConfig::is_configured()) return backend_failure(kBackendNotConfigured);
    const HttpReply reply = send_renewing([&] { return backend_call(method, endpoint, data, params); }, abort);
    return result_of(reply, [&endpoint](const HttpFailure& failure) {
        client_log().error(
            QStringLiteral("API request failed (%1): [%2] %3 | cause=[%4] %5")
                .arg(endpoint, failure.kind, failure.description, failure.cause_kind, failure.cause_description));
    });
}

bool APIClient::_refresh_token(const QString& rejected_access, HttpAbort* abort)
{
    return renewal_().renew_rejected(rejected_access, abort);
}

bool APIClient::is_online()
{
    const bool reachable = probe_network(probe_targets_);
    online_ = reachable;
    // Returns the probe's own answer, since another thread may have changed online_ in the
    // meantime.
    return reachable;
}
