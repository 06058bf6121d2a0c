/*
 * Lists the collection centres for a picker and adds a missing one through the service's
 * in_one_write.
 */
#include "operations/collection_centers/center_choices.h"

#include "data/repositories/collection_centers.h"
#include "operations/collection_centers/collection_centers_service.h"
#include "operations/common/named_rows.h"

NamedChoices center_choices(const CollectionCentersService& centers)
{
    NamedChoices choices;
    for (const Record& row : list_collection_centers(centers.unconverted_connection()))
        choices.append(named_choice(row));
    return choices;
}

qint64 add_named_center(CollectionCentersService& centers, const QString& name, const QString& address)
{
    CollectionCenter named;
    named.name = name;
    // The address has no part in this check, and a refusal comes before any write opens.
    refuse_on(CollectionCentersService::entry_failure(named));
    qint64 id = 0;
    centers.in_one_write([&](Db& conn) {
        id = create_collection_center_pending(conn, name, address);
        return true;
    });
    return id;
}
