/*
 * Turns a whole database into lines of text, so that comparing two lists shows whether an
 * operation changed anything. The schema comes first and names the tables, whose rows are then
 * read one table at a time in a repeatable order.
 */
#include "support/database_snapshot.h"

#include "data/connection.h"
#include "data/sql_identifier.h"

QStringList table_columns(Db& conn, const QString& table)
{
    QStringList names;
    for (const Row& row : conn.rows(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
        names.append(row.value(0).toString());
    return names;
}

QStringList database_snapshot(Db& conn)
{
    QStringList lines{QStringLiteral("user_version=") + conn.scalar(QStringLiteral("PRAGMA user_version")).toString()};
    QStringList tables;
    for (const Row& row : conn.rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"))) {
        lines.append(row.value(0).toString() + QLatin1Char(' ') + row.value(1).toString() + QLatin1String(": ")
                     + row.value(2).toString());
        if (row.value(0).toString() == QLatin1String("table")) tables.append(row.value(1).toString());
    }
    for (const QString& table : tables) {
        // A table without rowids is read in the order of its primary key.
        const bool has_rowid =
            conn.scalar(QStringLiteral("SELECT wr = 0 FROM pragma_table_list WHERE name = ?"), {table}).toBool();
        // Naming rowid on a table without one is an SQL error, so the clause is added only where
        // it exists.
        const QString order = has_rowid ? QStringLiteral(" ORDER BY rowid") : QString();
        for (const Row& row : conn.rows(QStringLiteral("SELECT * FROM %1%2").arg(quote_identifier(table), order))) {
            QStringList values;
            for (int i = 0; i < row.size(); ++i) {
                const QVariant value = row.value(i);
                // The type name keeps values apart that read the same, such as a number 1 and a
                // text "1"; a text "NULL" likewise differs from the bare NULL.
                values.append(value.isValid()
                                  ? QStringLiteral("%1:%2").arg(QLatin1String(value.typeName()), value.toString())
                                  : QStringLiteral("NULL"));
            }
            lines.append(table + QLatin1String(" | ") + values.join(QLatin1String(" | ")));
        }
    }
    return lines;
}
