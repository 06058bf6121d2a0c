#include "operations/samples/sample_columns.h"

#include <QVariantList>

namespace {

std::optional<qint64> reference(const QVariant& value)
{
    if (!value.isValid() || value.isNull() || value.toString().isEmpty()) return std::nullopt;
    return value.toLongLong();
}

}  // namespace

Sample sample_from_record(const Record& row)
{
    Sample sample;
    sample.id = row.value(QStringLiteral("id")).toLongLong();
    sample.label = row.value(QStringLiteral("sample_id")).toString();
    sample.patient_id = reference(row.value(QStringLiteral("patient_id")));
    sample.center_id = reference(row.value(QStringLiteral("center_id")));
    sample.collector_id = reference(row.value(QStringLiteral("collector_id")));
    sample.doctor_id = reference(row.value(QStringLiteral("doctor_id")));
    sample.collected_by = row.value(QStringLiteral("collected_by")).toString();
    sample.collection_date = row.value(QStringLiteral("collection_date")).toString();
    const QString status = row.value(QStringLiteral("status")).toString();
    if (!status.isEmpty()) sample.status = status;
    sample.notes = row.value(QStringLiteral("notes")).toString();
    for (const QVariant& id : row.value(QStringLiteral("test_ids")).toList()) sample.test_ids << id.toLongLong();
    sample.patient_name = row.value(QStringLiteral("patient_name")).toString();
    sample.patient_phone = row.value(QStringLiteral("patient_phone")).toString();
    sample.center_name = row.value(QStringLiteral("center_name")).toString();
    sample.center_address = row.value(QStringLiteral("center_address")).toString();
    sample.collector_full_name = row.value(QStringLiteral("collector_full_name")).toString();
    sample.test_names = row.value(QStringLiteral("test_names")).toString();
    return sample;
}
