#include "operations/pathologists/pathologists_service.h"

#include "data/repositories/pathologists.h"
#include "data/repositories/reports.h"
#include "data/transaction.h"
#include "operations/common/typed_rows.h"
#include "operations/pathologists/pathologist_store.h"
#include "operations/uploads/pending_copies.h"

namespace {

// A report whose last signer goes keeps the mark in the same write, so it never falls back to
// the default pathologists, who did not sign it.
bool delete_signer(const Transaction& write, qint64 pathologist_id)
{
    mark_reports_losing_last_signer(write, pathologist_id);
    return delete_pathologist(write, pathologist_id);
}

}  // namespace

PathologistsService::PathologistsService(Db& db) : ServiceBase(db) {}

std::function<QVariant()> PathologistsService::pathologists_read() const
{
    return read_off_thread(
        [](Db& conn) { return QVariant::fromValue(typed_rows(list_pathologists(conn), pathologist_from_record)); });
}

QList<Pathologist> PathologistsService::all() const
{
    return typed_rows(list_pathologists(db()), pathologist_from_record);
}

std::optional<Pathologist> PathologistsService::pathologist(qint64 pathologist_id) const
{
    const std::optional<Record> row = get_pathologist(db(), pathologist_id);
    if (!row) return std::nullopt;
    return pathologist_from_record(*row);
}

ValidationMessage PathologistsService::entry_failure(const Pathologist& pathologist)
{
    return required_failure(pathologist.name, QStringLiteral("Name"));
}

std::optional<qint64> PathologistsService::save(const Pathologist& pathologist)
{
    refuse_on(entry_failure(pathologist));
    Record values = pathologist_to_record(pathologist);
    values.remove(QStringLiteral("id"));
    Transaction save(db());
    PendingCopies copies;
    const std::optional<qint64> id =
        store_pathologist(save, values, pathologist.id != 0 ? QVariant(pathologist.id) : QVariant(), copies);
    if (!id) return std::nullopt;
    save.complete();
    copies.keep();
    return id;
}

qint64 PathologistsService::signed_reports(qint64 pathologist_id) const
{
    return count_signed_reports(db(), pathologist_id);
}

bool PathologistsService::remove(qint64 pathologist_id)
{
    return in_one_write([pathologist_id](const Transaction& write) { return delete_signer(write, pathologist_id); });
}

int PathologistsService::remove_each(const QList<qint64>& pathologist_ids)
{
    // A pathologist deleted meanwhile is a failure, not a deletion.
    return delete_each(pathologist_ids, delete_signer);
}
