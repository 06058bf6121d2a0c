#include "services/backend/http_session.h"

#include "services/backend/http_abort.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslError>
#include <QThread>
#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace {

constexpr qint64 kReadBufferBytes = 256 * 1024;

HttpFailure cancelled_failure(const QString& description) { return {QStringLiteral("Cancelled"), description}; }

QString peer_of(const QUrl& url)
{
    const int default_port = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    return url.host() + QLatin1Char(':') + QString::number(url.port(default_port));
}

QString seconds_text(int ms) { return QString::number(ms / 1000.0); }

// Qt reports a status of 400 or more as an error of the reply, yet such a reply is an answer of
// the server, not a failure to reach it.
bool is_status_error(QNetworkReply::NetworkError error)
{
    const int code = static_cast<int>(error);
    return (code >= 201 && code <= 299) || error == QNetworkReply::ProtocolInvalidOperationError
           || (code >= 401 && code <= 499);
}

}  // namespace

// One call's state, shared by its handle, the session's thread and the session's shutdown.
struct CallState {
    HttpCall call;
    HttpListener listener;
    mutable std::mutex mutex;
    bool cancel_requested = false;  // under mutex
    // The rest is touched on the session's thread only.
    QNetworkReply* reply = nullptr;
    bool connect_timed_out = false;
    qint64 received = 0;
    bool too_large = false;
    bool ended = false;
    bool started = false;
    QStringList tls_errors;

    bool was_cancelled() const
    {
        const std::lock_guard lock(mutex);
        return cancel_requested;
    }
};

struct HttpSession::Core {
    explicit Core(const QSslConfiguration& configuration) : tls(configuration) {}

    std::mutex mutex;
    QThread* thread = nullptr;
    QObject* worker = nullptr;  // lives on `thread`; null once shut down (under mutex)
    QSslConfiguration tls;
    // On the session's thread only.
    QNetworkAccessManager* network = nullptr;
    QList<std::shared_ptr<CallState>> live;

    // Runs `work` on the session's thread; false once the session has shut down.
    bool post(std::function<void()> work)
    {
        const std::lock_guard lock(mutex);
        if (!worker) return false;
        QMetaObject::invokeMethod(worker, std::move(work), Qt::QueuedConnection);
        return true;
    }

    void start(const std::shared_ptr<CallState>& state);
    void finish(const std::shared_ptr<CallState>& state);
    void end(const std::shared_ptr<CallState>& state, int status, const QByteArray& content_type,
             const std::optional<HttpFailure>& failure);
    std::optional<HttpFailure> failure_of(const CallState& state) const;
};

namespace {

class SessionCallHandle final : public HttpCallHandle {
public:
    SessionCallHandle(std::shared_ptr<CallState> state, std::weak_ptr<HttpSession::Core> core)
        : state_(std::move(state)), core_(std::move(core))
    {}

    void cancel() override
    {
        {
            const std::lock_guard lock(state_->mutex);
            state_->cancel_requested = true;
        }
        const std::shared_ptr<HttpSession::Core> core = core_.lock();
        if (!core) return;
        core->post([state = state_] {
            if (state->reply) state->reply->abort();
        });
    }

private:
    std::shared_ptr<CallState> state_;
    std::weak_ptr<HttpSession::Core> core_;
};

int status_of(const QNetworkReply* reply) { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

QByteArray content_type_of(const QNetworkReply* reply) { return reply->rawHeader("Content-Type"); }

HttpHeaders headers_of(const QNetworkReply* reply)
{
    HttpHeaders headers;
    for (const auto& [name, value] : reply->rawHeaderPairs()) headers.append({name, value});
    return headers;
}

// Tells the listener the status and headers once they are in.
void report_start(CallState& state, const QNetworkReply* reply)
{
    if (state.started || status_of(reply) <= 0) return;
    state.started = true;
    if (state.listener.on_start) state.listener.on_start(status_of(reply), headers_of(reply));
}

// Whether `incoming` more bytes (or the length the reply declares) would take the body past the
// call's limit; the call is then marked too large, to be aborted.
bool past_limit(CallState& state, const QNetworkReply* reply, qint64 incoming)
{
    const qint64 most = state.call.most_bytes;
    if (most <= 0) return false;
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    if (state.received + incoming > most || (declared.isValid() && declared.toLongLong() > most)) {
        state.too_large = true;
    }
    return state.too_large;
}

}  // namespace

void HttpSession::Core::start(const std::shared_ptr<CallState>& state)
{
    if (state->was_cancelled()) {
        end(state, 0, {}, cancelled_failure(QStringLiteral("The request was cancelled.")));
        return;
    }
    if (!network) network = new QNetworkAccessManager(worker);
    const HttpCall& call = state->call;
    QNetworkRequest request(call.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(call.read_timeout_ms);
    request.setSslConfiguration(tls);
    for (const auto& [name, value] : call.headers) request.setRawHeader(name, value);
    QNetworkReply* reply = call.body ? network->sendCustomRequest(request, call.method, *call.body)
                                     : network->sendCustomRequest(request, call.method);
    // Read on as it arrives, so a reply never waits in memory much beyond this.
    reply->setReadBufferSize(kReadBufferBytes);
    state->reply = reply;
    live.append(state);

    auto* connect_timer = new QTimer(reply);
    connect_timer->setSingleShot(true);
    const auto connected = [connect_timer] { connect_timer->stop(); };
    QObject::connect(connect_timer, &QTimer::timeout, reply, [state, reply] {
        state->connect_timed_out = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::requestSent, connect_timer, connected);
    QObject::connect(reply, &QNetworkReply::uploadProgress, connect_timer, connected);
    QObject::connect(reply, &QNetworkReply::encrypted, connect_timer, connected);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, connect_timer, connected);
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [state](const QList<QSslError>& errors) {
        for (const QSslError& error : errors) state->tls_errors << error.errorString();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [state, reply] {
        if (past_limit(*state, reply, 0)) reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [state, reply] {
        report_start(*state, reply);
        const int piece = state->call.piece_bytes;
        while (reply->bytesAvailable() > 0) {
            if (past_limit(*state, reply, reply->bytesAvailable())) {
                reply->abort();
                return;
            }
            const QByteArray bytes = piece > 0 ? reply->read(piece) : reply->readAll();
            if (bytes.isEmpty()) break;
            state->received += bytes.size();
            if (state->listener.on_piece) state->listener.on_piece(status_of(reply), content_type_of(reply), bytes);
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, state] { finish(state); });
    connect_timer->start(call.connect_timeout_ms);
}

std::optional<HttpFailure> HttpSession::Core::failure_of(const CallState& state) const
{
    const QNetworkReply* reply = state.reply;
    const QString peer = peer_of(state.call.url);
    if (state.too_large) {
        return HttpFailure{
            QStringLiteral("TooLarge"),
            QStringLiteral("%1 sent a reply longer than %2 bytes.").arg(peer).arg(state.call.most_bytes)};
    }
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError) return std::nullopt;
    if (state.connect_timed_out) {
        return HttpFailure{QStringLiteral("ConnectTimeout"),
                           QStringLiteral("Connecting to %1 took longer than %2 seconds.")
                               .arg(peer, seconds_text(state.call.connect_timeout_ms))};
    }
    if (error == QNetworkReply::OperationCanceledError) {
        if (state.was_cancelled()) return cancelled_failure(QStringLiteral("The request was cancelled."));
        return HttpFailure{
            QStringLiteral("ReadTimeout"),
            QStringLiteral("%1 sent nothing for %2 seconds.").arg(peer, seconds_text(state.call.read_timeout_ms))};
    }
    if (status_of(reply) > 0 && is_status_error(error)) return std::nullopt;
    HttpFailure failure{QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error)),
                        reply->errorString()};
    if (!state.tls_errors.isEmpty()) {
        failure.cause_kind = QStringLiteral("SslError");
        failure.cause_description = state.tls_errors.join(QStringLiteral("; "));
    }
    return failure;
}

void HttpSession::Core::finish(const std::shared_ptr<CallState>& state)
{
    QNetworkReply* reply = state->reply;
    if (!reply || state->ended) return;
    report_start(*state, reply);
    if (reply->isOpen() && past_limit(*state, reply, reply->bytesAvailable())) reply->close();
    const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
    if (!rest.isEmpty() && state->listener.on_piece) {
        const int piece = state->call.piece_bytes;
        for (qsizetype at = 0; at<rest.size(); at += piece> 0 ? piece : rest.size()) {
            state->listener.on_piece(status_of(reply), content_type_of(reply), rest.mid(at, piece > 0 ? piece : -1));
        }
    }
    const std::optional<HttpFailure> failure = failure_of(*state);
    if (!failure && state->listener.on_headers) state->listener.on_headers(headers_of(reply));
    end(state, failure ? 0 : status_of(reply), content_type_of(reply), failure);
}

void HttpSession::Core::end(const std::shared_ptr<CallState>& state, int status, const QByteArray& content_type,
                            const std::optional<HttpFailure>& failure)
{
    if (state->ended) return;
    state->ended = true;
    live.removeOne(state);
    if (state->reply) {
        state->reply->disconnect();
        state->reply->deleteLater();
        state->reply = nullptr;
    }
    if (state->listener.on_end) state->listener.on_end(status, content_type, failure);
}

HttpSession::HttpSession(const QSslConfiguration& tls) : core_(std::make_shared<Core>(tls))
{
    core_->thread = new QThread;
    core_->thread->setObjectName(QStringLiteral("backend-http"));
    core_->worker = new QObject;
    core_->worker->moveToThread(core_->thread);
    core_->thread->start();
}

HttpSession::~HttpSession() { shut_down(); }

std::shared_ptr<HttpCallHandle> HttpSession::open(HttpCall call, HttpListener listener)
{
    auto state = std::make_shared<CallState>();
    state->call = std::move(call);
    state->listener = std::move(listener);
    const std::weak_ptr<Core> weak = core_;
    const bool posted = core_->post([weak, state] {
        if (const std::shared_ptr<Core> core = weak.lock()) core->start(state);
    });
    if (!posted) {
        state->ended = true;
        if (state->listener.on_end) {
            state->listener.on_end(0, {}, cancelled_failure(QStringLiteral("The HTTP session has shut down.")));
        }
    }
    return std::make_shared<SessionCallHandle>(state, core_);
}

QByteArray HttpReply::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

HttpReply HttpSession::exchange(const HttpCall& call, HttpAbort* abort)
{
    struct Waiter {
        std::mutex mutex;
        std::condition_variable done_changed;
        bool done = false;
        HttpReply reply;
    };
    auto waiter = std::make_shared<Waiter>();
    HttpListener listener;
    listener.on_piece = [waiter](int, const QByteArray&, const QByteArray& piece) {
        const std::lock_guard lock(waiter->mutex);
        waiter->reply.body += piece;
    };
    listener.on_headers = [waiter](const HttpHeaders& headers) {
        const std::lock_guard lock(waiter->mutex);
        waiter->reply.headers = headers;
    };
    listener.on_end = [waiter](int status, const QByteArray& content_type, const std::optional<HttpFailure>& failure) {
        const std::lock_guard lock(waiter->mutex);
        waiter->reply.status = status;
        waiter->reply.content_type = content_type;
        waiter->reply.failure = failure;
        waiter->done = true;
        waiter->done_changed.notify_all();
    };
    const std::shared_ptr<HttpCallHandle> handle = open(call, std::move(listener));
    const int subscription = abort ? abort->subscribe([handle] { handle->cancel(); }) : 0;
    std::unique_lock lock(waiter->mutex);
    waiter->done_changed.wait(lock, [&] { return waiter->done; });
    if (abort) abort->unsubscribe(subscription);
    return waiter->reply;
}

void HttpSession::shut_down()
{
    QObject* worker = nullptr;
    {
        const std::lock_guard lock(core_->mutex);
        worker = std::exchange(core_->worker, nullptr);
    }
    if (!worker) return;
    QMetaObject::invokeMethod(
        worker,
        [core = core_.get()] {
            for (const std::shared_ptr<CallState>& state : QList<std::shared_ptr<CallState>>(core->live)) {
                core->end(state, 0, {}, cancelled_failure(QStringLiteral("The HTTP session has shut down.")));
            }
            delete core->network;
            core->network = nullptr;
        },
        Qt::BlockingQueuedConnection);
    core_->thread->quit();
    core_->thread->wait();
    delete worker;
    delete core_->thread;
    core_->thread = nullptr;
}
