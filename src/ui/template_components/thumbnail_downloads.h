#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QLabel;
class ThumbnailSource;

namespace template_components {

// The cloud thumbnail downloads of one template page, on threads this object owns (never a
// card's, so a grid rebuilt while a download runs destroys no running thread). One download per
// cloud id at a time: a label asking for a cloud id already on its way waits for that download.
// A result reaches a label only while the label lives. Nothing here touches the database: the
// page hears of each finished download through `downloaded`, on the user-interface thread.
// Going, it waits for the downloads still running; each ends by the source's own time-out.
class ThumbnailDownloads : public QObject {
    Q_OBJECT

public:
    explicit ThumbnailDownloads(ThumbnailSource& source, QObject* parent = nullptr);
    ~ThumbnailDownloads() override;

    // Shows "Downloading..." on `label`, then the downloaded picture or "No thumbnail".
    void fetch(const QString& url, const QString& cloud_id, QLabel* label);
    bool is_downloading(const QString& cloud_id) const { return running_.contains(cloud_id); }

signals:
    // `path` is the absolute path of the written picture, empty when nothing came.
    void downloaded(const QString& cloud_id, const QString& path);

private:
    struct Download;
    void finish(const QString& cloud_id);

    ThumbnailSource& source_;
    QHash<QString, std::shared_ptr<Download>> running_;
};

}  // namespace template_components
