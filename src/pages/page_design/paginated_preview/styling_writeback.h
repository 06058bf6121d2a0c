#pragma once

#include "data/json_text.h"
#include "pages/page_design/design_settings.h"

#include <QString>

// Writes one page section's flat settings back into a template's stored, nested styling:
// the inverse of reading the section settings out of it. Only keys present in `flat` are
// written; "header", "footer", "patient", "pathologist", "notes" and "content" are known, any
// other section writes nothing. A group on the way that is not a map becomes an empty map.
void write_section_settings(Json& styling, const QString& section, const DesignSettings& flat);
