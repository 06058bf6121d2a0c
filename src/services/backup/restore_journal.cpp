#include "services/backup/restore_journal.h"

#include "core/errors.h"
#include "core/replace_file.h"
#include "data/database_file_check.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

namespace {

const QString kPlacing = QStringLiteral("placing");
const QString kSetAside = QStringLiteral(".restore-old-");
const QString kUnpacked = QStringLiteral(".restore-");
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

bool exists(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

const QString kUnpack = QStringLiteral("unpack ");
const QString kPlace = QStringLiteral("place ");
// The repair's own lines: how it undoes a target, noted before it begins on it, and that the
// target is done.
const QString kUndo = QStringLiteral("undo ");
const QString kUndone = QStringLiteral("undone ");

struct Journal {
    QString token;
    QStringList unpacked;
    QStringList placed;
    bool placing = false;
    QHash<QString, QString> undoing;
    QSet<QString> undone;
};

// Only whole lines count: a line cut short by the kill was never acted on.
std::optional<Journal> read_journal(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.removeLast();
    if (lines.isEmpty() || !QRegularExpression(QStringLiteral("^[0-9a-f]{12}$")).match(lines.first()).hasMatch())
        return Journal{};
    Journal journal{lines.takeFirst(), {}, {}, false, {}, {}};
    for (const QString& line : lines) {
        if (line == kPlacing) {
            journal.placing = true;
        } else if (line.startsWith(kUnpack)) {
            journal.unpacked.append(line.mid(kUnpack.size()));
        } else if (line.startsWith(kPlace)) {
            journal.placed.append(line.mid(kPlace.size()));
        } else if (line.startsWith(kUndo)) {
            const QString rest = line.mid(kUndo.size());
            const qsizetype space = rest.indexOf(QLatin1Char(' '));
            if (space > 0) journal.undoing.insert(rest.mid(space + 1), rest.left(space));
        } else if (line.startsWith(kUndone)) {
            journal.undone.insert(line.mid(kUndone.size()));
        }
    }
    return journal;
}

// The file steps of one repair and its notes in the journal. `after_step` runs after each, so a
// test can stop the repair there as a kill would.
class RepairSteps {
public:
    RepairSteps(const QString& journal_path, const std::function<void()>& after_step)
        : journal_(journal_path), after_step_(after_step)
    {}

    void remove(const QString& path)
    {
        QFile::remove(path);
        stepped();
    }
    void remove_with_companions(const QString& path)
    {
        remove(path);
        for (const char* companion : kCompanions) remove(path + QLatin1String(companion));
    }
    void move(const QString& from, const QString& to)
    {
        replace_file(from, to);
        stepped();
    }
    void copy(const QString& from, const QString& to)
    {
        const bool copied = QFile::copy(from, to);
        stepped();
        if (!copied) throw DataError(QStringLiteral("the safety copy could not be copied"));
    }
    // Throws DataError when the journal cannot be written: the step it announces must not begin.
    void note(const QString& line)
    {
        if (!journal_.isOpen() && !journal_.open(QIODevice::WriteOnly | QIODevice::Append))
            throw DataError(QStringLiteral("Cannot write \"%1\": %2").arg(journal_.fileName(), journal_.errorString()));
        const QByteArray bytes = line.toUtf8() + '\n';
        if (journal_.write(bytes) != bytes.size() || !journal_.flush())
            throw DataError(QStringLiteral("Cannot write \"%1\": %2").arg(journal_.fileName(), journal_.errorString()));
        stepped();
    }
    void close_journal() { journal_.close(); }

private:
    void stepped() const
    {
        if (after_step_) after_step_();
    }

    QFile journal_;
    const std::function<void()>& after_step_;
};

// What the run unpacked and did not place is no one's.
void remove_unpacked(const Journal& journal, RepairSteps& steps)
{
    for (const QString& target : journal.unpacked)
        steps.remove_with_companions(restore_file_beside(target, kUnpacked, journal.token));
}

// Each file placed goes back to what it was; each step stands alone, so one that fails leaves the
// others undone all the same. How a target is undone is told by the files the run left, which the
// undoing itself changes: it is noted before the first file moves, and a repair run again after
// a kill keeps to it and passes over the targets noted done.
void undo_placing(const Journal& journal, const QString& db_path, RepairSteps& steps, const Logger& log)
{
    const auto undo = [&](const QString& target, const std::function<QString()>& decide,
                          const std::function<void(const QString& how)>& body) {
        if (journal.undone.contains(target)) return;
        try {
            QString how = journal.undoing.value(target);
            if (how.isEmpty()) {
                how = decide();
                steps.note(kUndo + how + QLatin1Char(' ') + target);
            }
            body(how);
            steps.note(kUndone + target);
        } catch (const std::exception& error) {
            log.error(QStringLiteral("Restore repair: could not put back %1: %2")
                          .arg(target, QString::fromUtf8(error.what())));
        }
    };
    const auto is_database = [&](const QString& target) { return QDir::cleanPath(target) == QDir::cleanPath(db_path); };
    for (const QString& target : journal.placed) {
        if (is_database(target)) continue;
        const QString set_aside = restore_file_beside(target, kSetAside, journal.token);
        const QString unpacked = restore_file_beside(target, kUnpacked, journal.token);
        undo(
            target,
            [&] {
                if (exists(set_aside)) return QStringLiteral("back");
                if (exists(unpacked)) return QStringLiteral("drop");
                return QStringLiteral("remove");  // the run made it where there was none
            },
            [&](const QString& how) {
                if (how == QLatin1String("back")) {
                    if (exists(set_aside)) steps.move(set_aside, target);
                } else if (how == QLatin1String("drop")) {
                    steps.remove(unpacked);
                } else {
                    steps.remove(target);
                }
            });
    }
    if (std::none_of(journal.placed.begin(), journal.placed.end(), is_database)) return;
    const QString unpacked = restore_file_beside(db_path, kUnpacked, journal.token);
    undo(
        db_path, [&] { return exists(unpacked) ? QStringLiteral("keep") : QStringLiteral("copy"); },
        [&](const QString& how) {
            if (how == QLatin1String("keep")) {
                // Not replaced yet: the live database keeps its own log and index.
                steps.remove_with_companions(unpacked);
                for (const char* companion : kCompanions) {
                    const QString live = db_path + QLatin1String(companion);
                    const QString set_aside = restore_file_beside(live, kSetAside, journal.token);
                    if (exists(set_aside)) steps.move(set_aside, live);
                }
                return;
            }
            // The restored database is in place; the safety copy was made just before it was.
            for (const char* companion : kCompanions) {
                steps.remove(db_path + QLatin1String(companion));
                steps.remove(restore_file_beside(db_path + QLatin1String(companion), kSetAside, journal.token));
            }
            const QString back = restore_file_beside(db_path, QStringLiteral(".restore-back-"), journal.token);
            steps.remove(back);
            steps.copy(restore_safety_copy_path(db_path), back);
            steps.move(back, db_path);
        });
}

// The files a run of an older layout left beside the database: the live one set aside first, then
// the one unpacked from the backup, the newest of each kind first.
QStringList left_over_databases(const QString& db_path)
{
    const QFileInfo database(db_path);
    const QString name = QRegularExpression::escape(database.fileName());
    QStringList found;
    for (const QString& mark : {kSetAside, kUnpacked}) {
        const QRegularExpression pattern(
            QStringLiteral("^\\.%1%2[0-9a-f]{12}$").arg(name, QRegularExpression::escape(mark)));
        for (const QFileInfo& entry : database.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden, QDir::Time)) {
            if (pattern.match(entry.fileName()).hasMatch()) found.append(entry.absoluteFilePath());
        }
    }
    return found;
}

void remove_left_overs(const QString& db_path, RepairSteps& steps)
{
    const QFileInfo database(db_path);
    const QRegularExpression pattern(
        QStringLiteral("^\\.%1(-wal|-shm|-journal)?\\.restore-(old-|back-)?[0-9a-f]{12}(-wal|-shm|-journal)?$")
            .arg(QRegularExpression::escape(database.fileName())));
    // SQLite leaves its journal, log and index beside a safety copy whose writing was killed.
    const QRegularExpression partial_copy(
        QStringLiteral("^%1\\.part-[0-9a-f]{12}(-wal|-shm|-journal)?$")
            .arg(QRegularExpression::escape(QFileInfo(restore_safety_copy_path(db_path)).fileName())));
    for (const QString& name : database.absoluteDir().entryList(QDir::Files | QDir::Hidden)) {
        if (pattern.match(name).hasMatch() || partial_copy.match(name).hasMatch())
            steps.remove(database.absoluteDir().filePath(name));
    }
}

}  // namespace

QString restore_file_beside(const QString& path, const QString& mark, const QString& token)
{
    const QFileInfo info(path);
    return QDir(info.absolutePath()).filePath(QLatin1Char('.') + info.fileName() + mark + token);
}

QString restore_journal_path(const QString& db_path)
{
    return restore_file_beside(db_path, QStringLiteral(".restoring"), {});
}

QString restore_safety_copy_path(const QString& db_path)
{
    return db_path.endsWith(QLatin1String(".db")) ? db_path.chopped(3) + QStringLiteral(".db.pre_restore")
                                                  : db_path + QStringLiteral(".pre_restore");
}

RestoreJournal::RestoreJournal(const QString& db_path) : path_(restore_journal_path(db_path)) {}

void RestoreJournal::begin(const QString& token)
{
    file_.setFileName(path_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DataError(QStringLiteral("Cannot write \"%1\": %2").arg(path_, file_.errorString()));
    write_line(token);
}

void RestoreJournal::unpacking(const QString& target) { write_line(kUnpack + target); }

void RestoreJournal::placing(const QStringList& targets)
{
    for (const QString& target : targets) write_line(kPlace + target);
    write_line(kPlacing);
}

void RestoreJournal::finish()
{
    file_.close();
    QFile::remove(path_);
}

void RestoreJournal::write_line(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    if (file_.write(bytes) != bytes.size() || !file_.flush())
        throw DataError(QStringLiteral("Cannot write \"%1\": %2").arg(path_, file_.errorString()));
}

QString repair_interrupted_restore(const QString& db_path, const Logger& log, const std::function<void()>& after_step)
{
    QString told;
    try {
        const QString journal_file = restore_journal_path(db_path);
        RepairSteps steps(journal_file, after_step);
        if (const std::optional<Journal> journal = read_journal(journal_file)) {
            if (journal->placing) undo_placing(*journal, db_path, steps, log);
            remove_unpacked(*journal, steps);
            if (journal->placing) {
                log.warning(QStringLiteral("Restore repair: an interrupted restore was undone"));
                told = QStringLiteral(
                    "The last restore of a backup did not finish. The data as it was before that "
                    "restore has been put back.");
            } else {
                log.info(QStringLiteral("Restore repair: removed the files of a restore that had not begun"));
            }
            steps.close_journal();
            steps.remove(journal_file);
        }
        if (!exists(db_path)) {
            for (const QString& candidate : left_over_databases(db_path)) {
                const QString problem = check_database(candidate);
                for (const char* companion : {"-wal", "-shm"}) steps.remove(candidate + QLatin1String(companion));
                if (!problem.isEmpty()) continue;
                steps.move(candidate, db_path);
                log.warning(QStringLiteral("Restore repair: put back the database ") + QFileInfo(candidate).fileName());
                told = QStringLiteral(
                    "Corvun was stopped while a restore replaced the database. The last whole "
                    "database has been put back.");
                break;
            }
        }
        if (exists(db_path)) remove_left_overs(db_path, steps);
    } catch (const std::exception& error) {
        log.error(QStringLiteral("Restore repair failed: ") + QString::fromUtf8(error.what()));
    }
    return told;
}
