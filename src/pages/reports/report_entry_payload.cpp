/*
 * Turns the values read from the form's widgets into the entry to be stored, and finds the
 * signed-in account's id. The patient is not an input of its own: it comes from the chosen sample,
 * or from the stored report when there is no sample.
 */
#include "pages/reports/report_entry_payload.h"

#include "auth/auth_manager.h"
#include "operations/pathologists/pathologist.h"
#include "operations/reports/entry_reference.h"
#include "permissions/guards.h"

ReportEntry build_report_entry(const ReportEntryInputs& inputs)
{
    ReportEntry entry;
    entry.sample_id = entry_reference(inputs.sample_id);
    if (inputs.sample_id.isNull()) {
        // A report whose sample was deleted keeps its patient.
        entry.patient_id = entry_reference(inputs.report_patient_id);
    } else {
        for (const Sample& sample : inputs.sample_list) {
            // A sample missing from sample_list leaves patient_id as it was created, so the list
            // has to contain whatever the combo offers.
            if (sample.id == inputs.sample_id.toLongLong()) {
                if (sample.patient_id) entry.patient_id = entry_reference(*sample.patient_id);
                break;
            }
        }
    }
    entry.test_ids = inputs.test_ids;
    entry.report_date = inputs.report_date.toString(QStringLiteral("yyyy-MM-dd"));
    entry.result_text = inputs.result_text;
    entry.referral_doctor_id = entry_reference(inputs.referral_doctor_id);
    for (const QVariant& data : inputs.ticked_pathologists) {
        const qint64 id = pathologist_from_record(data.toMap()).id;
        // An id of 0 names no stored pathologist and is dropped; the others keep their order.
        if (id != 0) entry.pathologist_ids.append(id);
    }
    entry.test_groups = inputs.test_groups;
    return entry;
}

QVariant signed_in_user_id(const QObject* widget)
{
    const AuthManager* auth = _get_auth_manager(widget);
    if (!auth || !auth->get_current_user()) return {};
    return auth->get_current_user()->value(QStringLiteral("id"));
}
