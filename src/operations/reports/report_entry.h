#pragma once

#include "data/record.h"
#include "render/results/result_row.h"

#include <QList>
#include <QString>

#include <optional>

// The results the form holds for one of the report's tests: the result rows as stored, and
// the test's report design type where the form names it (it is never stored).
struct TestResults {
    qint64 test_id = 0;
    QString test_name;
    QList<ResultRow> params;
    QString report_type;

    bool operator==(const TestResults&) const = default;
};

// What the report form saves, as a new report or over a stored one.
struct ReportEntry {
    std::optional<qint64> patient_id;
    std::optional<qint64> sample_id;  // the sample's row id
    QList<qint64> test_ids;           // in the form's order; the first stands for the report
    QString report_date;              // year-month-day
    QString result_text;              // the remarks, as rich text
    std::optional<qint64> referral_doctor_id;
    QList<qint64> pathologist_ids;
    QList<TestResults> test_groups;

    // A sample (its patient) and a first test.
    bool is_complete() const;
    bool operator==(const ReportEntry&) const = default;
};

// The refusal of an entry that is not complete.
extern const QString INCOMPLETE_REPORT_MESSAGE;

// A form payload: patient_id, sample_id, test_ids, report_date, result_text, referral_doctor_id,
// pathologist_ids and test_groups ({test_id, test_name, params}).
ReportEntry report_entry_from_record(const Record& payload);
// The payload's keys, with test_id the first test (null without one).
Record report_entry_to_record(const ReportEntry& entry);
// Groups as the result sections hold them: {test_id, test_name, params}.
QList<TestResults> test_results_from_records(const Records& groups);
Records test_results_to_records(const QList<TestResults>& groups);
// Every result row of the entry, each carrying its group's test.
Records result_rows_of(const ReportEntry& entry);
