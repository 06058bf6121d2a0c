#pragma once

#include <QNetworkRequest>
#include <QString>

#include <optional>

// The public model interfaces a laboratory can bring its own key for, and how a request to one
// of them is addressed and signed.

enum class AiProvider { OpenAi, OpenRouter, Anthropic, Gemini };

// Compared in lower case; "google" is Gemini. Nothing for any other value.
std::optional<AiProvider> provider_from_value(const QString& value);
// "OpenAI", "OpenRouter", "Anthropic", "Google Gemini"; an unknown value is named as given.
QString provider_display_name(const QString& value);

// The model setting with every white-space character removed, or the provider's own default
// model when that leaves nothing.
QString model_for(AiProvider provider, const QString& model_setting);

struct ProviderBase {
    QString url;    // base address, the call's path is appended unchanged
    QString error;  // why the stored endpoint is refused; empty when the base is usable
};

// The endpoint setting without surrounding blanks and closing slashes, or the provider's public
// base when it is empty. Only https:// addresses are taken, and http:// to a loopback address;
// anything else is refused with a message.
ProviderBase provider_base(AiProvider provider, const QString& endpoint_setting);

// "/models/<model>:<method>" with the model percent-encoded.
QString gemini_model_path(const QString& model, const QString& method);

// False when the key holds white space or control characters: sent in a header, a line break
// would end the header and let the rest of the text pass as headers of its own.
bool is_sendable_key(const QString& api_key);

// A POST request to `url` carrying the provider's key in its header (never in the address),
// JSON content, no redirects followed and `transfer_timeout_ms` of silence allowed.
QNetworkRequest provider_request(AiProvider provider, const QString& url, const QString& api_key,
                                 int transfer_timeout_ms);

// `text` with every occurrence of `secret` replaced by a mask.
QString mask_secret(QString text, const QString& secret);

// The message of a provider's error object ({"error": {"message": ...}} or {"error": "..."}),
// as the providers send it in an error reply or inside a stream. Nothing when there is none.
std::optional<QString> provider_error_message(const QByteArray& json);
