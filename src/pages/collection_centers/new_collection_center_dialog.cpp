#include "pages/collection_centers/new_collection_center_dialog.h"

#include "operations/collection_centers/center_store.h"
#include "pages/collection_centers/collection_center_form_widget.h"
#include "pages/forms/chain_form_dialog.h"

std::optional<AddedCenter> add_collection_center_in_dialog(Db& conn, QWidget* host)
{
    const std::optional<ChainAdded> added = add_in_chain_dialog<CollectionCenterFormWidget>(
        conn, host,
        {QStringLiteral("New Collection Center"), 750, QStringLiteral("collection_centers"),
         QStringLiteral("the collection center form")},
        [&conn](const QVariantMap& data) { return *store_collection_center(conn, data, QVariant()); });
    if (!added) return std::nullopt;
    return AddedCenter{added->id, added->data.value(QStringLiteral("name")).toString()};
}
