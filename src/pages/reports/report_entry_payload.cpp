#include "pages/reports/report_entry_payload.h"

#include "auth/auth_manager.h"
#include "operations/pathologists/pathologist.h"
#include "permissions/guards.h"

Record build_report_entry_payload(const ReportEntryInputs& inputs)
{
    QVariant patient_id;
    if (!inputs.sample_id.isNull()) {
        for (const Sample& sample : inputs.sample_list) {
            if (sample.id == inputs.sample_id.toLongLong()) {
                if (sample.patient_id) patient_id = *sample.patient_id;
                break;
            }
        }
    }
    // A report whose sample was deleted keeps its patient.
    if (inputs.sample_id.isNull() && patient_id.isNull()) patient_id = inputs.report_patient_id;
    QVariantList test_ids;
    for (qint64 id : inputs.test_ids) test_ids.append(id);
    QVariantList pathologist_ids;
    for (const QVariant& data : inputs.ticked_pathologists) {
        const qint64 id = pathologist_from_record(data.toMap()).id;
        if (id != 0) pathologist_ids.append(id);
    }
    QVariantList groups;
    for (const Record& group : inputs.test_groups) groups.append(group);
    return {{QStringLiteral("patient_id"), patient_id},
            {QStringLiteral("test_id"), test_ids.isEmpty() ? QVariant() : test_ids.first()},
            {QStringLiteral("test_ids"), test_ids},
            {QStringLiteral("report_date"), inputs.report_date.toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral("result_text"), inputs.result_text},
            {QStringLiteral("test_groups"), groups},
            {QStringLiteral("referral_doctor_id"), inputs.referral_doctor_id},
            {QStringLiteral("pathologist_ids"), pathologist_ids},
            {QStringLiteral("sample_id"), inputs.sample_id},
            {QStringLiteral("created_by"), inputs.created_by}};
}

QVariant signed_in_user_id(const QObject* widget)
{
    const AuthManager* auth = _get_auth_manager(widget);
    if (!auth || !auth->get_current_user()) return {};
    return auth->get_current_user()->value(QStringLiteral("id"));
}
