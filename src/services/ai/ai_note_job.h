#pragma once

#include "services/ai/ai_provider_call.h"
#include "services/ai/ai_settings.h"
#include "services/ai/sse_reader.h"

// Streams one report note from the laboratory's provider, or in the built-in mode from the
// vendor backend's AI proxy. Every signal carries the run number it was started with, so the
// receiver can drop what belongs to a run it no longer wants.
class AiNoteJob : public AiProviderCall {
    Q_OBJECT

public:
    AiNoteJob(int run, AiConfig config, QString prompt, QString context, int transfer_timeout_ms);
    void begin() override;

signals:
    void chunk_received(int run, const QString& text);
    void finished_success(int run);
    void finished_error(int run, const QString& message);

private:
    void on_data() override;
    void on_reply_finished() override;
    void emit_error(const QString& message) override;
    void emit_success() override;
    // Blocks the job's thread while the note arrives; the stop token ends it early.
    void stream_from_backend();
    void read_bytes(const QByteArray& bytes);
    void read_events(const QList<SseEvent>& events);
    // Hands a piece on; false (the job ended) once the note grows past its limit.
    bool take_text(const QString& text);
    // Ends the note as a success unless no text came.
    void finish_note();
    bool failed_status() const;

    int run_;
    AiConfig config_;
    QString prompt_;
    QString context_;
    AiProvider provider_ = AiProvider::OpenAi;
    SseReader reader_;
    qint64 received_bytes_ = 0;
    qsizetype received_text_ = 0;
    bool answer_complete_ = false;  // the provider's end mark arrived
};
