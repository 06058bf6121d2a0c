#include "operations/pathologists/pathologist_store.h"

#include "data/repositories/pathologists.h"
#include "data/transaction.h"
#include "operations/uploads/pending_copies.h"
#include "operations/uploads/picked_picture.h"

namespace {

const QString kSignature = QStringLiteral("signature");

bool is_record_id(const QVariant& id) { return id.isValid() && !id.isNull() && id.toLongLong() != 0; }

}  // namespace

std::optional<qint64> store_pathologist(const Transaction& write, const QVariantMap& data, const QVariant& record_id,
                                        PendingCopies& copies)
{
    Db& conn = write.connection();
    const bool editing = is_record_id(record_id);
    QString stored_before;
    if (editing) {
        const std::optional<Record> current = get_pathologist(conn, record_id.toLongLong());
        if (!current) return std::nullopt;
        stored_before = current->value(kSignature).toString();
    }
    Record values = data;
    const QString picked = data.value(kSignature).toString();
    if (!picked.isEmpty() && picked != stored_before)
        values.insert(kSignature,
                      copies.copy_picture(picked, QStringLiteral("signatures"), kSignature, kPictureLimitBytes));
    qint64 id = 0;
    if (editing) {
        id = record_id.toLongLong();
        if (!update_pathologist(write, id, values)) return std::nullopt;
    } else {
        id = create_pathologist(write, values);
    }
    return id;
}
