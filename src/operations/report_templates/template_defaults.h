#pragma once

#include <QString>

// What a new report template holds until its designer changes it. These are the user's template
// data, stored with the design, not colours of the program's own look.
namespace template_defaults {

inline const QString kBorderStyle = QStringLiteral("solid");
inline const QString kBorderColor = QStringLiteral("#E0E0E0");

}  // namespace template_defaults
