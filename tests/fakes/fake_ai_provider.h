#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

// A loopback HTTP server standing in for the AI providers: it records each request and answers
// with a scripted reply, sent in chunks (optionally with a pause before each one) and closed.
class FakeAiProvider : public QObject {
    Q_OBJECT

public:
    struct Request {
        QByteArray method;
        QByteArray target;                     // path and query as sent
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };
    struct Reply {
        int status = 200;
        QByteArray content_type = "text/event-stream";
        QList<QByteArray> chunks;
        int pause_ms = 0;  // before every chunk
    };

    FakeAiProvider();
    // "http://127.0.0.1:<port>" followed by `path`.
    QString base_url(const QString& path = {}) const;
    void set_reply(const Reply& reply) { reply_ = reply; }
    const QList<Request>& requests() const { return requests_; }

    // The stream forms the providers send for these text pieces.
    static QByteArray openai_stream(const QStringList& pieces);
    static QByteArray anthropic_stream(const QStringList& pieces);
    static QByteArray gemini_stream(const QStringList& pieces);
    // `bytes` cut every `size` bytes, wherever that falls.
    static QList<QByteArray> cut(const QByteArray& bytes, int size);

private:
    void serve(QTcpSocket* socket);

    QTcpServer server_;
    Reply reply_;
    QList<Request> requests_;
};
