#include "services/backup/restore_journal.h"

#include "core/errors.h"
#include "core/replace_file.h"
#include "data/database_file_check.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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

void remove_with_companions(const QString& path)
{
    QFile::remove(path);
    for (const char* companion : kCompanions) QFile::remove(path + QLatin1String(companion));
}

const QString kUnpack = QStringLiteral("unpack ");
const QString kPlace = QStringLiteral("place ");

struct Journal {
    QString token;
    QStringList unpacked;
    QStringList placed;
    bool placing = false;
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
    Journal journal{lines.takeFirst(), {}, {}, false};
    for (const QString& line : lines) {
        if (line == kPlacing)
            journal.placing = true;
        else if (line.startsWith(kUnpack))
            journal.unpacked.append(line.mid(kUnpack.size()));
        else if (line.startsWith(kPlace))
            journal.placed.append(line.mid(kPlace.size()));
    }
    return journal;
}

// What the run unpacked and did not place is no one's.
void remove_unpacked(const Journal& journal)
{
    for (const QString& target : journal.unpacked)
        remove_with_companions(restore_file_beside(target, kUnpacked, journal.token));
}

// Each file placed goes back to what it was; each step stands alone, so one that fails leaves the
// others undone all the same.
void undo_placing(const Journal& journal, const QString& db_path, const Logger& log)
{
    const auto step = [&](const QString& what, const std::function<void()>& body) {
        try {
            body();
        } catch (const std::exception& error) {
            log.error(
                QStringLiteral("Restore repair: could not put back %1: %2").arg(what, QString::fromUtf8(error.what())));
        }
    };
    const auto is_database = [&](const QString& target) { return QDir::cleanPath(target) == QDir::cleanPath(db_path); };
    for (const QString& target : journal.placed) {
        if (is_database(target)) continue;
        step(target, [&] {
            const QString set_aside = restore_file_beside(target, kSetAside, journal.token);
            const QString unpacked = restore_file_beside(target, kUnpacked, journal.token);
            if (exists(set_aside))
                replace_file(set_aside, target);
            else if (exists(unpacked))
                QFile::remove(unpacked);
            else
                QFile::remove(target);  // the run made it where there was none
        });
    }
    if (std::none_of(journal.placed.begin(), journal.placed.end(), is_database)) return;
    step(db_path, [&] {
        const QString unpacked = restore_file_beside(db_path, kUnpacked, journal.token);
        if (exists(unpacked)) {
            // Not replaced yet: the live database keeps its own log and index.
            remove_with_companions(unpacked);
            for (const char* companion : kCompanions) {
                const QString live = db_path + QLatin1String(companion);
                const QString set_aside = restore_file_beside(live, kSetAside, journal.token);
                if (exists(set_aside)) replace_file(set_aside, live);
            }
            return;
        }
        // The restored database is in place; the safety copy was made just before it was.
        for (const char* companion : kCompanions) {
            QFile::remove(db_path + QLatin1String(companion));
            QFile::remove(restore_file_beside(db_path + QLatin1String(companion), kSetAside, journal.token));
        }
        const QString copy = restore_safety_copy_path(db_path);
        const QString back = restore_file_beside(db_path, QStringLiteral(".restore-back-"), journal.token);
        QFile::remove(back);
        if (!QFile::copy(copy, back)) throw DataError(QStringLiteral("the safety copy could not be copied"));
        replace_file(back, db_path);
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

void remove_left_overs(const QString& db_path)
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
        if (pattern.match(name).hasMatch() || partial_copy.match(name).hasMatch()) database.absoluteDir().remove(name);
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

QString repair_interrupted_restore(const QString& db_path, const Logger& log)
{
    QString told;
    try {
        const QString journal_file = restore_journal_path(db_path);
        if (const std::optional<Journal> journal = read_journal(journal_file)) {
            if (journal->placing) undo_placing(*journal, db_path, log);
            remove_unpacked(*journal);
            if (journal->placing) {
                log.warning(QStringLiteral("Restore repair: an interrupted restore was undone"));
                told = QStringLiteral(
                    "The last restore of a backup did not finish. The data as it was before that "
                    "restore has been put back.");
            } else {
                log.info(QStringLiteral("Restore repair: removed the files of a restore that had not begun"));
            }
            QFile::remove(journal_file);
        }
        if (!exists(db_path)) {
            for (const QString& candidate : left_over_databases(db_path)) {
                const QString problem = check_database(candidate);
                for (const char* companion : {"-wal", "-shm"}) QFile::remove(candidate + QLatin1String(companion));
                if (!problem.isEmpty()) continue;
                replace_file(candidate, db_path);
                log.warning(QStringLiteral("Restore repair: put back the database ") + QFileInfo(candidate).fileName());
                told = QStringLiteral(
                    "Corvun was stopped while a restore replaced the database. The last whole "
                    "database has been put back.");
                break;
            }
        }
        if (exists(db_path)) remove_left_overs(db_path);
    } catch (const std::exception& error) {
        log.error(QStringLiteral("Restore repair failed: ") + QString::fromUtf8(error.what()));
    }
    return told;
}
