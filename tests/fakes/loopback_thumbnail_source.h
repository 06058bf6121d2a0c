#pragma once

#include "fakes/loopback_http_server.h"
#include "services/template_thumbnails.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

// Header-only: only tests that link the services layer can name ThumbnailSource.

// A thumbnail source as the program's would be: a blocking GET from the calling thread with a
// 10 s time-out; a 200 reply's body is written to <folder>/tmpl_<cloud id>.png and its absolute
// path returned, anything else gives empty text.
class LoopbackThumbnailSource : public ThumbnailSource {
public:
    explicit LoopbackThumbnailSource(QString folder) : folder_(std::move(folder)) {}

    QString download_thumbnail(const QString& url, const QString& cloud_id) override
    {
        if (url.isEmpty()) return {};
        QNetworkAccessManager manager;
        QNetworkRequest request{QUrl(url)};
        request.setTransferTimeout(10000);
        const std::unique_ptr<QNetworkReply> reply(manager.get(request));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished()) loop.exec();
        if (reply->error() != QNetworkReply::NoError
            || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            return {};
        QDir().mkpath(folder_);
        QFile file(QDir(folder_).filePath(QStringLiteral("tmpl_") + cloud_id + QStringLiteral(".png")));
        if (!file.open(QIODevice::WriteOnly) || file.write(reply->readAll()) < 0) return {};
        return QFileInfo(file).absoluteFilePath();
    }

private:
    QString folder_;
};

// The PNG a thumbnail server answers with: a 120 x 40 picture in `colour`.
inline QByteArray thumbnail_png(Qt::GlobalColor colour = Qt::darkCyan)
{
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Routes of a thumbnail server: /ok.png a PNG, /missing.png a 404, /slow.png a PNG after
// `slow_ms`.
inline void route_thumbnails(LoopbackHttpServer& server, int slow_ms = 1500)
{
    server.route("GET", "/ok.png", LoopbackHttpServer::Reply{200, "image/png", {thumbnail_png()}, 0, false});
    server.route("GET", "/missing.png", LoopbackHttpServer::text(404, "not here"));
    server.route("GET", "/slow.png",
                 LoopbackHttpServer::Reply{200, "image/png", {thumbnail_png(Qt::darkMagenta)}, slow_ms, false});
}
