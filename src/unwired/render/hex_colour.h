#pragma once

#include <QString>

// True for "#rgb", "#rrggbb" and "#rrggbbaa" in either letter case, the only colour texts that
// may be written into generated HTML or CSS: anything else could carry more than a colour.
bool is_hex_colour(const QString& text);
