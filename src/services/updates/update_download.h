#pragma once

#include "data/json_text.h"
#include "services/download_policy.h"

#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <optional>

class HttpAbort;
class HttpSession;

// The update file's address: the record's download_url, else the backend base address with
// its `file` appended unchanged; none when neither is given.
std::optional<QUrl> update_address(const Json& record, const QString& base_url);
// The last segment of the address's path when it ends with ".exe", ".zip" or ".msi" (exactly
// these letters) and holds no backslash or colon; else "corvun_update_<version_name or
// latest>.zip".
QString update_file_name(const QUrl& address, const Json& record);

struct Transfer {
    QUrl address;
    QString file_path;
    DownloadPolicy policy;
    const std::atomic<bool>* cancelled = nullptr;  // read before every piece
    HttpAbort* abort = nullptr;                    // ends a wait for data at once
    // After each piece, with the bytes so far and the declared length (0 when none).
    std::function<void(qint64 received, qint64 total)> on_piece;
};

struct TransferOutcome {
    enum Kind { Done, Cancelled, Failed } kind = Failed;
    QString error;
};

// A GET streamed to the file in pieces of at most 8,192 bytes, 120 s for connecting and each
// wait, redirects followed only to addresses the policy takes (never from https to http). A
// cancelled or failed transfer leaves no file. The pieces are written on the calling thread.
TransferOutcome transfer_to_file(HttpSession& session, const Transfer& transfer);

// A small file (the signature, at most 4 KiB: the reading stops past that) read whole, with the
// same policy; no redirect is followed, so it comes from the very host named. None on any
// failure, with `error` set.
std::optional<QByteArray> fetch_small_file(HttpSession& session, const QUrl& address, const DownloadPolicy& policy,
                                           HttpAbort* abort, QString* error);
