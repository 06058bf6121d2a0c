#pragma once

#include "data/record.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

class Transaction;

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
qint64 insert_report_rows(const Transaction& write, const ReportRows& rows);
