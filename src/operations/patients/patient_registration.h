#pragma once

#include "operations/patients/patient_draft.h"
#include "operations/samples/sample.h"
#include "render/results/result_row.h"

#include <QList>
#include <QString>

#include <optional>

class Transaction;

// The new-report wizard's first report: its date, its notes (HTML) and its result rows, each with
// the test it belongs to, in page order.
struct FirstReportDraft {
    QString report_date;
    QString result_text;
    QList<ResultRow> parameters;

    bool operator==(const FirstReportDraft&) const = default;
};

// A new patient as a form hands them over: from the patient form alone, from the new-report
// wizard with their first sample (stored when it has tests) and that sample's first report.
struct PatientRegistration {
    PatientDraft patient;
    std::optional<Sample> first_sample;
    std::optional<FirstReportDraft> first_report;

    bool from_wizard() const { return first_sample.has_value(); }
    bool operator==(const PatientRegistration&) const = default;
};

// What a saved PatientRegistration became.
struct RegisteredPatient {
    qint64 patient_id = 0;
    std::optional<qint64> sample_row_id;
    std::optional<qint64> report_id;
};

// Stores a new patient and, for the new-report wizard, the first sample with its tests and the
// first report with its links and result rows, on the caller's write: on any error the error
// propagates (DataError for messages meant for the user) and the caller rolls it all back.
RegisteredPatient register_new_patient(const Transaction& write, const PatientRegistration& registration);

// Writes the columns the patient form edits whose values `patient` changes from those the stored
// row reads as; every other stored column (date of birth, e-mail, one handed back as read) stays.
// Throws DataError when the patient is gone.
void update_registered_patient(const Transaction& write, qint64 patient_id, const PatientDraft& patient);

// Deletes the patient with everything that goes with them. Throws DataError when the patient is
// gone, so a delete that removed nothing is not reported as done.
void delete_registered_patient(const Transaction& write, qint64 patient_id);
