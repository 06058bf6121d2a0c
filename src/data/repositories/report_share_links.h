#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class Db;

// The public links of shared reports, one row per report (report_share_links). A row is only
// ever added: a shared report stays shared, also after the report is deleted.

// Those of `report_ids` that have a stored link.
QSet<qint64> shared_report_ids(Db& conn, const QList<qint64>& report_ids);
// The stored link of the report; empty text for a row without one, nullopt for a report that
// was never shared.
std::optional<QString> find_share_link(Db& conn, qint64 report_id);
// Stores the report's link and the uploaded file's id, the time taken by the database. Throws
// DatabaseError when the report has a link already. Pending until the caller commits.
void add_share_link(Db& conn, qint64 report_id, const QString& public_link, const QString& file_id);
