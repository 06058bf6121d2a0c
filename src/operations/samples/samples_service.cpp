#include "operations/samples/samples_service.h"

#include "core/errors.h"
#include "data/changed_columns.h"
#include "data/connection.h"
#include "data/repositories/doctors.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_links.h"
#include "data/repositories/sample_collectors.h"
#include "data/repositories/samples.h"
#include "data/transaction.h"
#include "operations/collection_centers/center_records.h"
#include "operations/common/typed_rows.h"
#include "operations/patients/patient_columns.h"
#include "operations/samples/patient_pick_columns.h"
#include "operations/samples/sample_columns.h"

namespace {

QVariant stored(const std::optional<qint64>& id) { return id ? QVariant(*id) : QVariant(); }

DataError sample_not_found(qint64 sample_row_id)
{
    return DataError(QStringLiteral("Sample #%1 was not found; it may have been deleted.").arg(sample_row_id));
}

QVariant given(const QString& text) { return QVariant(text); }

const QString kCollectionDate = QStringLiteral("Collection date");

// The sample's texts under their columns' names.
Record text_columns(const Sample& sample)
{
    return {
        {QStringLiteral("collected_by"), sample.collected_by},
        {QStringLiteral("status"), sample.status},
        {QStringLiteral("notes"), sample.notes},
        {QStringLiteral("sample_id"), sample.label},
    };
}

void write_changes(const Transaction& write, const Sample& sample)
{
    const std::optional<Record> before = get_sample(write.connection(), sample.id);
    if (!before) throw sample_not_found(sample.id);
    // The form hands back the date it read while the user picks no other day, in whatever shape
    // older rows hold it.
    if (sample.collection_date != before->value(QStringLiteral("collection_date")).toString())
        refuse_on(stored_day_failure(sample.collection_date, kCollectionDate));
    // A text handed back as read is not written, so it stays as stored (NULL included); an unset
    // value keeps its column.
    const Record changed = changed_columns(text_columns(sample), text_columns(sample_from_record(*before)));
    update_sample(write, sample.id,
                  {.patient_id = stored(sample.patient_id),
                   .collected_by = changed.value(QStringLiteral("collected_by")),
                   .collection_date = given(sample.collection_date),
                   .center_id = stored(sample.center_id),
                   .collector_id = stored(sample.collector_id),
                   .doctor_id = stored(sample.doctor_id),
                   .status = changed.value(QStringLiteral("status")),
                   .notes = changed.value(QStringLiteral("notes")),
                   .sample_id = changed.value(QStringLiteral("sample_id")),
                   .clear_unset_references = true});
    assign_tests_to_sample(write, sample.id, sample.test_ids);
}

qint64 insert_new(const Transaction& write, const Sample& sample)
{
    refuse_on(stored_day_failure(sample.collection_date, kCollectionDate));
    const qint64 id =
        create_sample(write, sample.patient_id.value_or(0), given(sample.collected_by), given(sample.collection_date),
                      {.center_id = stored(sample.center_id),
                       .collector_id = stored(sample.collector_id),
                       .doctor_id = stored(sample.doctor_id),
                       .status = given(sample.status),
                       .notes = given(sample.notes),
                       .sample_id = given(sample.label)});
    if (!sample.test_ids.isEmpty()) assign_tests_to_sample(write, id, sample.test_ids);
    return id;
}

}  // namespace

QList<Sample> SamplesService::list(const SampleListFilter& filter) const
{
    QList<Sample> samples;
    for (const Record& row : list_samples(db(), filter)) samples << sample_from_record(row);
    return samples;
}

std::function<QVariant()> SamplesService::list_read(const SampleListFilter& filter) const
{
    return read_off_thread([filter](Db& conn) { return QVariant::fromValue(SamplesService(conn).list(filter)); });
}

std::optional<Sample> SamplesService::find(qint64 sample_id) const
{
    const std::optional<Record> row = get_sample(db(), sample_id);
    if (!row) return std::nullopt;
    return sample_from_record(*row);
}

QList<qint64> SamplesService::test_ids_of(qint64 sample_id) const
{
    QList<qint64> ids;
    for (const Record& test : get_sample_tests(db(), sample_id)) ids << test.value(QStringLiteral("id")).toLongLong();
    return ids;
}

qint64 SamplesService::report_count(qint64 sample_id) const { return count_reports_of_sample(db(), sample_id); }

ValidationMessage SamplesService::entry_failure(const Sample& sample)
{
    if (!sample.patient_id) return QStringLiteral("Please select a patient.");
    if (sample.test_ids.isEmpty()) return QStringLiteral("Please select at least one test.");
    return std::nullopt;
}

qint64 SamplesService::save(const Sample& sample)
{
    refuse_on(entry_failure(sample));
    Transaction save(db());
    qint64 id = sample.id;
    if (id != 0)
        write_changes(save, sample);
    else
        id = insert_new(save, sample);
    save.complete();
    return id;
}

void SamplesService::remove(qint64 sample_id)
{
    Transaction deletion(db());
    if (!delete_sample(deletion, sample_id)) throw sample_not_found(sample_id);
    deletion.complete();
}

int SamplesService::remove_each(const QList<qint64>& sample_ids) { return delete_each(sample_ids, delete_sample); }

QList<PatientPick> SamplesService::patients_to_pick(const QString& search, int limit) const
{
    return typed_rows(list_patients(db(), search, limit), &patient_pick_from_record);
}

std::optional<Patient> SamplesService::patient_to_pick(qint64 patient_id) const
{
    return typed_row(get_patient(db(), patient_id), &patient_from_record);
}

QList<Doctor> SamplesService::doctors_to_pick(const QString& search, int limit) const
{
    return typed_rows(list_doctors(db(), search, limit), &doctor_from_record);
}

std::optional<Doctor> SamplesService::doctor_to_pick(qint64 doctor_id) const
{
    return typed_row(get_doctor(db(), doctor_id), &doctor_from_record);
}

QList<CollectionCenter> SamplesService::centers_to_pick() const
{
    return typed_rows(center_records(db()), &collection_center_from_record);
}

std::optional<CollectionCenter> SamplesService::center_to_pick(qint64 center_id) const
{
    return typed_row(center_record(db(), center_id), &collection_center_from_record);
}

QList<SampleCollector> SamplesService::collectors_to_pick(const QString& search, int limit) const
{
    return typed_rows(list_sample_collectors(db(), std::nullopt, search, limit), &sample_collector_from_record);
}

std::optional<SampleCollector> SamplesService::collector_to_pick(qint64 collector_id) const
{
    return typed_row(get_sample_collector(db(), collector_id), &sample_collector_from_record);
}
