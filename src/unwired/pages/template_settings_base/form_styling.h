#pragma once

#include "data/json_text.h"
#include "render/print_palette.h"

#include <QString>
#include <QVariant>

namespace template_settings {

// The colour a template form shows and saves where the design names none.
inline const QString kDefaultTemplateColor = PRINT_TEAL;

// A template's stored design as the template form sees it: the document and the three entries
// the form edits ("colors"/"tableHeader", "title"/"color", "images"/"signature"/"path").
struct FormStyling {
    // The stored document; an empty object for none, or for one that cannot be read.
    Json design = Json::object();
    // False when a stored design is there but cannot hold the form's entries: text that does
    // not parse, a document that is no object, or one of the entries' maps that is no map.
    // Saving then replaces what cannot be read.
    bool readable = true;

    QString table_header_color() const;
    QString title_color() const;
    QString signature_path() const;
};

// `stored` is the template's "styling": JSON text, a map, or nothing.
FormStyling read_form_styling(const QVariant& stored);

// The design with the form's three entries set; a blank colour is saved as the default colour.
// Every other entry stays as it was; an entry's map that is missing, or is no map, becomes one.
Json with_form_entries(Json design, const QString& table_header_color, const QString& title_color,
                       const QString& signature_path);

}  // namespace template_settings
