#include "operations/patients/patient_registration.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_share_links.h"
#include "data/repositories/samples.h"
#include "data/transaction.h"
#include "operations/reports/report_saving.h"

#include <stdexcept>

namespace {

QVariant required(const QVariantMap& map, const QString& key)
{
    if (!map.contains(key)) throw std::runtime_error(QStringLiteral("missing '%1'").arg(key).toStdString());
    return map.value(key);
}

bool is_filled_map(const QVariant& value) { return value.isValid() && !value.toMap().isEmpty(); }

DataError patient_not_found(qint64 patient_id)
{
    return DataError(QStringLiteral("Patient with ID %1 does not exist").arg(patient_id));
}

qint64 store_report(const Transaction& write, qint64 patient_id, qint64 sample_row_id, const QVariantMap& sample,
                    const QVariantList& test_ids, const QVariantMap& report)
{
    Records parameters;
    for (const QVariant& row : report.value(QStringLiteral("parameters")).toList()) parameters.append(row.toMap());
    return insert_report_rows(
        write, {
                   .report = {{QStringLiteral("patient_id"), patient_id},
                              {QStringLiteral("test_id"), test_ids.first()},
                              {QStringLiteral("result_text"), required(report, QStringLiteral("result_text"))},
                              {QStringLiteral("report_date"), required(report, QStringLiteral("report_date"))},
                              {QStringLiteral("referral_doctor_id"), sample.value(QStringLiteral("doctor_id"))}},
                   .test_ids = test_ids,
                   .parameters = parameters,
                   .sample_row_id = sample_row_id,
                   .pathologist_ids = {},
               });
}

void store_first_sample(const Transaction& write, RegisteredPatient& saved, const QVariantMap& sample,
                        const QVariant& report)
{
    const QVariantList test_ids = required(sample, QStringLiteral("test_ids")).toList();
    if (test_ids.isEmpty()) return;
    const QVariant collected_by = required(sample, QStringLiteral("collected_by"));
    const QVariant collection_date = required(sample, QStringLiteral("collection_date"));
    const NewSampleOptions options{
        .center_id = required(sample, QStringLiteral("center_id")),
        .collector_id = required(sample, QStringLiteral("collector_id")),
        .doctor_id = required(sample, QStringLiteral("doctor_id")),
        .status = required(sample, QStringLiteral("status")),
        .notes = required(sample, QStringLiteral("notes")),
        .sample_id = required(sample, QStringLiteral("sample_id")),
    };
    const qint64 sample_row_id = create_sample(write, saved.patient_id, collected_by, collection_date, options);
    QList<qint64> tests;
    for (const QVariant& id : test_ids) tests << id.toLongLong();
    assign_tests_to_sample(write, sample_row_id, tests);
    saved.sample_row_id = sample_row_id;
    if (is_filled_map(report))
        saved.report_id = store_report(write, saved.patient_id, sample_row_id, sample, test_ids, report.toMap());
}

}  // namespace

RegisteredPatient register_new_patient(const Transaction& write, const QVariantMap& payload)
{
    const Record patient = required(payload, QStringLiteral("patient")).toMap();
    const bool is_wizard = payload.value(QStringLiteral("is_wizard")).toBool();

    RegisteredPatient saved;
    saved.patient_id = create_patient(write, patient);
    if (is_wizard) {
        const QVariant sample = required(payload, QStringLiteral("sample"));
        if (is_filled_map(sample))
            store_first_sample(write, saved, sample.toMap(), payload.value(QStringLiteral("report")));
    }
    return saved;
}

void update_registered_patient(const Transaction& write, qint64 patient_id, const Record& patient,
                               const QStringList& columns)
{
    // Checked apart from the update, which also writes nothing when the form holds no column.
    if (!get_patient(write.connection(), patient_id)) throw patient_not_found(patient_id);
    Record owned;
    for (const QString& column : columns) {
        if (patient.contains(column)) owned.insert(column, patient.value(column));
    }
    update_patient(write, patient_id, owned);
    // The patient block of every shared report changes with them.
    mark_patient_share_links_stale(write, patient_id);
}

void delete_registered_patient(const Transaction& write, qint64 patient_id)
{
    if (!delete_patient(write, patient_id)) throw patient_not_found(patient_id);
}
