/*
 * Reads and writes the one settings row with id 1, and appends to and lists the deletion log. The
 * column list that SQLite reports for the table drives both directions: a read that finds no row
 * builds one from the declared defaults, and a write checks its names against that list before it
 * builds any SQL. Writes run on the connection of the transaction they are handed and leave ending
 * it to the caller.
 */
#include "data/repositories/system_settings.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/sql_identifier.h"
#include "data/transaction.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>

namespace {

const QString kTableInfo = QStringLiteral("PRAGMA table_info(system_settings)");

QSet<QString> column_names(Db& db_conn)
{
    QSet<QString> names;
    for (const Row& row : db_conn.rows(kTableInfo)) names.insert(row.value(QStringLiteral("name")).toString());
    return names;
}

// What the row reads as when made with the table's defaults, worked out without writing it.
Record fresh_row(Db& db_conn)
{
    QStringList columns;
    for (const Row& row : db_conn.rows(kTableInfo)) {
        // SQLite reports a default as SQL text, so it is pasted in as an expression rather than
        // bound: a default of 5 on column x selects 5 under the name x. A column without a default
        // reads as NULL.
        const QVariant fallback = row.value(QStringLiteral("dflt_value"));
        columns.append((fallback.isNull() ? QStringLiteral("NULL") : fallback.toString()) + QStringLiteral(" AS ")
                       + quote_identifier(row.value(QStringLiteral("name")).toString()));
    }
    return db_conn.query_one(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))).value_or(Record());
}

}  // namespace

Record get_system_settings(Db& db_conn)
{
    if (auto row = db_conn.query_one(QStringLiteral("SELECT * FROM system_settings WHERE id = 1"))) return *row;
    return fresh_row(db_conn);
}

void update_system_settings(const Transaction& write, const SettingValues& values)
{
    Db& db_conn = write.connection();
    if (values.isEmpty()) return;
    const QSet<QString> columns = column_names(db_conn);
    QStringList written;
    QVariantList params;
    for (const auto& [column, value] : values) {
        // Column names cannot be bound as parameters and go into the statement text, so each must
        // first be one the table has.
        if (!columns.contains(column)) throw DataError(QStringLiteral("Unknown system setting: %1").arg(column));
        written.append(quote_identifier(column));
        params.append(value);
    }
    written.append(QStringLiteral("updated_at"));
    params.append(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));

    // One statement either way, so a refused value leaves the caller's write as it was.
    QStringList assignments;
    for (const QString& column : std::as_const(written)) assignments.append(column + QStringLiteral(" = ?"));
    const QString update = QStringLiteral("UPDATE system_settings SET ") + assignments.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE id = 1");
    // Zero changed rows means there is no row 1 yet. The INSERT can reuse params because `written`
    // has the same order and the id is a literal: two pairs give three columns and three marks,
    // updated_at being the third.
    if (db_conn.execute(update, params) > 0) return;
    const QStringList marks(written.size(), QStringLiteral("?"));
    db_conn.execute(QStringLiteral("INSERT INTO system_settings (id, ") + written.join(QStringLiteral(", "))
                        + QStringLiteral(") VALUES (1, ") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                    params);
}

void log_deletion(const Transaction& write, const QString& module_name, qint64 count)
{
    write.connection().execute(
        QStringLiteral("INSERT INTO deletion_log (module_name, deleted_records_count) VALUES (?, ?)"),
        {module_name, count});
}

Records get_deletion_logs(Db& db_conn, int limit)
{
    // The id settles the order of entries that share a deleted_at. SQLite takes a negative limit
    // as no limit.
    return db_conn.query(QStringLiteral("SELECT * FROM deletion_log ORDER BY deleted_at DESC, id DESC LIMIT ?"),
                         {limit});
}
