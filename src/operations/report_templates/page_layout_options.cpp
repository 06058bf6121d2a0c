/*
 * Keeps a template's page layout as a stored JSON document and as typed fields read from it.
 * from_styling() takes over the document and set() changes one key of it; both then call
 * read_fields(), so the fields follow the document. Saving bypasses the fields: to_json() lays the
 * document over fresh defaults and to_map() converts the result, so a value assigned straight to a
 * field is not written.
 */
#include "operations/report_templates/page_layout_options.h"

#include "operations/report_templates/template_defaults.h"

#include <QMap>

namespace {

const QStringList& repeated_at_start()
{
    static const QStringList sections = {QStringLiteral("header"), QStringLiteral("footer")};
    return sections;
}

// The stored value of `key` read as the designer's controls read it; `fallback` when missing.
QVariant stored_value(const Json& stored, const char* key, const QVariant& fallback)
{
    const auto it = stored.find(key);
    return it == stored.end() ? fallback : json_to_variant(*it);
}

QStringList section_list(const Json& stored, const char* key, const QStringList& absent)
{
    const QVariant value = stored_value(stored, key, QVariant());
    // A list stored empty is still a value and stays empty, so that no section is repeated; only a
    // missing or null one gives the default.
    if (!value.isValid() || value.isNull()) return absent;
    return value.toStringList();
}

}  // namespace

PageLayoutOptions::PageLayoutOptions()
    : global_border_style(template_defaults::kBorderStyle), global_border_color(template_defaults::kBorderColor),
      static_sections(repeated_at_start())
{
}

PageLayoutOptions PageLayoutOptions::from_styling(const Json& styling)
{
    PageLayoutOptions options;
    // The end iterator stands both for a styling that is no object and for a missing key, so one
    // test below covers the two.
    const auto stored = styling.is_object() ? styling.find("layout_options") : styling.end();
    if (stored != styling.end() && stored->is_object()) options._stored = *stored;
    options.read_fields();
    return options;
}

void PageLayoutOptions::set(const QString& key, const QVariant& value)
{
    _stored[key.toStdString()] = variant_to_json(value);
    read_fields();
}

void PageLayoutOptions::read_fields()
{
    // The fallbacks come from a new object, not from the current fields, which may hold earlier
    // values. The constructor must therefore never call read_fields(), or the two would recurse
    // without end.
    const PageLayoutOptions start;
    // The fallback serves a missing key only; stored text that is not a number reads as 0.
    const auto number = [&](const char* key, int fallback) { return stored_value(_stored, key, fallback).toInt(); };
    page_margin_top = number("page_margin_top", start.page_margin_top);
    page_margin_bottom = number("page_margin_bottom", start.page_margin_bottom);
    page_margin_left = number("page_margin_left", start.page_margin_left);
    page_margin_right = number("page_margin_right", start.page_margin_right);
    section_spacing = number("section_spacing", start.section_spacing);
    section_padding = number("section_padding", start.section_padding);
    global_border_width = number("global_border_width", start.global_border_width);
    global_border_style = stored_value(_stored, "global_border_style", start.global_border_style).toString();
    global_border_color = stored_value(_stored, "global_border_color", start.global_border_color).toString();
    static_sections = section_list(_stored, "static_sections", start.static_sections);
    hidden_sections = section_list(_stored, "hidden_sections", start.hidden_sections);
}

Json PageLayoutOptions::to_json() const
{
    // Supplies the defaults below. The two section lists are not among them, so they are written
    // only once they have been stored or set.
    const PageLayoutOptions start;
    // Sorted as the designer has always written them.
    QMap<QString, Json> ordered = {
        {QStringLiteral("page_margin_top"), start.page_margin_top},
        {QStringLiteral("page_margin_bottom"), start.page_margin_bottom},
        {QStringLiteral("page_margin_left"), start.page_margin_left},
        {QStringLiteral("page_margin_right"), start.page_margin_right},
        {QStringLiteral("section_spacing"), start.section_spacing},
        {QStringLiteral("section_padding"), start.section_padding},
        {QStringLiteral("global_border_width"), start.global_border_width},
        {QStringLiteral("global_border_style"), start.global_border_style.toStdString()},
        {QStringLiteral("global_border_color"), start.global_border_color.toStdString()},
    };
    // insert() replaces an existing key, so a stored margin of 35 wins over the default 20, and a
    // key unknown here is added.
    for (auto it = _stored.begin(); it != _stored.end(); ++it) ordered.insert(QString::fromStdString(it.key()), *it);
    Json result = Json::object();
    for (auto it = ordered.cbegin(); it != ordered.cend(); ++it) result[it.key().toStdString()] = it.value();
    return result;
}

QVariantMap PageLayoutOptions::to_map() const { return json_to_variant(to_json()).toMap(); }
