#pragma once

#include "fakes/loopback_http_server.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The loopback server standing in for the vendor's backend under the "/api" prefix: bearer
// tokens checked on guarded routes, the token refresh endpoint and the web sign-in poll with
// its signature check. Everything else is a plain route of the server.
class FakeVendorBackend : public LoopbackHttpServer {
public:
    explicit FakeVendorBackend(std::optional<Tls> tls = std::nullopt);

    // The access token the guarded routes take; any other bearer, or none, is answered 401.
    void accept_access(const QByteArray& access);
    // POST /api/token/refresh/ with {"refresh": `refresh`} answers 200 {"access": `next_access`}
    // (with "refresh": `rotated` when given) and makes `next_access` the accepted one, and
    // `rotated` the refresh token taken next; any other refresh token is answered 401.
    void on_refresh(const QByteArray& refresh, const QByteArray& next_access, const QByteArray& rotated = {});
    // `path` answers `reply` to the accepted bearer.
    void guarded_route(const QByteArray& method, const QByteArray& path, const Reply& reply);
    // GET /api/desktop/poll/ answers 403 unless "sig" is the first 32 hexadecimal characters of
    // HMAC-SHA256(`secret`, "machine_id"); then `waiting` times {"ready": false}, then `ready`.
    void script_poll(const QString& secret, int waiting, const QByteArray& ready);
    // GET /api/gdrive/poll/ checks "sig" the same way, then answers `waiting` times
    // {"ready": false}, then `ready`.
    void script_drive_poll(const QString& secret, int waiting, const QByteArray& ready);
    // POST /api/gdrive/refresh/ with {"refresh_token": `refresh`} answers 200 with `reply`;
    // any other refresh token is answered 401.
    void on_drive_refresh(const QByteArray& refresh, const QByteArray& reply);

    // GET /api/software/check-update/ answers `status` with the JSON `reply`.
    void answer_update_check(int status, const QByteArray& reply);
    // GET /api/templates/sync/ answers 200 {"templates": `templates`}.
    void list_templates(const QByteArray& templates);

    // How a file is sent: with its length, in chunked encoding without one, or with a pause of
    // `pause_ms` before each 64 KiB chunk.
    enum class Sending { Sized, Unsized, Slow };
    // GET `path` answers the file's bytes (update files, signatures, thumbnails).
    void serve_file(const QByteArray& path, const QByteArray& bytes, Sending sending = Sending::Sized,
                    int pause_ms = 0);
    // GET `path` answers 302 to `location`.
    void redirect(const QByteArray& path, const QByteArray& location);
    // GET `path` answers 404.
    void serve_missing(const QByteArray& path);

    struct State;

private:
    std::shared_ptr<State> state_;
};
