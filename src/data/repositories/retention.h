#pragma once

#include <QString>
#include <QStringList>

class Db;
class Transaction;

// What the data-retention job counts, reads and deletes: rows whose created_at (UTC text,
// "yyyy-MM-dd HH:mm:ss") sorts strictly before a threshold of the same form.

enum class RetainedTable { Patients, Samples, Reports };

qint64 count_created_before(Db& conn, RetainedTable table, const QString& threshold);
// Deletes those rows, leaving the deletion pending; the foreign keys take what hangs on them.
void delete_created_before(const Transaction& write, RetainedTable table, const QString& threshold);

// The non-empty file paths of the reports created before the threshold.
QStringList report_files_created_before(Db& conn, const QString& threshold);
// The non-empty file paths of the reports of the patients created before the threshold, which
// go with their patient.
QStringList report_files_of_patients_created_before(Db& conn, const QString& threshold);
