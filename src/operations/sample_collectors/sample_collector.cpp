/*
 * Converts a collector between its database record and the typed struct. Absent numbers survive
 * the trip both ways, while null texts become empty ones and stay so when written back.
 */
#include "operations/sample_collectors/sample_collector.h"

namespace {

// Keeps null apart from 0, which toLongLong alone would give for both.
std::optional<qint64> number_at(const Record& record, const QString& key)
{
    const QVariant value = record.value(key);
    if (value.isNull()) return std::nullopt;
    return value.toLongLong();
}

// The counterpart of number_at: an empty optional becomes an invalid QVariant, whose isNull() is
// true, so it reads back as empty.
QVariant number_value(const std::optional<qint64>& number) { return number ? QVariant(*number) : QVariant(); }

}  // namespace

SampleCollector sample_collector_from_record(const Record& record)
{
    // Designated initialisers must follow the order in which the struct declares its fields. Keys
    // the record lacks give empty text, or 0 for the id.
    return {
        .id = record.value(QStringLiteral("id")).toLongLong(),
        .first_name = record.value(QStringLiteral("first_name")).toString(),
        .last_name = record.value(QStringLiteral("last_name")).toString(),
        .age = number_at(record, QStringLiteral("age")),
        .gender = record.value(QStringLiteral("gender")).toString(),
        .address = record.value(QStringLiteral("address")).toString(),
        .photo_path = record.value(QStringLiteral("photo_path")).toString(),
        .id_card_path = record.value(QStringLiteral("id_card_path")).toString(),
        .center_id = number_at(record, QStringLiteral("center_id")),
        .center_name = record.value(QStringLiteral("center_name")).toString(),
    };
}

// The id and the centre's name are included, so a caller that stores the record has to take them
// out first, as SampleCollectorsService::save does.
Record sample_collector_to_record(const SampleCollector& collector)
{
    return {{QStringLiteral("id"), collector.id},
            {QStringLiteral("first_name"), collector.first_name},
            {QStringLiteral("last_name"), collector.last_name},
            {QStringLiteral("age"), number_value(collector.age)},
            {QStringLiteral("gender"), collector.gender},
            {QStringLiteral("address"), collector.address},
            {QStringLiteral("photo_path"), collector.photo_path},
            {QStringLiteral("id_card_path"), collector.id_card_path},
            {QStringLiteral("center_id"), number_value(collector.center_id)},
            {QStringLiteral("center_name"), collector.center_name}};
}

QString full_name(const SampleCollector& collector)
{
    // The trim also removes blanks typed before the first name or after the last; those between
    // the two stay.
    return (collector.first_name + QLatin1Char(' ') + collector.last_name).trimmed();
}
