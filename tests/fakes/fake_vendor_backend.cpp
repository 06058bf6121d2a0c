#include "fakes/fake_vendor_backend.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>

#include <mutex>

struct FakeVendorBackend::State {
    std::mutex mutex;
    QByteArray accepted_access;
    QByteArray refresh;
    QByteArray next_access;
    QByteArray rotated;
    QString poll_secret;
    int waiting = 0;
    QByteArray ready;
    QString drive_secret;
    int drive_waiting = 0;
    QByteArray drive_ready;
    QByteArray drive_refresh;
    QByteArray drive_refresh_reply;
};

namespace {

LoopbackHttpServer::Reply unauthorized()
{
    return LoopbackHttpServer::json(401, R"({"detail": "Given token not valid for any token type"})");
}

// Whether the poll's "sig" is the first 32 hexadecimal characters of HMAC-SHA256(secret, machine_id).
bool signed_by(const LoopbackHttpServer::Request& request, const QString& secret)
{
    const QByteArray machine_id = request.query_value(QStringLiteral("machine_id")).toUtf8();
    const QByteArray expected =
        QMessageAuthenticationCode::hash(machine_id, secret.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return !machine_id.isEmpty() && request.query_value(QStringLiteral("sig")).toUtf8() == expected;
}

}  // namespace

FakeVendorBackend::FakeVendorBackend(std::optional<Tls> tls)
    : LoopbackHttpServer(std::move(tls)), state_(std::make_shared<State>())
{
    route("POST", "/api/token/refresh/", [state = state_](const Request& request) {
        const QByteArray sent = QJsonDocument::fromJson(request.body).object().value("refresh").toString().toUtf8();
        const std::lock_guard lock(state->mutex);
        if (state->refresh.isEmpty() || sent != state->refresh) return unauthorized();
        QJsonObject reply{{"access", QString::fromUtf8(state->next_access)}};
        if (!state->rotated.isEmpty()) {
            reply.insert("refresh", QString::fromUtf8(state->rotated));
            state->refresh = state->rotated;
        }
        state->accepted_access = state->next_access;
        return json(200, QJsonDocument(reply).toJson(QJsonDocument::Compact));
    });
    route("GET", "/api/desktop/poll/", [state = state_](const Request& request) {
        const std::lock_guard lock(state->mutex);
        if (!signed_by(request, state->poll_secret)) return json(403, R"({"error": "invalid signature"})");
        if (state->waiting > 0) {
            --state->waiting;
            return json(200, R"({"ready": false})");
        }
        return json(200, state->ready);
    });
    route("GET", "/api/gdrive/poll/", [state = state_](const Request& request) {
        const std::lock_guard lock(state->mutex);
        if (!signed_by(request, state->drive_secret)) return json(403, R"({"error": "invalid signature"})");
        if (state->drive_waiting > 0) {
            --state->drive_waiting;
            return json(200, R"({"ready": false})");
        }
        return json(200, state->drive_ready);
    });
    route("POST", "/api/gdrive/refresh/", [state = state_](const Request& request) {
        const QByteArray sent =
            QJsonDocument::fromJson(request.body).object().value("refresh_token").toString().toUtf8();
        const std::lock_guard lock(state->mutex);
        if (state->drive_refresh.isEmpty() || sent != state->drive_refresh) {
            return json(401, R"({"error": "invalid refresh token"})");
        }
        return json(200, state->drive_refresh_reply);
    });
}

void FakeVendorBackend::accept_access(const QByteArray& access)
{
    const std::lock_guard lock(state_->mutex);
    state_->accepted_access = access;
}

void FakeVendorBackend::on_refresh(const QByteArray& refresh, const QByteArray& next_access, const QByteArray& rotated)
{
    const std::lock_guard lock(state_->mutex);
    state_->refresh = refresh;
    state_->next_access = next_access;
    state_->rotated = rotated;
}

void FakeVendorBackend::guarded_route(const QByteArray& method, const QByteArray& path, const Reply& reply)
{
    route(method, path, [state = state_, reply](const Request& request) {
        const std::lock_guard lock(state->mutex);
        const bool accepted = !state->accepted_access.isEmpty()
                              && request.headers.value("authorization") == "Bearer " + state->accepted_access;
        return accepted ? reply : unauthorized();
    });
}

void FakeVendorBackend::script_poll(const QString& secret, int waiting, const QByteArray& ready)
{
    const std::lock_guard lock(state_->mutex);
    state_->poll_secret = secret;
    state_->waiting = waiting;
    state_->ready = ready;
}

void FakeVendorBackend::script_drive_poll(const QString& secret, int waiting, const QByteArray& ready)
{
    const std::lock_guard lock(state_->mutex);
    state_->drive_secret = secret;
    state_->drive_waiting = waiting;
    state_->drive_ready = ready;
}

void FakeVendorBackend::on_drive_refresh(const QByteArray& refresh, const QByteArray& reply)
{
    const std::lock_guard lock(state_->mutex);
    state_->drive_refresh = refresh;
    state_->drive_refresh_reply = reply;
}

void FakeVendorBackend::answer_update_check(int status, const QByteArray& reply)
{
    route("GET", "/api/software/check-update/", json(status, reply));
}

void FakeVendorBackend::list_templates(const QByteArray& templates)
{
    route("GET", "/api/templates/sync/", json(200, R"({"templates": )" + templates + "}"));
}

void FakeVendorBackend::serve_file(const QByteArray& path, const QByteArray& bytes, Sending sending, int pause_ms)
{
    Reply reply{200, "application/octet-stream", cut(bytes, 65536), 0, false};
    if (bytes.isEmpty()) reply.chunks.clear();
    if (sending == Sending::Unsized) reply.chunked = true;
    if (sending == Sending::Slow) reply.pause_ms = pause_ms;
    route("GET", path, reply);
}

void FakeVendorBackend::redirect(const QByteArray& path, const QByteArray& location)
{
    Reply reply = text(302, "moved");
    reply.headers = {{"Location", location}};
    route("GET", path, reply);
}

void FakeVendorBackend::serve_missing(const QByteArray& path) { route("GET", path, text(404, "not found")); }
