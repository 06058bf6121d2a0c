/*
 * Gives each note a run number and passes on a job's signals only while its number is the current
 * one.
 */
#include "services/ai/ai_note_stream.h"

#include "services/ai/ai_note_job.h"

AiNoteStream::AiNoteStream(QObject* parent, int transfer_timeout_ms)
    : QObject(parent), transfer_timeout_ms_(transfer_timeout_ms)
{}

int AiNoteStream::start(const AiConfig& config, const QString& prompt, const QString& context)
{
    const int run = host_.supersede();
    auto* job = new AiNoteJob(run, config, prompt, context, transfer_timeout_ms_);
    // Connected before launch() so that no early signal is lost; the number is compared on
    // delivery, which also drops signals already queued when a newer run starts.
    connect(job, &AiNoteJob::chunk_received, this, [this](int from, const QString& text) {
        if (host_.is_current(from)) emit chunk_received(text);
    });
    connect(job, &AiNoteJob::finished_success, this, [this](int from) {
        if (host_.is_current(from)) emit finished_success();
    });
    connect(job, &AiNoteJob::finished_error, this, [this](int from, const QString& message) {
        if (host_.is_current(from)) emit finished_error(message);
    });
    host_.launch(job);
    return run;
}

// Takes a new run number without launching a job for it.
void AiNoteStream::cancel() { host_.supersede(); }
