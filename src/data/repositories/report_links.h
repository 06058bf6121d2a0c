#pragma once

#include "data/record.h"

#include <QList>
#include <QVariant>

class Db;
class Transaction;

// Each assign replaces all links of its kind on the report (a repeated or null id makes no
// extra link). An id that names no row fails with the foreign-key error. Linking at least one
// pathologist clears the report's mark of deleted signers; linking none leaves it.
void assign_tests(const Transaction& write, qint64 report_id, const QVariantList& test_ids);
void assign_pathologists(const Transaction& write, qint64 report_id, const QVariantList& pathologist_ids);
void assign_samples(const Transaction& write, qint64 report_id, const QVariantList& sample_ids);

// id and name of the linked catalogue tests, by name.
Records get_report_tests(Db& conn, qint64 report_id);
// The linked pathologists' rows, by name.
Records get_report_pathologists(Db& conn, qint64 report_id);
// The linked samples' rows with patient_name and center_name, newest collection date first.
Records get_report_samples(Db& conn, qint64 report_id);
// The row id of the sample linked to the report first; invalid when none is.
QVariant get_first_linked_sample_id(Db& conn, qint64 report_id);
// The row ids of the samples linked to the report.
QList<qint64> get_report_sample_ids(Db& conn, qint64 report_id);
bool is_sample_linked_to_report(Db& conn, qint64 report_id, const QVariant& sample_id);
// How many reports the sample is linked to.
qint64 count_reports_of_sample(Db& conn, qint64 sample_row_id);

// Remove one link, also when the pair was not linked; true when it was.
bool remove_pathologist_from_report(const Transaction& write, qint64 report_id, qint64 pathologist_id);
bool remove_sample_from_report(const Transaction& write, qint64 report_id, qint64 sample_id);
