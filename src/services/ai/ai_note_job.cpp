/*
 * Gets one note from a model and passes its text on piece by piece, each signal carrying the run
 * number. begin picks the route by mode: the built-in one pulls pieces from the backend in a
 * blocking loop, the custom one posts to a provider and reads its events as they arrive. Both meet
 * in take_text, which keeps the length limit, and in finish_note, which refuses an answer without
 * text.
 */
#include "services/ai/ai_note_job.h"

#include "services/ai/ai_messages.h"
#include "services/ai/ai_note_request.h"
#include "services/backend/api_client.h"

#include <QNetworkReply>

namespace {

const QString kErrorPrefix = QStringLiteral("Error generating note: ");
const QString kTooLong = QStringLiteral("The AI answer is too long for a note.");
const QString kCutOff = QStringLiteral("The AI answer was cut off before its end.");
const QString kNoText = QStringLiteral("The AI answer holds no text.");
// Applies to the description alone; the prefix comes on top.
constexpr int kDescriptionLimit = 200;

}  // namespace

AiNoteJob::AiNoteJob(int run, AiConfig config, QString prompt, QString context, int transfer_timeout_ms)
    : AiProviderCall(transfer_timeout_ms), run_(run), config_(std::move(config)), prompt_(std::move(prompt)),
      context_(std::move(context))
{}

void AiNoteJob::begin()
{
    switch (resolve_ai_mode(config_.mode)) {
    case AiMode::Off:
    case AiMode::Unknown: end_with_error(kAiNotConfiguredMessage); return;
    case AiMode::Builtin: stream_from_backend(); return;
    case AiMode::Custom: break;
    }
    // Comes before the empty-key check because load_ai_api_key gives an empty key along with the
    // problem, and the message below would hide the real cause.
    if (!config_.key_problem.isEmpty()) {
        end_with_error(config_.key_problem);
        return;
    }
    if (config_.api_key.isEmpty()) {
        end_with_error(QStringLiteral("Custom AI API key is not set. Go to Settings → AI Configuration."));
        return;
    }
    const std::optional<AiProvider> provider = provider_from_value(config_.provider);
    if (!provider) {
        end_with_error(QStringLiteral("Unsupported provider: ") + config_.provider.toLower());
        return;
    }
    // Kept in the object because read_events needs it later to read this provider's events.
    provider_ = *provider;
    const QString model = model_for(provider_, config_.model);
    post(provider_, config_.endpoint, note_path(provider_, model), config_.api_key,
         note_body(provider_, model, prompt_, context_));
}

void AiNoteJob::stream_from_backend()
{
    // The loop below holds the job's thread until the stream ends, so a queued abort cannot run
    // meanwhile; the stop token is passed in to break off the call.
    BackendTextStream stream =
        APIClient::instance().ai_generate_stream(prompt_, context_, kNoteMaxTokens, &stop_token());
    try {
        while (const std::optional<QString> piece = stream.next()) {
            // On false take_text has already ended the job with an error, so finish_note must not
            // follow.
            if (!take_text(*piece)) return;
        }
        finish_note();
    } catch (const BackendStreamError& error) {
        // A stop can also surface as a stream error. The token is asked first so that a stopped
        // job is aborted and does not report a failure.
        if (stop_token().triggered()) {
            abort();
            return;
        }
        end_with_error(kErrorPrefix + error.message().left(kDescriptionLimit));
    }
}

bool AiNoteJob::failed_status() const
{
    return reply()->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 300;
}

void AiNoteJob::on_data()
{
    if (failed_status()) return;  // an error or redirect body is no note: read once the reply is complete
    read_bytes(reply()->readAll());
}

void AiNoteJob::on_reply_finished()
{
    const QString failure = failure_description();
    if (!failure.isEmpty()) {
        end_with_error(kErrorPrefix + failure.left(kDescriptionLimit));
        return;
    }
    // Takes the bytes that came after the last on_data, then whatever the reader still holds once
    // there is no more input.
    read_bytes(reply()->readAll());
    if (!has_ended()) read_events(reader_.finish());
    // Text without an ending event means the answer broke off. With no text at all this is passed
    // over, and finish_note reports that instead.
    if (!has_ended() && !answer_complete_ && received_text_ > 0) {
        end_with_error(kErrorPrefix + kCutOff);
        return;
    }
    finish_note();
}

void AiNoteJob::read_bytes(const QByteArray& bytes)
{
    // Raw bytes are counted apart from the text, so a long reply whose events carry no text is
    // stopped too.
    received_bytes_ += bytes.size();
    if (received_bytes_ > kNoteReplyByteLimit) {
        end_with_error(kErrorPrefix + kTooLong);
        return;
    }
    read_events(reader_.feed(bytes));
}

// The text of all the events one read completes goes on as one piece: the window's thread gets
// one call per read, however finely the provider cuts its answer.
void AiNoteJob::read_events(const QList<SseEvent>& events)
{
    QString text;
    for (const SseEvent& event : events) {
        const NoteEventReading reading = read_note_event(provider_, event);
        if (!reading.error.isEmpty()) {
            // Text read before the error goes out first, so it is not lost. If that text breaks
            // the length limit, take_text has ended the job itself and the provider's error is not
            // sent after it.
            if (text.isEmpty() || take_text(text)) end_with_error(kErrorPrefix + reading.error.left(kDescriptionLimit));
            return;
        }
        text += reading.text;
        // Stays true once set, whatever events follow the ending one.
        answer_complete_ = answer_complete_ || reading.ends;
    }
    if (!text.isEmpty()) take_text(text);
}

bool AiNoteJob::take_text(const QString& text)
{
    // Counted before sending, so the piece that crosses the limit is held back while earlier ones
    // have already gone out. With 10 characters left, a piece of 10 passes and one of 11 ends the
    // job.
    received_text_ += text.size();
    if (received_text_ > kNoteTextLimit) {
        end_with_error(kErrorPrefix + kTooLong);
        return false;
    }
    emit chunk_received(run_, text);
    return true;
}

void AiNoteJob::finish_note()
{
    if (received_text_ == 0) {
        end_with_error(kErrorPrefix + kNoText);
        return;
    }
    end_with_success();
}

void AiNoteJob::emit_error(const QString& message) { emit finished_error(run_, message); }

void AiNoteJob::emit_success() { emit finished_success(run_); }
