#pragma once

#include "data/json_text.h"

#include <QString>

// The HTML fragment of one header or footer band for the page preview. `section` is "header"
// or "footer"; `type_` "text" renders `config` as a text design (background, text, layout,
// logo, effects), any other type as one picture (image_path, height, alignment, padding,
// margin). `lab` gives the name, address, phone, email and website a text design shows ("Lab
// Name" when it has no name).
//
// Any map is rendered, missing keys and sub-maps taking the designer's defaults: a colour is
// written only when it is #rgb, #rrggbb or #rrggbbaa, a size only as a whole number in its
// control's range, a name only when it is one of its list; anything else takes the default.
// Texts are HTML-escaped and pictures are referred to by file URL. Never throws.
QString generate_section_html(const QString& section, const QString& type_, const Json& config, const Json& lab);
