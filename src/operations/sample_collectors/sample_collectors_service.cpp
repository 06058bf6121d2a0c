#include "operations/sample_collectors/sample_collectors_service.h"

#include "data/repositories/collection_centers.h"
#include "data/repositories/sample_collectors.h"
#include "operations/common/typed_rows.h"
#include "operations/sample_collectors/collector_list_load.h"
#include "operations/sample_collectors/collector_store.h"

SampleCollectorsService::SampleCollectorsService(Db& db) : ServiceBase(db) {}

std::function<QVariant()> SampleCollectorsService::list_read(const QString& search, int photo_size,
                                                             const QColor& ring) const
{
    return read_off_thread([search, photo_size, ring](Db& conn) {
        return QVariant::fromValue(load_collector_list(conn, search, photo_size, ring));
    });
}

std::function<QVariant()> SampleCollectorsService::later_photos_read(const QList<SampleCollector>& rows,
                                                                     qsizetype first, int photo_size,
                                                                     const QColor& ring,
                                                                     const std::stop_token& wanted) const
{
    return read_off_thread([rows, first, photo_size, ring, wanted](Db&) {
        return QVariant::fromValue(
            collector_photos(rows, first, rows.size(), photo_size, ring, PhotoCores::Half, wanted));
    });
}

std::optional<SampleCollector> SampleCollectorsService::collector(qint64 collector_id) const
{
    const std::optional<Record> row = get_sample_collector(db(), collector_id);
    if (!row) return std::nullopt;
    return sample_collector_from_record(*row);
}

QList<CollectionCenter> SampleCollectorsService::centers() const
{
    return typed_rows(list_collection_centers(db()), collection_center_from_record);
}

ValidationMessage SampleCollectorsService::entry_failure(const SampleCollector& collector)
{
    return first_of({
        required_failure(collector.first_name, QStringLiteral("First Name")),
        collector.age ? age_range_failure(*collector.age) : std::nullopt,
    });
}

std::optional<qint64> SampleCollectorsService::save(const SampleCollector& collector)
{
    refuse_on(entry_failure(collector));
    Record values = sample_collector_to_record(collector);
    values.remove(QStringLiteral("id"));
    values.remove(QStringLiteral("center_name"));
    return store_sample_collector(db(), values, collector.id != 0 ? QVariant(collector.id) : QVariant());
}

bool SampleCollectorsService::remove(qint64 collector_id)
{
    return in_one_write([collector_id](Db& conn) { return delete_sample_collector_pending(conn, collector_id); });
}

int SampleCollectorsService::remove_each(const QList<qint64>& collector_ids)
{
    // A collector deleted meanwhile is a failure, not a deletion.
    return delete_each(collector_ids, [](Db& conn, qint64 id) { return delete_sample_collector_pending(conn, id); });
}
