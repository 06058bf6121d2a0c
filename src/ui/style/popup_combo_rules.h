#pragma once

#include <QString>

struct Theme;

// The settings cards' combo boxes: their field, drop-down and pop-up list.
struct PopupComboLook {
    QString padding;
    int font_px;
    int item_min_height;
    int drop_down_width;
    bool own_arrow_box;  // the drop-down padding and the 16 px arrow of the phone combo
};

// The rules of a combo box matched by `selector` ("QComboBox" in a combo's own sheet).
QString popup_combo_rules(const QString& selector, const Theme& theme, const PopupComboLook& look);
