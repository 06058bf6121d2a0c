#pragma once

#include "operations/reports/report_entry.h"
#include "operations/samples/sample.h"

#include <QDate>

class QObject;

// What the report entry form shows when it is saved, read from its widgets.
struct ReportEntryInputs {
    QVariant sample_id;         // the sample combo's current item data
    QList<Sample> sample_list;  // the samples behind the combo
    QList<qint64> test_ids;     // the form's test list, in its order
    QDate report_date;
    QString result_text;                  // the remarks editor's HTML
    QList<TestResults> test_groups;       // ResultSection::test_groups(), as stored
    QVariant referral_doctor_id;          // the doctor combo's current item data
    QList<QVariant> ticked_pathologists;  // the data of every ticked pathologist action, in menu order
    QVariant report_patient_id;           // an edited report's own patient, for one without a sample
};

// The entry the reports page stores for a new or an edited report.
ReportEntry build_report_entry(const ReportEntryInputs& inputs);

// The id of the account signed in through the widget's AuthManager; null when nobody is.
QVariant signed_in_user_id(const QObject* widget);
