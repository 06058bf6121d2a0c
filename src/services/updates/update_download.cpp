#include "services/updates/update_download.h"

#include "services/backend/http_abort.h"
#include "services/backend/http_session.h"

#include <QFile>
#include <QScopeGuard>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

constexpr int kDownloadTimeoutMs = 120000;
constexpr int kPieceBytes = 8192;
constexpr int kMostRedirects = 5;
constexpr qint64 kMostSignatureBytes = 4096;

QString member_text(const Json& record, const char* key)
{
    if (!record.is_object() || !record.contains(key) || !record[key].is_string()) return {};
    return QString::fromStdString(record[key].get<std::string>());
}

bool is_redirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// What the session thread hands to the downloading thread.
struct Stream {
    std::mutex mutex;
    std::condition_variable changed;
    int status = 0;
    qint64 total = 0;
    QByteArray location;
    bool started = false;
    std::deque<QByteArray> pieces;
    bool ended = false;
    std::optional<HttpFailure> failure;
};

struct Hop {
    enum Kind { Body, Redirect, Cancelled, Failed } kind = Failed;
    QUrl next;
    QString error;
};

Hop fetch_hop(HttpSession& session, const QUrl& address, QFile& file, const Transfer& transfer)
{
    auto stream = std::make_shared<Stream>();
    HttpListener listener;
    listener.on_start = [stream](int status, const HttpHeaders& headers) {
        const std::lock_guard lock(stream->mutex);
        stream->status = status;
        stream->started = true;
        for (const auto& [name, value] : headers) {
            if (name.compare("content-length", Qt::CaseInsensitive) == 0) stream->total = value.trimmed().toLongLong();
            if (name.compare("location", Qt::CaseInsensitive) == 0) stream->location = value.trimmed();
        }
        stream->changed.notify_all();
    };
    listener.on_piece = [stream](int, const QByteArray&, const QByteArray& piece) {
        const std::lock_guard lock(stream->mutex);
        stream->pieces.push_back(piece);
        stream->changed.notify_all();
    };
    listener.on_end = [stream](int status, const QByteArray&, const std::optional<HttpFailure>& failure) {
        const std::lock_guard lock(stream->mutex);
        if (status > 0) stream->status = status;
        stream->failure = failure;
        stream->ended = true;
        stream->changed.notify_all();
    };
    HttpCall call;
    call.url = address;
    call.connect_timeout_ms = kDownloadTimeoutMs;
    call.read_timeout_ms = kDownloadTimeoutMs;
    call.piece_bytes = kPieceBytes;
    call.most_bytes = 0;
    const std::shared_ptr<HttpCallHandle> handle = session.open(call, std::move(listener));
    const int subscription = transfer.abort ? transfer.abort->subscribe([handle] { handle->cancel(); }) : 0;
    const auto unsubscribe = qScopeGuard([&] {
        if (transfer.abort) transfer.abort->unsubscribe(subscription);
    });
    qint64 received = 0;
    for (;;) {
        std::unique_lock lock(stream->mutex);
        stream->changed.wait(lock, [&] { return stream->ended || !stream->pieces.empty(); });
        if (transfer.cancelled && *transfer.cancelled) {
            lock.unlock();
            handle->cancel();
            return {Hop::Cancelled, {}, {}};
        }
        if (stream->pieces.empty()) {
            if (stream->failure) {
                if (stream->failure->kind == QLatin1String("Cancelled")) return {Hop::Cancelled, {}, {}};
                return {Hop::Failed, {}, stream->failure->description};
            }
            const int status = stream->status;
            if (is_redirect(status)) {
                const QUrl next = address.resolved(QUrl(QString::fromUtf8(stream->location)));
                return {Hop::Redirect, next, {}};
            }
            if (status >= 400 || status < 200) {
                return {Hop::Failed,
                        {},
                        QStringLiteral("%1 answered with status %2").arg(address.toDisplayString()).arg(status)};
            }
            return {Hop::Body, {}, {}};
        }
        const QByteArray piece = stream->pieces.front();
        stream->pieces.pop_front();
        const int status = stream->status;
        const qint64 total = stream->total;
        lock.unlock();
        if (status < 200 || status > 299) continue;  // a redirect's or an error's own page
        if (file.write(piece) != piece.size()) {
            handle->cancel();
            return {Hop::Failed, {}, file.errorString()};
        }
        received += piece.size();
        if (transfer.on_piece) transfer.on_piece(received, total);
    }
}

}  // namespace

std::optional<QUrl> update_address(const Json& record, const QString& base_url)
{
    const QString download_url = member_text(record, "download_url");
    if (!download_url.isEmpty()) return QUrl(download_url, QUrl::StrictMode);
    const QString file = member_text(record, "file");
    if (!file.isEmpty()) return QUrl(base_url + file, QUrl::StrictMode);
    return std::nullopt;
}

QString update_file_name(const QUrl& address, const Json& record)
{
    QString name = address.toString(QUrl::FullyEncoded).section(QLatin1Char('/'), -1);
    name = name.section(QLatin1Char('?'), 0, 0);
    const bool known = name.endsWith(QLatin1String(".exe")) || name.endsWith(QLatin1String(".zip"))
                       || name.endsWith(QLatin1String(".msi"));
    if (known && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'))
        && !name.contains(QLatin1Char('%')) && name.size() > 4)
        return name;
    QString version = member_text(record, "version_name");
    if (!record.is_object() || !record.contains("version_name")) version = QStringLiteral("latest");
    // The version comes from the reply: it must not carry the file out of its folder.
    version.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    version.replace(QLatin1Char(':'), QLatin1Char('_')).replace(QStringLiteral(".."), QStringLiteral("_"));
    return QStringLiteral("corvun_update_") + version + QStringLiteral(".zip");
}

TransferOutcome transfer_to_file(HttpSession& session, const Transfer& transfer)
{
    QFile file(transfer.file_path);
    const auto fail = [&file](TransferOutcome::Kind kind, const QString& error) {
        file.close();
        file.remove();
        return TransferOutcome{kind, error};
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(TransferOutcome::Failed, file.errorString());
    QUrl address = transfer.address;
    for (int hops = 0; hops <= kMostRedirects; ++hops) {
        if (!transfer.policy(address)) {
            return fail(TransferOutcome::Failed,
                        QStringLiteral("the address %1 is refused: updates come over https only")
                            .arg(address.toDisplayString(QUrl::RemoveUserInfo)));
        }
        const Hop hop = fetch_hop(session, address, file, transfer);
        switch (hop.kind) {
        case Hop::Body:
            if (!file.flush()) return fail(TransferOutcome::Failed, file.errorString());
            file.close();
            return {TransferOutcome::Done, {}};
        case Hop::Redirect: address = hop.next; break;
        case Hop::Cancelled: return fail(TransferOutcome::Cancelled, {});
        case Hop::Failed: return fail(TransferOutcome::Failed, hop.error);
        }
    }
    return fail(TransferOutcome::Failed, QStringLiteral("too many redirects"));
}

std::optional<QByteArray> fetch_small_file(HttpSession& session, const QUrl& address, const DownloadPolicy& policy,
                                           HttpAbort* abort, QString* error)
{
    if (!policy(address)) {
        *error =
            QStringLiteral("the address %1 is refused: https only").arg(address.toDisplayString(QUrl::RemoveUserInfo));
        return std::nullopt;
    }
    HttpCall call;
    call.url = address;
    call.connect_timeout_ms = kDownloadTimeoutMs;
    call.read_timeout_ms = kDownloadTimeoutMs;
    call.most_bytes = kMostSignatureBytes;
    const HttpReply reply = session.exchange(call, abort);
    if (reply.failure && reply.failure->kind == QLatin1String("TooLarge")) {
        *error = QStringLiteral("%1 is too large for a signature").arg(address.toDisplayString());
        return std::nullopt;
    }
    if (reply.failure) {
        *error = reply.failure->description;
        return std::nullopt;
    }
    if (reply.status != 200) {
        *error = QStringLiteral("%1 answered with status %2").arg(address.toDisplayString()).arg(reply.status);
        return std::nullopt;
    }
    return reply.body;
}
