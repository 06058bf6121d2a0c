#pragma once

#include <QString>

// "#RRGGBB" as the decimal text "R, G, B" for an rgba() style colour; every leading "#" is
// stripped first. Throws std::invalid_argument when a pair is missing or not hexadecimal.
QString hex_to_rgb(const QString& hex_color);
