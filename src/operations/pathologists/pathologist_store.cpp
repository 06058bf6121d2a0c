#include "operations/pathologists/pathologist_store.h"

#include "core/uploads.h"
#include "data/repositories/pathologists.h"
#include "data/transaction.h"

namespace {

const QString kSignature = QStringLiteral("signature");

bool is_record_id(const QVariant& id) { return id.isValid() && !id.isNull() && id.toLongLong() != 0; }

}  // namespace

std::optional<qint64> store_pathologist(Db& conn, const QVariantMap& data, const QVariant& record_id)
{
    const bool editing = is_record_id(record_id);
    QString stored_before;
    if (editing) {
        const std::optional<Record> current = get_pathologist(conn, record_id.toLongLong());
        if (!current) return std::nullopt;
        stored_before = current->value(kSignature).toString();
    }
    Record values = data;
    const QString picked = data.value(kSignature).toString();
    QString copy;
    if (!picked.isEmpty() && picked != stored_before) {
        copy = copy_into_uploads(picked, QStringLiteral("signatures"), kSignature);
        values.insert(kSignature, copy);
    }
    UploadCopyGuard guard(copy);
    Transaction save(conn);
    qint64 id = 0;
    if (editing) {
        id = record_id.toLongLong();
        if (!update_pathologist(conn, id, values)) return std::nullopt;
    } else {
        id = create_pathologist(conn, values);
    }
    save.complete();
    guard.keep();
    return id;
}
