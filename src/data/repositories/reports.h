#pragma once

#include "data/record.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"

#include <QHash>
#include <QList>

#include <optional>

class Db;
class Transaction;

// The 500 newest reports with the patient's title, names and phone and the report's test names;
// with a search text, the 500 newest of those it finds in the whole table (report_search.h).
Records list_reports(Db& conn, const QString& search = {});
// Deletes the report (its results and links go with it); false when no report has
// that id.
bool delete_report(const Transaction& write, qint64 report_id);
// Inserts the report row from `data` and returns its id; a report_date that is no calendar day
// (2026-02-30) is refused with a DataError.
qint64 create_report(const Transaction& write, const Record& data);
// Stores the path of the report's summary file. Does not commit.
void set_report_file_path(const Transaction& write, qint64 report_id, const QString& file_path);
// Writes result_text, report_date, referral_doctor_id and test_id from `data`, an absent key as
// null; false when no report has that id. A report_date that is no calendar day is refused as
// by create_report, nothing written. The mark of deleted signers stays: only linking a signer
// clears it (report_links.h).
bool update_report(const Transaction& write, qint64 report_id, const Record& data);
bool set_report_patient(const Transaction& write, qint64 report_id, const QVariant& patient_id);

// Marks the reports the pathologist is the only signer of, before the pathologist is deleted:
// such a report then prints unsigned rather than under the laboratory's default pathologists.
// Does not commit.
void mark_reports_losing_last_signer(const Transaction& write, qint64 pathologist_id);
// Whether every signer the report was given has been deleted since it was last given one.
bool signers_were_deleted(Db& conn, qint64 report_id);

// The newest report (highest id) of each of those patients that has one, by patient id.
QHash<qint64, qint64> get_latest_report_ids(Db& conn, const QList<qint64>& patient_ids);
// How many reports name the test as their first test or link it, each report once.
qint64 count_reports_of_test(Db& conn, qint64 test_id);

// The referring doctor of the patient's newest report that names one; invalid when none does.
QVariant get_latest_referral_doctor_id(Db& conn, const QVariant& patient_id);

// The report with its patient, referring doctor and clinic, and its first linked sample.
std::optional<Record> get_report(Db& conn, qint64 report_id);
// get_report with `parameters`: the report's own result rows.
std::optional<Record> get_report_with_parameters(Db& conn, qint64 report_id);
// get_report with `parameters` for the editor and the printed page: the report's own rows, or,
// when its rows are older ones without test names, the rows of every report of its first
// sample, each named after its report's first test.
std::optional<Record> get_all_tests_for_report(Db& conn, qint64 report_id);
// The full detail of the sample's first report, or, before any report exists, a preview built
// from the sample and its patient; nothing for an unknown sample.
std::optional<Record> get_grouped_report_by_sample(Db& conn, qint64 sample_id);
