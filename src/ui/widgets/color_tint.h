#pragma once

#include <QColor>
#include <QString>

// "#RRGGBB" with an alpha of its own, written as a style-sheet rgba() colour. Style sheets read
// an eight-digit "#AARRGGBB", so appending the alpha to the hex text would shift every channel.
QString color_tint(const QString& hex_color, int alpha);

// A style-sheet colour text: "#RRGGBB", a colour name, or "rgba(r, g, b, alpha)" with alpha from
// 0 to 1. Invalid when it is none of these.
QColor style_sheet_color(const QString& text);

// The colour unchanged; `factor` is accepted and ignored.
QString adjust_color(const QString& hex_color, double factor);
