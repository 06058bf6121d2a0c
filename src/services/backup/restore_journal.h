#pragma once

#include "core/logging.h"

#include <QFile>
#include <QString>

#include <functional>

// The note a restore keeps beside the live database while it runs, so that a start after the
// program was killed part-way knows what to undo. Its first line is the run's token, then
// "unpack <target>" for each file the run unpacks beside its target (written before the file),
// then "place <target>" for each file it is about to replace and the line "placing" once they are
// all noted. The restore removes it once the restored files are in use.
class RestoreJournal {
public:
    // The journal of the database at `db_path`.
    explicit RestoreJournal(const QString& db_path);
    RestoreJournal(const RestoreJournal&) = delete;
    RestoreJournal& operator=(const RestoreJournal&) = delete;

    // Each throws DataError when the journal cannot be written.
    void begin(const QString& token);
    void unpacking(const QString& target);
    void placing(const QStringList& targets);
    void finish();

private:
    void write_line(const QString& line);

    QString path_;
    QFile file_;
};

// The name a run gives a file beside `path`: "." + its name + `mark` + `token`.
QString restore_file_beside(const QString& path, const QString& mark, const QString& token);
// The journal of a restore of the database at `db_path`.
QString restore_journal_path(const QString& db_path);
// The restored database's safety copy beside the live one (CorvunV2.db.pre_restore).
QString restore_safety_copy_path(const QString& db_path);

// Puts right what a restore that did not end left, before the database at `db_path` is opened:
// - a run that had begun replacing files has every file it placed taken back, the live database
//   put back from its safety copy and the other files from where they were set aside;
// - a run that had only unpacked has its unpacked files removed;
// - with no journal and no database, a database the restore had set aside or unpacked beside it
//   is put in its place, so that the start does not make an empty one.
// Each step notes in the journal what it did before the next begins, so a repair that is itself
// killed and run again leaves what one whole repair leaves. `after_step` runs after each file
// step and each note (tests stop the repair there). Returns what the user should be told, empty
// when nothing was put back. Never throws, but for what `after_step` throws that is no
// std::exception.
QString repair_interrupted_restore(const QString& db_path, const Logger& log,
                                   const std::function<void()>& after_step = {});
