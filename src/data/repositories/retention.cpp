/*
 * Counts and deletes the rows of one table that are older than a threshold, and reads the file
 * paths stored on old reports. The table is chosen by an enum and its name is pasted into the SQL,
 * while the threshold is bound as a parameter. The paths live in the report rows themselves, so a
 * caller that needs them has to read them before the deletion.
 */
#include "data/repositories/retention.h"

#include "data/connection.h"
#include "data/transaction.h"

namespace {

// Fixed names: no text from outside reaches the statements.
QString table_name(RetainedTable table)
{
    switch (table) {
    case RetainedTable::Patients: return QStringLiteral("patients");
    case RetainedTable::Samples: return QStringLiteral("samples");
    case RetainedTable::Reports: return QStringLiteral("reports");
    }
    // Reached only by a value outside the enum; the empty name then makes the statement invalid
    // SQL, so it touches no table.
    return {};
}

QStringList paths_of(const QList<Row>& rows)
{
    QStringList paths;
    for (const Row& row : rows) paths.append(row.value(0).toString());
    return paths;
}

}  // namespace

qint64 count_created_before(Db& conn, RetainedTable table, const QString& threshold)
{
    return conn
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE created_at < ?").arg(table_name(table)), {threshold})
        .toLongLong();
}

void delete_created_before(const Transaction& write, RetainedTable table, const QString& threshold)
{
    Db& conn = write.connection();
    conn.execute(QStringLiteral("DELETE FROM %1 WHERE created_at < ?").arg(table_name(table)), {threshold});
}

QStringList report_files_created_before(Db& conn, const QString& threshold)
{
    return paths_of(conn.rows(
        QStringLiteral(
            "SELECT file_path FROM reports WHERE created_at < ? AND file_path IS NOT NULL AND file_path <> ''"),
        {threshold}));
}

QStringList report_files_of_patients_created_before(Db& conn, const QString& threshold)
{
    // The patient's age decides, not the report's: a report written yesterday is listed when its
    // patient was created before the threshold.
    return paths_of(
        conn.rows(QStringLiteral("SELECT r.file_path FROM reports r JOIN patients p ON p.id = r.patient_id "
                                 "WHERE p.created_at < ? AND r.file_path IS NOT NULL AND r.file_path <> ''"),
                  {threshold}));
}
