#pragma once

#include "data/record.h"

#include <QList>
#include <QVariant>

class Db;

// Each assign replaces all links of its kind on the report (a repeated or null id makes no
// extra link) and commits once, which also commits what is pending on the connection. An id
// that names no row fails with the foreign-key error and commits nothing. Linking at least one
// pathologist clears the report's mark of deleted signers; linking none leaves it.
void assign_tests(Db& conn, qint64 report_id, const QVariantList& test_ids);
void assign_pathologists(Db& conn, qint64 report_id, const QVariantList& pathologist_ids);
void assign_samples(Db& conn, qint64 report_id, const QVariantList& sample_ids);
// The assigns without their commit, for a save that writes more in the same transaction.
void link_tests(Db& conn, qint64 report_id, const QVariantList& test_ids);
void link_samples(Db& conn, qint64 report_id, const QVariantList& sample_ids);
void link_pathologists(Db& conn, qint64 report_id, const QVariantList& pathologist_ids);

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

// Remove one link and commit, also when the pair was not linked; true when it was.
bool remove_pathologist_from_report(Db& conn, qint64 report_id, qint64 pathologist_id);
bool remove_sample_from_report(Db& conn, qint64 report_id, qint64 sample_id);
