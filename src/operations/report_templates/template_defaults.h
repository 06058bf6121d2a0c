#pragma once

#include "render/print_palette.h"

#include <QString>

// What a new report template holds until its designer changes it. These are the user's template
// data, stored with the design, not colours of the program's own look.
namespace template_defaults {

inline const QString kBorderStyle = QStringLiteral("solid");
inline const QString kBorderColor = PRINT_RULE;

}  // namespace template_defaults
