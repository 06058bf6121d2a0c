#pragma once

#include "services/backup/backup_service.h"
#include "services/backup/restore_journal.h"
#include "services/backup/restore_targets.h"

#include <QList>
#include <QString>

struct ZipMember;
class ZipReader;

// One restore of a Drive backup over the running program. Everything that can be checked is
// checked before a connection is closed: the file is an encrypted backup this computer (or the
// recovery code) opens, the archive and every member's CRC are sound, it fits the free space,
// and each member is unpacked beside its target under a temporary name, the database folded
// and checked. Only then are the connections closed, the live database copied to its safety
// copy, and the unpacked files renamed into place; when that or the reopening fails, the files
// set aside are put back and the connections reopened on them. The database itself is replaced
// in one rename, and a journal beside it lets the next start undo a run that was killed.
class RestoreRun {
public:
    RestoreRun(BackupService& service, const BackupService::ProgressCallback& on_progress, QString recovery_code);
    // Removes the unpacked, set-aside and downloaded files still left, and the folders the
    // unpacking made that hold nothing.
    ~RestoreRun();
    RestoreRun(const RestoreRun&) = delete;
    RestoreRun& operator=(const RestoreRun&) = delete;

    // The outcome to report. Throws what happens once the connections are closed (after
    // putting the files back and reopening) and what the progress callback throws.
    ServiceResult run(const QString& file_id);

private:
    // A member unpacked beside its target, and the live file it replaces, set aside.
    struct Placement {
        RestoreTarget target;
        QString staged;
        QString set_aside;
        bool placed = false;
    };

    void progress(const QString& state, double value, const QString& message);
    void unpack(const QString& archive_path);
    void unpack_member(const ZipReader& reader, const ZipMember& member);
    // The placement of a member, its folder made; none (logged) for a member not restored.
    std::optional<Placement> plan(const ZipMember& member);
    void make_folder(const QString& folder);
    ServiceResult replace_files();
    void make_safety_copy();
    void place_all();
    void set_aside(const QString& path, QList<Placement>& into);
    void roll_back();
    void discard_set_asides();

    BackupService& service_;
    const BackupService::ProgressCallback& on_progress_;
    QString recovery_code_;
    QString token_;
    QString db_path_;
    QString temp_;
    QString decrypted_;
    QString staged_database_;
    QList<Placement> placements_;
    // The live database's write-ahead log and shared memory, set aside with it.
    QList<Placement> companions_;
    // Each after the folder it lies in.
    QStringList made_folders_;
    bool made_safety_copy_ = false;
    RestoreJournal journal_;
};
