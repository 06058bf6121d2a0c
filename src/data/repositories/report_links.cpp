/*
 * Keeps the tables that link reports to tests, samples and pathologists, and answers questions
 * about those links. The assign functions share one routine that clears a report's links and
 * inserts the new list in order. That order matters later, as the first linked sample is found by
 * rowid. Pathologists take an extra step, because linking them also updates a mark on the report
 * itself. The writes run on the caller's transaction, which keeps a replacement whole if an insert
 * fails midway.
 */
#include "data/repositories/report_links.h"

#include "data/connection.h"
#include "data/transaction.h"

namespace {

// An empty list simply clears the links. The ids 5, 5, 9 leave two rows, with 5 linked first.
void write_links(Db& conn, const QString& table, const QString& column, qint64 report_id, const QVariantList& ids)
{
    conn.execute(QStringLiteral("DELETE FROM %1 WHERE report_id = ?").arg(table), {report_id});
    // Table and column names can't be bound as parameters, so they are spliced into the text; the
    // callers here pass fixed literals, and outside values must stay bound. OR IGNORE passes over
    // duplicate and null violations, but in SQLite it doesn't silence foreign-key errors.
    const QString insert = QStringLiteral("INSERT OR IGNORE INTO %1 (report_id, %2) VALUES (?, ?)").arg(table, column);
    for (const QVariant& id : ids) conn.execute(insert, {report_id, id});
}

// A report given a signer again is signed by its signers, no longer left unsigned because its
// earlier ones were deleted; linking none keeps it as it was.
void write_signers(Db& conn, qint64 report_id, const QVariantList& pathologist_ids)
{
    write_links(conn, QStringLiteral("report_pathologists"), QStringLiteral("pathologist_id"), report_id,
                pathologist_ids);
    // Has to follow the inserts, since EXISTS must see the new links. Testing the table rather
    // than the list also covers a list whose ids were all ignored.
    conn.execute(QStringLiteral("UPDATE reports SET signers_deleted = NULL WHERE id = ? AND EXISTS "
                                "(SELECT 1 FROM report_pathologists WHERE report_id = reports.id)"),
                 {report_id});
}

}  // namespace

void assign_tests(const Transaction& write, qint64 report_id, const QVariantList& test_ids)
{
    write_links(write.connection(), QStringLiteral("report_tests"), QStringLiteral("test_id"), report_id, test_ids);
}

void assign_samples(const Transaction& write, qint64 report_id, const QVariantList& sample_ids)
{
    write_links(write.connection(), QStringLiteral("report_samples"), QStringLiteral("sample_id"), report_id,
                sample_ids);
}

void assign_pathologists(const Transaction& write, qint64 report_id, const QVariantList& pathologist_ids)
{
    write_signers(write.connection(), report_id, pathologist_ids);
}

Records get_report_tests(Db& conn, qint64 report_id)
{
    return conn.query(QStringLiteral("SELECT dt.id, dt.name FROM report_tests rt "
                                     "JOIN diagnostic_tests dt ON dt.id = rt.test_id "
                                     "WHERE rt.report_id = ? ORDER BY dt.name"),
                      {report_id});
}

Records get_report_pathologists(Db& conn, qint64 report_id)
{
    // Selecting p.* alone keeps the link table's columns out of the rows.
    return conn.query(QStringLiteral("SELECT p.* FROM pathologists p "
                                     "JOIN report_pathologists rp ON rp.pathologist_id = p.id "
                                     "WHERE rp.report_id = ? ORDER BY p.name"),
                      {report_id});
}

QVariant get_first_linked_sample_id(Db& conn, qint64 report_id)
{
    // The rowid stands for the order of insertion, so this is the first sample of the list last
    // assigned, as long as it hasn't been removed.
    return conn.scalar(
        QStringLiteral("SELECT sample_id FROM report_samples WHERE report_id = ? ORDER BY rowid LIMIT 1"), {report_id});
}

QList<qint64> get_report_sample_ids(Db& conn, qint64 report_id)
{
    QList<qint64> ids;
    // No order is asked for, so callers can't take the first id as the first linked sample.
    for (const Row& row :
         conn.rows(QStringLiteral("SELECT sample_id FROM report_samples WHERE report_id = ?"), {report_id})) {
        ids << row.value(0).toLongLong();
    }
    return ids;
}

bool is_sample_linked_to_report(Db& conn, qint64 report_id, const QVariant& sample_id)
{
    // A match yields a 1 and no match yields no value, so validity is the answer. A null sample_id
    // equals nothing in SQL and gives false.
    return conn
        .scalar(QStringLiteral("SELECT 1 FROM report_samples WHERE report_id = ? AND sample_id = ?"),
                {report_id, sample_id})
        .isValid();
}

qint64 count_reports_of_sample(Db& conn, qint64 sample_row_id)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM report_samples WHERE sample_id = ?"), {sample_row_id})
        .toLongLong();
}

Records get_report_samples(Db& conn, qint64 report_id)
{
    // The LEFT JOINs keep samples without a patient or centre. patient_name is null as soon as
    // either name is null, since || passes nulls on.
    return conn.query(
        QStringLiteral("SELECT s.*, p.first_name || ' ' || p.last_name AS patient_name, cc.name AS center_name "
                       "FROM samples s "
                       "JOIN report_samples rs ON rs.sample_id = s.id "
                       "LEFT JOIN patients p ON p.id = s.patient_id "
                       "LEFT JOIN collection_centers cc ON cc.id = s.center_id "
                       "WHERE rs.report_id = ? ORDER BY s.collection_date DESC"),
        {report_id});
}

bool remove_pathologist_from_report(const Transaction& write, qint64 report_id, qint64 pathologist_id)
{
    Db& conn = write.connection();
    // Doesn't touch signers_deleted, even when the last pathologist is unlinked.
    const int changed =
        conn.execute(QStringLiteral("DELETE FROM report_pathologists WHERE report_id = ? AND pathologist_id = ?"),
                     {report_id, pathologist_id});
    return changed > 0;
}

bool remove_sample_from_report(const Transaction& write, qint64 report_id, qint64 sample_id)
{
    Db& conn = write.connection();
    // The remaining links keep their rowids, so after the first sample is removed the next one in
    // order takes its place.
    const int changed = conn.execute(QStringLiteral("DELETE FROM report_samples WHERE report_id = ? AND sample_id = ?"),
                                     {report_id, sample_id});
    return changed > 0;
}
