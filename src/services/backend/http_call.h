#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// One HTTP exchange as the backend client describes it to its session, and what came back.

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// The longest reply body a call takes unless it says otherwise: room for any JSON reply.
inline constexpr qint64 kMostReplyBytes = 8 * 1024 * 1024;

struct HttpCall {
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    std::optional<QByteArray> body;  // none: the request carries no body at all
    int connect_timeout_ms = 5000;   // the longest wait until the request is on its way
    int read_timeout_ms = 15000;     // the longest silence while the reply is awaited or read
    int piece_bytes = 0;             // above 0: the body is handed on in pieces of at most this size
    // Above 0: a reply whose body is (or says it is) longer ends as failed ("TooLarge") before
    // more of it is read; 0 for a body that is streamed to a file.
    qint64 most_bytes = kMostReplyBytes;
};

// Why no usable reply came: the address, the connection, TLS, a time-out or a cancel.
struct HttpFailure {
    QString kind;  // "ConnectionRefusedError", "ConnectTimeout", "ReadTimeout", "TooLarge", "Cancelled", ...
    QString description;
    QString cause_kind = QStringLiteral("None");  // the failure beneath it, such as a TLS error
    QString cause_description = QStringLiteral("None");
};

struct HttpReply {
    int status = 0;  // 0 when no status line arrived
    QByteArray content_type;
    QByteArray body;
    std::optional<HttpFailure> failure;
    HttpHeaders headers;  // as the server sent them

    // The first header of that name, compared without regard to case; empty when none.
    QByteArray header(const QByteArray& name) const;
};

// How a streamed exchange reports; all run on the session's thread, in order, and on_end once.
// on_headers, when given, hears the reply's headers just before on_end (not for a failed call);
// on_start hears the status and headers once, as soon as they are in, before the first piece.
struct HttpListener {
    std::function<void(int status, const QByteArray& content_type, const QByteArray& piece)> on_piece;
    std::function<void(int status, const QByteArray& content_type, const std::optional<HttpFailure>& failure)> on_end;
    std::function<void(const HttpHeaders& headers)> on_headers = {};
    std::function<void(int status, const HttpHeaders& headers)> on_start = {};
};
