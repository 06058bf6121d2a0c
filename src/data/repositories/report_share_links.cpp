/*
 * Runs one SQL statement per call on report_share_links: the reads take a plain connection, while
 * the writes take a Transaction and use its connection, so they share the fate of the caller's
 * other changes. A row begins with add_share_link, is flagged by the two stale marks and ends with
 * delete_share_link. No statement here sets the flag back to 0.
 */
#include "data/repositories/report_share_links.h"
#include "data/transaction.h"

#include "data/connection.h"

#include <QStringList>

QSet<qint64> shared_report_ids(Db& conn, const QList<qint64>& report_ids)
{
    QSet<qint64> shared;
    if (report_ids.isEmpty()) return shared;
    // One bound JSON array however many ids the caller has.
    QStringList numbers;
    numbers.reserve(report_ids.size());
    for (const qint64 id : report_ids) numbers << QString::number(id);
    // Ids 4, 9 and 9 are bound as the single text "[4,9,9]"; a repeated id changes nothing, since
    // IN tests membership and the result is a set.
    const QList<Row> rows = conn.rows(QStringLiteral("SELECT report_id FROM report_share_links "
                                                     "WHERE report_id IN (SELECT value FROM json_each(?))"),
                                      {QLatin1Char('[') + numbers.join(QLatin1Char(',')) + QLatin1Char(']')});
    for (const Row& row : rows) shared.insert(row.value(0).toLongLong());
    return shared;
}

std::optional<QString> find_share_link(Db& conn, qint64 report_id)
{
    const QList<Row> rows =
        conn.rows(QStringLiteral("SELECT public_link FROM report_share_links WHERE report_id = ?"), {report_id});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first().value(0).toString();
}

void add_share_link(const Transaction& write, qint64 report_id, const QString& public_link, const QString& file_id)
{
    Db& conn = write.connection();
    conn.execute(QStringLiteral("INSERT INTO report_share_links (report_id, public_link, file_id) VALUES (?, ?, ?)"),
                 {report_id, public_link, file_id});
}

std::optional<StoredShare> find_stored_share(Db& conn, qint64 report_id)
{
    const QList<Row> rows = conn.rows(
        QStringLiteral("SELECT public_link, file_id, stale FROM report_share_links WHERE report_id = ?"), {report_id});
    if (rows.isEmpty()) return std::nullopt;
    const Row& row = rows.first();
    return StoredShare{row.value(0).toString(), row.value(1).toString(), row.value(2).toLongLong() != 0};
}

void mark_share_link_stale(const Transaction& write, qint64 report_id)
{
    Db& conn = write.connection();
    // A report that was never shared matches no row, so callers need not ask first whether a link
    // exists.
    conn.execute(QStringLiteral("UPDATE report_share_links SET stale = 1 WHERE report_id = ?"), {report_id});
}

void mark_patient_share_links_stale(const Transaction& write, qint64 patient_id)
{
    Db& conn = write.connection();
    // Reports are found by the patient_id they hold now, so this has to run while they still
    // belong to the patient.
    conn.execute(QStringLiteral("UPDATE report_share_links SET stale = 1 "
                                "WHERE report_id IN (SELECT id FROM reports WHERE patient_id = ?)"),
                 {patient_id});
}

bool delete_share_link(const Transaction& write, qint64 report_id)
{
    Db& conn = write.connection();
    return conn.execute(QStringLiteral("DELETE FROM report_share_links WHERE report_id = ?"), {report_id}) > 0;
}

QList<OrphanShare> orphaned_share_links(Db& conn)
{
    // Stays empty when every link still has its report.
    QList<OrphanShare> orphans;
    for (const Row& row :
         conn.rows(QStringLiteral("SELECT l.report_id, l.file_id FROM report_share_links l "
                                  "WHERE NOT EXISTS (SELECT 1 FROM reports r WHERE r.id = l.report_id) "
                                  "ORDER BY l.report_id"))) {
        orphans.append({row.value(0).toLongLong(), row.value(1).toString()});
    }
    return orphans;
}
