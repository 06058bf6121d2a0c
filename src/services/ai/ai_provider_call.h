#pragma once

#include "services/ai/ai_job_host.h"
#include "services/ai/ai_providers.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// A job that makes one POST to a provider and reports its outcome once. The jobs built on it
// decide what to send and how to read the reply; this part owns the reply, its time-out and
// keeping the key out of every message it gives.
class AiProviderCall : public AiJob {
    Q_OBJECT

public:
    void abort() override;

protected:
    explicit AiProviderCall(int transfer_timeout_ms) : transfer_timeout_ms_(transfer_timeout_ms) {}

    // Sends `body` to base + path; a refused base ends the call with its message.
    void post(AiProvider provider, const QString& base_endpoint, const QString& path, const QString& api_key,
              const QByteArray& body);
    // Ends the call: the subclass emits its result, then the job ends. Later calls do nothing.
    void end_with_error(const QString& message);
    void end_with_success();
    bool has_ended() const { return ended_; }

    // What the transport failed with, key masked: the HTTP status with the provider's message,
    // a redirect (never followed) with where it points, a time-out or the network's own
    // description. Empty when the reply was good.
    QString failure_description() const;
    QNetworkReply* reply() const { return reply_; }
    QString masked(const QString& text) const { return mask_secret(text, api_key_); }

    virtual void on_data() {}
    virtual void on_reply_finished() = 0;
    virtual void emit_error(const QString& message) = 0;
    virtual void emit_success() = 0;

private:
    void finish_reply();

    int transfer_timeout_ms_;
    QString api_key_;
    QNetworkAccessManager* network_ = nullptr;
    QNetworkReply* reply_ = nullptr;
    bool ended_ = false;
};
