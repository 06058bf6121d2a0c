#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class Db;
class Transaction;

// The public links of shared reports, one row per report (report_share_links). A row outlives
// its report until the report's Drive file has been deleted, so a failed Drive deletion is
// tried again later. Writes are pending until the caller commits.

// Those of `report_ids` that have a stored link.
QSet<qint64> shared_report_ids(Db& conn, const QList<qint64>& report_ids);
// The stored link of the report; empty text for a row without one, nullopt for a report that
// was never shared.
std::optional<QString> find_share_link(Db& conn, qint64 report_id);

// A stored row: the link, the Drive file behind it, and whether the report changed since the
// file was uploaded.
struct StoredShare {
    QString public_link;
    QString file_id;
    bool stale = false;
};
std::optional<StoredShare> find_stored_share(Db& conn, qint64 report_id);

// Stores the report's link and the uploaded file's id, the time taken by the database. Throws
// DatabaseError when the report has a link already.
void add_share_link(const Transaction& write, qint64 report_id, const QString& public_link, const QString& file_id);
// The report's Drive file no longer shows the stored report.
void mark_share_link_stale(const Transaction& write, qint64 report_id);
// The same for every report of the patient.
void mark_patient_share_links_stale(const Transaction& write, qint64 patient_id);
// True when a row went.
bool delete_share_link(const Transaction& write, qint64 report_id);

// Rows whose report no longer exists, by report id.
struct OrphanShare {
    qint64 report_id = 0;
    QString file_id;
};
QList<OrphanShare> orphaned_share_links(Db& conn);
