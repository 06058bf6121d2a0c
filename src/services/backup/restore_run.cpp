/*
 * Replaces the live database and other files with those of a downloaded backup. Data goes from the
 * encrypted download to a plain archive, then to unpacked files beside their targets, and into
 * place only after the unpacked database has passed its checks. The placements gathered while
 * unpacking drive the later replacing, rolling back and tidying. One token per run marks its file
 * names, and a journal on disk notes the steps. State is not reset between calls, so an object
 * serves a single run, and its destructor tidies up after it.
 */
#include "services/backup/restore_run.h"

#include "auth/account_rules.h"
#include "core/config.h"
#include "core/database_copy.h"
#include "core/errors.h"
#include "core/private_files.h"
#include "core/replace_file.h"
#include "data/connection.h"
#include "data/connection_gate.h"
#include "data/connection_restart.h"
#include "data/database_file_check.h"
#include "data/repositories/users.h"
#include "permissions/permission_manager.h"
#include "services/backup/api_config_check.h"
#include "services/backup/backup_cipher.h"
#include "services/backup/backup_locations.h"
#include "services/backup/backup_zip.h"
#include "services/backup/computer_own_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <exception>
#include <limits>
#include <optional>

namespace {

// The archive is not a backup that can be restored.
class InvalidBackup : public DataError {
public:
    using DataError::DataError;
};

// The backup does not fit the free space.
class NoSpace : public DataError {
public:
    using DataError::DataError;
};

// The backup's database is sound but may not take the live one's place.
class RefusedDatabase : public DataError {
public:
    using DataError::DataError;
};

// An unpacked file could not be written.
class WriteError : public DataError {
public:
    using DataError::DataError;
};

const QString kInvalid = QStringLiteral("Invalid backup file.");
const QString kNoSpace = QStringLiteral("Not enough disk space to restore this backup.");
const QString kRestoreFailed = QStringLiteral("Restore failed: ");

QString text_of(const std::exception& error) { return QString::fromUtf8(error.what()); }

// QFile::rename does not overwrite, so a file already at `to` makes this throw. Callers must clear
// the target first.
void rename_file(const QString& from, const QString& to)
{
    if (!QFile::rename(from, to)) throw DataError(QStringLiteral("Cannot move \"%1\" to \"%2\".").arg(from, to));
}

// Only the archive's database member replaces the live database; no other member may write
// over its files.
bool is_live_database_file(const QString& path, const QString& db_path)
{
    // The empty suffix covers the database itself. Both sides are cleaned first, so a path spelled
    // "x/../a.db" still matches "a.db".
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".pre_restore"}) {
        if (QDir::cleanPath(path) == QDir::cleanPath(db_path + QLatin1String(suffix))) return true;
    }
    return false;
}

// Configuration is no place for a database: older backups carry the live one a second time there.
bool is_database_copy(const QString& relative)
{
    for (const char* suffix : {".db", ".db-wal", ".db-shm", ".db-journal", ".pre_restore"}) {
        if (relative.endsWith(QLatin1String(suffix))) return true;
    }
    return false;
}

// A backup whose accounts hold no active super administrator would lock everyone out of the
// account management.
bool holds_active_super_admin(const QString& path)
{
    // Opens the unpacked copy, not the live database. One account must meet both conditions: an
    // inactive super administrator beside an active ordinary user does not count.
    const std::unique_ptr<Db> conn = Db::open(path);
    for (const Record& account : get_all_users(*conn)) {
        if (is_active_account(account) && PermissionManager::is_super_admin(account)) return true;
    }
    return false;
}

}  // namespace

// The token is the first 12 of the UUID's 32 hex digits. With token T, "a.db" is unpacked as
// ".a.db.restore-T", so names from different runs do not collide.
RestoreRun::RestoreRun(BackupService& service, const BackupService::ProgressCallback& on_progress,
                       QString recovery_code)
    : service_(service), on_progress_(on_progress), recovery_code_(std::move(recovery_code)),
      token_(QUuid::createUuid().toString(QUuid::Id128).left(12)), journal_(get_db_path())
{}

// Runs for early returns and exceptions as well as for success. The `placed` mark tells unpacked
// files still waiting from those already moved to their target.
RestoreRun::~RestoreRun()
{
    for (const Placement& placement : placements_) {
        if (!placement.placed && !placement.staged.isEmpty()) QFile::remove(placement.staged);
    }
    // The unpacked log is not among the placements, so it is removed here by name. After a
    // successful run the names no longer exist and the removals do nothing.
    if (!staged_database_.isEmpty()) {
        for (const char* companion : {"", "-wal", "-shm", "-journal"})
            QFile::remove(staged_database_ + QLatin1String(companion));
    }
    // Comes after the unpacked files are deleted: a kill before this point still leaves the list
    // of what to remove. The folders go deepest first, and rmdir refuses one that is not empty, so
    // folders holding restored files stay.
    journal_.finish();
    // Files set aside stay: one left here is a live file that could not be put back.
    for (auto it = made_folders_.crbegin(); it != made_folders_.crend(); ++it) QDir().rmdir(*it);
    // The decrypted archive holds the data in clear.
    if (!decrypted_.isEmpty()) QFile::remove(decrypted_);
    // QDir takes an empty path for the working directory. Without the check, a run that stopped
    // before making its folder would delete from there.
    if (!temp_.isEmpty()) QDir(temp_).removeRecursively();
}

void RestoreRun::progress(const QString& state, double value, const QString& message)
{
    service_._update_state(state, value, message, on_progress_);
}

// Downloads, decrypts, unpacks and checks before replace_files touches a live file. Failures up to
// then come back as a result with a message for the user, while the details go to the log.
ServiceResult RestoreRun::run(const QString& file_id)
{
    progress(BackupStatus::RESTORING, 0.1, QStringLiteral("Downloading backup from Google Drive..."));
    BackupDrive& drive = service_.deps_.drive();
    if (!drive.is_connected()) return {false, QStringLiteral("Google Drive not connected.")};
    const QString temp = restore_temp_dir();
    // Clears what an earlier run may have left, so that the download starts in an empty folder.
    QDir(temp).removeRecursively();
    make_private_dir(backup_work_dir());
    make_private_dir(temp);
    // Set once the folder is made. From here on the destructor removes it, with the download in
    // it, on every way out.
    temp_ = temp;
    const ServiceResult download = drive.download_file(file_id, temp);
    if (!download.ok) return {false, QStringLiteral("Download failed: ") + download.text};

    progress(BackupStatus::RESTORING, 0.5, QStringLiteral("Decrypting backup..."));
    if (!has_backup_magic(download.text)) {
        service_.log_.warning(QStringLiteral("Restore: the file is not an encrypted backup"));
        return {false, kInvalid};
    }
    const BackupService::DecryptedBackup decrypted = service_._decrypt_backup(download.text, recovery_code_);
    // No archive path means failure, and `failure` then picks the message. OtherComputer leaves
    // the switch for the general message below it.
    if (!decrypted.zip_path) {
        switch (decrypted.failure) {
        case BackupService::DecryptFailure::NoSpace: return {false, kNoSpace};
        case BackupService::DecryptFailure::Damaged:
            return {false, QStringLiteral("The backup file is damaged or incomplete.")};
        case BackupService::DecryptFailure::OtherComputer: break;
        }
        return {false, QStringLiteral("Failed to decrypt backup. May be from a different machine.")};
    }
    // Recorded before unpacking, so that a throw from unpack still gets the plain archive deleted.
    decrypted_ = *decrypted.zip_path;

    progress(BackupStatus::RESTORING, 0.65, QStringLiteral("Preparing to restore files..."));
    db_path_ = get_db_path();
    // The three specific types must be caught before std::exception. InvalidBackup gives the user
    // a fixed sentence and logs the reason. A WriteError or plain DataError falls to the last
    // handler and is told in full.
    try {
        unpack(decrypted_);
    } catch (const InvalidBackup& error) {
        service_.log_.warning(QStringLiteral("Restore: invalid backup file: ") + error.message());
        return {false, kInvalid};
    } catch (const NoSpace& error) {
        service_.log_.warning(QStringLiteral("Restore: ") + error.message());
        return {false, error.message()};
    } catch (const RefusedDatabase& error) {
        service_.log_.warning(QStringLiteral("Restore refused: ") + error.message());
        return {false, kRestoreFailed + error.message()};
    } catch (const std::exception& error) {
        service_.log_.error(kRestoreFailed + text_of(error));
        return {false, kRestoreFailed + text_of(error)};
    }

    const ServiceResult replaced = replace_files();
    if (!replaced.ok) return replaced;
    service_.log_.info(QStringLiteral("Restore: %1 file(s) restored successfully").arg(placements_.size()));
    // The restored files are in use: nothing is to be undone from here on.
    journal_.finish();
    // Must follow the journal's removal. Were the old files deleted first, a kill in between would
    // leave a journal asking for a repair whose set-aside files are gone.
    discard_set_asides();
    progress(BackupStatus::COMPLETED, 1.0, QStringLiteral("Restore completed successfully!"));
    return {true, QStringLiteral("Restore completed successfully. Data has been refreshed.")};
}

// Sums sizes first, then unpacks, then checks the unpacked database. Each failure throws before a
// live file has changed, and the type thrown decides what run tells the user.
void RestoreRun::unpack(const QString& archive_path)
{
    std::optional<ZipReader> reader;
    try {
        reader.emplace(archive_path);
    } catch (const DataError& error) {
        throw InvalidBackup(error.message());
    }
    // The members and the safety copy of the live database must fit; a space that cannot be
    // told (negative) bounds only sizes no disk holds.
    constexpr quint64 kLimit = std::numeric_limits<qint64>::max() / 2;
    // With a live database of 300 bytes and members of 500 and 400, `needed` is 1200. A space of
    // 1000 refuses the backup before anything is unpacked.
    const qint64 space = service_.deps_.restore_space();
    quint64 needed = static_cast<quint64>(QFileInfo(db_path_).size());
    for (const ZipMember& member : reader->members()) {
        // Compared by subtraction, because adding first could wrap around on a huge declared size.
        // `needed` therefore stays within kLimit.
        if (member.size > kLimit - needed) throw NoSpace(kNoSpace);
        needed += member.size;
    }
    if (space >= 0 && needed > static_cast<quint64>(space)) throw NoSpace(kNoSpace);
    // Starts the journal before the first unpacking note, which unpack_member writes for each file
    // it creates.
    journal_.begin(token_);
    for (const ZipMember& member : reader->members()) {
        // A name ending in a slash is a folder entry. Folders are made by plan when a file needs
        // one.
        if (!member.name.endsWith(QLatin1Char('/'))) unpack_member(*reader, member);
    }
    // Restored without one, the backup would change nothing and be told a success.
    if (staged_database_.isEmpty()) throw RefusedDatabase(QStringLiteral("the backup holds no database"));
    // Has to come before the two checks below, so that they see what the unpacked log holds too.
    const QString problem = fold_and_check_database(staged_database_);
    if (!problem.isEmpty()) throw InvalidBackup(problem);
    QString refusal = restored_database_problem(staged_database_);
    if (refusal.isEmpty() && !holds_active_super_admin(staged_database_))
        refusal = QStringLiteral("the backup's database holds no active super administrator");
    if (!refusal.isEmpty()) throw RefusedDatabase(refusal);
}

// Asks plan where the member goes, streams it there and records a placement once the file is
// complete. A member without a placement is still read to its end, but nothing is written.
void RestoreRun::unpack_member(const ZipReader& reader, const ZipMember& member)
{
    std::optional<Placement> placement = plan(member);
    QFile out;
    if (placement) {
        // The unpacked log is named after the unpacked database plus "-wal", so the prefix test
        // catches both. Both are noted under the live database's path.
        const bool database = !staged_database_.isEmpty() && placement->staged.startsWith(staged_database_);
        journal_.unpacking(database ? db_path_ : placement->target.path);
        out.setFileName(placement->staged);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw DataError(QStringLiteral("Cannot write \"%1\": %2").arg(placement->staged, out.errorString()));
    }
    quint64 read = 0;
    // Every member is read whole, restored or not, so that a damaged one refuses the backup.
    const auto sink = [&](const char* data, qint64 size) {
        read += static_cast<quint64>(size);
        // The free space was reckoned from declared sizes, so more data than declared must stop
        // here. With 100 declared and two chunks of 64, the second brings the count to 128 and
        // throws before it is written.
        if (read > member.size) throw InvalidBackup(member.name + QStringLiteral(" is larger than the archive says"));
        // For a member that is not restored `out` was never opened, so its bytes are counted and
        // dropped.
        if (out.isOpen() && out.write(data, size) != size)
            throw WriteError(QStringLiteral("Cannot write \"%1\": %2").arg(out.fileName(), out.errorString()));
    };
    try {
        // Both passed-on types derive from DataError, so they must be caught before it. Otherwise
        // a full disk, reported by the sink as WriteError, would be told as a damaged archive.
        // Other DataErrors from the reader do mean that.
        try {
            reader.read(member, sink);
        } catch (const InvalidBackup&) {
            throw;
        } catch (const WriteError&) {
            throw;
        } catch (const DataError& error) {
            throw InvalidBackup(error.message());
        }
        if (!placement) return;
        // Buffered data may fail to reach the disk only at the flush, so its result counts. The
        // time is set after it, since a later write would change it again, and before closing,
        // since setFileTime needs an open file.
        if (!out.flush()
            || (member.modified.isValid() && !out.setFileTime(member.modified, QFileDevice::FileModificationTime)))
            throw DataError(QStringLiteral("Cannot write \"%1\": %2").arg(out.fileName(), out.errorString()));
        out.close();
    } catch (...) {
        // The placement is not in the list yet, so the destructor would not find this partial file
        // through it.
        if (placement) out.remove();
        throw;
    }
    if (placement->target.group == RestoreTarget::Group::Database && placement->staged.endsWith(QLatin1String("-wal")))
        return;  // folded into the database when it is checked
    // A bad api_config.json does not fail the restore. It gets no placement, so the current one
    // stays in use.
    if (placement->target.group == RestoreTarget::Group::Config
        && placement->target.relative == QLatin1String("api_config.json")) {
        QFile config(placement->staged);
        const QString problem =
            config.open(QIODevice::ReadOnly) ? api_config_problem(config.readAll()) : config.errorString();
        if (!problem.isEmpty()) {
            service_.log_.warning(QStringLiteral("Restore: kept the current api_config.json: ") + problem);
            QFile::remove(placement->staged);
            return;
        }
    }
    // Reached only by complete files, so place_all can rely on each entry having its unpacked
    // file. The list keeps the archive's order.
    placements_.append(*placement);
}

// Decides where a member is unpacked. Returning nothing skips this member and lets the restore go
// on, while a throw ends the whole restore.
std::optional<RestoreRun::Placement> RestoreRun::plan(const ZipMember& member)
{
    const std::optional<RestoreTarget> target = restore_target(member.name);
    if (!target) return std::nullopt;
    const Logger& log = service_.log_;
    const auto refuse = [&](const QString& why) {
        log.warning(restore_failure_text(target->group) + member.name + QStringLiteral(": ") + why);
        return std::nullopt;
    };
    const QString unsafe = unsafe_name_reason(member.name);
    if (!unsafe.isEmpty()) return refuse(unsafe);
    if (member.is_link) return refuse(QStringLiteral("it is a link"));
    if (target->group == RestoreTarget::Group::Templates && target->relative.contains(QLatin1Char('/')))
        return refuse(QStringLiteral("templates are kept in one folder"));
    if (belongs_to_this_computer(target->path)) {
        log.info(QStringLiteral("Restore: kept this computer's own ") + member.name);
        return std::nullopt;
    }

    Placement placement{*target, {}, {}, false};
    const QString live_name = QFileInfo(db_path_).fileName();
    const bool database = target->group == RestoreTarget::Group::Database;
    if (database && (target->relative == live_name || target->relative == live_name + QStringLiteral("-wal"))) {
        // Whichever of the database and its log comes first in the archive sets the shared name.
        // SQLite finds a log by the database's name plus "-wal", so "a.db" needs ".a.db.restore-T"
        // and ".a.db.restore-T-wal".
        if (staged_database_.isEmpty())
            staged_database_ = restore_file_beside(db_path_, QStringLiteral(".restore-"), token_);
        if (target->relative != live_name) {
            placement.staged = staged_database_ + QStringLiteral("-wal");
            return placement;
        }
        for (const Placement& taken : placements_) {
            if (taken.staged == staged_database_) return refuse(QStringLiteral("the archive holds it twice"));
        }
        placement.staged = staged_database_;
        return placement;
    }
    if (database && target->relative == live_name + QStringLiteral("-shm")) return std::nullopt;  // rebuilt by SQLite
    // The real database and its log were dealt with above. What still points at these names came
    // under another path or group in the archive.
    if (is_live_database_file(target->path, db_path_)
        || (target->group == RestoreTarget::Group::Config && is_database_copy(target->relative))) {
        log.info(QStringLiteral("Restore: skipped database copy ") + member.name);
        return std::nullopt;
    }
    for (const Placement& taken : placements_) {
        if (taken.target.path == target->path) return refuse(QStringLiteral("the archive holds it twice"));
    }

    // The folder must exist before the comparison, because canonicalFilePath returns an empty
    // string for a missing path.
    const QString folder = QFileInfo(target->path).absolutePath();
    make_folder(folder);
    // A link among the folders must not carry the file out of its group's folder.
    if (!lies_inside(QFileInfo(folder).canonicalFilePath(), QFileInfo(target->folder).canonicalFilePath()))
        return refuse(QStringLiteral("its folder lies outside ") + target->folder);
    // A dangling link counts as a link though it does not exist, hence the separate test. Unlike
    // the refusals above, this stops the restore.
    const QFileInfo existing(target->path);
    if (existing.isDir() || existing.isSymLink())
        throw DataError(QStringLiteral("\"%1\" is in the way of the restored file.").arg(target->path));
    placement.staged = restore_file_beside(target->path, QStringLiteral(".restore-"), token_);
    return placement;
}

// Walks up to the first folder that exists and lists the missing ones outermost first. For
// "/d/a/b" with only "/d" present, it records "/d/a" and then "/d/a/b". The destructor goes
// through the list backwards.
void RestoreRun::make_folder(const QString& folder)
{
    // Recorded before they are made, so that those made before a failure go too.
    QStringList missing;
    for (QString at = QDir::cleanPath(folder); !QFileInfo::exists(at) && !QFileInfo(at).isSymLink();
         at = QFileInfo(at).absolutePath())
        missing.prepend(at);
    made_folders_.append(missing);
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw DataError(QStringLiteral("Cannot create the folder \"%1\".").arg(folder));
}

// Closes the connections, copies the live database, places the files and reopens. Connections that
// stay busy give a failed result with no file changed. A later failure rolls the files back and is
// then thrown on to the caller.
ServiceResult RestoreRun::replace_files()
{
    const Logger& log = service_.log_;
    const BackupDependencies& deps = service_.deps_;
    // Held until the function returns, so it covers the rollback and both reopenings too.
    const ShutConnectionGate gate(db_path_);
    const QString busy = close_all_db_connections(db_path_, gate, deps.connection_wait, deps.pause_after_closing, log);
    if (!busy.isEmpty()) {
        reopen_db_connections(log);
        return {false, kRestoreFailed + busy};
    }
    try {
        progress(BackupStatus::RESTORING, 0.7, QStringLiteral("Restoring files..."));
        // Needs the connections closed, so that no write can land after the copy. Without a live
        // database there is nothing to copy.
        if (!staged_database_.isEmpty() && QFileInfo(db_path_).isFile()) make_safety_copy();
        QStringList targets;
        // The database is noted under the live path, as it was when unpacked.
        for (const Placement& placement : placements_)
            targets.append(placement.staged == staged_database_ ? db_path_ : placement.target.path);
        journal_.placing(targets);
        place_all();
        // Reopening is part of the try: a restored database that cannot be opened is rolled back
        // like a failed move.
        const QStringList failures = reopen_db_connections(log);
        if (!failures.isEmpty())
            throw DataError(QStringLiteral("the restored database could not be opened: ") + failures.first());
    } catch (const std::exception& error) {
        log.error(kRestoreFailed + text_of(error) + QStringLiteral("; putting the files back"));
        // The failure may have come after some connections were reopened. They must be closed
        // again before the files under them are moved.
        close_all_db_connections(db_path_, gate, deps.connection_wait, deps.pause_after_closing, log);
        roll_back();
        reopen_db_connections(log);
        throw;
    }
    return {true, {}};
}

// Builds and checks the copy under a temporary name, then swaps it in. An earlier safety copy is
// thus kept until a checked one can take its place.
void RestoreRun::make_safety_copy()
{
    const QString copy = restore_safety_copy_path(db_path_);
    const QString partial = copy + QStringLiteral(".part-") + token_;
    try {
        backup_database(db_path_, partial);
        keep_private(partial);
        const QString problem = check_database(partial);
        if (!problem.isEmpty()) throw DataError(problem);
        replace_file(partial, copy);
    } catch (const std::exception& error) {
        QFile::remove(partial);
        throw DataError(QStringLiteral("the safety copy of the database could not be made: ") + text_of(error));
    }
    // roll_back relies on this mark, because a safety copy found on disk may come from an earlier
    // restore.
    made_safety_copy_ = true;
    service_.log_.info(QStringLiteral("Restore: backed up existing DB to ") + QFileInfo(copy).fileName());
}

// Moves a live file out of the way and records it for roll_back. The entry is added after the
// rename, so a throw leaves none for a file that did not move. A missing file is no error.
void RestoreRun::set_aside(const QString& path, QList<Placement>& into)
{
    const QFileInfo live(path);
    if (!live.exists() && !live.isSymLink()) return;
    Placement kept;
    kept.target.path = path;
    kept.set_aside = restore_file_beside(path, QStringLiteral(".restore-old-"), token_);
    rename_file(path, kept.set_aside);
    kept.placed = true;
    into.append(kept);
}

// Moves the unpacked files to their targets in list order. A throw stops it half-way, and the
// marks set so far tell roll_back what to undo.
void RestoreRun::place_all()
{
    for (Placement& placement : placements_) {
        const bool database = placement.staged == staged_database_;
        if (database) {
            // The live log and index belong to the database being replaced.
            for (const char* companion : {"-wal", "-shm", "-journal"})
                set_aside(db_path_ + QLatin1String(companion), companions_);
            // In one step: at every moment a database file is there, the live one or the restored.
            replace_file(placement.staged, placement.target.path);
            placement.placed = true;
            service_.log_.info(restored_text(placement.target.group) + placement.target.relative);
            continue;
        }
        const QFileInfo live(placement.target.path);
        // The rename below cannot overwrite, so the live file has to leave first. "a.png" becomes
        // ".a.png.restore-old-T", then ".a.png.restore-T" becomes "a.png".
        if (live.exists() || live.isSymLink()) {
            placement.set_aside = restore_file_beside(placement.target.path, QStringLiteral(".restore-old-"), token_);
            rename_file(placement.target.path, placement.set_aside);
        }
        rename_file(placement.staged, placement.target.path);
        placement.placed = true;
        const QString restored = restored_text(placement.target.group);
        if (!restored.isEmpty()) service_.log_.info(restored + placement.target.relative);
    }
}

// Undoes the placements from last to first. The database comes back from the safety copy, as it
// was overwritten and not set aside. Problems here are logged and do not throw, so replace_files
// can go on to reopen the connections.
void RestoreRun::roll_back()
{
    bool database_replaced = false;
    const auto put_back = [&](QList<Placement>& list, bool remove_new) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (!it->placed) continue;
            // Only noted here, since there is no set-aside file to rename. The safety copy is
            // brought back further down.
            if (remove_new && it->staged == staged_database_) {
                database_replaced = true;
                continue;
            }
            // The restored file must go before the old one can take its name back. If that rename
            // fails, the set-aside file stays on disk under its recorded name.
            if (remove_new) QFile::remove(it->target.path);
            if (!it->set_aside.isEmpty() && !QFile::rename(it->set_aside, it->target.path)) {
                service_.log_.error(QStringLiteral("Restore: could not put back ") + it->target.path);
                continue;
            }
            it->set_aside.clear();
            it->placed = false;
            if (remove_new) it->staged.clear();
        }
    };
    // Whatever the restored database's connections left beside it goes first.
    for (const char* companion : {"-wal", "-shm", "-journal"}) QFile::remove(db_path_ + QLatin1String(companion));
    put_back(placements_, true);
    // Read after the placements were handled, because that call sets it. With the live database
    // still in place, its own log and index belong beside it again.
    if (!database_replaced) {
        put_back(companions_, false);
        return;
    }
    // The safety copy, made once every connection had closed, holds the live database whole, its
    // log and index included.
    for (Placement& companion : companions_) {
        // An old log must not end up beside the copy put back, which already holds its content.
        QFile::remove(companion.set_aside);
        companion.set_aside.clear();
    }
    // Works on a second copy, so the safety copy itself stays on disk. Swapping in a finished file
    // means that a failed copy leaves the database path untouched.
    const QString back = restore_file_beside(db_path_, QStringLiteral(".restore-back-"), token_);
    try {
        if (!made_safety_copy_) throw DataError(QStringLiteral("there was no database before"));
        QFile::remove(back);
        if (!QFile::copy(restore_safety_copy_path(db_path_), back))
            throw DataError(QStringLiteral("the safety copy could not be copied"));
        replace_file(back, db_path_);
    } catch (const std::exception& error) {
        QFile::remove(back);
        service_.log_.error(QStringLiteral("Restore: could not put back %1: %2").arg(db_path_, text_of(error)));
    }
}

// Deletes the old versions for good, the database's log and index among them. After this roll_back
// has nothing to rename back, so it must wait until the restored files are in use. A file that
// cannot be deleted is left behind without an error.
void RestoreRun::discard_set_asides()
{
    for (QList<Placement>* list : {&placements_, &companions_}) {
        for (Placement& placement : *list) {
            if (!placement.set_aside.isEmpty()) QFile::remove(placement.set_aside);
            placement.set_aside.clear();
        }
    }
}
