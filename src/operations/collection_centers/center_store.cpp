/*
 * Stores a collection centre from a form's values, updating the one with `record_id` or creating a
 * new one, and gives back its id. Empty texts become nullopt before either path sees them. The
 * work happens inside the caller's transaction, which is not completed here, so the caller decides
 * whether the row stays.
 */
#include "operations/collection_centers/center_store.h"

#include "data/input_map.h"
#include "data/repositories/collection_centers.h"
#include "data/transaction.h"

namespace {

// Zero, null and text that is no number all mean a new centre.
bool is_record_id(const QVariant& id) { return id.isValid() && !id.isNull() && id.toLongLong() != 0; }

// The form's text, nothing for an empty one.
std::optional<QString> text_of(const QVariantMap& data, const QString& key)
{
    const QString text = data.value(key).toString();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

}  // namespace

std::optional<qint64> store_collection_center(const Transaction& write, const QVariantMap& data,
                                              const QVariant& record_id)
{
    const std::optional<QString> name = text_of(data, QStringLiteral("name"));
    const std::optional<QString> address = text_of(data, QStringLiteral("address"));
    const std::optional<QString> phone = text_of(data, QStringLiteral("phone"));
    const std::optional<QString> email = text_of(data, QStringLiteral("email"));
    const std::optional<QString> manager_name = text_of(data, QStringLiteral("manager_name"));
    qint64 id = 0;
    if (is_record_id(record_id)) {
        id = record_id.toLongLong();
        // All five columns are sent, so a key missing from `data` goes in as no text instead of
        // being left out; an edit has to pass the whole form, not only what changed.
        const Record values{{QStringLiteral("name"), optional_param(name)},
                            {QStringLiteral("address"), optional_param(address)},
                            {QStringLiteral("phone"), optional_param(phone)},
                            {QStringLiteral("email"), optional_param(email)},
                            {QStringLiteral("manager_name"), optional_param(manager_name)}};
        // An edit of centre 7 gives back 7, or nothing when the update reports that it failed.
        if (!update_collection_center(write, id, values)) return std::nullopt;
    } else {
        id = create_collection_center(write, name, address, phone, email, manager_name);
    }
    return id;
}
