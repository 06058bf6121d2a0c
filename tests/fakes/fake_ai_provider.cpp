#include "fakes/fake_ai_provider.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

QByteArray json(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 429: return "Too Many Requests";
    default: return "Error";
    }
}

void send_chunks(QPointer<QTcpSocket> socket, QList<QByteArray> chunks, int pause_ms)
{
    if (!socket) return;
    if (chunks.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    socket->write(chunks.takeFirst());
    socket->flush();
    QTimer::singleShot(pause_ms, socket, [socket, chunks, pause_ms] { send_chunks(socket, chunks, pause_ms); });
}

}  // namespace

FakeAiProvider::FakeAiProvider()
{
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype head_end = buffer->indexOf("\r\n\r\n");
                if (head_end < 0) return;
                Request request;
                const QList<QByteArray> lines = buffer->left(head_end).split('\n');
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                request.method = first.value(0);
                request.target = first.value(1);
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const qsizetype colon = lines[i].indexOf(':');
                    if (colon > 0)
                        request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                               lines[i].mid(colon + 1).trimmed());
                }
                const qsizetype length = request.headers.value("content-length").toLongLong();
                if (buffer->size() < head_end + 4 + length) return;
                request.body = buffer->mid(head_end + 4, length);
                buffer->clear();
                requests_.append(request);
                serve(socket);
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString FakeAiProvider::base_url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()) + path;
}

void FakeAiProvider::serve(QTcpSocket* socket)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply_.status) + ' ' + reason(reply_.status) + "\r\n";
    head += "Content-Type: " + reply_.content_type + "\r\nConnection: close\r\n\r\n";
    QList<QByteArray> chunks = reply_.chunks;
    chunks.prepend(head);
    send_chunks(socket, chunks, reply_.pause_ms);
}

QByteArray FakeAiProvider::openai_stream(const QStringList& pieces)
{
    QByteArray stream = ": keep-alive\n\n";
    for (const QString& piece : pieces) {
        const QJsonObject delta{{"content", piece}};
        stream += "data: " + json({{"choices", QJsonArray{QJsonObject{{"delta", delta}}}}}) + "\n\n";
    }
    stream += "data: " + json({{"choices", QJsonArray{QJsonObject{{"delta", QJsonObject{}}}}}}) + "\n\n";
    return stream + "data: [DONE]\n\n";
}

QByteArray FakeAiProvider::anthropic_stream(const QStringList& pieces)
{
    QByteArray stream = "event: message_start\ndata: " + json({{"type", "message_start"}}) + "\n\n";
    for (const QString& piece : pieces) {
        const QJsonObject delta{{"type", "text_delta"}, {"text", piece}};
        stream +=
            "event: content_block_delta\ndata: " + json({{"type", "content_block_delta"}, {"delta", delta}}) + "\n\n";
    }
    return stream + "event: message_stop\ndata: " + json({{"type", "message_stop"}}) + "\n\n";
}

QByteArray FakeAiProvider::gemini_stream(const QStringList& pieces)
{
    QByteArray stream;
    for (const QString& piece : pieces) {
        const QJsonObject content{{"role", "model"}, {"parts", QJsonArray{QJsonObject{{"text", piece}}}}};
        stream += "data: " + json({{"candidates", QJsonArray{QJsonObject{{"content", content}}}}}) + "\r\n\r\n";
    }
    return stream;
}

QList<QByteArray> FakeAiProvider::cut(const QByteArray& bytes, int size)
{
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < bytes.size(); at += size) pieces.append(bytes.mid(at, size));
    return pieces;
}
