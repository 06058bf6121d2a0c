#include "services/backend/google_signin_service.h"

#include "core/errors.h"
#include "core/installation_identity.h"
#include "core/logging.h"
#include "services/backend/backend_config.h"
#include "services/backend/http_session.h"
#include "services/backend/json_members.h"
#include "services/backend/token_store.h"
#include "services/backend/wall_clock.h"

#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRefreshConnectMs = 3000;
constexpr int kRefreshReadMs = 10000;

Logger signin_log() { return get_logger(QStringLiteral("src.services.google_signin_service")); }

QString text_of(const std::exception& error) { return QString::fromUtf8(error.what()); }

Json nullable_text(const QString& text) { return text.isNull() ? Json() : Json(text.toStdString()); }

}  // namespace

GoogleSignInService::GoogleSignInService(Options options) : options_(std::move(options))
{
    if (!options_.device_id) options_.device_id = current_machine_id;
    key_source_ = {BackendConfig::TOKEN_LABEL(), options_.device_id};
    const std::lock_guard lock(mutex_);
    _load_tokens();
}

bool GoogleSignInService::access_valid() const
{
    return !jwt_access_.isEmpty() && wall_clock_seconds() < jwt_expires_at_;
}

void GoogleSignInService::_save_tokens()
{
    try {
        const Json payload = {{"jwt_access", nullable_text(jwt_access_)},
                              {"jwt_refresh", nullable_text(jwt_refresh_)},
                              {"user_info", user_info_},
                              {"jwt_expires_at", jwt_expires_at_}};
        write_token_file(_get_token_path(), _encrypt_tokens(payload, key_source_).toBase64());
    } catch (const std::exception& error) {
        signin_log().error(QStringLiteral("Failed to save Google Sign-In tokens: ") + text_of(error));
    }
}

void GoogleSignInService::_load_tokens()
{
    QString path;
    try {
        path = _get_token_path();
    } catch (const std::exception& error) {
        signin_log().warning(QStringLiteral("The account stays signed out: ") + text_of(error));
        return;
    }
    if (!QFile::exists(path)) return;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw DataError(QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
        }
        const std::optional<Json> payload = _decrypt_tokens(decode_token_file_text(file.readAll()), key_source_);
        if (!payload || !json_truthy(*payload)) return;
        if (!payload->is_object()) throw DataError(QStringLiteral("the token payload is not a JSON object"));
        jwt_access_ = string_member(*payload, "jwt_access");
        jwt_refresh_ = string_member(*payload, "jwt_refresh");
        user_info_ = payload->contains("user_info") ? (*payload)["user_info"] : Json::object();
        double expires_at = number_member(*payload, "jwt_expires_at");
        if (expires_at == 0) {
            const double saved_at = number_member(*payload, "saved_at");
            expires_at = saved_at != 0 ? saved_at + kAccessLifetime : 0;
        }
        jwt_expires_at_ = expires_at;
        connected_ = !jwt_refresh_.isEmpty();
        const QString email = string_member(user_info_, "email");
        signin_log().info(QStringLiteral("Loaded Google Sign-In tokens for ")
                          + (email.isEmpty() ? QStringLiteral("unknown") : email));
        after_loading();
    } catch (const std::exception& error) {
        signin_log().warning(QStringLiteral("Failed to load Google Sign-In tokens: ") + text_of(error));
    }
}

void GoogleSignInService::after_loading()
{
    if (!connected_ || jwt_refresh_.isEmpty()) return;
    if (!access_valid()) {
        signin_log().info(QStringLiteral("Stored JWT expired — attempting auto-refresh on load..."));
        if (refresh_locked(nullptr)) {
            signin_log().info(QStringLiteral("JWT auto-refreshed successfully on load."));
        } else {
            signin_log().warning(QStringLiteral(
                "JWT auto-refresh failed on load (network issue?). Will retry on next is_authenticated() call."));
        }
    }
    if (!access_valid()) return;
    const double lifetime = std::max(1.0, std::floor(jwt_expires_at_ - wall_clock_seconds()));
    TokenStore::set_tokens(jwt_access_, jwt_refresh_, lifetime);
    signin_log().info(QStringLiteral("JWT auto-injected into API client on load."));
}

bool GoogleSignInService::refresh_locked(HttpAbort* abort)
{
    if (jwt_refresh_.isEmpty() || !BackendConfig::is_configured()) return false;
    HttpCall call;
    call.method = "POST";
    call.url = QUrl(BackendConfig::get_api_url(QStringLiteral("/token/refresh/")));
    call.headers = {{"Content-Type", "application/json"}};
    call.body = QByteArray::fromStdString(Json{{"refresh", jwt_refresh_.toStdString()}}.dump());
    call.connect_timeout_ms = kRefreshConnectMs;
    call.read_timeout_ms = kRefreshReadMs;
    const HttpReply reply = options_.session->exchange(call, abort);
    if (reply.failure) {
        signin_log().warning(QStringLiteral("JWT refresh failed: ") + reply.failure->description);
        return false;
    }
    if (reply.status != 200) return false;
    const Json body = Json::parse(reply.body.begin(), reply.body.end(), nullptr, false);
    const QString access = string_member(body, "access");
    if (access.isEmpty()) {
        signin_log().warning(QStringLiteral("JWT refresh failed: the reply holds no access token."));
        return false;
    }
    jwt_access_ = access;
    const QString rotated = string_member(body, "refresh");
    if (!rotated.isEmpty()) jwt_refresh_ = rotated;
    jwt_expires_at_ = wall_clock_seconds() + kAccessLifetime;
    TokenStore::set_tokens(jwt_access_, jwt_refresh_);
    _save_tokens();
    return true;
}

bool GoogleSignInService::_refresh_jwt()
{
    const std::lock_guard lock(mutex_);
    return refresh_locked(nullptr);
}

bool GoogleSignInService::is_authenticated()
{
    const std::lock_guard lock(mutex_);
    if (!connected_ || jwt_refresh_.isEmpty()) return false;
    if (access_valid()) return true;
    return refresh_locked(nullptr);
}

void GoogleSignInService::inject_jwt_into_api_client()
{
    const std::lock_guard lock(mutex_);
    if (jwt_refresh_.isEmpty()) return;
    if (!access_valid() && !refresh_locked(nullptr)) {
        signin_log().warning(QStringLiteral("Cannot inject JWT: token expired and refresh failed"));
        return;
    }
    const double remaining = std::max(0.0, jwt_expires_at_ - wall_clock_seconds());
    if (remaining <= 0) {
        signin_log().warning(QStringLiteral("Cannot inject JWT: token still expired after refresh"));
        return;
    }
    TokenStore::set_tokens(jwt_access_, jwt_refresh_, std::floor(remaining));
    signin_log().info(QStringLiteral("JWT injected into API client successfully"));
}

bool GoogleSignInService::has_jwt_tokens() const
{
    const std::lock_guard lock(mutex_);
    return !jwt_refresh_.isEmpty();
}

void GoogleSignInService::set_jwt_tokens(const QString& access, const QString& refresh, const Json& user_info)
{
    const std::lock_guard lock(mutex_);
    jwt_access_ = access;
    jwt_refresh_ = refresh;
    jwt_expires_at_ = wall_clock_seconds() + kAccessLifetime;
    connected_ = true;
    if (json_truthy(user_info)) user_info_ = user_info;
    _save_tokens();
    signin_log().info(QStringLiteral("JWT tokens stored from an external sign-in."));
}

Json GoogleSignInService::get_user_info() const
{
    const std::lock_guard lock(mutex_);
    return user_info_;
}

QString GoogleSignInService::get_email() const
{
    const std::lock_guard lock(mutex_);
    return string_member(user_info_, "email");
}

void GoogleSignInService::sign_out()
{
    const std::lock_guard lock(mutex_);
    jwt_access_.clear();
    jwt_refresh_.clear();
    jwt_expires_at_ = 0;
    user_info_ = Json();
    connected_ = false;
    try {
        QFile::remove(_get_token_path());
    } catch (const std::exception& error) {
        signin_log().warning(QStringLiteral("The token file cannot be removed: ") + text_of(error));
    }
    TokenStore::clear();
}

bool GoogleSignInService::renew_rejected(const QString& rejected_access, HttpAbort* abort)
{
    const std::lock_guard lock(mutex_);
    if (jwt_refresh_.isEmpty()) return false;
    // Another call met the same refusal first and has renewed the token meanwhile.
    const QString handed_out = TokenStore::get_access_token();
    if (!handed_out.isEmpty() && handed_out != rejected_access) return true;
    return refresh_locked(abort);
}

void GoogleSignInService::adopt_tokens(const QString& access, const QString& refresh)
{
    const std::lock_guard lock(mutex_);
    jwt_access_ = access;
    jwt_refresh_ = refresh;
    jwt_expires_at_ = wall_clock_seconds() + kAccessLifetime;
    connected_ = true;
    TokenStore::set_tokens(access, refresh);
    _save_tokens();
}
