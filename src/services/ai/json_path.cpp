/*
 * Walks parsed JSON by keys without throwing on a missing step; the pointer returned points into
 * root and is valid only as long as root is.
 */
#include "services/ai/json_path.h"

const Json* json_at(const Json& root, std::initializer_list<const char*> keys)
{
    const Json* at = &root;
    for (const char* key : keys) {
        // Lists are entered before a key is looked up, so {"choices", "delta"} reads the first
        // choice's delta, while a list under the last key is returned whole.
        if (at->is_array()) {
            if (at->empty()) return nullptr;
            at = &(*at)[0];
        }
        if (!at->is_object() || !at->contains(key)) return nullptr;
        at = &(*at)[key];
    }
    return at;
}

QString json_text(const Json* value)
{
    return value && value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString();
}
