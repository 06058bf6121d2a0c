#include "core/errors.h"
#include "core/logging.h"
#include "data/json_text.h"
#include "services/backend/http_session.h"
#include "services/backend/json_members.h"
#include "services/drive/drive_query.h"
#include "services/drive/google_drive_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kSessionTimeoutMs = 30000;
constexpr int kChunkTimeoutMs = 60000;

const QString kNotConnected = QStringLiteral("Google Drive not connected.");

Logger drive_log() { return get_logger(QStringLiteral("src.services.google_drive_service")); }

QString text_of(const std::exception& error) { return QString::fromUtf8(error.what()); }

QString body_text(const QByteArray& body) { return QString::fromUtf8(body); }

// The "id" of a JSON answer; empty when it has none. Throws DataError when it is not JSON.
QString id_of(const QByteArray& body) { return string_member(json_loads(QString::fromUtf8(body)), "id"); }

}  // namespace

GoogleDriveService::ChunkOutcome GoogleDriveService::send_chunks(const QString& file_path, const QUrl& upload_url,
                                                                 qint64 file_size, const UploadProgress& progress)
{
    QFile file(file_path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw DataError(QStringLiteral("Cannot read \"%1\": %2").arg(file_path, file.errorString()));
    }
    ChunkOutcome outcome;
    qint64 uploaded = 0;
    while (uploaded < file_size) {
        const QByteArray chunk = file.read(std::min(kChunkSize, file_size - uploaded));
        if (chunk.isEmpty()) break;
        const qint64 end_byte = uploaded + chunk.size() - 1;
        HttpCall call = drive_call("PUT", upload_url, kChunkTimeoutMs);
        call.headers.append(HttpHeaders::value_type(
            "Content-Range", QStringLiteral("bytes %1-%2/%3").arg(uploaded).arg(end_byte).arg(file_size).toLatin1()));
        call.body = chunk;
        const HttpReply reply = send(call);
        if (reply.failure) throw DataError(reply.failure->description);
        outcome.last = reply;
        if (reply.status != 200 && reply.status != 201 && reply.status != 308) {
            outcome.refused_body = reply.body;
            return outcome;
        }
        uploaded += chunk.size();
        if (progress) progress(uploaded, file_size);
        if (reply.status != 308) break;
    }
    return outcome;
}

ServiceResult GoogleDriveService::upload_file(const QString& file_path, const QString& folder_name,
                                              const UploadProgress& progress)
{
    if (!is_connected()) return {false, kNotConnected};
    if (!QFileInfo(file_path).isFile()) return {false, QStringLiteral("File not found: ") + QDir::cleanPath(file_path)};
    try {
        const QString folder_id = _ensure_folder(folder_name);
        const qint64 file_size = QFileInfo(file_path).size();
        const QString file_name = QFileInfo(file_path).fileName();
        HttpCall session =
            drive_call("POST", QUrl(options_.endpoints.upload_api + QStringLiteral("/files?uploadType=resumable")),
                       kSessionTimeoutMs);
        session.headers.append(HttpHeaders::value_type("Content-Type", "application/json"));
        session.body = QByteArray::fromStdString(
            Json{{"name", file_name.toStdString()}, {"parents", Json::array({folder_id.toStdString()})}}.dump());
        const HttpReply started = send(session);
        if (started.failure) throw DataError(started.failure->description);
        if (started.status != 200) return {false, QStringLiteral("Failed to start upload: ") + body_text(started.body)};
        const QByteArray location = started.header("Location");
        if (location.isEmpty()) throw DataError(QStringLiteral("Drive returned no upload session address."));
        const ChunkOutcome outcome = send_chunks(file_path, QUrl::fromEncoded(location), file_size, progress);
        if (outcome.refused_body) return {false, QStringLiteral("Upload failed: ") + body_text(*outcome.refused_body)};
        if (!outcome.last) return {false, QStringLiteral("Upload failed: no data to upload.")};
        const QString file_id = id_of(outcome.last->body);
        drive_log().info(QStringLiteral("Uploaded ") + file_name + QStringLiteral(" to Google Drive (ID: ") + file_id
                         + QLatin1Char(')'));
        return {true, file_id};
    } catch (const std::exception& error) {
        drive_log().error(QStringLiteral("Upload error: ") + text_of(error));
        return {false, QStringLiteral("Upload failed: ") + text_of(error)};
    }
}

ContentUpdate GoogleDriveService::update_file_content(const QString& file_id, const QString& file_path)
{
    if (!is_connected()) return {{false, kNotConnected}};
    if (!QFileInfo(file_path).isFile()) return {{false, QStringLiteral("File not found: ") + file_path}};
    try {
        const qint64 file_size = QFileInfo(file_path).size();
        HttpCall session = drive_call("PATCH",
                                      QUrl(options_.endpoints.upload_api + QStringLiteral("/files/")
                                           + drive_path_segment(file_id) + QStringLiteral("?uploadType=resumable")),
                                      kSessionTimeoutMs);
        session.headers.append(HttpHeaders::value_type("Content-Type", "application/json"));
        session.headers.append(HttpHeaders::value_type("X-Upload-Content-Type", "application/octet-stream"));
        session.headers.append(HttpHeaders::value_type("X-Upload-Content-Length", QByteArray::number(file_size)));
        session.body = QByteArray("{}");
        const HttpReply started = send(session);
        if (started.failure) throw DataError(started.failure->description);
        if (started.status != 200 && started.status != 201) {
            return {{false, QStringLiteral("Failed to start update session: ") + body_text(started.body)},
                    started.status == 404 || started.status == 410};
        }
        const QByteArray location = started.header("Location");
        if (location.isEmpty()) return {{false, QStringLiteral("No upload URL returned by Drive API.")}};
        const ChunkOutcome outcome = send_chunks(file_path, QUrl::fromEncoded(location), file_size, {});
        if (outcome.refused_body) {
            return {{false, QStringLiteral("Chunk upload failed: ") + body_text(*outcome.refused_body)},
                    outcome.last->status == 404 || outcome.last->status == 410};
        }
        if (!outcome.last) return {{false, QStringLiteral("Update failed: no data to upload.")}};
        const QString answered = id_of(outcome.last->body);
        drive_log().info(QStringLiteral("update_file_content: updated Drive file %1 with %2 (%3 bytes)")
                             .arg(file_id, QFileInfo(file_path).fileName())
                             .arg(file_size));
        return {{true, answered.isEmpty() ? file_id : answered}};
    } catch (const std::exception& error) {
        drive_log().error(QStringLiteral("update_file_content error: ") + text_of(error));
        return {{false, QStringLiteral("Update failed: ") + text_of(error)}};
    }
}
