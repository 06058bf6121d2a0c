#include "services/ai/machine_report_reply.h"

#include "data/json_text.h"

namespace {

constexpr int kErrorTextLimit = 300;

const Json* step(const Json* at, const char* key)
{
    if (at->is_array()) at = at->empty() ? nullptr : &(*at)[0];
    if (!at || !at->is_object() || !at->contains(key)) return nullptr;
    return &(*at)[key];
}

QString text_of(const Json* at) { return at && at->is_string() ? QString::fromStdString(at->get<std::string>()) : QString(); }

// The model's text, or nothing when the body lacks a step the provider always sends.
std::optional<QString> reply_text(AiProvider provider, const Json& body)
{
    switch (provider) {
    case AiProvider::Gemini: {
        // Missing steps read as empty (an empty answer is "{}"); an empty candidate list is not an answer.
        if (!body.contains("candidates")) return QStringLiteral("{}");
        const Json& candidates = body["candidates"];
        if (!candidates.is_array() || candidates.empty()) return std::nullopt;
        const Json no_content = Json::object();
        const Json* content = step(&candidates, "content");
        const Json* parts = step(content ? content : &no_content, "parts");
        const Json* text = parts ? step(parts, "text") : nullptr;
        return text ? text_of(text) : QStringLiteral("{}");
    }
    case AiProvider::OpenAi:
    case AiProvider::OpenRouter: {
        const Json* content = step(&body, "choices");
        content = content ? step(content, "message") : nullptr;
        content = content ? step(content, "content") : nullptr;
        if (!content || !content->is_string()) return std::nullopt;
        return text_of(content);
    }
    case AiProvider::Anthropic: {
        const Json* text = step(&body, "content");
        text = text ? step(text, "text") : nullptr;
        if (!text || !text->is_string()) return std::nullopt;
        return text_of(text);
    }
    }
    return std::nullopt;
}

QString status_prefix(AiProvider provider)
{
    switch (provider) {
    case AiProvider::Gemini: return QStringLiteral("Gemini API error: ");
    case AiProvider::OpenAi:
    case AiProvider::OpenRouter: return QStringLiteral("AI provider error: ");
    case AiProvider::Anthropic: return QStringLiteral("Anthropic API error: ");
    }
    return {};
}

}  // namespace

QString strip_code_fence(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QString fence = QStringLiteral("```");
    if (!trimmed.startsWith(fence)) return trimmed;
    const qsizetype start = trimmed.startsWith(QStringLiteral("```json")) ? 7 : 3;
    const qsizetype end = trimmed.indexOf(fence, start);
    return trimmed.mid(start, end < 0 ? -1 : end - start).trimmed();
}

ExtractionReading read_extraction_reply(AiProvider provider, const QByteArray& body)
{
    const Json decoded = Json::parse(body.begin(), body.end(), nullptr, false);
    const std::optional<QString> text = decoded.is_discarded() ? std::nullopt : reply_text(provider, decoded);
    if (!text) return {{}, QStringLiteral("The AI provider's answer did not hold the expected fields.")};
    const QByteArray json = strip_code_fence(*text).toUtf8();
    const Json tests = Json::parse(json.begin(), json.end(), nullptr, false);
    if (tests.is_discarded()) return {{}, QStringLiteral("The AI answer is not valid JSON.")};
    if (tests.is_object()) return {json_to_variant(tests).toMap(), {}};
    return {QVariantMap{{QStringLiteral("parameters"), json_to_variant(tests)}}, {}};
}

QString extraction_status_error(AiProvider provider, const QByteArray& body)
{
    const QString text = provider_error_message(body).value_or(QString::fromUtf8(body));
    return status_prefix(provider) + text.left(kErrorTextLimit);
}
