/*
 * Carries one provider request from the checks on key and address to a single reported outcome.
 * post() starts it, the reply's signals lead to the subclass through on_data() and
 * on_reply_finished(), and the subclass closes it with end_with_error() or end_with_success(). The
 * flag ended_ is shared by all these ways out: whichever comes first sets it, and the later ones
 * return at once.
 */
#include "services/ai/ai_provider_call.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

void AiProviderCall::post(AiProvider provider, const QString& base_endpoint, const QString& path,
                          const QString& api_key, const QByteArray& body)
{
    // Stored before the checks, since end_with_error() masks its message with this key.
    api_key_ = api_key;
    if (!is_sendable_key(api_key)) {
        end_with_error(
            QStringLiteral("The AI API key holds spaces or line breaks. Please enter it again in "
                           "Settings → AI Configuration."));
        return;
    }
    const ProviderBase base = provider_base(provider, base_endpoint);
    if (!base.error.isEmpty()) {
        end_with_error(base.error);
        return;
    }
    network_ = new QNetworkAccessManager(this);
    reply_ = network_->post(provider_request(provider, base.url + path, api_key, transfer_timeout_ms_), body);
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        if (!ended_) on_data();
    });
    connect(reply_, &QNetworkReply::finished, this, &AiProviderCall::finish_reply);
}

void AiProviderCall::finish_reply()
{
    // Aborting a reply makes it emit finished, so this also runs during abort() and
    // end_with_error(); the subclass must not hear of a reply that was given up.
    if (ended_) return;
    on_reply_finished();
}

void AiProviderCall::abort()
{
    if (ended_) return;
    // Set before the reply is aborted, because the abort can call back into finish_reply() before
    // it returns.
    ended_ = true;
    if (reply_) reply_->abort();
    emit ended();
}

void AiProviderCall::end_with_error(const QString& message)
{
    if (ended_) return;
    ended_ = true;
    // reply_ is still null when post() refuses the key or the address.
    if (reply_) reply_->abort();
    emit_error(masked(message));
    emit ended();
}

void AiProviderCall::end_with_success()
{
    if (ended_) return;
    ended_ = true;
    emit_success();
    emit ended();
}

QString AiProviderCall::failure_description() const
{
    // Reads as 0 when no HTTP answer came, which leads past both status checks to the network
    // errors.
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400) {
        QString description = QStringLiteral("HTTP %1 %2")
                                  .arg(status)
                                  .arg(reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        // readAll() returns only bytes not yet read, so the provider's message appears here only
        // if on_data() left the body of a failed reply alone. A 401 can give "HTTP 401
        // Unauthorized: Invalid key".
        if (const std::optional<QString> message = provider_error_message(reply_->readAll())) {
            description += QStringLiteral(": ") + *message;
        }
        return masked(description.trimmed());
    }
    // Redirects are not followed (the key would go wherever they point); one is no answer.
    if (status >= 300) {
        const QString target = reply_->header(QNetworkRequest::LocationHeader).toUrl().toString();
        return masked(QStringLiteral("HTTP %1: the AI provider redirects to %2; check the endpoint address in "
                                     "Settings → AI Configuration.")
                          .arg(status)
                          .arg(target.isEmpty() ? QStringLiteral("another address") : target));
    }
    // An expired transfer time-out ends the reply with this error. Dividing by 1000.0 keeps
    // fractions: 30000 gives 30 and 1500 gives 1.5.
    if (reply_->error() == QNetworkReply::OperationCanceledError) {
        return QStringLiteral("The AI provider did not answer within %1 seconds.").arg(transfer_timeout_ms_ / 1000.0);
    }
    if (reply_->error() != QNetworkReply::NoError) return masked(reply_->errorString());
    return {};
}
