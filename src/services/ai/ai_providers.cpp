/*
 * Turns the stored AI settings into an addressed and signed request, and reads the error objects
 * that providers send back. provider_from_value() picks the provider, model_for() and
 * provider_base() fill in defaults or refuse an address, and provider_request() puts the key into
 * the header that provider expects. The functions share no changing state, but order matters:
 * provider_request() does not examine the key, so is_sendable_key() has to be asked first.
 */
#include "services/ai/ai_providers.h"

#include "data/json_text.h"
#include "services/service_address.h"

#include <QUrl>

#include <algorithm>

namespace {

struct ProviderFacts {
    QString default_model;
    QString default_base;
};

// A new provider needs an entry here as well as in the other switches over AiProvider; without one
// its default model and base would be empty.
ProviderFacts facts(AiProvider provider)
{
    switch (provider) {
    case AiProvider::OpenAi: return {QStringLiteral("gpt-4o-mini"), QStringLiteral("https://api.openai.com/v1")};
    case AiProvider::OpenRouter: return {QStringLiteral("gpt-4o-mini"), QStringLiteral("https://openrouter.ai/api/v1")};
    case AiProvider::Anthropic:
        return {QStringLiteral("claude-3-haiku-20240307"), QStringLiteral("https://api.anthropic.com/v1")};
    case AiProvider::Gemini:
        return {QStringLiteral("gemini-2.5-flash"), QStringLiteral("https://generativelanguage.googleapis.com/v1beta")};
    }
    return {};
}

// OpenRouter asks callers to name the application sending the request.
const QByteArray kOpenRouterReferer = QByteArrayLiteral("https://corvun.app");

QString refused(const QString& endpoint)
{
    return QStringLiteral(
               "The AI endpoint \"%1\" is not accepted. Please enter an https:// address "
               "(http:// only for this computer) in Settings → AI Configuration.")
        .arg(endpoint);
}

}  // namespace

std::optional<AiProvider> provider_from_value(const QString& value)
{
    // Only the case is evened out: "OpenAI" matches, while "openai" with a blank in front does
    // not.
    const QString lower = value.toLower();
    if (lower == QLatin1String("openai")) return AiProvider::OpenAi;
    if (lower == QLatin1String("openrouter")) return AiProvider::OpenRouter;
    if (lower == QLatin1String("anthropic")) return AiProvider::Anthropic;
    if (lower == QLatin1String("gemini") || lower == QLatin1String("google")) return AiProvider::Gemini;
    return std::nullopt;
}

QString provider_display_name(const QString& value)
{
    const std::optional<AiProvider> provider = provider_from_value(value);
    if (!provider) return value;
    switch (*provider) {
    case AiProvider::OpenAi: return QStringLiteral("OpenAI");
    case AiProvider::OpenRouter: return QStringLiteral("OpenRouter");
    case AiProvider::Anthropic: return QStringLiteral("Anthropic");
    case AiProvider::Gemini: return QStringLiteral("Google Gemini");
    }
    return value;
}

QString model_for(AiProvider provider, const QString& model_setting)
{
    // White space inside the name goes too, so "gpt-4o mini" becomes "gpt-4omini"; a setting of
    // blanks alone ends up as the default model.
    QString model;
    for (const QChar c : model_setting) {
        if (!c.isSpace()) model.append(c);
    }
    return model.isEmpty() ? facts(provider).default_model : model;
}

ProviderBase provider_base(AiProvider provider, const QString& endpoint_setting)
{
    QString endpoint = endpoint_setting.trimmed();
    // The built-in base returns without passing the address check, which concerns only what was
    // typed in.
    if (endpoint.isEmpty()) return {facts(provider).default_base, {}};
    // Strict parsing makes a malformed address invalid instead of quietly correcting it. The
    // message quotes the trimmed setting.
    if (!is_acceptable_service_address(QUrl(endpoint, QUrl::StrictMode))) return {{}, refused(endpoint)};
    // Every call's path starts with "/", so a base written with a closing slash would double it.
    while (endpoint.endsWith(QLatin1Char('/'))) endpoint.chop(1);
    return {endpoint, {}};
}

QString gemini_model_path(const QString& model, const QString& method)
{
    // The model stands in the path, so "/", "#" or "?" in it would change the address.
    return QStringLiteral("/models/") + QString::fromLatin1(QUrl::toPercentEncoding(model)) + QLatin1Char(':') + method;
}

bool is_sendable_key(const QString& api_key)
{
    // An empty key passes, because it has no character to object to.
    return std::none_of(api_key.cbegin(), api_key.cend(),
                        [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; });
}

QNetworkRequest provider_request(AiProvider provider, const QString& url, const QString& api_key,
                                 int transfer_timeout_ms)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Qt would otherwise follow some redirects by itself; with the manual policy the 3xx status
    // reaches the caller, and AiProviderCall reports it as a failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(transfer_timeout_ms);
    const QByteArray key = api_key.toUtf8();
    switch (provider) {
    // OpenRouter signs the way OpenAI does, so after its extra header it falls through to the
    // bearer key.
    case AiProvider::OpenRouter: request.setRawHeader("HTTP-Referer", kOpenRouterReferer); [[fallthrough]];
    case AiProvider::OpenAi: request.setRawHeader("Authorization", "Bearer " + key); break;
    case AiProvider::Anthropic:
        request.setRawHeader("x-api-key", key);
        request.setRawHeader("anthropic-version", "2023-06-01");
        break;
    case AiProvider::Gemini: request.setRawHeader("x-goog-api-key", key); break;
    }
    return request;
}

QString mask_secret(QString text, const QString& secret)
{
    // Replacing an empty string would match between all characters and fill the text with masks.
    // Otherwise the match is exact, including case: with the secret "abc", "key abc" becomes "key
    // ****".
    if (secret.isEmpty()) return text;
    return text.replace(secret, QStringLiteral("****"));
}

std::optional<QString> provider_error_message(const QByteArray& json)
{
    // With exceptions switched off, text that is not JSON, such as an HTML error page, parses to a
    // discarded value that fails the object test.
    const Json reply = Json::parse(json.begin(), json.end(), nullptr, false);
    if (!reply.is_object() || !reply.contains("error")) return std::nullopt;
    const Json& error = reply["error"];
    if (error.is_string()) return QString::fromStdString(error.get<std::string>());
    // An "error" that is null, or an object without a textual message, gives nothing, so a reply
    // with "error": null does not count as a failure here.
    if (error.is_object() && error.contains("message") && error["message"].is_string()) {
        return QString::fromStdString(error["message"].get<std::string>());
    }
    return std::nullopt;
}
