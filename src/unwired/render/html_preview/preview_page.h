#pragma once

#include "data/json_text.h"

#include <QString>

namespace LivePreviewPage {

// The complete HTML document of one A4 report page mock-up: `header_html` and `footer_html`
// placed as they are (the designer's own generated fragments) around a sample body drawn in
// the `table`, `patient` and `pathologist` maps of `body_cfg` (null, or a missing map or key,
// takes the preview's defaults), headed by the escaped `name` of `lab_info`.
// Throws std::invalid_argument, naming the section and key, when a section is not a map or a
// value has the wrong kind or form (a colour that is not #rgb, #rrggbb or #rrggbbaa, a size
// that is not a whole number): the caller keeps the page it showed.
QString _build_page(const QString& header_html, const QString& footer_html, const Json& lab_info,
                    const Json& body_cfg = Json::object());

}  // namespace LivePreviewPage
