#include "data/database_file_check.h"

#include "core/errors.h"
#include "data/connection.h"

#include <QFile>
#include <QFileInfo>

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

}  // namespace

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
