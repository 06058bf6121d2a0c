/*
 * Reads come back from the repository as typed centres, as name choices or as a read to be run
 * later on a pool thread; writes run in a transaction that ends with a commit. An edit is checked
 * against the row read inside its own transaction, so a malformed email or phone number already
 * stored does not block a change to another field. Refusals leave through refuse_on before
 * anything is stored.
 */
#include "operations/collection_centers/collection_centers_service.h"
#include "operations/common/named_rows.h"

#include "data/repositories/collection_centers.h"
#include "data/transaction.h"
#include "operations/collection_centers/center_store.h"
#include "operations/common/typed_rows.h"

CollectionCentersService::CollectionCentersService(Db& db) : ServiceBase(db) {}

std::function<QVariant()> CollectionCentersService::centers_read() const
{
    // The lambda captures nothing and uses only the connection it is handed, because db() belongs
    // to the caller's thread.
    return read_off_thread([](Db& conn) {
        return QVariant::fromValue(typed_rows(list_collection_centers(conn), collection_center_from_record));
    });
}

std::optional<CollectionCenter> CollectionCentersService::center(qint64 center_id) const
{
    const std::optional<Record> row = get_collection_center(db(), center_id);
    if (!row) return std::nullopt;
    return collection_center_from_record(*row);
}

ValidationMessage CollectionCentersService::entry_failure(const CollectionCenter& center,
                                                          const std::optional<CollectionCenter>& stored)
{
    // The order of the list decides which message is shown: an empty name comes before a bad
    // email, and a bad email before a bad phone number.
    return first_of({
        required_failure(center.name, QStringLiteral("Center Name")),
        changed_email_failure(center.email, stored ? std::optional(stored->email) : std::nullopt),
        changed_phone_failure(center.phone, stored ? std::optional(stored->phone) : std::nullopt),
    });
}

std::optional<qint64> CollectionCentersService::save(const CollectionCenter& center)
{
    // A new centre has no stored row to compare with, so it is refused before a write is opened.
    if (center.id == 0) refuse_on(entry_failure(center));
    Transaction save(db());
    if (center.id != 0) {
        // Read in the write, so the values compared are the ones the update replaces.
        const std::optional<Record> stored = get_collection_center(save.connection(), center.id);
        // Nothing has been written at this point, so the transaction is left without complete().
        if (!stored) return std::nullopt;
        refuse_on(entry_failure(center, collection_center_from_record(*stored)));
    }
    // A null id makes this an insert; any other id makes it an update of that row.
    const std::optional<qint64> id = store_collection_center(save, collection_center_to_record(center),
                                                             center.id != 0 ? QVariant(center.id) : QVariant());
    if (id) save.complete();
    return id;
}

bool CollectionCentersService::remove(qint64 center_id)
{
    return in_one_write([center_id](const Transaction& write) { return delete_collection_center(write, center_id); });
}

int CollectionCentersService::remove_each(const QList<qint64>& center_ids)
{
    // A centre deleted meanwhile is a failure, not a deletion.
    return delete_each(center_ids,
                       [](const Transaction& write, qint64 id) { return delete_collection_center(write, id); });
}

NamedChoices CollectionCentersService::choices() const
{
    NamedChoices choices;
    for (const Record& row : list_collection_centers(db())) choices.append(named_choice(row));
    return choices;
}

qint64 CollectionCentersService::add_named(const QString& name, const QString& address)
{
    CollectionCenter named;
    named.name = name;
    refuse_on(entry_failure(named));
    qint64 id = 0;
    // The new id comes out through the captured reference, since the work itself can only return a
    // bool. If the insert or the commit throws, the return below is not reached and no id is
    // handed out.
    in_one_write([&](const Transaction& write) {
        id = create_collection_center(write, name, address);
        return true;
    });
    return id;
}
