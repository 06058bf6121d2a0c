/*
 * Stores, updates and deletes a patient on a transaction that belongs to the caller. Registration
 * goes in a fixed order, patient, then sample with its tests, then report, because the sample
 * needs the patient's id and the report needs both ids. An update builds two drafts, one from the
 * form and one from the stored row, and writes only where they differ.
 */
#include "operations/patients/patient_registration.h"

#include "core/errors.h"
#include "data/changed_columns.h"
#include "data/connection.h"
#include "data/record.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_share_links.h"
#include "data/repositories/samples.h"
#include "data/transaction.h"
#include "operations/patients/patient_columns.h"
#include "operations/reports/report_saving.h"

namespace {

// An unset value becomes a null for the column, while a set 0 stays 0.
QVariant stored(const std::optional<qint64>& value) { return value ? QVariant(*value) : QVariant(); }

// The patients columns the forms write; an update writes these alone.
Record form_columns(const PatientDraft& patient)
{
    // Registration and both sides of the update's comparison go through this list, so a column
    // added here is written by new registrations and edits alike.
    return {
        {QStringLiteral("title"), patient.title},
        {QStringLiteral("first_name"), patient.first_name},
        {QStringLiteral("last_name"), patient.last_name},
        {QStringLiteral("age"), stored(patient.age)},
        {QStringLiteral("gender"), patient.gender},
        {QStringLiteral("phone"), patient.phone},
        {QStringLiteral("address"), patient.address},
        {QStringLiteral("collector_id"), stored(patient.collector_id)},
    };
}

// A new patient's e-mail is blank, not unknown: the forms have no field for it.
Record new_patient_columns(const PatientDraft& patient)
{
    Record columns = form_columns(patient);
    columns.insert(QStringLiteral("email"), QString());
    return columns;
}

DataError patient_not_found(qint64 patient_id)
{
    return DataError(QStringLiteral("Patient with ID %1 does not exist").arg(patient_id));
}

// The report row carries only the first test, while the whole list goes beside it: for tests 4, 7
// and 9, test_id is 4 and test_ids holds all three. first() needs a list that is not empty, which
// store_first_sample ensures by returning early.
qint64 store_report(const Transaction& write, qint64 patient_id, qint64 sample_row_id, const Sample& sample,
                    const QVariantList& test_ids, const FirstReportDraft& report)
{
    Records parameters;
    for (const ResultRow& row : report.parameters) {
        Record parameter = row.to_record();
        // A row typed without a name is stored with an empty one, never none.
        if (!parameter.contains(QStringLiteral("parameter_name")))
            parameter.insert(QStringLiteral("parameter_name"), QString());
        parameters.append(parameter);
    }
    // The referral doctor comes from the sample, since the report draft holds none, and the report
    // starts without pathologists.
    return insert_report_rows(write, {
                                         .report = {{QStringLiteral("patient_id"), patient_id},
                                                    {QStringLiteral("test_id"), test_ids.first()},
                                                    {QStringLiteral("result_text"), report.result_text},
                                                    {QStringLiteral("report_date"), report.report_date},
                                                    {QStringLiteral("referral_doctor_id"), stored(sample.doctor_id)}},
                                         .test_ids = test_ids,
                                         .parameters = parameters,
                                         .sample_row_id = sample_row_id,
                                         .pathologist_ids = {},
                                     });
}

// Fills in `saved` as the rows are created. A sample without tests stores nothing, and its report
// is not stored either, so both ids stay unset in the result.
void store_first_sample(const Transaction& write, RegisteredPatient& saved, const Sample& sample,
                        const std::optional<FirstReportDraft>& report)
{
    if (sample.test_ids.isEmpty()) return;
    const NewSampleOptions options{
        .center_id = stored(sample.center_id),
        .collector_id = stored(sample.collector_id),
        .doctor_id = stored(sample.doctor_id),
        .status = sample.status,
        .notes = sample.notes,
        .sample_id = sample.label,
    };
    const qint64 sample_row_id =
        create_sample(write, saved.patient_id, sample.collected_by, sample.collection_date, options);
    assign_tests_to_sample(write, sample_row_id, sample.test_ids);
    saved.sample_row_id = sample_row_id;
    if (!report) return;
    // The sample holds plain numbers, but the report insert takes a list of QVariant.
    QVariantList test_ids;
    for (const qint64 id : sample.test_ids) test_ids << id;
    saved.report_id = store_report(write, saved.patient_id, sample_row_id, sample, test_ids, *report);
}

}  // namespace

// A first report is looked at only when there is a first sample, because its row refers to the
// sample's row.
RegisteredPatient register_new_patient(const Transaction& write, const PatientRegistration& registration)
{
    RegisteredPatient saved;
    saved.patient_id = create_patient(write, new_patient_columns(registration.patient));
    if (registration.first_sample)
        store_first_sample(write, saved, *registration.first_sample, registration.first_report);
    return saved;
}

// Take a stored age of "abc", which reads as no age. If the form hands back no age, both drafts
// agree and "abc" stays; if the user enters 40, the age differs and is written.
void update_registered_patient(const Transaction& write, qint64 patient_id, const PatientDraft& patient)
{
    const std::optional<Record> stored = get_patient(write.connection(), patient_id);
    if (!stored) throw patient_not_found(patient_id);
    // Only what the edit changes is written: a value handed back as the form read it stays as
    // stored, also where the form shows it otherwise (a NULL phone as empty text, an age an older
    // version left as "abc" or 12.5).
    const Record changed =
        changed_columns(form_columns(patient), form_columns(patient_draft(patient_from_record(*stored))));
    // With nothing changed the shared reports are still current, so their links are not marked
    // stale either.
    if (changed.isEmpty()) return;
    update_patient(write, patient_id, changed);
    // The patient block of every shared report changes with them.
    mark_patient_share_links_stale(write, patient_id);
}

// The delete's own result tells whether the patient was there, so no separate read is needed
// first. The throw leaves it to the caller to roll back.
void delete_registered_patient(const Transaction& write, qint64 patient_id)
{
    if (!delete_patient(write, patient_id)) throw patient_not_found(patient_id);
}
