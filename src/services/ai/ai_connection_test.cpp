/*
 * Sends one very small generation request to the chosen provider and judges the reply. begin posts
 * the path and body made for that provider, and on_reply_finished sorts the outcome by HTTP
 * status. No status or a redirect gives the failure description, a 2xx passes only if its JSON
 * holds the provider's answer list, and an error status shows the most telling text it brought.
 * Each way through ends with one call of end_with_success or end_with_error.
 */
#include "services/ai/ai_connection_test.h"

#include "data/json_text.h"

#include <QNetworkReply>

namespace {

// {"error": {"message": "..."}}, the form every provider's refusal takes.
std::optional<QString> error_object_message(const Json& reply)
{
    // Each level is checked before it is read, so a body that is not JSON, or an error given as a
    // plain string, yields nothing instead of throwing.
    if (!reply.is_object() || !reply.contains("error")) return std::nullopt;
    const Json& error = reply["error"];
    if (!error.is_object() || !error.contains("message") || !error["message"].is_string()) return std::nullopt;
    return QString::fromStdString(error["message"].get<std::string>());
}

// The list a provider's generation answer holds: choices (OpenAI, OpenRouter), content
// (Anthropic) or candidates (Gemini). Anything else, however it is sent, came from something
// that is not the provider.
bool holds_an_answer(AiProvider provider, const Json& reply)
{
    const char* list = "choices";
    if (provider == AiProvider::Anthropic) list = "content";
    if (provider == AiProvider::Gemini) list = "candidates";
    if (!reply.is_object() || !reply.contains(list)) return false;
    const Json& answers = reply[list];
    // An empty list is no answer, nor is one whose first entry is not an object.
    return answers.is_array() && !answers.empty() && answers[0].is_object();
}

const QString kNotAProvider =
    QStringLiteral("The endpoint answered, but not as an AI provider does. Please check the endpoint address.");

}  // namespace

AiConnectionTestJob::AiConnectionTestJob(AiProvider provider, QString api_key, QString model, QString endpoint)
    : AiProviderCall(kTimeoutMs), provider_(provider), api_key_(std::move(api_key)), model_(std::move(model)),
      endpoint_(std::move(endpoint))
{}

QString AiConnectionTestJob::request_path(AiProvider provider, const QString& model)
{
    switch (provider) {
    case AiProvider::OpenAi:
    case AiProvider::OpenRouter: return QStringLiteral("/chat/completions");
    case AiProvider::Anthropic: return QStringLiteral("/messages");
    // Gemini takes the model in the path, so request_body leaves it out for that provider.
    case AiProvider::Gemini: return gemini_model_path(model, QStringLiteral("generateContent"));
    }
    return {};
}

QByteArray AiConnectionTestJob::request_body(AiProvider provider, const QString& model)
{
    Json body;
    switch (provider) {
    case AiProvider::OpenAi:
    case AiProvider::OpenRouter:
        // Json::array is spelled out because nested braces alone can be read as an object instead
        // of a list with one message.
        body = {{"model", model.toStdString()},
                {"messages", Json::array({{{"role", "user"}, {"content", "Say 'ok'"}}})},
                {"max_tokens", 5}};
        break;
    case AiProvider::Anthropic:
        body = {{"model", model.toStdString()},
                {"max_tokens", 5},
                {"messages", Json::array({{{"role", "user"}, {"content", "Say ok"}}})}};
        break;
    case AiProvider::Gemini:
        body = {{"contents", Json::array({{{"parts", Json::array({{{"text", "Say ok"}}})}}})},
                {"generationConfig", {{"maxOutputTokens", 5}}}};
        break;
    }
    return QByteArray::fromStdString(body.dump());
}

void AiConnectionTestJob::begin()
{
    post(provider_, endpoint_, request_path(provider_, model_), api_key_, request_body(provider_, model_));
}

void AiConnectionTestJob::on_reply_finished()
{
    const int status = reply()->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A missing status attribute converts to 0, which is the case when the connection failed
    // before any answer came.
    if (status == 0) {
        end_with_error(failure_description());
        return;
    }
    // A redirect that gets this far was not followed, and its body is not looked at as an answer.
    if (status >= 300 && status < 400) {
        end_with_error(failure_description());
        return;
    }
    if (status < 400 || status > 599) {
        const QByteArray body = reply()->readAll();
        // With exceptions turned off, bad JSON parses to a discarded value. A web page sent with
        // status 200 is therefore turned down by the is_object check in holds_an_answer and ends
        // with kNotAProvider.
        const Json answer = Json::parse(body.begin(), body.end(), nullptr, false);
        if (status >= 200 && status < 300 && holds_an_answer(provider_, answer)) {
            end_with_success();
        } else {
            end_with_error(kNotAProvider);
        }
        return;
    }
    const QByteArray body = reply()->readAll();
    const Json reply_json = Json::parse(body.begin(), body.end(), nullptr, false);
    // The texts are tried from the most to the least telling: the provider's own message, then a
    // body that is not JSON, such as a proxy's page. Qt's description is left for an empty body
    // and for valid JSON without a message.
    if (const std::optional<QString> message = error_object_message(reply_json)) {
        end_with_error(*message);
        return;
    }
    if (reply_json.is_discarded() && !body.trimmed().isEmpty()) {
        end_with_error(QString::fromUtf8(body));
        return;
    }
    end_with_error(reply()->errorString());
}

void AiConnectionTestJob::emit_error(const QString& message) { emit failed(message); }

void AiConnectionTestJob::emit_success() { emit passed(); }
