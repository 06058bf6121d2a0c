#pragma once

#include "unwired/render/html_preview/styling_section.h"

#include <QString>

// The sample patient block of the HTML page mock-up in the `patient` styling: "Horizontal",
// "Table", "Compact" or "Vertical" (compared exactly), any other layout the three-column grid.
// The outline takes the result table's border width.
QString preview_patient_block(const StylingSection& patient, int table_border_width);
