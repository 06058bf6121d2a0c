/*
 * Builds the path and JSON body of a streamed note request and turns each event of the reply into
 * text, an error or an end mark. One run has to pass the same provider to all three functions,
 * because path, body and event layout belong together. Nothing is kept between calls, so joining
 * the pieces and noticing a stream that closed without its end mark are left to the caller.
 */
#include "services/ai/ai_note_request.h"

#include "services/ai/json_path.h"

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace

QString note_path(AiProvider provider, const QString& model)
{
    switch (provider) {
    case AiProvider::OpenAi:
    case AiProvider::OpenRouter: return QStringLiteral("/chat/completions");
    case AiProvider::Anthropic: return QStringLiteral("/messages");
    case AiProvider::Gemini:
        return gemini_model_path(model, QStringLiteral("streamGenerateContent")) + QStringLiteral("?alt=sse");
    }
    return {};
}

QByteArray note_body(AiProvider provider, const QString& model, const QString& prompt, const QString& context)
{
    // A context "Hb 7.1" and a prompt "Summarise" give "Hb 7.1", an empty line, then "Summarise".
    const std::string user = utf8(context + QStringLiteral("\n\n") + prompt);
    const std::string system = utf8(kNoteSystemMessage);
    Json body;
    switch (provider) {
    case AiProvider::OpenAi:
    case AiProvider::OpenRouter:
        body["model"] = utf8(model);
        body["messages"] =
            Json::array({{{"role", "system"}, {"content", system}}, {{"role", "user"}, {"content", user}}});
        body["max_tokens"] = kNoteMaxTokens;
        body["temperature"] = 0.4;
        body["stream"] = true;
        break;
    case AiProvider::Anthropic:
        body["model"] = utf8(model);
        body["system"] = system;
        body["messages"] = Json::array({{{"role", "user"}, {"content", user}}});
        body["max_tokens"] = kNoteMaxTokens;
        body["temperature"] = 0.4;
        body["stream"] = true;
        break;
    // Model and streaming are absent here because note_path() already puts both into Gemini's
    // address.
    case AiProvider::Gemini:
        body["contents"] = Json::array({{{"role", "user"}, {"parts", Json::array({{{"text", user}}})}}});
        body["systemInstruction"] = {{"parts", Json::array({{{"text", system}}})}};
        body["generationConfig"] = {{"temperature", 0.4}, {"maxOutputTokens", kNoteMaxTokens}};
        break;
    }
    return QByteArray::fromStdString(body.dump());
}

NoteEventReading read_note_event(AiProvider provider, const SseEvent& event)
{
    // Comes before the end mark and the text: a stream that began with a good status can still
    // carry an error object, which would otherwise read as an event without text.
    if (const std::optional<QString> message = provider_error_message(event.data)) return {{}, *message};
    // Reached when the data holds no readable error message; the raw data then serves as the
    // message.
    if (event.event == "error") return {{}, QString::fromUtf8(event.data)};
    const bool openai_style = provider == AiProvider::OpenAi || provider == AiProvider::OpenRouter;
    // Must precede the parse: "[DONE]" is not valid JSON, so below it would read as an empty event
    // and the end would be missed.
    if (openai_style && event.data.trimmed() == "[DONE]") return {{}, {}, true};
    const Json payload = Json::parse(event.data.begin(), event.data.end(), nullptr, false);
    if (!payload.is_object()) return {};
    switch (provider) {
    case AiProvider::OpenAi:
    case AiProvider::OpenRouter:
        // While text still arrives finish_reason is null, which json_text() reads as empty, so
        // ends stays false; "stop" or "length" makes it true. One event can carry both text and
        // the end.
        return {json_text(json_at(payload, {"choices", "delta", "content"})), {},
                !json_text(json_at(payload, {"choices", "finish_reason"})).isEmpty()};
    case AiProvider::Anthropic: {
        const QString type = json_text(json_at(payload, {"type"}));
        if (type == QLatin1String("message_stop")) return {{}, {}, true};
        if (type != QLatin1String("content_block_delta")) return {};
        return {json_text(json_at(payload, {"delta", "text"})), {}};
    }
    case AiProvider::Gemini:
        return {json_text(json_at(payload, {"candidates", "content", "parts", "text"})), {},
                !json_text(json_at(payload, {"candidates", "finishReason"})).isEmpty()};
    }
    return {};
}
