/*
 * Reads a test's design by the stored value's type: a map goes straight to from_config, anything
 * else is parsed as JSON text.
 */
#include "operations/reports/stored_result_design.h"

#include "data/json_text.h"

ResultDesign stored_result_design(const QVariant& stored)
{
    if (stored.isNull()) return {};
    if (stored.typeId() == QMetaType::QVariantMap) return ResultDesign::from_config(stored.toMap());
    try {
        // Empty text is no valid JSON; read as {} it gives the empty design without a throw.
        const Json document = json_loads(stored.toString().isEmpty() ? QStringLiteral("{}") : stored.toString());
        return document.is_object() ? ResultDesign::from_config(json_to_variant(document).toMap()) : ResultDesign();
    } catch (const std::exception&) {
        return {};
    }
}
