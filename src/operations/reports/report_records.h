#pragma once

#include "data/record.h"

#include <QString>
#include <QVariant>
#include <optional>

class Db;

// The stored reports as the pages read and remove them.

std::optional<Record> report_record(Db& conn, qint64 report_id);
// The report with its result rows under "parameters".
std::optional<Record> report_with_results(Db& conn, qint64 report_id);
// The first report of the sample with its result rows, or the sample as a report without any.
std::optional<Record> report_of_sample(Db& conn, qint64 sample_id);
// `search` (when not empty) as the reports list searches.
Records report_records(Db& conn, const QString& search = {});
// The doctor of the patient's latest report that names one; null when none does.
QVariant latest_referral_doctor_id(Db& conn, const QVariant& patient_id);
// The pathologists linked to the report.
Records report_pathologist_records(Db& conn, qint64 report_id);
// The tests linked to the report.
Records report_test_records(Db& conn, qint64 report_id);
// The first sample linked to the report; null when none is.
QVariant first_linked_sample_id(Db& conn, qint64 report_id);
// How many reports the sample is linked to.
qint64 report_count_of_sample(Db& conn, qint64 sample_row_id);
// Deletes without committing; false when no report has that id.
bool delete_report_record_pending(Db& conn, qint64 report_id);
