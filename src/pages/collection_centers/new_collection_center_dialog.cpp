/*
 * Runs the centre form in a dialog and returns the new centre's id and name, so that the calling
 * form can use it at once.
 */
#include "pages/collection_centers/new_collection_center_dialog.h"

#include "operations/common/services.h"
#include "pages/collection_centers/collection_center_form_widget.h"
#include "pages/forms/chain_form_dialog.h"

std::optional<AddedCenter> add_collection_center_in_dialog(Services& services, QWidget* host)
{
    CollectionCentersService& centers = services.collection_centers;
    const auto added = add_in_chain_dialog<CollectionCenterFormWidget>(
        services.settings, host,
        {QStringLiteral("New Collection Center"), 750, QStringLiteral("collection_centers"),
         QStringLiteral("the collection center form")},
        [&centers](const CollectionCenter& entered) { return *centers.save(entered); });
    // Nothing was added, so the caller gets none and can keep its present choice.
    if (!added) return std::nullopt;
    // The name comes from the form's data, without another read.
    return AddedCenter{added->id, added->data.name};
}
