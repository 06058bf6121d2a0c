#pragma once

#include "unwired/render/html_preview/styling_section.h"

#include <QString>

// The sample pathologist and signature block of the HTML page mock-up in the `pathologist`
// styling: the text aligned by the lower-cased `alignment`, the signature line placed with it.
QString preview_pathologist_block(const StylingSection& pathologist);
