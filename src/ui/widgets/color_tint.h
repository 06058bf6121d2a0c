#pragma once

#include <QString>

// "#RRGGBB" with an alpha of its own, written as a style-sheet rgba() colour. Style sheets read
// an eight-digit "#AARRGGBB", so appending the alpha to the hex text would shift every channel.
QString color_tint(const QString& hex_color, int alpha);

// The colour unchanged; `factor` is accepted and ignored.
QString adjust_color(const QString& hex_color, double factor);
