#include "data/repositories/system_settings.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/sql_identifier.h"
#include "data/transaction.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>

namespace {

const QString kSelectRow = QStringLiteral("SELECT * FROM system_settings WHERE id = 1");
// OR IGNORE: another connection may create the row between our read and our insert.
const QString kEnsureRow = QStringLiteral("INSERT OR IGNORE INTO system_settings (id) VALUES (1)");

QSet<QString> column_names(Db& db_conn)
{
    QSet<QString> names;
    for (const Row& row : db_conn.rows(QStringLiteral("PRAGMA table_info(system_settings)"))) {
        names.insert(row.value(QStringLiteral("name")).toString());
    }
    return names;
}

}  // namespace

Record get_system_settings(Db& db_conn)
{
    if (auto row = db_conn.query_one(kSelectRow)) return *row;
    db_conn.execute(kEnsureRow);
    db_conn.commit();
    return db_conn.query_one(kSelectRow).value_or(Record());
}

void update_system_settings(const Transaction& write, const SettingValues& values)
{
    Db& db_conn = write.connection();
    if (values.isEmpty()) return;
    const QSet<QString> columns = column_names(db_conn);
    QStringList written;
    QVariantList params;
    for (const auto& [column, value] : values) {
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
    return db_conn.query(QStringLiteral("SELECT * FROM deletion_log ORDER BY deleted_at DESC, id DESC LIMIT ?"),
                         {limit});
}
