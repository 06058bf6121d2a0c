#pragma once

#include "services/backend/http_call.h"
#include "services/backup/backup_drive.h"
#include "services/drive/report_drive.h"
#include "services/service_result.h"

#include <QString>

#include <functional>
#include <mutex>
#include <optional>

class HttpSession;
class UrlOpener;

// Where the Drive client sends its requests; tests point them at a loopback Drive.
struct DriveEndpoints {
    QString drive_api = QStringLiteral("https://www.googleapis.com/drive/v3");
    QString upload_api = QStringLiteral("https://www.googleapis.com/upload/drive/v3");
    QString userinfo = QStringLiteral("https://www.googleapis.com/oauth2/v2/userinfo");
};

// The rhythm of the authorisation polls.
struct DrivePollTiming {
    int interval_ms = 3000;  // waited before each attempt
    int attempts = 60;
    int request_timeout_ms = 10000;
};

// A page of the backup history: the newest backup files, and whether older ones exist.
struct DriveBackupListing {
    QList<DriveBackupEntry> files;
    bool has_more = false;
};

// The laboratory's Google Drive, reached with tokens the vendor's backend brokers: the backend
// runs Google's authorisation and renews the access token; the program keeps the tokens
// encrypted in the database (gdrive_tokens) and calls Drive directly. Any thread may call any
// operation; the token fields change under one lock, and concurrent refreshes are merged into
// one call to the backend. No operation throws, and none logs a token or the device
// identifier.
class GoogleDriveService final : public BackupDrive, public ReportDrive {
public:
    static inline const QString REPORTS_FOLDER_NAME = QStringLiteral("Corvun Patient Reports");
    static constexpr qint64 kChunkSize = 8 * 1024 * 1024;

    struct Options {
        HttpSession* session = nullptr;      // required
        std::function<QString()> device_id;  // current_machine_id() when empty
        UrlOpener* opener = nullptr;         // the program's registered opener when none
        DrivePollTiming poll;
        DriveEndpoints endpoints;
        std::function<double()> clock;  // seconds since the epoch; the wall clock when empty
    };

    // The service of the running program, made on first use.
    static GoogleDriveService& instance();

    // Creates the token table when missing, loads the stored tokens and, when they give no
    // connection, imports the older token file once. Throws when the table cannot be made.
    explicit GoogleDriveService(Options options);
    ~GoogleDriveService() override = default;
    GoogleDriveService(const GoogleDriveService&) = delete;
    GoogleDriveService& operator=(const GoogleDriveService&) = delete;

    // --- connection ---

    // Opens the authorisation page and polls the backend until the user has authorised or the
    // attempts run out. Blocks the calling thread. When no browser takes the page,
    // `page_not_opened` gets its address (for the user to open by hand) and the polls go on.
    ServiceResult connect(const std::function<void(const QUrl&)>& page_not_opened = {});
    // Forgets the tokens here; the grant stays valid at Google.
    ServiceResult disconnect();
    // True while the access token is valid; otherwise one refresh through the backend.
    bool is_connected() override;
    // The account's address; "" when not connected; "Connected" when it cannot be fetched.
    QString get_account_email();

    // --- files ---

    QList<DriveBackupEntry> list_backups(const QString& folder_name) override;
    // The backup files (named *.corvun_backup) of the folder, the 20 most recently changed.
    DriveBackupListing list_backup_history(const QString& folder_name);
    ServiceResult download_file(const QString& file_id, const QString& dest_dir) override;
    // The file's web view link once anyone with it may read the file; "" on every failure.
    QString make_file_public(const QString& file_id) override;
    // (true, file id) once Drive has deleted the file.
    FileDeletion delete_file(const QString& file_id) override;
    ServiceResult upload_file(const QString& file_path, const QString& folder_name,
                              const UploadProgress& progress) override;
    ContentUpdate update_file_content(const QString& file_id, const QString& file_path) override;

    // The id of a folder of that name anywhere in the Drive, or nothing. Throws DataError when
    // Drive cannot be reached.
    std::optional<QString> _find_folder(const QString& name);
    // Throws DataError "Failed to create folder: " + body when Drive refuses to make it.
    QString _ensure_folder(const QString& name);

private:
    struct Tokens {
        QString access;
        QString refresh;
        double expires_at = 0;
        bool connected = false;
        QString email;
    };

    double now() const;
    Tokens tokens() const;
    void set_tokens(const Tokens& tokens);
    bool refresh_tokens(const QString& seen_access);
    HttpReply send(HttpCall call);
    HttpCall drive_call(const QByteArray& method, const QUrl& url, int timeout_ms) const;

    void _load_tokens();
    void _save_tokens(const Tokens& tokens);
    void _delete_tokens();
    void _migrate_legacy_tokens();

    // The chunk loop of both upload forms: the answer to the last chunk sent, nothing when none
    // was sent, or the refusal of a chunk. Throws DataError on network and file errors.
    struct ChunkOutcome {
        std::optional<HttpReply> last;
        std::optional<QByteArray> refused_body;
    };
    ChunkOutcome send_chunks(const QString& file_path, const QUrl& upload_url, qint64 file_size,
                             const UploadProgress& progress);
    // Streams the reply of `call` into the file at `path`; the error body when the status is
    // not 200. Throws DataError on network and file errors.
    std::optional<QByteArray> stream_to_file(const HttpCall& call, const QString& path);

    Options options_;
    mutable std::mutex mutex_;  // guards tokens_
    Tokens tokens_;
    std::mutex refresh_mutex_;  // one refresh at a time
};
