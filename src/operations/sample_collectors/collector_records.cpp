/*
 * Thin passage from the forms to the collector repository, working on the caller's connection and
 * adding no checks or transaction of its own.
 */
#include "operations/sample_collectors/collector_records.h"

#include "data/repositories/sample_collectors.h"

Records collector_records(Db& conn, std::optional<qint64> center_id, const QString& search, int limit)
{
    return list_sample_collectors(conn, center_id, search, limit);
}

std::optional<Record> collector_record(Db& conn, qint64 collector_id)
{
    return get_sample_collector(conn, collector_id);
}

qint64 create_named_collector_pending(Db& conn, const std::optional<QString>& first_name,
                                      const std::optional<QString>& last_name, std::optional<qint64> center_id)
{
    // The values between the names and the centre are left unset. An absent name is passed on as
    // absent, not as empty text.
    return create_sample_collector_pending(conn, first_name, last_name, std::nullopt, std::nullopt, std::nullopt,
                                           std::nullopt, std::nullopt, center_id);
}
