#include "services/backend/google_signin_service.h"

#include "core/logging.h"
#include "services/ai/ai_providers.h"
#include "services/backend/backend_config.h"
#include "services/backend/http_session.h"
#include "services/backend/json_members.h"
#include "services/backend/poll_signature.h"
#include "services/backend/token_store.h"
#include "services/backend/wall_clock.h"
#include "services/url_opener.h"

#include <QSysInfo>
#include <QUrl>

namespace {

const QString kNoServer = QStringLiteral("Cannot reach Corvun server. Check your internet connection.");
const QString kCancelled = QStringLiteral("Sign-In cancelled.");
const QString kTimedOut = QStringLiteral("Timeout: Sign-In not completed within 3 minutes.");
constexpr double kStoreLifetime = 3600;

Logger signin_log() { return get_logger(QStringLiteral("src.services.google_signin_service")); }

// The computer's network name, "-" and the operating system's name ("Windows", "Linux", ...).
QString device_name()
{
    const QString kernel = QSysInfo::kernelType();
    QString system = kernel;
    if (kernel == QLatin1String("winnt")) system = QStringLiteral("Windows");
    if (kernel == QLatin1String("linux")) system = QStringLiteral("Linux");
    if (kernel == QLatin1String("darwin")) system = QStringLiteral("Darwin");
    return QSysInfo::machineHostName() + QLatin1Char('-') + system;
}

// application/x-www-form-urlencoded: blanks become "+", other reserved characters %XX.
QString form_encoded(const QList<QPair<QString, QString>>& fields)
{
    QByteArray query;
    for (const auto& [key, value] : fields) {
        if (!query.isEmpty()) query += '&';
        query += QUrl::toPercentEncoding(key, " ").replace(' ', '+') + '='
                 + QUrl::toPercentEncoding(value, " ").replace(' ', '+');
    }
    return QString::fromLatin1(query);
}

void tell(const std::function<void(const QString&)>& status_callback, const QString& status)
{
    if (!status_callback) return;
    try {
        status_callback(status);
    } catch (...) {
        // A failing listener must not stop the sign-in.
    }
}

}  // namespace

QString GoogleSignInService::masked(QString text) const
{
    return mask_secret(mask_secret(std::move(text), masked_device_id_), masked_signature_);
}

void GoogleSignInService::cancel_sign_in()
{
    {
        const std::lock_guard lock(wait_mutex_);
        cancel_flag_ = true;
    }
    cancel_changed_.notify_all();
}

bool GoogleSignInService::wait_for_next_poll()
{
    std::unique_lock lock(wait_mutex_);
    cancel_changed_.wait_for(lock, std::chrono::milliseconds(options_.poll.interval_ms),
                             [this] { return cancel_flag_.load(); });
    return !cancel_flag_;
}

SignInResult GoogleSignInService::sign_in(const std::function<void(const QString&)>& status_callback)
{
    cancel_flag_ = false;
    QString device_id;
    try {
        device_id = options_.device_id();
    } catch (const std::exception& error) {
        return {false, QStringLiteral("Sign-In failed: ") + QString::fromUtf8(error.what())};
    }
    const BackendSettings settings = BackendConfig::current();
    if (settings.frontend_url.isEmpty() || settings.base_url.isEmpty()) return {false, kNoServer};
    if (settings.hmac_secret.isEmpty()) {
        signin_log().warning(QStringLiteral("Account sign-in not configured: no hmac_secret in api_config.json."));
        return {false, kNoServer};
    }
    const QString signature = poll_signature(settings.hmac_secret, device_id);
    masked_device_id_ = device_id;
    masked_signature_ = signature;

    const QUrl page(
        settings.frontend_url + QStringLiteral("/desktop/auth?")
        + form_encoded({{QStringLiteral("machine_id"), device_id}, {QStringLiteral("device_name"), device_name()}}));
    signin_log().info(QStringLiteral("Opening webapp desktop auth: ") + masked(page.toString()));
    UrlOpener* opener = options_.opener ? options_.opener : program_url_opener();
    if (!opener || !opener->open_url(page)) {
        signin_log().warning(QStringLiteral("No browser could be asked to open the sign-in page."));
    }
    tell(status_callback, QStringLiteral("waiting_browser"));

    HttpCall poll;
    poll.url = QUrl(BackendConfig::get_api_url(QStringLiteral("desktop/poll/")) + QStringLiteral("?machine_id=")
                    + device_id + QStringLiteral("&sig=") + signature);
    poll.connect_timeout_ms = options_.poll.request_timeout_ms;
    poll.read_timeout_ms = options_.poll.request_timeout_ms;
    for (int attempt = 0; attempt < options_.poll.attempts; ++attempt) {
        if (cancel_flag_ || !wait_for_next_poll()) return {false, kCancelled};
        const auto retry = [&](const QString& why) {
            signin_log().debug(QStringLiteral("Poll #%1 error (will retry): %2").arg(attempt).arg(masked(why)));
        };
        const HttpReply reply = options_.session->exchange(poll);
        if (reply.failure) {
            retry(reply.failure->description);
            continue;
        }
        if (reply.status != 200) continue;
        const Json body = Json::parse(reply.body.begin(), reply.body.end(), nullptr, false);
        if (!body.is_object()) {
            retry(QStringLiteral("the poll reply is not a JSON object"));
            continue;
        }
        if (!body.contains("ready") || !json_truthy(body["ready"])) continue;
        tell(status_callback, QStringLiteral("tokens_received"));
        const QString access = string_member(body, "access");
        const QString refresh = string_member(body, "refresh");
        // Both tokens are checked before anything changes, so a half reply leaves the account as it was.
        if (access.isEmpty() || refresh.isEmpty()) {
            retry(QStringLiteral("the ready reply lacks the %1 token")
                      .arg(access.isEmpty() ? QLatin1String("access") : QLatin1String("refresh")));
            continue;
        }
        const bool has_email = body.contains("email") && body["email"].is_string();
        const QString email = string_member(body, "email");
        {
            const std::lock_guard lock(mutex_);
            jwt_access_ = access;
            jwt_refresh_ = refresh;
            jwt_expires_at_ = wall_clock_seconds() + kAccessLifetime;
            connected_ = true;
            user_info_ = {{"email", email.toStdString()}, {"username", string_member(body, "username").toStdString()}};
            TokenStore::set_tokens(access, refresh, kStoreLifetime);
            _save_tokens();
        }
        const QString shown = has_email ? email : QStringLiteral("Unknown");
        signin_log().info(QStringLiteral("Poll success: email=") + shown);
        return {true, QStringLiteral("signed_in:") + shown};
    }
    return {false, kTimedOut};
}
