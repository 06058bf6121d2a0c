#pragma once

#include "services/download_policy.h"
#include "services/template_thumbnails.h"

#include <QString>

class HttpSession;

// Downloads cloud template thumbnails into one folder as "tmpl_<cloud id><extension>". Only
// addresses the policy takes are fetched, redirects are not followed, and the extension is one
// of the image ones (".png" otherwise), so nothing but a picture lands there; a cloud id that is
// not letters, digits, "-" and "_" is refused, so the file never leaves the folder. Writes no
// database row.
class ThumbnailDownloader final : public ThumbnailSource {
public:
    ThumbnailDownloader(HttpSession& session, QString folder, DownloadPolicy policy = https_only);

    QString download_thumbnail(const QString& url, const QString& cloud_id) override;

    // The image extension of the address's last path segment in lower case, ".png" when it has
    // none of them.
    static QString extension_of(const QUrl& url);

private:
    HttpSession& session_;
    QString folder_;
    DownloadPolicy policy_;
};

// The folder the program keeps thumbnails in: "template_thumbnails" beside the database file.
QString thumbnail_folder_beside(const QString& db_path);
