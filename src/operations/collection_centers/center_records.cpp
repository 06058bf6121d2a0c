/*
 * Passes both reads, the list and the single centre, straight to the collection centres'
 * repository.
 */
#include "operations/collection_centers/center_records.h"

#include "data/repositories/collection_centers.h"

Records center_records(Db& conn) { return list_collection_centers(conn); }

std::optional<Record> center_record(Db& conn, qint64 center_id) { return get_collection_center(conn, center_id); }
