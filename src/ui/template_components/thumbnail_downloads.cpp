/*
 * Runs each download on its own thread and brings the result back to the labels that asked for it.
 * fetch either joins a running download or starts one; the thread's finished signal leads to
 * finish, which fills the labels and announces the path. The source is held by reference and must
 * outlive this object.
 */
#include "ui/template_components/thumbnail_downloads.h"

#include "core/logging.h"
#include "services/template_thumbnails.h"
#include "ui/template_components/template_library_card.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QThread>

namespace template_components {

namespace {

Logger logger() { return get_logger(QStringLiteral("src.ui.template_components.thumbnail_downloads")); }

}  // namespace

struct ThumbnailDownloads::Download {
    std::unique_ptr<QThread> thread;
    // Written by the thread before it ends, read once it has.
    std::shared_ptr<QString> path = std::make_shared<QString>();
    // Guarded pointers turn null when a card is deleted during the download, and finish skips
    // those.
    QList<QPointer<QLabel>> labels;
};

ThumbnailDownloads::ThumbnailDownloads(ThumbnailSource& source, QObject* parent) : QObject(parent), source_(source) {}

ThumbnailDownloads::~ThumbnailDownloads()
{
    // Destroying a QThread that is still running aborts the program.
    for (const std::shared_ptr<Download>& download : std::as_const(running_)) download->thread->wait();
}

void ThumbnailDownloads::fetch(const QString& url, const QString& cloud_id, QLabel* label)
{
    label->setText(QStringLiteral("Downloading..."));
    // A joining label gets the first call's result; its own `url` is not used.
    if (const auto running = running_.find(cloud_id); running != running_.end()) {
        running.value()->labels.append(label);
        return;
    }
    auto download = std::make_shared<Download>();
    download->labels.append(label);
    // The thread captures the shared path, not the Download, which owns the thread and would
    // otherwise be kept alive by it.
    download->thread.reset(QThread::create([&source = source_, url, cloud_id, path = download->path] {
        try {
            *path = source.download_thumbnail(url, cloud_id);
        } catch (const std::exception& error) {
            logger().warning(QStringLiteral("Thumbnail down err: ") + QString::fromUtf8(error.what()));
            path->clear();
        } catch (...) {
            logger().warning(QStringLiteral("Thumbnail down err: unknown error"));
            path->clear();
        }
    }));
    // With `this` as context, the call is queued to this object's thread, where labels may be
    // touched.
    connect(download->thread.get(), &QThread::finished, this, [this, cloud_id] { finish(cloud_id); });
    running_.insert(cloud_id, download);
    download->thread->start();
}

void ThumbnailDownloads::finish(const QString& cloud_id)
{
    const std::shared_ptr<Download> download = running_.take(cloud_id);
    if (!download) return;
    // finished is emitted just before the thread really ends, so wait before the Download is
    // destroyed.
    download->thread->wait();
    const QString path = *download->path;
    for (const QPointer<QLabel>& label : std::as_const(download->labels)) {
        if (label) show_library_thumbnail(*label, path);
    }
    // The entry has already left running_, so a slot may fetch the same cloud id again.
    emit downloaded(cloud_id, path);
}

}  // namespace template_components
