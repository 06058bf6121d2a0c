#include "data/repositories/report_share_links.h"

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

void add_share_link(Db& conn, qint64 report_id, const QString& public_link, const QString& file_id)
{
    conn.execute(QStringLiteral("INSERT INTO report_share_links (report_id, public_link, file_id) VALUES (?, ?, ?)"),
                 {report_id, public_link, file_id});
}
