#pragma once

#include "fakes/loopback_http_server.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The loopback server standing in for the AI providers: every request is answered with the
// scripted reply (set_reply), and these build the stream forms the providers send.
class FakeAiProvider : public LoopbackHttpServer {
public:
    // The stream forms the providers send for these text pieces.
    static QByteArray openai_stream(const QStringList& pieces);
    static QByteArray anthropic_stream(const QStringList& pieces);
    static QByteArray gemini_stream(const QStringList& pieces);
};
