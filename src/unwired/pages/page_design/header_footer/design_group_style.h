#pragma once

#include <QString>

// The one look of the designer's group boxes: bold, a 1 px border in the theme's `border`, the
// `bg_surface` background and rounded corners, with the title in `primary` set into the top
// margin. The sizes are each box's own; a font size of 0 sets none. Colours are read from the
// live theme now, so a later theme switch does not restyle a box built before it.
struct DesignGroupSizes {
    int font_px;
    int radius;
    int margin_top;
    int padding;
    int title_left;
    int title_padding;
};

QString design_group_style(const DesignGroupSizes& sizes);

// The sizes of the designer window's and the section panels' boxes.
inline constexpr DesignGroupSizes kSectionGroup{13, 8, 12, 16, 14, 6};
