#include "services/drive/google_drive_service.h"

#include "core/environment.h"
#include "core/installation_identity.h"
#include "core/logging.h"
#include "data/json_text.h"
#include "data/per_call_connection.h"
#include "data/repositories/gdrive_tokens.h"
#include "data/transaction.h"
#include "services/backend/backend_config.h"
#include "services/backend/http_session.h"
#include "services/backend/json_members.h"
#include "services/backend/poll_signature.h"
#include "services/backend/program_backend.h"
#include "services/backend/wall_clock.h"
#include "services/drive/drive_token_cipher.h"
#include "services/url_opener.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <chrono>
#include <thread>

namespace {

constexpr double kDefaultLifetime = 3600;
constexpr int kRefreshTimeoutMs = 15000;
constexpr int kUserInfoTimeoutMs = 10000;

const QString kConnected = QStringLiteral("Google Drive connected successfully.");
const QString kTimedOut = QStringLiteral("Authorization timed out. Please try again.");
const QString kNotConfigured = QStringLiteral(
    "Google Drive is not configured: set \"base_url\" and \"hmac_secret\" "
    "in api_config.json.");

Logger drive_log() { return get_logger(QStringLiteral("src.services.google_drive_service")); }

QString text_of(const std::exception& error) { return QString::fromUtf8(error.what()); }

Json nullable_text(const QString& text) { return text.isNull() ? Json() : Json(text.toStdString()); }

// A member that is present keeps its value, whatever its type would say of it.
QString optional_text_member(const Json& object, const char* key)
{
    if (!object.contains(key) || object[key].is_null()) return {};
    return object[key].is_string() ? QString::fromStdString(object[key].get<std::string>())
                                   : QString::fromStdString(object[key].dump());
}

double lifetime_of(const Json& body)
{
    return body.contains("expires_in") && body["expires_in"].is_number() ? body["expires_in"].get<double>()
                                                                         : kDefaultLifetime;
}

Json parse_object(const QByteArray& body)
{
    Json parsed = Json::parse(body.begin(), body.end(), nullptr, false);
    return parsed.is_object() ? parsed : Json();
}

// The address without its query, which carries the device identifier and its signature.
QString without_query(const QUrl& url) { return url.adjusted(QUrl::RemoveQuery).toString(); }

}  // namespace

GoogleDriveService& GoogleDriveService::instance()
{
    static GoogleDriveService service(Options{&program_http_session(), {}, nullptr, {}, {}, {}});
    return service;
}

GoogleDriveService::GoogleDriveService(Options options) : options_(std::move(options))
{
    if (!options_.device_id) options_.device_id = current_machine_id;
    {
        const std::unique_ptr<Db> conn = get_connection();
        Transaction write(*conn);
        ensure_gdrive_tokens_table(write);
        write.complete();
    }
    _load_tokens();
    if (!tokens().connected) _migrate_legacy_tokens();
}

double GoogleDriveService::now() const { return options_.clock ? options_.clock() : wall_clock_seconds(); }

GoogleDriveService::Tokens GoogleDriveService::tokens() const
{
    const std::lock_guard lock(mutex_);
    return tokens_;
}

void GoogleDriveService::set_tokens(const Tokens& tokens)
{
    const std::lock_guard lock(mutex_);
    tokens_ = tokens;
}

HttpReply GoogleDriveService::send(HttpCall call) { return options_.session->exchange(call); }

// --- stored tokens ---

void GoogleDriveService::_save_tokens(const Tokens& tokens)
{
    try {
        const Json record = {{"access_token", nullable_text(tokens.access)},
                             {"refresh_token", nullable_text(tokens.refresh)},
                             {"expires_at", tokens.expires_at},
                             {"account_email", tokens.email.toStdString()}};
        const QString encrypted = encrypt_drive_tokens(json_dumps(record), options_.device_id());
        const std::unique_ptr<Db> conn = get_connection();
        Transaction write(*conn);
        save_gdrive_tokens(write, encrypted, tokens.email);
        write.complete();
    } catch (const std::exception& error) {
        drive_log().error(QStringLiteral("Failed to save tokens to DB: ") + text_of(error));
    }
}

void GoogleDriveService::_load_tokens()
{
    try {
        const std::unique_ptr<Db> conn = get_connection();
        const std::optional<StoredDriveTokens> stored = load_gdrive_tokens(*conn);
        if (!stored) return;
        const std::optional<QString> plain = decrypt_drive_tokens(stored->encrypted_tokens, options_.device_id());
        if (!plain || plain->isEmpty()) return;
        const Json record = json_loads(*plain);
        if (!record.is_object()) throw std::runtime_error("the stored token record is not a JSON object");
        Tokens loaded;
        loaded.access = optional_text_member(record, "access_token");
        loaded.refresh = optional_text_member(record, "refresh_token");
        loaded.expires_at = number_member(record, "expires_at");
        loaded.email =
            record.contains("account_email") ? optional_text_member(record, "account_email") : stored->account_email;
        loaded.connected = !loaded.access.isEmpty();
        set_tokens(loaded);
    } catch (const std::exception& error) {
        drive_log().error(QStringLiteral("Failed to load tokens from DB: ") + text_of(error));
    }
}

void GoogleDriveService::_delete_tokens()
{
    try {
        const std::unique_ptr<Db> conn = get_connection();
        Transaction write(*conn);
        delete_gdrive_tokens(write);
        write.complete();
    } catch (const std::exception&) {
        // The row stays; the next connect replaces it.
    }
}

void GoogleDriveService::_migrate_legacy_tokens()
{
    try {
        const QString path =
            QDir(QDir(app_data_dir()).filePath(QStringLiteral("CorvunV1"))).filePath(QStringLiteral(".gdrive_token"));
        if (!QFile::exists(path)) return;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
        const std::optional<QString> plain =
            decrypt_drive_tokens(QString::fromLatin1(file.readAll()), options_.device_id());
        file.close();
        if (!plain) throw std::runtime_error("the token file cannot be decrypted");
        const Json record = json_loads(*plain);
        if (!record.is_object()) throw std::runtime_error("the token file holds no JSON object");
        const QString refresh = optional_text_member(record, "refresh_token");
        if (refresh.isEmpty()) return;
        Tokens imported = tokens();
        imported.access = optional_text_member(record, "access_token");
        imported.refresh = refresh;
        imported.expires_at = number_member(record, "expires_at");
        imported.connected = true;
        set_tokens(imported);
        // The file goes only once its tokens are in the database.
        const std::unique_ptr<Db> conn = get_connection();
        const Json stored = {{"access_token", nullable_text(imported.access)},
                             {"refresh_token", imported.refresh.toStdString()},
                             {"expires_at", imported.expires_at},
                             {"account_email", imported.email.toStdString()}};
        Transaction write(*conn);
        save_gdrive_tokens(write, encrypt_drive_tokens(json_dumps(stored), options_.device_id()), imported.email);
        write.complete();
        QFile::remove(path);
        drive_log().info(QStringLiteral("Migrated legacy Google Drive tokens from file to database."));
    } catch (const std::exception& error) {
        drive_log().warning(QStringLiteral("Legacy token migration skipped: ") + text_of(error));
    }
}

// --- connection ---

ServiceResult GoogleDriveService::connect(const std::function<void(const QUrl&)>& page_not_opened)
{
    const BackendSettings settings = BackendConfig::current();
    if (settings.base_url.isEmpty() || settings.frontend_url.isEmpty() || settings.hmac_secret.isEmpty()) {
        return {false, kNotConfigured};
    }
    QString device_id;
    try {
        device_id = options_.device_id();
    } catch (const std::exception& error) {
        return {false, QStringLiteral("Google Drive connection failed: ") + text_of(error)};
    }
    const QString signature = poll_signature(settings.hmac_secret, device_id);
    const QString encoded_id = QString::fromLatin1(QUrl::toPercentEncoding(device_id));
    const QString query = QStringLiteral("machine_id=") + encoded_id + QStringLiteral("&sig=") + signature;
    const QUrl page(settings.frontend_url + QStringLiteral("/desktop/gdrive?") + query);
    UrlOpener* opener = options_.opener ? options_.opener : program_url_opener();
    if (opener && opener->open_url(page)) {
        drive_log().info(QStringLiteral("Opened Google Drive connect page in browser (") + without_query(page)
                         + QStringLiteral("). Waiting for authorization..."));
    } else {
        drive_log().warning(QStringLiteral("No browser opened the Google Drive connect page (") + without_query(page)
                            + QStringLiteral("). Waiting for authorization..."));
        if (page_not_opened) page_not_opened(page);
    }

    // The backend reads machine_id twice over; the second copy is what its client library adds.
    const QUrl poll_url(BackendConfig::get_api_url(QStringLiteral("/gdrive/poll/")) + QLatin1Char('?') + query
                        + QStringLiteral("&machine_id=") + encoded_id);
    HttpCall poll;
    poll.url = poll_url;
    poll.connect_timeout_ms = options_.poll.request_timeout_ms;
    poll.read_timeout_ms = options_.poll.request_timeout_ms;
    // While no poll has reached the server, the user is told that rather than a time-out.
    bool server_answered = false;
    QString last_failure;
    for (int attempt = 1; attempt <= options_.poll.attempts; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(options_.poll.interval_ms));
        const HttpReply reply = send(poll);
        const auto warn = [&](const QString& why) {
            drive_log().warning(QStringLiteral("Poll attempt %1 failed: %2").arg(attempt).arg(why));
        };
        if (reply.failure) {
            warn(reply.failure->description);
            last_failure = reply.failure->description;
            continue;
        }
        server_answered = true;
        if (reply.status != 200) continue;
        const Json body = parse_object(reply.body);
        if (body.is_null()) {
            warn(QStringLiteral("the poll reply is not a JSON object"));
            continue;
        }
        if (!body.contains("ready") || !json_truthy(body["ready"])) continue;
        if (!body.contains("access_token")) {
            warn(QStringLiteral("the ready reply holds no access_token"));
            continue;
        }
        Tokens received;
        received.access = optional_text_member(body, "access_token");
        received.refresh = optional_text_member(body, "refresh_token");
        received.expires_at = now() + lifetime_of(body);
        received.email = optional_text_member(body, "email");
        received.connected = !received.access.isEmpty();
        {
            const std::lock_guard refreshing(refresh_mutex_);
            set_tokens(received);
            _save_tokens(received);
        }
        drive_log().info(kConnected);
        return {true, kConnected};
    }
    if (!server_answered && !last_failure.isEmpty()) {
        return {false,
                QStringLiteral("The Corvun server at %1 could not be reached: %2").arg(settings.base_url, last_failure)};
    }
    return {false, kTimedOut};
}

ServiceResult GoogleDriveService::disconnect()
{
    {
        const std::lock_guard refreshing(refresh_mutex_);
        set_tokens({});
        _delete_tokens();
    }
    return {true, QStringLiteral("Google Drive disconnected.")};
}

bool GoogleDriveService::is_connected()
{
    const Tokens held = tokens();
    if (held.connected && !held.access.isEmpty() && now() < held.expires_at) return true;
    if (held.refresh.isEmpty()) return false;
    return refresh_tokens(held.access);
}

bool GoogleDriveService::refresh_tokens(const QString& seen_access)
{
    const std::lock_guard refreshing(refresh_mutex_);
    Tokens held = tokens();
    // Another thread renewed the token while this one waited: its result serves here too.
    if (held.connected && held.access != seen_access && !held.access.isEmpty() && now() < held.expires_at) return true;
    if (held.refresh.isEmpty() || !BackendConfig::is_configured()) return false;
    HttpCall call;
    call.method = "POST";
    call.url = QUrl(BackendConfig::get_api_url(QStringLiteral("/gdrive/refresh/")));
    call.headers = {{"Content-Type", "application/json"}};
    call.body = QByteArray::fromStdString(Json{{"refresh_token", held.refresh.toStdString()}}.dump());
    call.connect_timeout_ms = kRefreshTimeoutMs;
    call.read_timeout_ms = kRefreshTimeoutMs;
    const HttpReply reply = send(call);
    const auto failed = [&](const std::optional<QString>& why) {
        if (why) drive_log().error(QStringLiteral("Token refresh via backend failed: ") + *why);
        const std::lock_guard lock(mutex_);
        tokens_.connected = false;
        return false;
    };
    if (reply.failure) return failed(reply.failure->description);
    if (reply.status != 200) return failed(std::nullopt);
    const Json body = parse_object(reply.body);
    if (body.is_null() || !body.contains("access_token"))
        return failed(QStringLiteral("the reply holds no access_token"));
    held.access = optional_text_member(body, "access_token");
    held.expires_at = now() + lifetime_of(body);
    if (body.contains("refresh_token")) held.refresh = optional_text_member(body, "refresh_token");
    held.connected = true;
    set_tokens(held);
    _save_tokens(held);
    return true;
}

QString GoogleDriveService::get_account_email()
{
    const QString known = tokens().email;
    if (!known.isEmpty()) return known;
    if (!is_connected()) return {};
    HttpCall call = drive_call("GET", QUrl(options_.endpoints.userinfo), kUserInfoTimeoutMs);
    const HttpReply reply = send(call);
    if (reply.failure || reply.status != 200) return QStringLiteral("Connected");
    const Json body = parse_object(reply.body);
    if (body.is_null()) return QStringLiteral("Connected");
    const QString email = string_member(body, "email");
    Tokens held;
    {
        const std::lock_guard lock(mutex_);
        tokens_.email = email;
        held = tokens_;
    }
    _save_tokens(held);
    return email;
}

HttpCall GoogleDriveService::drive_call(const QByteArray& method, const QUrl& url, int timeout_ms) const
{
    HttpCall call;
    call.method = method;
    call.url = url;
    call.headers = {{"Authorization", "Bearer " + tokens().access.toUtf8()}};
    call.connect_timeout_ms = timeout_ms;
    call.read_timeout_ms = timeout_ms;
    return call;
}
