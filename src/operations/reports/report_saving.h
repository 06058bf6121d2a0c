#pragma once

#include "data/record.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

class Db;

// One new report with everything that hangs on it.
struct ReportRows {
    Record report;  // the reports columns (patient_id, test_id, report_date, result_text, ...)
    QVariantList test_ids;
    Records parameters;      // the result rows as stored
    QVariant sample_row_id;  // null: no sample link
    QVariantList pathologist_ids;
};

// Inserts the report, its test, sample and pathologist links and its result rows, and returns
// its id. Does not commit: the caller's transaction holds it.
qint64 insert_report_rows(Db& conn, const ReportRows& rows);

// The refusal of a report form payload without a sample (its patient) or without a test.
extern const QString INCOMPLETE_REPORT_MESSAGE;
bool report_entry_is_complete(const Record& payload);

// A report form payload (build_report_entry_payload) stored as a new report created by
// `created_by`; its sample is marked completed. All or nothing: on any error nothing of it
// stays and the error propagates (DataError with INCOMPLETE_REPORT_MESSAGE for an incomplete
// payload).
qint64 save_new_report(Db& conn, const Record& payload, const QVariant& created_by);

// Writes a report form payload over the stored report: its date, remarks and referring doctor,
// its first test, result rows, tests and pathologists. Only this report's rows change; its author
// stays, and so do its patient and sample link unless another sample was chosen, to which the
// report then moves with that sample's patient; the samples it is linked to are marked completed.
// All or nothing, validated as a new report is; DataError when the report is gone.
void save_report_edit(Db& conn, qint64 report_id, const Record& payload);
