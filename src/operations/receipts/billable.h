#pragma once

#include "data/record.h"

#include <QMetaType>
#include <QString>

// What the new-receipt form reads to bill a patient.

// A patient with reports, as the patient box lists them.
struct BillablePatient {
    qint64 id = 0;
    QString title;
    QString first_name;
    QString last_name;
    QString phone;
    // The latest report date.
    QString last_report_date;
    int report_count = 0;
    // The patient's reports named on a line of the patient's receipts.
    int receipted_count = 0;

    // Title and names with a blank between, trimmed: the name a receipt stores.
    QString full_name() const;
};

Q_DECLARE_METATYPE(BillablePatient)

// A report of the patient, as its card shows it.
struct BillableReport {
    qint64 report_id = 0;
    QString report_date;
    // The tests joined by ", ".
    QString test_names;
    double total_price = 0;
};

// One test a report bills, at today's catalogue price.
struct BillableTest {
    qint64 report_id = 0;
    qint64 test_id = 0;
    QString test_name;
    double price = 0;
};

// Rows of get_patients_from_reports, get_reports_for_patient and get_report_tests_for_billing.
BillablePatient billable_patient_from_record(const Record& record);
BillableReport billable_report_from_record(const Record& record);
BillableTest billable_test_from_record(const Record& record);
