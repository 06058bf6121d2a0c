#include "data/database_file_check.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/database_setup.h"
#include "data/migrations.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <exception>

namespace {

constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

QStringList quick_check_problems(Db& conn)
{
    QStringList problems;
    for (const Row& row : conn.rows(QStringLiteral("PRAGMA quick_check"))) problems.append(row.value(0).toString());
    if (problems == QStringList{QStringLiteral("ok")}) return {};
    return problems;
}

QString quick_check(Db& conn)
{
    const QStringList problems = quick_check_problems(conn);
    if (problems.isEmpty()) return {};
    return QStringLiteral("the database is damaged: ") + problems.join(QStringLiteral("; "));
}

QString checked(const QString& path, bool fold)
{
    if (!QFileInfo(path).isFile()) return QStringLiteral("the database file is missing");
    try {
        const std::unique_ptr<Db> conn = Db::open(path);
        if (fold) {
            const QList<Row> result = conn->rows(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            if (result.isEmpty() || result.first().value(0).toInt() != 0)
                return QStringLiteral("the database's write-ahead log could not be written back");
        }
        QString problem = quick_check(*conn);
        conn->close();
        return problem;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

// Tables every database of this program has held since its first version.
const QStringList kProgramTables = {QStringLiteral("users"), QStringLiteral("patients"), QStringLiteral("reports")};

QString schema_problem(Db& conn)
{
    QSet<QString> tables;
    for (const Row& row : conn.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        tables.insert(row.value(0).toString());
    if (tables.isEmpty()) return QStringLiteral("the backup's database is empty");
    QStringList missing;
    for (const QString& table : kProgramTables) {
        if (!tables.contains(table)) missing.append(table);
    }
    if (!missing.isEmpty())
        return QStringLiteral("the backup's database is not a Corvun database: it has no table ")
               + missing.join(QStringLiteral(", "));
    const int version = conn.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (version > TARGET_VERSION)
        return QStringLiteral("the backup was made by a newer version of Corvun (database version %1)").arg(version);
    return {};
}

QString broken_links(Db& conn)
{
    QStringList tables;
    for (const Row& row : conn.rows(QStringLiteral("PRAGMA foreign_key_check"))) {
        const QString table = row.value(0).toString();
        if (!tables.contains(table)) tables.append(table);
    }
    if (tables.isEmpty()) return {};
    return QStringLiteral("the backup's database holds rows whose links lead to no row (in ")
           + tables.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace

QString restored_database_problem(const QString& path)
{
    try {
        const std::unique_ptr<Db> conn = Db::open(path);
        QString problem = schema_problem(*conn);
        if (!problem.isEmpty()) return problem;
        conn->rows(QStringLiteral("PRAGMA foreign_keys = ON"));
        try {
            bring_database_up_to_date(*conn);
        } catch (const std::exception& error) {
            return QStringLiteral("the backup's database could not be brought up to date: ")
                   + QString::fromUtf8(error.what());
        }
        problem = broken_links(*conn);
        conn->close();
        return problem;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

QString fold_and_check_database(const QString& path)
{
    QString problem = checked(path, true);
    // The last connection removes an emptied log itself; what is left is not part of the file.
    for (const char* companion : {"-wal", "-shm"}) QFile::remove(path + QLatin1String(companion));
    return problem;
}

QString check_database(const QString& path) { return checked(path, false); }

QStringList damage_found(const QString& path)
{
    if (!QFileInfo(path).isFile()) throw DatabaseError(QStringLiteral("the database file is missing"));
    try {
        const std::unique_ptr<Db> conn = Db::open(path);
        QStringList problems = quick_check_problems(*conn);
        conn->close();
        return problems;
    } catch (const DatabaseError& error) {
        if (error.code() != kSqliteCorrupt && error.code() != kSqliteNotADatabase) throw;
        return {error.message()};
    }
}
