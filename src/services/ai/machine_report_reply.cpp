/*
 * Decodes a provider's reply in two stages: the outer JSON yields the model's text, and that text,
 * freed of its code fence, is parsed again as the tests. Text from the backend enters at the
 * second stage, through read_extracted_tests(). Both parses run without exceptions, so bad input
 * ends as a filled error field and an empty map.
 */
#include "services/ai/machine_report_reply.h"

#include "services/ai/json_path.h"

namespace {

constexpr int kErrorTextLimit = 300;

std::optional<QString> text_if_present(const Json* value)
{
    // An absent step and a value that is not text both give nothing, which read_extraction_reply()
    // turns into the message about missing fields.
    if (!value || !value->is_string()) return std::nullopt;
    return json_text(value);
}

// The model's text, or nothing when the body lacks a step the provider always sends.
std::optional<QString> reply_text(AiProvider provider, const Json& body)
{
    switch (provider) {
    case AiProvider::Gemini: {
        // Missing steps read as an empty answer, "{}"; an empty candidate list is no answer at all.
        if (!body.is_object() || !body.contains("candidates")) return QStringLiteral("{}");
        const Json& candidates = body["candidates"];
        if (!candidates.is_array() || candidates.empty()) return std::nullopt;
        const Json* text = json_at(candidates[0], {"content", "parts", "text"});
        return text ? json_text(text) : QStringLiteral("{}");
    }
    case AiProvider::OpenAi:
    case AiProvider::OpenRouter: return text_if_present(json_at(body, {"choices", "message", "content"}));
    case AiProvider::Anthropic: return text_if_present(json_at(body, {"content", "text"}));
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
    // Skips the opening fence, 7 characters with "json" and 3 without. For "```json\n{}\n```"
    // start is 7 and end is 11, so the four characters between them are trimmed to "{}".
    const qsizetype start = trimmed.startsWith(QStringLiteral("```json")) ? 7 : 3;
    const qsizetype end = trimmed.indexOf(fence, start);
    // Without a closing fence the length is -1, which makes mid() take everything up to the end.
    return trimmed.mid(start, end < 0 ? -1 : end - start).trimmed();
}

ExtractionReading read_extraction_reply(AiProvider provider, const QByteArray& body)
{
    const Json decoded = Json::parse(body.begin(), body.end(), nullptr, false);
    const std::optional<QString> text = decoded.is_discarded() ? std::nullopt : reply_text(provider, decoded);
    if (!text) return {{}, QStringLiteral("The AI provider's answer did not hold the expected fields.")};
    return read_extracted_tests(*text);
}

ExtractionReading read_extracted_tests(const QString& text)
{
    const QByteArray json = strip_code_fence(text).toUtf8();
    const Json tests = Json::parse(json.begin(), json.end(), nullptr, false);
    if (tests.is_discarded()) return {{}, QStringLiteral("The AI answer is not valid JSON.")};
    if (tests.is_object()) return {json_to_variant(tests).toMap(), {}};
    // Valid JSON that is not an object is wrapped whole, so callers get a map in every successful
    // case: [1,2] becomes {"parameters": [1,2]}.
    return {QVariantMap{{QStringLiteral("parameters"), json_to_variant(tests)}}, {}};
}

QString extraction_status_error(AiProvider provider, const QByteArray& body)
{
    const QString text = provider_error_message(body).value_or(QString::fromUtf8(body));
    // The limit applies to the text alone; the prefix comes on top of the 300 characters.
    return status_prefix(provider) + text.left(kErrorTextLimit);
}
