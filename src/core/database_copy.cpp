#include "core/database_copy.h"

#include "core/disk_full.h"
#include "core/errors.h"

#include <sqlite3.h>

namespace {

constexpr int kBusyTimeoutMs = 5000;

struct Connection {
    sqlite3* handle = nullptr;
    ~Connection() { sqlite3_close_v2(handle); }
};

QString reason(sqlite3* handle, int rc)
{
    return QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
}

}  // namespace

void backup_database(const QString& source, const QString& target)
{
    const auto fail = [&](const QString& why, int rc = SQLITE_ERROR) {
        const QString text = QStringLiteral("Cannot copy the database \"%1\" to \"%2\": %3").arg(source, target, why);
        if ((rc & 0xff) == SQLITE_FULL) throw DiskFull(text);
        throw DataError(text);
    };
    Connection from;
    Connection to;
    int rc = sqlite3_open_v2(source.toUtf8().constData(), &from.handle, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) fail(reason(from.handle, rc));
    // An old program that still runs may be writing: wait for it as every connection does.
    sqlite3_busy_timeout(from.handle, kBusyTimeoutMs);
    rc = sqlite3_open_v2(target.toUtf8().constData(), &to.handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) fail(reason(to.handle, rc));
    sqlite3_backup* backup = sqlite3_backup_init(to.handle, "main", from.handle, "main");
    if (!backup) fail(reason(to.handle, sqlite3_errcode(to.handle)));
    const int stepped = sqlite3_backup_step(backup, -1);
    // Finishing reports a failed step (an unreadable or corrupt source, a full disk) on the
    // destination.
    const int finished = sqlite3_backup_finish(backup);
    if (finished != SQLITE_OK) fail(reason(to.handle, sqlite3_errcode(to.handle)), finished);
    // A source kept locked past the wait stops the step early without such a failure.
    if (stepped != SQLITE_DONE) fail(QString::fromUtf8(sqlite3_errstr(stepped)));
}
