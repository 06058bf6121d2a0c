#include "services/templates/thumbnail_downloader.h"

#include "core/logging.h"
#include "services/backend/http_session.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

constexpr int kThumbnailTimeoutMs = 10000;

Logger sync_log() { return get_logger(QStringLiteral("src.services.template_sync_service")); }

bool is_safe_cloud_id(const QString& cloud_id)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return safe.match(cloud_id).hasMatch();
}

}  // namespace

ThumbnailDownloader::ThumbnailDownloader(HttpSession& session, QString folder, DownloadPolicy policy)
    : session_(session), folder_(std::move(folder)), policy_(std::move(policy))
{}

QString ThumbnailDownloader::extension_of(const QUrl& url)
{
    static const QStringList images{QStringLiteral(".png"), QStringLiteral(".jpg"),  QStringLiteral(".jpeg"),
                                    QStringLiteral(".gif"), QStringLiteral(".webp"), QStringLiteral(".bmp")};
    const QString segment = url.path().section(QLatin1Char('/'), -1);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : segment.mid(dot).toLower();
    return images.contains(extension) ? extension : QStringLiteral(".png");
}

QString ThumbnailDownloader::download_thumbnail(const QString& url, const QString& cloud_id)
{
    if (url.isEmpty() || !is_safe_cloud_id(cloud_id)) return {};
    const QUrl address(url, QUrl::StrictMode);
    if (!policy_(address)) {
        sync_log().warning(QStringLiteral("Thumbnail address refused (https only): ") + url);
        return {};
    }
    try {
        if (!QDir().mkpath(folder_)) {
            sync_log().error(QStringLiteral("Error downloading thumbnail: the folder %1 cannot be made").arg(folder_));
            return {};
        }
        HttpCall call;
        call.url = address;
        call.connect_timeout_ms = kThumbnailTimeoutMs;
        call.read_timeout_ms = kThumbnailTimeoutMs;
        const HttpReply reply = session_.exchange(call);
        if (reply.failure) {
            sync_log().error(QStringLiteral("Error downloading thumbnail: ") + reply.failure->description);
            return {};
        }
        if (reply.status != 200) {
            sync_log().warning(QStringLiteral("Failed to download thumbnail from %1: %2").arg(url).arg(reply.status));
            return {};
        }
        const QString path = QDir(folder_).absoluteFilePath(QStringLiteral("tmpl_") + cloud_id + extension_of(address));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(reply.body) != reply.body.size() || !file.commit()) {
            sync_log().error(QStringLiteral("Error downloading thumbnail: ") + file.errorString());
            return {};
        }
        return path;
    } catch (const std::exception& error) {
        sync_log().error(QStringLiteral("Error downloading thumbnail: ") + QString::fromUtf8(error.what()));
        return {};
    }
}

QString thumbnail_folder_beside(const QString& db_path)
{
    return QFileInfo(db_path).absoluteDir().filePath(QStringLiteral("template_thumbnails"));
}
