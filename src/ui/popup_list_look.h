#pragma once

#include <QString>

class QAbstractItemView;
struct Theme;

// The look of a box's pop-up list, as the pickers show theirs: the theme's surface inside its
// border, padded entries, and the hovered and the current entry on a tint of the primary colour
// in the theme's text colour.

// Its rules for the lists `selector` matches ("QComboBox QAbstractItemView" in a sheet whose
// broader rules would otherwise reach a box's drop-down).
QString popup_list_rules(const QString& selector, const Theme& theme);

// The same as a list's own sheet.
QString popup_list_sheet(const Theme& theme);

// Gives a type-ahead list its look from the live theme. It opens as a window of its own, so its
// own sheet is what keeps the sheet of the card or dialog under it from taking its colours.
void give_popup_list_look(QAbstractItemView* list);
