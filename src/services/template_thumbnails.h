#pragma once

#include <QString>

// Fetches a cloud template's preview picture. Blocking: the template pages call it on their own
// download threads, so it must be safe from any thread and touch no database row.
class ThumbnailSource {
public:
    virtual ~ThumbnailSource() = default;
    // The absolute path of the written image, or empty text when there is no address or the
    // download failed.
    virtual QString download_thumbnail(const QString& url, const QString& cloud_id) = 0;
};

// The running program's source: https:// only, into "template_thumbnails" beside the database.
ThumbnailSource& program_thumbnail_source();
