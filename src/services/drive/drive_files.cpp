/*
 * Finds, lists, downloads, shares and deletes files through the Google Drive REST API. Metadata
 * requests are sent and read as one reply, while a download is streamed to disk piece by piece as
 * the calling thread waits for its end. The folder helpers throw DataError on a transport failure.
 * Listing, downloading and sharing catch it and answer with an empty value or a failed result, and
 * deletion returns the failure without throwing. Names and ids are escaped or percent-encoded
 * before they enter a query or an address.
 */
#include "core/errors.h"
#include "core/logging.h"
#include "data/json_text.h"
#include "services/backend/http_session.h"
#include "services/backend/json_members.h"
#include "services/drive/drive_query.h"
#include "services/drive/google_drive_service.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <condition_variable>
#include <mutex>

namespace {

constexpr int kMetadataTimeoutMs = 15000;
constexpr int kDownloadTimeoutMs = 120000;
constexpr int kHistoryLength = 20;
// The page is larger than the history because files without the backup suffix are dropped after
// the reply, so a page may yield far fewer entries than it holds.
constexpr int kListingPageSize = 100;

const QString kNotConnected = QStringLiteral("Google Drive not connected.");
const QString kBackupSuffix = QStringLiteral(".corvun_backup");

Logger drive_log() { return get_logger(QStringLiteral("src.services.google_drive_service")); }

QString text_of(const std::exception& error) { return QString::fromUtf8(error.what()); }

QString body_text(const QByteArray& body) { return QString::fromUtf8(body); }

bool is_success(int status) { return status >= 200 && status < 300; }

// The last component of a Drive name; a name that would point at the folder itself or above it
// lands under the default name.
QString local_name_of(const QString& drive_name)
{
    // Both separators are cut, whatever the platform: "a/b\c.zip" first becomes "b\c.zip" and then
    // "c.zip". A name ending in a separator leaves nothing and takes the default below.
    const QString last = drive_name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String(".."))
        return QStringLiteral("backup.zip");
    return last;
}

DriveBackupEntry entry_of(const Json& file)
{
    DriveBackupEntry entry;
    entry.id = string_member(file, "id");
    entry.name = string_member(file, "name");
    // Drive sends the size as a JSON string, not a number. Text that is no number becomes 0.
    entry.size = string_member(file, "size").toLongLong();
    entry.created_time = string_member(file, "createdTime");
    entry.modified_time = string_member(file, "modifiedTime");
    return entry;
}

}  // namespace

// Gives the id of a folder that is not in the trash. A status other than 200, a body without a
// "files" array and an empty array all come back as nothing; a transport failure throws instead,
// so the caller can tell an unreachable server from a missing folder.
std::optional<QString> GoogleDriveService::_find_folder(const QString& name)
{
    const QUrl url = with_query(
        options_.endpoints.drive_api + QStringLiteral("/files"),
        {{QStringLiteral("q"), QStringLiteral("name='") + drive_query_literal(name) + QStringLiteral("' and mimeType='")
                                   + kFolderMimeType + QStringLiteral("' and trashed=false")},
         {QStringLiteral("fields"), QStringLiteral("files(id)")}});
    const HttpReply reply = send(drive_call("GET", url, kMetadataTimeoutMs));
    if (reply.failure) throw DataError(reply.failure->description);
    if (reply.status != 200) return std::nullopt;
    const Json body = json_loads(QString::fromUtf8(reply.body));
    if (!body.is_object() || !body.contains("files") || !body["files"].is_array() || body["files"].empty()) {
        return std::nullopt;
    }
    // Drive allows several folders of the same name; the first one in the reply is taken.
    return string_member(body["files"][0], "id");
}

QString GoogleDriveService::_ensure_folder(const QString& name)
{
    // An empty id counts as not found, since nothing could be stored under it.
    if (const std::optional<QString> found = _find_folder(name); found && !found->isEmpty()) return *found;
    HttpCall call =
        drive_call("POST", QUrl(options_.endpoints.drive_api + QStringLiteral("/files")), kMetadataTimeoutMs);
    call.headers.append(HttpHeaders::value_type("Content-Type", "application/json"));
    // The JSON library does the quoting, so a folder name with quotes or backslashes keeps the
    // body well formed.
    call.body = QByteArray::fromStdString(
        Json{{"name", name.toStdString()}, {"mimeType", kFolderMimeType.toStdString()}}.dump());
    const HttpReply reply = send(call);
    if (reply.failure) throw DataError(reply.failure->description);
    if (reply.status != 200) throw DataError(QStringLiteral("Failed to create folder: ") + body_text(reply.body));
    return string_member(json_loads(QString::fromUtf8(reply.body)), "id");
}

// Drops the has_more flag, so a caller that must know whether older backups exist needs
// list_backup_history.
QList<DriveBackupEntry> GoogleDriveService::list_backups(const QString& folder_name)
{
    return list_backup_history(folder_name).files;
}

// Returns the newest backups of the folder, at most kHistoryLength of them. An empty listing
// stands for a missing token, a missing folder and a failed request as well as for a folder
// without backups; the log tells the failures apart.
DriveBackupListing GoogleDriveService::list_backup_history(const QString& folder_name)
{
    const Tokens held = tokens();
    if (held.access.isEmpty()) {
        drive_log().warning(QStringLiteral("list_backups: No access_token available."));
        return {};
    }
    // The connection is checked only once the token's time is up; a token still in date goes
    // straight to the request.
    if (now() >= held.expires_at && !is_connected()) {
        drive_log().warning(QStringLiteral("list_backups: Token expired and refresh failed."));
        return {};
    }
    try {
        const std::optional<QString> folder = _find_folder(folder_name);
        if (!folder) {
            drive_log().warning(QStringLiteral("list_backups: Folder '") + folder_name
                                + QStringLiteral("' not found in Drive."));
            return {};
        }
        DriveBackupListing listing;
        QString page_token;
        // Pages follow one another until one backup more than the history shows has turned up.
        do {
            // The descending order by modification time is what makes the first entries the
            // newest, both for stopping early and for the cut after the loop. Each further page
            // repeats the same query and adds only the page token.
            QList<QPair<QString, QString>> query{
                {QStringLiteral("q"),
                 QLatin1Char('\'') + drive_query_literal(*folder) + QStringLiteral("' in parents and trashed=false")},
                {QStringLiteral("fields"),
                 QStringLiteral("nextPageToken,files(id,name,size,createdTime,modifiedTime)")},
                {QStringLiteral("orderBy"), QStringLiteral("modifiedTime desc")},
                {QStringLiteral("pageSize"), QString::number(kListingPageSize)}};
            if (!page_token.isEmpty()) query.append({QStringLiteral("pageToken"), page_token});
            const HttpReply reply = send(drive_call(
                "GET", with_query(options_.endpoints.drive_api + QStringLiteral("/files"), query), kMetadataTimeoutMs));
            if (reply.failure) throw DataError(reply.failure->description);
            if (reply.status != 200) {
                drive_log().error(QStringLiteral("list_backups: API error %1: %2")
                                      .arg(reply.status)
                                      .arg(body_text(reply.body).left(200)));
                // A refusal on a later page also discards the entries gathered from earlier ones,
                // so a partial history is not shown as a whole one.
                return {};
            }
            const Json body = json_loads(QString::fromUtf8(reply.body));
            if (body.contains("files") && body["files"].is_array()) {
                for (const Json& file : body["files"]) {
                    const DriveBackupEntry entry = entry_of(file);
                    if (entry.name.endsWith(kBackupSuffix)) listing.files.append(entry);
                }
            }
            // An empty token marks the last page. With 15 matches on the first page the loop goes
            // on; 20 matches still ask for another page, because only a 21st proves that there is
            // more.
            page_token = string_member(body, "nextPageToken");
        } while (listing.files.size() <= kHistoryLength && !page_token.isEmpty());
        // This has to be read before the cut: 21 entries give true here and are then shortened to
        // 20.
        listing.has_more = listing.files.size() > kHistoryLength;
        listing.files = listing.files.mid(0, kHistoryLength);
        drive_log().info(
            QStringLiteral("list_backups: Found %1 backup(s) in '%2'.").arg(listing.files.size()).arg(folder_name));
        return listing;
    } catch (const std::exception& error) {
        drive_log().error(QStringLiteral("Failed to list backups: ") + text_of(error));
        return {};
    }
}

// Sends the call and writes its body to `path`, blocking until the session reports the end.
// Nothing is returned on success. For a status other than 200 the reply's body is returned as the
// refusal, and a transport or write failure throws.
std::optional<QByteArray> GoogleDriveService::stream_to_file(const HttpCall& call, const QString& path)
{
    // State shared by the listener's callbacks and the waiting caller, guarded by the mutex. The
    // callbacks own it through a shared pointer, so it stays valid for as long as either of them
    // exists.
    struct Transfer {
        std::mutex mutex;
        std::condition_variable done_changed;
        bool done = false;
        QSaveFile file;
        QByteArray refusal;
        int status = 0;
        QString write_error;
        std::optional<HttpFailure> failure;
    };
    auto transfer = std::make_shared<Transfer>();
    transfer->file.setFileName(path);
    // QSaveFile writes to a temporary file, so a file already at `path` stays as it was until the
    // commit. Leaving without a commit discards what was written.
    if (!transfer->file.open(QIODevice::WriteOnly)) {
        throw DataError(QStringLiteral("Cannot write \"%1\": %2").arg(path, transfer->file.errorString()));
    }
    HttpCall streamed = call;
    streamed.piece_bytes = 8192;
    streamed.most_bytes = 0;
    HttpListener listener;
    listener.on_piece = [transfer](int status, const QByteArray&, const QByteArray& piece) {
        const std::lock_guard lock(transfer->mutex);
        // The body of an error reply is text for the user and must not end up in the file, so it
        // is collected apart.
        if (status != 200) {
            transfer->refusal += piece;
        } else if (transfer->write_error.isEmpty() && transfer->file.write(piece) != piece.size()) {
            // The first write error is kept and later pieces skip the write. It is raised on the
            // calling thread, after the transfer has ended.
            transfer->write_error = transfer->file.errorString();
        }
    };
    listener.on_end = [transfer](int status, const QByteArray&, const std::optional<HttpFailure>& failure) {
        const std::lock_guard lock(transfer->mutex);
        transfer->status = status;
        transfer->failure = failure;
        transfer->done = true;
        transfer->done_changed.notify_all();
    };
    const std::shared_ptr<HttpCallHandle> handle = options_.session->open(streamed, std::move(listener));
    std::unique_lock lock(transfer->mutex);
    // The predicate covers an end that came before the wait began, and spurious wakeups. The lock
    // is then held until the function returns, so the results below are read under it.
    transfer->done_changed.wait(lock, [&] { return transfer->done; });
    if (transfer->failure) throw DataError(transfer->failure->description);
    if (transfer->status != 200) return transfer->refusal;
    if (!transfer->write_error.isEmpty()) {
        throw DataError(QStringLiteral("Cannot write \"%1\": %2").arg(path, transfer->write_error));
    }
    // Only now does the finished file take its final name, after the transport, the status and the
    // writes have all been checked.
    if (!transfer->file.commit()) {
        throw DataError(QStringLiteral("Cannot write \"%1\": %2").arg(path, transfer->file.errorString()));
    }
    return std::nullopt;
}

ServiceResult GoogleDriveService::download_file(const QString& file_id, const QString& dest_dir)
{
    if (!is_connected()) return {false, kNotConnected};
    try {
        const QString file_url = options_.endpoints.drive_api + QStringLiteral("/files/") + drive_path_segment(file_id);
        const HttpReply info =
            send(drive_call("GET", with_query(file_url, {{QStringLiteral("fields"), QStringLiteral("name,size")}}),
                            kMetadataTimeoutMs));
        if (info.failure) throw DataError(info.failure->description);
        if (info.status != 200) return {false, QStringLiteral("Failed to get file info: ") + body_text(info.body)};
        const Json metadata = json_loads(QString::fromUtf8(info.body));
        // A reply without a name leaves this empty, and local_name_of turns that into
        // "backup.zip".
        const QString drive_name = metadata.contains("name") ? string_member(metadata, "name") : QString();
        if (!QDir().mkpath(dest_dir)) throw DataError(QStringLiteral("Cannot create the folder \"%1\".").arg(dest_dir));
        const QString destination = QDir(dest_dir).filePath(local_name_of(drive_name));
        // The same address without alt=media would return the metadata instead of the content.
        const std::optional<QByteArray> refused =
            stream_to_file(drive_call("GET", with_query(file_url, {{QStringLiteral("alt"), QStringLiteral("media")}}),
                                      kDownloadTimeoutMs),
                           destination);
        if (refused) return {false, QStringLiteral("Download failed: ") + body_text(*refused)};
        // On success the message carries the path of the downloaded file, not a text to show.
        return {true, destination};
    } catch (const std::exception& error) {
        return {false, QStringLiteral("Download error: ") + text_of(error)};
    }
}

// Grants read access to anyone, then asks for the link to share. An empty string stands for every
// failure; transport failures are thrown and caught within the method so that they reach the log.
QString GoogleDriveService::make_file_public(const QString& file_id)
{
    if (!is_connected()) return {};
    try {
        const QString file_url = options_.endpoints.drive_api + QStringLiteral("/files/") + drive_path_segment(file_id);
        HttpCall permission = drive_call("POST", QUrl(file_url + QStringLiteral("/permissions")), kMetadataTimeoutMs);
        permission.headers.append(HttpHeaders::value_type("Content-Type", "application/json"));
        permission.body = QByteArray(R"({"type": "anyone", "role": "reader"})");
        const HttpReply granted = send(permission);
        if (granted.failure) throw DataError(granted.failure->description);
        // A link nobody may open is no share: without the permission there is no link to give.
        if (!is_success(granted.status)) return {};
        const HttpReply link =
            send(drive_call("GET", with_query(file_url, {{QStringLiteral("fields"), QStringLiteral("webViewLink")}}),
                            kMetadataTimeoutMs));
        if (link.failure) throw DataError(link.failure->description);
        if (link.status != 200) return {};
        return string_member(json_loads(QString::fromUtf8(link.body)), "webViewLink");
    } catch (const std::exception& error) {
        drive_log().error(QStringLiteral("Failed to make file public: ") + text_of(error));
        return {};
    }
}

FileDeletion GoogleDriveService::delete_file(const QString& file_id)
{
    if (!is_connected()) return {{false, kNotConnected}};
    const HttpReply reply = send(drive_call(
        "DELETE", QUrl(options_.endpoints.drive_api + QStringLiteral("/files/") + drive_path_segment(file_id)),
        kMetadataTimeoutMs));
    if (reply.failure) return {{false, QStringLiteral("Delete failed: ") + reply.failure->description}};
    // Drive answers a deletion with 204 and no body, so the whole 2xx range counts as success.
    if (!is_success(reply.status)) {
        // 404 and 410 say that the file is not there, so the flag lets a caller tell a file
        // already gone from a deletion that failed.
        return {{false, QStringLiteral("Delete failed: ") + body_text(reply.body)},
                reply.status == 404 || reply.status == 410};
    }
    return {{true, file_id}};
}
