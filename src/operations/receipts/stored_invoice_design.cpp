/*
 * Reads stored invoice design text into a key map; a std::exception thrown while parsing or
 * converting ends as nullopt instead of reaching the caller.
 */
#include "operations/receipts/stored_invoice_design.h"

#include "data/json_text.h"

#include <exception>

std::optional<QVariantMap> stored_invoice_design(const QString& text)
{
    if (text.trimmed().isEmpty()) return std::nullopt;
    try {
        const Json design = json_loads(text);
        if (!design.is_object()) return std::nullopt;
        return json_to_variant(design).toMap();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
