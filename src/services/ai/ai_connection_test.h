#pragma once

#include "services/ai/ai_provider_call.h"

// The live test of a laboratory's own provider: one generation request asking for at most 5
// tokens. It passes only on a 2xx reply that holds the provider's answer.
class AiConnectionTestJob : public AiProviderCall {
    Q_OBJECT

public:
    static constexpr int kTimeoutMs = 15000;

    AiConnectionTestJob(AiProvider provider, QString api_key, QString model, QString endpoint);
    void begin() override;

    // The path and JSON body of the test request to `provider`.
    static QString request_path(AiProvider provider, const QString& model);
    static QByteArray request_body(AiProvider provider, const QString& model);

signals:
    void passed();
    // The provider's own message where it gave one, else the reply's text or the network's
    // description; the key never appears in it.
    void failed(const QString& message);

private:
    void on_reply_finished() override;
    void emit_error(const QString& message) override;
    void emit_success() override;

    AiProvider provider_;
    QString api_key_;
    QString model_;
    QString endpoint_;
};
