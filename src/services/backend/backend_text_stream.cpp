#include "services/backend/backend_text_stream.h"

#include "data/json_text.h"
#include "services/backend/http_abort.h"
#include "services/backend/http_session.h"

#include <QStringDecoder>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

struct StreamEvent {
    bool is_end = false;
    int status = 0;
    QByteArray content_type;
    QByteArray piece;
    std::optional<HttpFailure> failure;
};

// The character set named in a Content-Type value, or UTF-8.
QStringDecoder decoder_for(const QByteArray& content_type)
{
    for (const QByteArray& parameter : content_type.split(';')) {
        const QByteArray trimmed = parameter.trimmed();
        if (!trimmed.toLower().startsWith("charset=")) continue;
        QByteArray name = trimmed.mid(8).trimmed();
        if (name.startsWith('"') && name.endsWith('"') && name.size() >= 2) name = name.mid(1, name.size() - 2);
        QStringDecoder named(name.constData());
        if (named.isValid()) return named;
    }
    return QStringDecoder(QStringDecoder::Utf8);
}

QString status_failure(int status, const QByteArray& body, const QUrl& url)
{
    const Json reply = Json::parse(body.begin(), body.end(), nullptr, false);
    if (reply.is_discarded()) {
        const QString side = status < 500 ? QStringLiteral("Client") : QStringLiteral("Server");
        return QStringLiteral("%1 %2 Error for url: %3").arg(QString::number(status), side, url.toString());
    }
    if (reply.is_object() && reply.contains("error")) {
        const Json& error = reply["error"];
        return QStringLiteral("API Error: ")
               + (error.is_string()
                      ? QString::fromStdString(error.get<std::string>())
                      : QString::fromStdString(error.dump(-1, ' ', false, Json::error_handler_t::replace)));
    }
    return QStringLiteral("API Error: ") + QString::fromUtf8(body);
}

}  // namespace

struct BackendTextStream::State {
    HttpSession* session = nullptr;
    HttpCall call;
    HttpAbort* abort = nullptr;
    QString refusal;

    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<StreamEvent> events;  // under mutex

    // The consumer's side.
    bool started = false;
    bool ended = false;
    std::shared_ptr<HttpCallHandle> handle;
    int subscription = 0;
    std::optional<QStringDecoder> decoder;
    QByteArray error_body;

    void push(StreamEvent event)
    {
        const std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        arrived.notify_all();
    }

    StreamEvent take()
    {
        std::unique_lock lock(mutex);
        arrived.wait(lock, [this] { return !events.empty(); });
        StreamEvent event = std::move(events.front());
        events.pop_front();
        return event;
    }

    void start(const std::shared_ptr<State>& self)
    {
        started = true;
        HttpListener listener;
        const std::weak_ptr<State> weak = self;
        listener.on_piece = [weak](int status, const QByteArray& content_type, const QByteArray& piece) {
            if (const std::shared_ptr<State> state = weak.lock()) state->push({false, status, content_type, piece, {}});
        };
        listener.on_end = [weak](int status, const QByteArray& content_type,
                                 const std::optional<HttpFailure>& failure) {
            if (const std::shared_ptr<State> state = weak.lock())
                state->push({true, status, content_type, {}, failure});
        };
        handle = session->open(call, std::move(listener));
        if (abort) subscription = abort->subscribe([handle = handle] { handle->cancel(); });
    }

    void stop()
    {
        if (abort && subscription) abort->unsubscribe(subscription);
        subscription = 0;
        if (handle) handle->cancel();
        handle.reset();
    }
};

BackendTextStream::BackendTextStream(HttpSession& session, HttpCall call, HttpAbort* abort)
    : state_(std::make_shared<State>())
{
    state_->session = &session;
    state_->call = std::move(call);
    state_->abort = abort;
}

BackendTextStream::BackendTextStream(const QString& refusal) : state_(std::make_shared<State>())
{
    state_->refusal = refusal;
}

BackendTextStream::~BackendTextStream()
{
    if (state_) state_->stop();
}

BackendTextStream::BackendTextStream(BackendTextStream&&) noexcept = default;
BackendTextStream& BackendTextStream::operator=(BackendTextStream&&) noexcept = default;

std::optional<QString> BackendTextStream::next()
{
    State& state = *state_;
    if (!state.refusal.isEmpty()) throw BackendStreamError(state.refusal);
    if (state.ended) return std::nullopt;
    if (!state.started) state.start(state_);
    for (;;) {
        StreamEvent event = state.take();
        if (event.is_end) {
            state.ended = true;
            state.stop();
            if (event.failure) throw BackendStreamError(event.failure->description);
            if (event.status >= 400)
                throw BackendStreamError(status_failure(event.status, state.error_body, state.call.url));
            return std::nullopt;
        }
        if (event.status >= 400) {
            state.error_body += event.piece;
            continue;
        }
        if (!state.decoder) state.decoder = decoder_for(event.content_type);
        const QString text = (*state.decoder)(event.piece);
        if (!text.isEmpty()) return text;
    }
}
