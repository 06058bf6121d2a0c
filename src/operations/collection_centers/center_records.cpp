#include "operations/collection_centers/center_records.h"

#include "data/repositories/collection_centers.h"

Records center_records(Db& conn) { return list_collection_centers(conn); }

std::optional<Record> center_record(Db& conn, qint64 center_id) { return get_collection_center(conn, center_id); }

qint64 create_named_center_pending(Db& conn, const std::optional<QString>& name, const std::optional<QString>& address)
{
    return create_collection_center_pending(conn, name, address);
}
