/*
 * Answers a subset of the Google Drive v3 HTTP API from memory: folder and file search, folder
 * creation, resumable uploads, sharing, download and deletion. A request passes through the
 * fallback handler into State::serve, which checks the bearer value and then routes by path and
 * method. An upload takes two stages: start_session hands out a session address, and chunks sent
 * there gather in a Session until the last one writes the file. The handler and the test-facing
 * methods share one State, guarded by its mutex.
 */
#include "fakes/fake_drive.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <mutex>

namespace {

const QString kFolderType = QStringLiteral("application/vnd.google-apps.folder");

// One resumable upload in progress. put_chunk keeps received equal to the size of content, so
// received is also the offset at which the next chunk must start.
struct Session {
    QString file_id;  // empty: a new file
    QString name;
    QString parent;
    qint64 received = 0;
    QByteArray content;
};

LoopbackHttpServer::Reply answer(int status, const QJsonObject& body)
{
    return LoopbackHttpServer::json(status, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

LoopbackHttpServer::Reply error(int status, const QString& message)
{
    return answer(status, {{"error", QJsonObject{{"code", status}, {"message", message}}}});
}

// The literals of a "q" text in order, their escapes undone.
QStringList literals_of(const QString& q)
{
    QStringList found;
    QString current;
    bool inside = false;
    for (qsizetype i = 0; i < q.size(); ++i) {
        const QChar c = q.at(i);
        // A backslash inside a literal makes the next character plain text, so an escaped quote
        // does not end it: name='it\'s' yields the single literal it's.
        if (inside && c == QLatin1Char('\\') && i + 1 < q.size()) {
            current += q.at(++i);
        } else if (c == QLatin1Char('\'')) {
            // Only a closing quote stores a literal, so an empty pair of quotes counts as one and
            // an unterminated literal is dropped.
            if (inside) found << current;
            current.clear();
            inside = !inside;
        } else if (inside) {
            current += c;
        }
    }
    return found;
}

}  // namespace

// The methods here take no lock themselves: the caller must already hold the mutex, which is not
// recursive, so none of them may call back into FakeDrive's locking methods.
struct FakeDrive::State {
    mutable std::mutex mutex;
    QByteArray accepted;
    QString email;
    Fault fault = Fault::None;
    int chunk_pause_ms = 0;
    QMap<QString, File> files;
    // Holds exactly the keys of files, which is itself sorted by id text and would put f10 before
    // f2. Whatever adds or removes a file has to change both.
    QStringList order;  // ids in creation order
    QMap<QString, Session> sessions;
    // Shared by files and upload sessions, so ids can have gaps: on a new drive, a first upload
    // takes s1 and its file becomes f2.
    int next_id = 1;
    int clock = 0;
    QString upload_base;

    // Time moves one second per call instead of following the real clock, so each stamp is later
    // than the one before: the first is 08:00:01 UTC, the second 08:00:02. Tests get repeatable
    // times and a definite newest file.
    QString stamp()
    {
        ++clock;
        return QDateTime(QDate(2026, 5, 1), QTime(8, 0), QTimeZone::utc()).addSecs(clock).toString(Qt::ISODate);
    }
    QString add(const QString& name, const QString& parent, const QByteArray& content, const QString& mime_type)
    {
        const QString id = QStringLiteral("f%1").arg(next_id++);
        // The last value starts at 0 for a folder and 1 for other types, since adding a file
        // counts as its first write.
        files.insert(id, File{id, name, parent, mime_type, content, stamp(), mime_type == kFolderType ? 0 : 1});
        order << id;
        return id;
    }
    // Returns just the requested fields; a name that is not known here is left out without an
    // error. The size is sent as a string, as Drive does with 64-bit numbers.
    QJsonObject metadata(const File& file, const QStringList& fields) const
    {
        QJsonObject all{
            {"id", file.id},
            {"name", file.name},
            {"size", QString::number(file.content.size())},
            {"createdTime", file.modified_time},
            {"modifiedTime", file.modified_time},
            {"webViewLink", QStringLiteral("https://drive.example/file/d/") + file.id + QStringLiteral("/view")}};
        // Removed before the fields are picked, so a client that asks for the link gets a
        // successful reply without that key.
        if (fault == Fault::NoLink) all.remove("webViewLink");
        QJsonObject chosen;
        for (const QString& field : fields) {
            if (all.contains(field)) chosen.insert(field, all.value(field));
        }
        return chosen;
    }

    Reply list(const Request& request)
    {
        const QString q = request.query_value(QStringLiteral("q"));
        const QStringList literals = literals_of(q);
        QList<File> matching;
        // Two query shapes are understood: a search for folders by exact name, and a listing of
        // one parent's children. In both, the first literal is the value to match; the remaining
        // conditions in the text are not evaluated.
        if (q.startsWith(QLatin1String("name="))) {
            if (fault == Fault::FolderSearchFails) return error(500, QStringLiteral("backend error"));
            for (const QString& id : std::as_const(order)) {
                const File& file = files[id];
                if (file.name == literals.value(0) && file.mime_type == kFolderType && !file.trashed) matching << file;
            }
        } else if (q.contains(QLatin1String("in parents"))) {
            for (const QString& id : std::as_const(order)) {
                const File& file = files[id];
                if (file.parent == literals.value(0) && !file.trashed) matching << file;
            }
            // The stamps are ISO texts in UTC with the same layout, so comparing them as strings
            // orders them by time. The newest file comes first, and replacing a file's content
            // moves it to the front.
            std::stable_sort(matching.begin(), matching.end(),
                             [](const File& a, const File& b) { return a.modified_time > b.modified_time; });
        } else {
            return error(400, QStringLiteral("unsupported query"));
        }
        const int page_size = request.query_value(QStringLiteral("pageSize")).toInt();
        // The page token is simply the index of the next match, and a missing one converts to 0.
        // With 5 matches and a page size of 2, the replies carry tokens 2 and 4, and the third has
        // none because end reaches 5. Without a positive page size, everything from the offset on
        // is listed.
        const int offset = request.query_value(QStringLiteral("pageToken")).toInt();
        const int end = page_size > 0 ? std::min<int>(offset + page_size, matching.size()) : matching.size();
        QJsonArray listed;
        for (int i = offset; i < end; ++i)
            listed.append(metadata(matching[i], {"id", "name", "size", "createdTime", "modifiedTime"}));
        QJsonObject body{{"files", listed}};
        if (end < matching.size()) body.insert("nextPageToken", QString::number(end));
        return answer(200, body);
    }

    Reply create_folder(const Request& request)
    {
        if (fault == Fault::FolderCreateFails) return error(403, QStringLiteral("insufficient permissions"));
        const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
        return answer(200, {{"id", add(sent.value("name").toString(), {}, {}, sent.value("mimeType").toString())}});
    }

    // Opens an upload for a new file when file_id is empty, otherwise for replacing the content of
    // that file. No file is created or changed yet; that happens when the last chunk arrives.
    Reply start_session(const Request& request, const QString& file_id)
    {
        if (fault == Fault::SessionRefused) return error(403, QStringLiteral("session refused"));
        if (!file_id.isEmpty() && (!files.contains(file_id) || files[file_id].trashed)) {
            return error(404, QStringLiteral("File not found: ") + file_id);
        }
        const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
        const QString session_id = QStringLiteral("s%1").arg(next_id++);
        sessions.insert(
            session_id,
            Session{file_id, sent.value("name").toString(), sent.value("parents").toArray().at(0).toString(), 0, {}});
        Reply reply = answer(200, {});
        if (fault != Fault::SessionWithoutLocation) {
            // The client sends its chunks to this address, so it has to lead back to the session
            // route in serve.
            reply.headers.append({"Location", (upload_base + QStringLiteral("/session/") + session_id).toUtf8()});
        }
        return reply;
    }

    // Sets the pause on whatever put_chunk answers, refusals included. The value is read for each
    // chunk, so a change takes effect within a running upload.
    Reply chunk(const Request& request, const QString& session_id)
    {
        Reply reply = put_chunk(request, session_id);
        reply.pause_ms = chunk_pause_ms;
        return reply;
    }

    Reply put_chunk(const Request& request, const QString& session_id)
    {
        if (!sessions.contains(session_id)) return error(404, QStringLiteral("no such upload session"));
        // Refused before the session is touched, so the same chunk can be sent again once the
        // fault is cleared.
        if (fault == Fault::ChunkRefused) return error(503, QStringLiteral("chunk refused"));
        Session& session = sessions[session_id];
        static const QRegularExpression range(QStringLiteral("^bytes (\\d+)-(\\d+)/(\\d+)$"));
        const QRegularExpressionMatch match = range.match(QString::fromLatin1(request.headers.value("content-range")));
        if (!match.hasMatch()) return error(400, QStringLiteral("bad Content-Range"));
        const qint64 first = match.captured(1).toLongLong();
        const qint64 last = match.captured(2).toLongLong();
        const qint64 total = match.captured(3).toLongLong();
        // Chunks must arrive in order, without gaps or overlaps, and the range must match the
        // body's length. After 4 bytes of a 10-byte upload, received is 4, so "bytes 4-9/10" with
        // 6 bytes is accepted and a range starting at 3 or 5 is not.
        if (first != session.received || last - first + 1 != request.body.size() || last >= total) {
            return error(400, QStringLiteral("Content-Range does not continue the upload"));
        }
        session.content += request.body;
        session.received = last + 1;
        if (session.received < total) {
            // Status 308 tells the client to continue, and Range names the last byte held: after
            // "bytes 0-3/10" it is "bytes=0-3".
            Reply incomplete = text(308, {});
            incomplete.headers.append({"Range", QByteArray("bytes=0-") + QByteArray::number(last)});
            return incomplete;
        }
        // An update keeps the file's id, name and parent and replaces its content as a whole; a
        // new file gets its id only here, so an unfinished upload never shows up in a listing.
        QString id = session.file_id;
        if (id.isEmpty()) {
            id = add(session.name, session.parent, session.content, QStringLiteral("application/octet-stream"));
        } else {
            File& file = files[id];
            file.content = session.content;
            file.modified_time = stamp();
            ++file.content_writes;
        }
        // Ends the life of the session reference, so its content must have been copied out by now.
        // A further chunk to this address gets a 404.
        sessions.remove(session_id);
        return answer(200, {{"id", id}, {"name", files[id].name}});
    }

    Reply one_file(const Request& request, const QString& id, const QString& rest)
    {
        // Checked before files[id] is used, because the map's operator[] would insert an empty
        // file for an unknown id.
        if (!files.contains(id) || files[id].trashed) return error(404, QStringLiteral("File not found: ") + id);
        File& file = files[id];
        if (rest == QLatin1String("/permissions") && request.method == "POST") {
            if (fault == Fault::PermissionRefused) return error(403, QStringLiteral("sharing refused"));
            file.public_link = true;
            return answer(200, {{"id", QStringLiteral("anyoneWithLink")}, {"type", "anyone"}, {"role", "reader"}});
        }
        if (!rest.isEmpty()) return error(404, QStringLiteral("no such resource"));
        if (request.method == "DELETE") {
            // The file reference is invalid from here on, so the reply must not use it.
            files.remove(id);
            order.removeAll(id);
            return text(204, {});
        }
        if (request.method != "GET") return error(405, QStringLiteral("method not allowed"));
        if (request.query_value(QStringLiteral("alt")) == QLatin1String("media")) {
            Reply media{200, "application/octet-stream", cut(file.content, 65536), 0, false, {}};
            return media;
        }
        return answer(200, metadata(file, request.query_value(QStringLiteral("fields")).split(QLatin1Char(','))));
    }

    Reply serve(const Request& request)
    {
        // Comes before routing, so upload chunks need the bearer value too. Until accept_access
        // has set a non-empty value, every request gets a 401.
        if (accepted.isEmpty() || request.headers.value("authorization") != "Bearer " + accepted) {
            return error(401, QStringLiteral("Invalid Credentials"));
        }
        const QString path = QString::fromUtf8(request.path());
        const QString files_path = QStringLiteral("/drive/v3/files");
        if (path == QLatin1String("/oauth2/v2/userinfo")) {
            if (fault == Fault::UserInfoFails) return error(500, QStringLiteral("backend error"));
            return answer(200, {{"email", email}});
        }
        if (path == files_path) return request.method == "POST" ? create_folder(request) : list(request);
        if (path.startsWith(files_path + QLatin1Char('/'))) {
            // For "f3/permissions" the id is f3 and rest is "/permissions"; for plain "f3" rest
            // stays empty, which one_file takes as the file itself.
            const QString tail = path.mid(files_path.size() + 1);
            const QString id = QUrl::fromPercentEncoding(tail.section(QLatin1Char('/'), 0, 0).toUtf8());
            const QString rest =
                tail.contains(QLatin1Char('/')) ? QLatin1Char('/') + tail.section(QLatin1Char('/'), 1) : QString();
            return one_file(request, id, rest);
        }
        if (path == QLatin1String("/upload/drive/v3/files") && request.method == "POST")
            return start_session(request, {});
        if (path.startsWith(QLatin1String("/upload/drive/v3/files/")) && request.method == "PATCH") {
            // 23 is the length of the prefix tested above, so what remains is the file id; the
            // session route below skips its own 25 characters in the same way.
            return start_session(request, QUrl::fromPercentEncoding(path.mid(23).toUtf8()));
        }
        if (path.startsWith(QLatin1String("/upload/drive/v3/session/")) && request.method == "PUT") {
            return chunk(request, path.mid(25));
        }
        return error(404, QStringLiteral("no such resource"));
    }
};

FakeDrive::FakeDrive() : state_(std::make_shared<State>())
{
    state_->upload_base = upload_api();
    // The handler holds its own shared pointer, so State lives as long as the handler does. The
    // lock covers the whole request, so a test never sees a half-applied change.
    set_fallback([state = state_](const Request& request) {
        const std::lock_guard lock(state->mutex);
        return state->serve(request);
    });
}

// Replaces the previous value, so requests that still carry the old one get a 401 from then on.
void FakeDrive::accept_access(const QByteArray& access)
{
    const std::lock_guard lock(state_->mutex);
    state_->accepted = access;
}

void FakeDrive::set_email(const QString& email)
{
    const std::lock_guard lock(state_->mutex);
    state_->email = email;
}

void FakeDrive::set_fault(Fault fault)
{
    const std::lock_guard lock(state_->mutex);
    state_->fault = fault;
}

void FakeDrive::set_chunk_pause_ms(int pause_ms)
{
    const std::lock_guard lock(state_->mutex);
    state_->chunk_pause_ms = pause_ms;
}

QString FakeDrive::add_file(const QString& name, const QString& parent, const QByteArray& content,
                            const QString& mime_type)
{
    const std::lock_guard lock(state_->mutex);
    return state_->add(name, parent, content, mime_type);
}

void FakeDrive::remove_file(const QString& id)
{
    const std::lock_guard lock(state_->mutex);
    state_->files.remove(id);
    state_->order.removeAll(id);
}

// Returns copies in creation order, so a test can inspect them without the lock while requests go
// on changing the drive.
QList<FakeDrive::File> FakeDrive::files() const
{
    const std::lock_guard lock(state_->mutex);
    QList<File> all;
    for (const QString& id : std::as_const(state_->order)) all << state_->files.value(id);
    return all;
}

// Folder names need not be unique, so this gathers the files of every folder with that name. The
// lock is taken separately for the folder ids and for the files, and must not be held here, since
// both calls take it themselves.
QList<FakeDrive::File> FakeDrive::files_in(const QString& folder_name) const
{
    const QStringList folders = folder_ids(folder_name);
    QList<File> inside;
    for (const File& file : files()) {
        if (folders.contains(file.parent)) inside << file;
    }
    return inside;
}

QStringList FakeDrive::folder_ids(const QString& name) const
{
    QStringList ids;
    for (const File& file : files()) {
        if (file.name == name && file.mime_type == kFolderType) ids << file.id;
    }
    return ids;
}
