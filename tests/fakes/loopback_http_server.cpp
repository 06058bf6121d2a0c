#include "fakes/loopback_http_server.h"

#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include <stdexcept>

struct LoopbackHttpServer::Shared {
    std::mutex mutex;
    QMap<QPair<QByteArray, QByteArray>, Handler> routes;
    Handler fallback = [](const Request&) { return Reply{}; };
    QList<Request> log;
    QSslCertificate certificate;
    QSslKey key;
    bool tls = false;
};

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    // The resumable upload's "308" keeps its Drive meaning.
    case 308: return "Resume Incomplete";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 410: return "Gone";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    default: return "Error";
    }
}

QByteArray framed(const QByteArray& chunk, bool chunked)
{
    if (!chunked) return chunk;
    return QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
}

void finish_reply(QTcpSocket* socket, bool chunked)
{
    if (chunked) socket->write("0\r\n\r\n");
    socket->flush();
    socket->disconnectFromHost();
}

// Each chunk after a pause of its own; the reply ends right after the last one.
void send_chunks(QPointer<QTcpSocket> socket, QList<QByteArray> chunks, int pause_ms, bool chunked)
{
    if (!socket) return;
    if (chunks.isEmpty()) {
        finish_reply(socket, chunked);
        return;
    }
    QTimer::singleShot(pause_ms, socket, [socket, chunks, pause_ms, chunked]() mutable {
        if (!socket) return;
        socket->write(framed(chunks.takeFirst(), chunked));
        socket->flush();
        if (chunks.isEmpty()) {
            finish_reply(socket, chunked);
        } else {
            send_chunks(socket, chunks, pause_ms, chunked);
        }
    });
}

// Parses one request from the bytes of a connection; nothing until it is complete.
std::optional<LoopbackHttpServer::Request> take_request(QByteArray& buffer)
{
    const qsizetype head_end = buffer.indexOf("\r\n\r\n");
    if (head_end < 0) return std::nullopt;
    LoopbackHttpServer::Request request;
    const QList<QByteArray> lines = buffer.left(head_end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length").toLongLong();
    if (buffer.size() < head_end + 4 + length) return std::nullopt;
    request.body = buffer.mid(head_end + 4, length);
    buffer.clear();
    return request;
}

class ServingServer final : public QTcpServer {
public:
    explicit ServingServer(std::shared_ptr<LoopbackHttpServer::Shared> shared, QObject* parent)
        : QTcpServer(parent), shared_(std::move(shared))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) accept(socket);
        });
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (!shared_->tls) {
            QTcpServer::incomingConnection(descriptor);
            return;
        }
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(shared_->certificate);
        socket->setPrivateKey(shared_->key);
        socket->startServerEncryption();
        addPendingConnection(socket);
    }

private:
    void accept(QTcpSocket* socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const std::optional<LoopbackHttpServer::Request> request = take_request(*buffer);
            if (request) serve(socket, *request);
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    void serve(QTcpSocket* socket, const LoopbackHttpServer::Request& request)
    {
        LoopbackHttpServer::Handler handler;
        {
            const std::lock_guard lock(shared_->mutex);
            shared_->log.append(request);
            handler = shared_->routes.value({request.method, request.path()}, shared_->fallback);
        }
        const LoopbackHttpServer::Reply reply = handler(request);
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
        head += "Content-Type: " + reply.content_type + "\r\nConnection: close\r\n";
        for (const auto& [name, value] : std::as_const(reply.headers)) head += name + ": " + value + "\r\n";
        if (reply.chunked) {
            head += "Transfer-Encoding: chunked\r\n";
        } else {
            // A declared length lets the client finish the reply without waiting for the close,
            // which it could otherwise take for a connection lost mid-reply and send again.
            qsizetype length = 0;
            for (const QByteArray& chunk : std::as_const(reply.chunks)) length += chunk.size();
            head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        }
        head += "\r\n";
        socket->write(head);
        send_chunks(socket, reply.chunks, reply.pause_ms, reply.chunked);
    }

    std::shared_ptr<LoopbackHttpServer::Shared> shared_;
};

QByteArray read_pem(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(("cannot read " + path).toStdString());
    return file.readAll();
}

}  // namespace

QByteArray LoopbackHttpServer::Request::path() const
{
    const qsizetype query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

QString LoopbackHttpServer::Request::query_value(const QString& key) const
{
    const qsizetype query = target.indexOf('?');
    if (query < 0) return {};
    return QUrlQuery(QString::fromUtf8(target.mid(query + 1))).queryItemValue(key, QUrl::FullyDecoded);
}

LoopbackHttpServer::LoopbackHttpServer(std::optional<Tls> tls) : shared_(std::make_shared<Shared>())
{
    if (tls) {
        shared_->tls = true;
        shared_->certificate = QSslCertificate(read_pem(tls->certificate_path), QSsl::Pem);
        shared_->key = QSslKey(read_pem(tls->key_path), QSsl::Rsa, QSsl::Pem);
        tls_ = true;
    }
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("loopback-http"));
    thread_->start();
    auto* anchor = new QObject;
    anchor->moveToThread(thread_);
    QMetaObject::invokeMethod(
        anchor,
        [this, anchor] {
            auto* server = new ServingServer(shared_, anchor);
            server->listen(QHostAddress::LocalHost);
            port_ = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    anchor_ = anchor;
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    QObject* anchor = anchor_;
    QMetaObject::invokeMethod(
        anchor, [anchor] { qDeleteAll(anchor->children()); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete anchor;
    delete thread_;
}

QString LoopbackHttpServer::base_url(const QString& path) const
{
    return (tls_ ? QStringLiteral("https://127.0.0.1:%1") : QStringLiteral("http://127.0.0.1:%1")).arg(port_) + path;
}

void LoopbackHttpServer::route(const QByteArray& method, const QByteArray& path, Handler handler)
{
    const std::lock_guard lock(shared_->mutex);
    shared_->routes.insert({method, path}, std::move(handler));
}

void LoopbackHttpServer::route(const QByteArray& method, const QByteArray& path, const Reply& reply)
{
    route(method, path, [reply](const Request&) { return reply; });
}

void LoopbackHttpServer::set_reply(const Reply& reply)
{
    set_fallback([reply](const Request&) { return reply; });
}

void LoopbackHttpServer::set_fallback(Handler handler)
{
    const std::lock_guard lock(shared_->mutex);
    shared_->fallback = std::move(handler);
}

QList<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    const std::lock_guard lock(shared_->mutex);
    return shared_->log;
}

QList<LoopbackHttpServer::Request> LoopbackHttpServer::requests_to(const QByteArray& method,
                                                                   const QByteArray& path) const
{
    QList<Request> matching;
    for (const Request& request : requests()) {
        if (request.method == method && request.path() == path) matching.append(request);
    }
    return matching;
}

LoopbackHttpServer::Reply LoopbackHttpServer::json(int status, const QByteArray& body)
{
    return {status, "application/json", {body}, 0, false};
}

LoopbackHttpServer::Reply LoopbackHttpServer::text(int status, const QByteArray& body, const QByteArray& content_type)
{
    return {status, content_type, body.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{body}, 0, false};
}

QList<QByteArray> LoopbackHttpServer::cut(const QByteArray& bytes, int size)
{
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < bytes.size(); at += size) pieces.append(bytes.mid(at, size));
    return pieces;
}
