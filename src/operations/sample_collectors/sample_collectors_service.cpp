/*
 * Offers reads and writes of sample collectors over the service's connection. The list and its
 * later photos are handed out as functions that work off the thread on a connection given to them,
 * while single reads, saves and deletions run at once on db(). Both ways of adding a collector
 * pass entry_failure before anything is written.
 */
#include "operations/sample_collectors/sample_collectors_service.h"

#include "data/repositories/collection_centers.h"
#include "data/repositories/sample_collectors.h"
#include "data/transaction.h"
#include "operations/common/typed_rows.h"
#include "operations/sample_collectors/collector_list_load.h"
#include "operations/sample_collectors/collector_store.h"
#include "operations/uploads/pending_copies.h"

SampleCollectorsService::SampleCollectorsService(Db& db) : ServiceBase(db) {}

std::function<QVariant()> SampleCollectorsService::list_read(const QString& search, int photo_size,
                                                             const QColor& ring) const
{
    // Everything is captured by value, since the function runs after this call has returned and
    // its arguments may be gone.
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
        // The result starts at `first`: with first = 20, image 0 belongs to row 20. The connection
        // is not used, as the paths are already in the rows.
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

// The form's rules without a write: a first name is required, a last name is not, and an age is
// checked only when one is given.
ValidationMessage SampleCollectorsService::entry_failure(const SampleCollector& collector)
{
    return first_of({
        required_failure(collector.first_name, QStringLiteral("First Name")),
        collector.age ? age_range_failure(*collector.age) : std::nullopt,
    });
}

std::optional<qint64> SampleCollectorsService::save(const SampleCollector& collector)
{
    // Refused before the transaction opens and before any image is copied.
    refuse_on(entry_failure(collector));
    Record values = sample_collector_to_record(collector);
    // The id travels separately as the record id, and the centre's name belongs to another table.
    values.remove(QStringLiteral("id"));
    values.remove(QStringLiteral("center_name"));
    Transaction save(db());
    PendingCopies copies;
    // An id of 0 marks a collector not yet stored and is passed as null, which makes the store
    // create one.
    const std::optional<qint64> id =
        store_sample_collector(save, values, collector.id != 0 ? QVariant(collector.id) : QVariant(), copies);
    // The collector was deleted meanwhile: neither the write is completed nor the copies kept.
    if (!id) return std::nullopt;
    save.complete();
    // Kept only after the commit, so a write that fails does not leave image copies that no row
    // names.
    copies.keep();
    return id;
}

bool SampleCollectorsService::remove(qint64 collector_id)
{
    // The repository's answer is what the write returns, so the caller learns whether a collector
    // was deleted.
    return in_one_write(
        [collector_id](const Transaction& write) { return delete_sample_collector(write, collector_id); });
}

int SampleCollectorsService::remove_each(const QList<qint64>& collector_ids)
{
    // A collector deleted meanwhile is a failure, not a deletion.
    return delete_each(collector_ids,
                       [](const Transaction& write, qint64 id) { return delete_sample_collector(write, id); });
}

QList<CollectorChoice> SampleCollectorsService::choices(int limit) const
{
    QList<CollectorChoice> choices;
    for (const Record& row : list_sample_collectors(db(), std::nullopt, {}, limit)) {
        // Tested for null before conversion, or a collector without a centre would seem to belong
        // to centre 0.
        const QVariant center_id = row.value(QStringLiteral("center_id"));
        choices.append({row.value(QStringLiteral("id")).toLongLong(),
                        collector_full_name(row.value(QStringLiteral("first_name")).toString(),
                                            row.value(QStringLiteral("last_name")).toString()),
                        center_id.isNull() ? std::nullopt : std::optional<qint64>(center_id.toLongLong()),
                        row.value(QStringLiteral("center_name")).toString()});
    }
    return choices;
}

qint64 SampleCollectorsService::add_named(const QString& first_name, const std::optional<QString>& last_name,
                                          qint64 center_id)
{
    SampleCollector named;
    named.first_name = first_name;
    refuse_on(entry_failure(named));
    qint64 id = 0;
    in_one_write([&](const Transaction& write) {
        // The quick form asks for no gender, so a fixed one is stored; age, address and both
        // images stay unset.
        id = create_sample_collector(write, first_name, last_name, std::nullopt, QStringLiteral("Male"), std::nullopt,
                                     std::nullopt, std::nullopt, center_id);
        return true;
    });
    return id;
}
