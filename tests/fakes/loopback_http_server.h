#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QObject;
class QThread;

// A loopback HTTP server for the network peers of the tests (AI providers, the vendor backend,
// Google's token endpoint). It runs on a thread of its own, so a test may block on a call to
// it; it logs every request and answers from a route table (method and path without the
// query), or with the fallback reply. Each reply is sent in chunks, optionally paused before
// each one, with its length declared (or in chunked transfer encoding), then the connection is
// closed. With a certificate it speaks TLS only.
class LoopbackHttpServer {
public:
    struct Request {
        QByteArray method;
        QByteArray target;                     // path and query as sent
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;

        QByteArray path() const;
        // The query value of `key`, percent-decoded; empty when absent.
        QString query_value(const QString& key) const;
    };
    struct Reply {
        int status = 200;
        QByteArray content_type = "text/event-stream";
        QList<QByteArray> chunks;
        int pause_ms = 0;      // before every chunk
        bool chunked = false;  // "Transfer-Encoding: chunked", one HTTP chunk per chunk
    };
    // Runs on the server's thread.
    using Handler = std::function<Reply(const Request&)>;

    struct Tls {
        QString certificate_path;  // PEM
        QString key_path;          // PEM, unencrypted
    };

    explicit LoopbackHttpServer(std::optional<Tls> tls = std::nullopt);
    virtual ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>" (https with TLS) followed by `path`.
    QString base_url(const QString& path = {}) const;

    void route(const QByteArray& method, const QByteArray& path, Handler handler);
    void route(const QByteArray& method, const QByteArray& path, const Reply& reply);
    // The reply to every request no route takes.
    void set_reply(const Reply& reply);
    // A header line every reply carries from now on, such as "Location: /elsewhere".
    void add_header(const QByteArray& line);

    QList<Request> requests() const;
    // The requests for one route, in order.
    QList<Request> requests_to(const QByteArray& method, const QByteArray& path) const;

    static Reply json(int status, const QByteArray& body);
    // `bytes` cut every `size` bytes, wherever that falls.
    static QList<QByteArray> cut(const QByteArray& bytes, int size);
    static Reply text(int status, const QByteArray& body, const QByteArray& content_type = "text/plain");

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    QThread* thread_ = nullptr;
    QObject* anchor_ = nullptr;  // lives on thread_, parent of the listening server
    quint16 port_ = 0;
    bool tls_ = false;
};
