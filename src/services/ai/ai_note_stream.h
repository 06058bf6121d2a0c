#pragma once

#include "services/ai/ai_job_host.h"
#include "services/ai/ai_settings.h"

#include <QObject>
#include <QString>

// The report note as a form sees it: start a run, receive its pieces and its one outcome on the
// user-interface thread. Starting again, cancel() or destroying this object stops the running
// note, and nothing of it arrives afterwards.
class AiNoteStream : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit AiNoteStream(QObject* parent = nullptr, int transfer_timeout_ms = kDefaultTimeoutMs);

    // Returns the run's number.
    int start(const AiConfig& config, const QString& prompt, const QString& context);
    void cancel();

signals:
    void chunk_received(const QString& text);
    void finished_success();
    void finished_error(const QString& message);

private:
    AiJobHost host_;
    int transfer_timeout_ms_;
};
