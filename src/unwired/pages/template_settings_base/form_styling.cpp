/*
 * Reads the form's three entries out of a stored design document and writes them back.
 * read_form_styling() turns the stored value into an object and notes whether its maps are usable,
 * the getters fall back on defaults, and with_form_entries() repairs the maps it needs while
 * setting the entries.
 */
#include "unwired/pages/template_settings_base/form_styling.h"

#include "core/errors.h"

namespace template_settings {

namespace {

// The text at `path` inside `design`, or `fallback` when any step is missing or no text.
QString text_at(const Json& design, std::initializer_list<const char*> path, const QString& fallback)
{
    // Walks by pointer, so no part of the document is copied on the way down.
    const Json* node = &design;
    for (const char* key : path) {
        if (!node->is_object()) return fallback;
        const auto it = node->find(key);
        if (it == node->end()) return fallback;
        node = &*it;
    }
    return node->is_string() ? QString::fromStdString(node->get<std::string>()) : fallback;
}

bool absent_or_object(const Json& design, const char* key)
{
    // A missing map counts as fine, because saving can create it without losing anything.
    const auto it = design.find(key);
    return it == design.end() || it->is_object();
}

// The map under `key`, made (or made anew over what is no map) when needed.
Json& map_at(Json& design, const char* key)
{
    // The index operator inserts a null for a missing key, so missing and wrongly typed entries
    // are repaired by the same test. The design itself has to be an object or a null, or the
    // operator throws.
    Json& entry = design[key];
    if (!entry.is_object()) entry = Json::object();
    return entry;
}

std::string color_or_default(const QString& entered)
{
    const QString trimmed = entered.trimmed();
    return (trimmed.isEmpty() ? kDefaultTemplateColor : trimmed).toStdString();
}

}  // namespace

QString FormStyling::table_header_color() const
{
    return text_at(design, {"colors", "tableHeader"}, kDefaultTemplateColor);
}

QString FormStyling::title_color() const { return text_at(design, {"title", "color"}, kDefaultTemplateColor); }

QString FormStyling::signature_path() const { return text_at(design, {"images", "signature", "path"}, {}); }

FormStyling read_form_styling(const QVariant& stored)
{
    FormStyling styling;
    if (stored.typeId() == QMetaType::QVariantMap) {
        styling.design = variant_to_json(stored);
    } else {
        const QString text = stored.toString();
        // Nothing stored is a readable, empty design, unlike text that fails to parse.
        if (text.isEmpty()) return styling;
        try {
            styling.design = json_loads(text);
        } catch (const DataError&) {
            styling.design = Json::object();
            styling.readable = false;
            return styling;
        }
    }
    if (!styling.design.is_object()) {
        styling.design = Json::object();
        styling.readable = false;
        return styling;
    }
    const Json& design = styling.design;
    // Checks the maps and not the values in them: a "colors" that is a list makes this false,
    // while a number under "tableHeader" leaves it true and the getter returns the default. The
    // inner at() is reached when "images" exists and is an object.
    styling.readable = absent_or_object(design, "colors") && absent_or_object(design, "title")
                       && absent_or_object(design, "images")
                       && (!design.contains("images") || absent_or_object(design.at("images"), "signature"));
    return styling;
}

Json with_form_entries(Json design, const QString& table_header_color, const QString& title_color,
                       const QString& signature_path)
{
    // The design is a copy, so the caller's document stays unchanged. This test has to come before
    // map_at(), which indexes into it by key.
    if (!design.is_object()) design = Json::object();
    map_at(design, "colors")["tableHeader"] = color_or_default(table_header_color);
    map_at(design, "title")["color"] = color_or_default(title_color);
    // Unlike the colours, a blank path is stored as an empty text, which is how a signature is
    // removed.
    map_at(map_at(design, "images"), "signature")["path"] = signature_path.trimmed().toStdString();
    return design;
}

}  // namespace template_settings
