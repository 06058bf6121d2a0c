#include "services/backend/google_signin_service.h"

#include "services/ai/ai_providers.h"
#include "services/backend/backend_config.h"
#include "services/backend/http_session.h"
#include "services/backend/json_members.h"

#include <QUrl>

namespace {

constexpr int kExchangeTimeoutMs = 15000;

HttpCall post_to(const QUrl& url, const QByteArray& content_type, const QByteArray& body)
{
    HttpCall call;
    call.method = "POST";
    call.url = url;
    call.headers = {{"Content-Type", content_type}};
    call.body = body;
    call.connect_timeout_ms = kExchangeTimeoutMs;
    call.read_timeout_ms = kExchangeTimeoutMs;
    return call;
}

QByteArray form_field(const char* key, const QString& value)
{
    return QByteArray(key) + '=' + QUrl::toPercentEncoding(value);
}

}  // namespace

BackendResult GoogleSignInService::_exchange_code(const QString& code, const QString& redirect_uri)
{
    const GoogleCredentials& credentials = options_.credentials;
    const QByteArray form = form_field("code", code) + '&' + form_field("client_id", credentials.client_id) + '&'
                            + form_field("client_secret", credentials.client_secret) + '&'
                            + form_field("redirect_uri", redirect_uri) + '&'
                            + form_field("grant_type", QStringLiteral("authorization_code"));
    const HttpReply reply =
        options_.session->exchange(post_to(QUrl(options_.google_token_url), "application/x-www-form-urlencoded", form));
    // Google's error replies may echo what was sent; the client secret never reaches a caller's text.
    const auto clean = [&](const QString& text) { return mask_secret(text, credentials.client_secret); };
    if (reply.failure) return backend_failure(clean(reply.failure->description));
    if (reply.status != 200) {
        return backend_failure(clean(QStringLiteral("Token exchange failed: ") + QString::fromUtf8(reply.body)));
    }
    const Json body = Json::parse(reply.body.begin(), reply.body.end(), nullptr, false);
    if (body.is_discarded()) return backend_failure(QStringLiteral("The token reply is not valid JSON."));
    return {true, body};
}

BackendResult GoogleSignInService::_get_jwt_from_backend(const QString& google_access_token)
{
    if (!BackendConfig::is_configured())
        return backend_failure(QStringLiteral("Network error: ") + kBackendNotConfigured);
    const QByteArray body = QByteArray::fromStdString(Json{{"access_token", google_access_token.toStdString()}}.dump());
    const HttpReply reply = options_.session->exchange(
        post_to(QUrl(BackendConfig::get_api_url(QStringLiteral("/auth/google/"))), "application/json", body));
    if (reply.failure) return backend_failure(QStringLiteral("Network error: ") + reply.failure->description);
    const Json decoded = Json::parse(reply.body.begin(), reply.body.end(), nullptr, false);
    if (reply.status == 200) {
        if (decoded.is_discarded()) {
            return backend_failure(QStringLiteral("Network error: the reply is not valid JSON."));
        }
        return {true, decoded};
    }
    if (!decoded.is_object()) return backend_failure(QStringLiteral("Backend error: %1").arg(reply.status));
    const QString error = string_member(decoded, "error");
    return backend_failure(error.isEmpty() ? QStringLiteral("Authentication failed.") : error);
}
