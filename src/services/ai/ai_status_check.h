#pragma once

#include "services/ai/ai_job_host.h"

#include <QString>

// Asks the vendor's backend for its AI configuration, which answers only while the built-in AI
// can be reached.
class AiStatusCheckJob : public AiJob {
    Q_OBJECT

public:
    void begin() override;
    void abort() override;

signals:
    // The backend answered with its configuration.
    void available();
    // No answer, or a refusal; `reason` is the backend client's error text.
    void unreachable(const QString& reason);
    // An answer that is not a configuration.
    void check_failed(const QString& error);

private:
    void end();
    bool ended_ = false;
};
