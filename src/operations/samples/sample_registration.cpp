#include "operations/samples/sample_registration.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/samples.h"
#include "data/savepoint.h"
#include "data/transaction.h"

#include <QList>

namespace {

QVariant field(const QVariantMap& payload, const char* key)
{
    const QVariant value = payload.value(QString::fromLatin1(key));
    return value.isValid() && !value.isNull() ? value : QVariant();
}

QList<qint64> test_ids_of(const QVariantMap& payload)
{
    QList<qint64> ids;
    for (const QVariant& id : payload.value(QStringLiteral("test_ids")).toList()) ids << id.toLongLong();
    return ids;
}

DataError sample_not_found(qint64 sample_row_id)
{
    return DataError(QStringLiteral("Sample #%1 was not found; it may have been deleted.").arg(sample_row_id));
}

void require_sample(Db& conn, qint64 sample_row_id)
{
    if (!get_sample(conn, sample_row_id)) throw sample_not_found(sample_row_id);
}

qint64 write(Db& conn, const QVariantMap& payload, const QVariant& record_id)
{
    const QList<qint64> tests = test_ids_of(payload);
    if (record_id.isValid() && !record_id.isNull()) {
        const qint64 id = record_id.toLongLong();
        require_sample(conn, id);
        write_sample_changes(conn, id,
                             {.patient_id = field(payload, "patient_id"),
                              .collected_by = field(payload, "collected_by"),
                              .collection_date = field(payload, "collection_date"),
                              .center_id = field(payload, "center_id"),
                              .collector_id = field(payload, "collector_id"),
                              .doctor_id = field(payload, "doctor_id"),
                              .status = field(payload, "status"),
                              .notes = payload.value(QStringLiteral("notes")).toString(),
                              .sample_id = field(payload, "sample_id"),
                              .clear_unset_references = true});
        replace_sample_tests(conn, id, tests);
        return id;
    }
    const qint64 id = insert_sample(conn, field(payload, "patient_id").toLongLong(), field(payload, "collected_by"),
                                    field(payload, "collection_date"),
                                    {.center_id = field(payload, "center_id"),
                                     .collector_id = field(payload, "collector_id"),
                                     .doctor_id = field(payload, "doctor_id"),
                                     .status = payload.value(QStringLiteral("status"), QStringLiteral("pending")),
                                     .notes = field(payload, "notes"),
                                     .sample_id = field(payload, "sample_id")});
    if (!tests.isEmpty()) replace_sample_tests(conn, id, tests);
    return id;
}

}  // namespace

qint64 store_sample(Db& conn, const QVariantMap& payload, const QVariant& record_id)
{
    Transaction save(conn);
    const qint64 id = write(conn, payload, record_id);
    save.complete();
    return id;
}

void delete_stored_sample(Db& conn, qint64 sample_row_id)
{
    Savepoint deletion(conn, QStringLiteral("delete_stored_sample"));
    if (!delete_sample_pending(conn, sample_row_id)) throw sample_not_found(sample_row_id);
    deletion.release();
}
