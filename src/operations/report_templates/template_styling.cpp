/*
 * Reads a template's styling and gets or sets the picture values inside it, at images, then band,
 * then key. Reading stops quietly at a missing level, while writing creates it. stored_styling is
 * the strict read and readable_styling wraps it for display.
 */
#include "operations/report_templates/template_styling.h"

#include "core/errors.h"

namespace {

QString text_of(const QVariant& value) { return value.isValid() ? value.toString() : QString(); }

}  // namespace

Json stored_styling(const QVariant& styling)
{
    if (styling.typeId() == QMetaType::QVariantMap) return variant_to_json(styling);
    const QString text = text_of(styling);
    if (text.trimmed().isEmpty()) return Json::object();
    Json parsed = json_loads(text);
    // The JSON text "null" counts as no design, like empty text; a document such as "[1]" goes on
    // to the throw.
    if (parsed.is_null()) return Json::object();
    if (!parsed.is_object()) throw DataError(QStringLiteral("The stored design is not a JSON object."));
    return parsed;
}

Json readable_styling(const QVariant& styling)
{
    try {
        return stored_styling(styling);
    } catch (const std::exception&) {
        return Json::object();
    }
}

QString styling_image_path(const Json& styling, const char* band)
{
    const auto images = styling.find("images");
    if (images == styling.end() || !images->is_object()) return {};
    const auto entry = images->find(band);
    if (entry == images->end() || !entry->is_object()) return {};
    const auto path = entry->find("path");
    if (path == entry->end() || !path->is_string()) return {};
    return QString::fromStdString(path->get<std::string>());
}

void set_styling_image_value(Json& styling, const char* band, const char* key, const Json& value)
{
    // The keyed access adds a missing entry as null, which the check below turns into a map. An
    // existing map keeps its other keys; any other value, such as a text, is replaced.
    Json& images = styling["images"];
    if (!images.is_object()) images = Json::object();
    Json& entry = images[band];
    if (!entry.is_object()) entry = Json::object();
    entry[key] = value;
}

void fill_styling_image_path(Json& styling, const char* band, const QString& path)
{
    // A picture the styling already names wins: with "a.png" stored, a call with "b.png" leaves
    // "a.png".
    if (path.isEmpty() || !styling_image_path(styling, band).isEmpty()) return;
    set_styling_image_value(styling, band, "path", path.toStdString());
}

QString card_picture_path(const Record& row)
{
    for (const char* column : {"feature_img_path", "card_logo_path"}) {
        const QString path = text_of(row.value(QLatin1String(column)));
        if (!path.isEmpty()) return path;
    }
    // Parsed only when both columns are empty, and with the tolerant read, so an unreadable design
    // still falls through to header_img_path.
    const Json styling = readable_styling(row.value(QStringLiteral("styling")));
    for (const char* band : {"card_logo", "header"}) {
        const QString path = styling_image_path(styling, band);
        if (!path.isEmpty()) return path;
    }
    return text_of(row.value(QStringLiteral("header_img_path")));
}
