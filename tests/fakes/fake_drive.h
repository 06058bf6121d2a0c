#pragma once

#include "fakes/loopback_http_server.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// The loopback server standing in for Google Drive (files, folders, resumable upload sessions,
// media, permissions) and Google's user information, under the paths of the real hosts:
// "/drive/v3", "/upload/drive/v3" and "/oauth2/v2/userinfo". Every request must carry the
// accepted bearer token, else 401. Upload sessions check that each chunk's Content-Range
// continues where the last one ended and fits the chunk; modification times advance one second
// per write, so listings order as written.
class FakeDrive : public LoopbackHttpServer {
public:
    // The one place where a fault is made to happen.
    enum class Fault {
        None,
        FolderSearchFails,  // folder searches answer 500
        FolderCreateFails,  // folder creation answers 403
        SessionRefused,     // session starts answer 403
        SessionWithoutLocation,
        ChunkRefused,       // every chunk answers 503
        PermissionRefused,  // permission calls answer 403
        NoLink,             // file metadata comes without its webViewLink
        UserInfoFails,      // the user information answers 500
    };

    struct File {
        QString id;
        QString name;
        QString parent;
        QString mime_type;
        QByteArray content;
        QString modified_time;
        int content_writes = 0;  // uploads and updates of its bytes
        bool trashed = false;
        bool public_link = false;
    };

    FakeDrive();

    QString drive_api() const { return base_url(QStringLiteral("/drive/v3")); }
    QString upload_api() const { return base_url(QStringLiteral("/upload/drive/v3")); }
    QString userinfo() const { return base_url(QStringLiteral("/oauth2/v2/userinfo")); }

    void accept_access(const QByteArray& access);
    void set_email(const QString& email);
    void set_fault(Fault fault);
    // Every answer to a chunk waits this long first.
    void set_chunk_pause_ms(int pause_ms);

    // Adds a file (or folder, with the folder type) and returns its id.
    QString add_file(const QString& name, const QString& parent, const QByteArray& content = {},
                     const QString& mime_type = QStringLiteral("application/octet-stream"));
    void remove_file(const QString& id);
    QList<File> files() const;
    // The files directly in folders of that name.
    QList<File> files_in(const QString& folder_name) const;
    QStringList folder_ids(const QString& name) const;

    struct State;

private:
    std::shared_ptr<State> state_;
};
