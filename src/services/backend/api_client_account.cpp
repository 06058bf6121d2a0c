#include "services/backend/api_client.h"

#include "services/backend/backend_config.h"
#include "services/backend/http_session.h"
#include "services/backend/token_renewal.h"

#include <QUrl>

namespace {

std::string text(const QString& value) { return value.toStdString(); }

// The two tokens of `holder`, or nothing when either is missing or not a text.
std::optional<QPair<QString, QString>> token_pair(const Json& holder)
{
    if (!holder.is_object()) return std::nullopt;
    const auto member = [&holder](const char* key) -> std::optional<QString> {
        if (!holder.contains(key) || !holder[key].is_string()) return std::nullopt;
        return QString::fromStdString(holder[key].get<std::string>());
    };
    const std::optional<QString> access = member("access");
    const std::optional<QString> refresh = member("refresh");
    if (!access || !refresh) return std::nullopt;
    return QPair<QString, QString>{*access, *refresh};
}

}  // namespace

BackendResult APIClient::register_account(const QString& username, const QString& email, const QString& password,
                                          const QString& first_name, const QString& last_name)
{
    const Json body = {{"username", text(username)},
                       {"email", text(email)},
                       {"password", text(password)},
                       {"first_name", text(first_name)},
                       {"last_name", text(last_name)}};
    BackendResult result = _request("POST", QStringLiteral("/auth/register/"), body);
    if (!result.ok || !result.data.is_object() || !result.data.contains("tokens")) return result;
    const std::optional<QPair<QString, QString>> tokens = token_pair(result.data["tokens"]);
    if (!tokens) return backend_failure(QStringLiteral("The registration reply holds no access or refresh token."));
    renewal_().adopt_tokens(tokens->first, tokens->second);
    return result;
}

BackendResult APIClient::login(const QString& username, const QString& password)
{
    if (!BackendConfig::is_configured()) return backend_failure(kBackendNotConfigured);
    const int timeout_ms = BackendConfig::timeout_ms();
    HttpCall call;
    call.method = "POST";
    call.url = QUrl(BackendConfig::get_api_url(QStringLiteral("/token/")));
    call.headers = {{"Content-Type", "application/json"}};
    call.body = QByteArray::fromStdString(Json{{"username", text(username)}, {"password", text(password)}}.dump(
        -1, ' ', false, Json::error_handler_t::replace));
    call.connect_timeout_ms = timeout_ms;
    call.read_timeout_ms = timeout_ms;
    const HttpReply reply = session_.exchange(call);
    const Json body = Json::parse(reply.body.begin(), reply.body.end(), nullptr, false);
    if (reply.failure || (reply.status == 200 && body.is_discarded())) {
        online_ = false;
        const QString description =
            reply.failure ? reply.failure->description : QStringLiteral("The sign-in reply is not valid JSON.");
        return backend_failure(QStringLiteral("Network error: ") + description);
    }
    if (reply.status != 200) {
        if (!body.is_discarded()) return {false, body};
        return backend_failure(QStringLiteral("Login failed"));
    }
    const std::optional<QPair<QString, QString>> tokens = token_pair(body);
    if (!tokens) return backend_failure(QStringLiteral("The sign-in reply holds no access or refresh token."));
    renewal_().adopt_tokens(tokens->first, tokens->second);
    online_ = true;
    return {true, body};
}

BackendResult APIClient::get_profile() { return _request("GET", QStringLiteral("/auth/profile/")); }

BackendResult APIClient::get_latest_version() { return _request("GET", QStringLiteral("/software/latest-version/")); }

BackendResult APIClient::check_update(int current_version_code)
{
    return _request("GET", QStringLiteral("/software/check-update/"), std::nullopt,
                    {{QStringLiteral("version_code"), QString::number(current_version_code)}});
}

BackendResult APIClient::log_download(const QString& version_id, const Json& device_info)
{
    const bool has_info = device_info.is_object() && !device_info.empty();
    const Json body = {{"version_id", text(version_id)}, {"device_info", has_info ? device_info : Json::object()}};
    return _request("POST", QStringLiteral("/software/log-download/"), body);
}
