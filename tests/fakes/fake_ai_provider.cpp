/*
 * Wraps text pieces in the JSON of three AI chat APIs and frames them as server-sent events, one
 * event per piece, with a blank line closing each event. The builders keep no state and differ in
 * how they mark the end of the stream.
 */
#include "fakes/fake_ai_provider.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Compact output keeps the JSON on one line; indented JSON would put line breaks inside a "data:"
// field and split the event.
QByteArray compact(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

}  // namespace

QByteArray FakeAiProvider::openai_stream(const QStringList& pieces)
{
    // A line starting with a colon is an event-stream comment, so a client has to skip it before
    // the first real event.
    QByteArray stream = ": keep-alive\n\n";
    for (const QString& piece : pieces) {
        const QJsonObject delta{{"content", piece}};
        stream += "data: " + compact({{"choices", QJsonArray{QJsonObject{{"delta", delta}}}}}) + "\n\n";
    }
    stream += "data: " + compact({{"choices", QJsonArray{QJsonObject{{"delta", QJsonObject{}}}}}}) + "\n\n";
    return stream + "data: [DONE]\n\n";
}

QByteArray FakeAiProvider::anthropic_stream(const QStringList& pieces)
{
    QByteArray stream = "event: message_start\ndata: " + compact({{"type", "message_start"}}) + "\n\n";
    for (const QString& piece : pieces) {
        const QJsonObject delta{{"type", "text_delta"}, {"text", piece}};
        stream += "event: content_block_delta\ndata: " + compact({{"type", "content_block_delta"}, {"delta", delta}})
                  + "\n\n";
    }
    return stream + "event: message_stop\ndata: " + compact({{"type", "message_stop"}}) + "\n\n";
}

QByteArray FakeAiProvider::gemini_stream(const QStringList& pieces)
{
    QList<QJsonObject> candidates;
    for (const QString& piece : pieces) {
        candidates.append(
            {{"content", QJsonObject{{"role", "model"}, {"parts", QJsonArray{QJsonObject{{"text", piece}}}}}}});
    }
    // Gemini ends its stream with a finish reason on the last candidate.
    if (candidates.isEmpty()) candidates.append(QJsonObject{});
    // With no pieces, the stream is still one event, whose candidate holds a finish reason and no
    // content.
    candidates.last()["finishReason"] = "STOP";
    QByteArray stream;
    for (const QJsonObject& candidate : std::as_const(candidates))
        stream += "data: " + compact({{"candidates", QJsonArray{candidate}}}) + "\r\n\r\n";
    return stream;
}
