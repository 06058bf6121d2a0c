#pragma once

#include <QString>

#include <functional>

class QFormLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
struct Theme;

// The scaffolding every card of the settings page is built from, in the live theme.

// Gives `card` the surface background and returns its vertical layout (margins 30, 20, 30, 30,
// spacing 16).
QVBoxLayout* settings_card_layout(QWidget* card);

// A 22 px icon in the primary colour and a bold title, at the left.
QWidget* create_section_header(const QString& title, const QString& icon_name);

QFrame* create_divider();

// A row with the save button at its right end; `button` receives the button.
QHBoxLayout* save_section_footer(const QString& label, QPushButton*& button, const std::function<void()>& callback);

// A form label in the secondary text colour, at least `min_width` px wide.
QLabel* settings_form_label(const QString& text, int min_width = 150);

// A form with its labels left and the given row spacing.
QFormLayout* settings_form(int vertical_spacing);

// The background of a combo pop-up's hovered and selected items: the primary colour, lighter
// under the light theme.
QString popup_item_tint(const Theme& theme);

// The style sheet of the card's combo boxes.
struct PopupComboLook {
    QString padding;
    int font_px;
    int item_min_height;
    int drop_down_width;
    bool own_arrow_box;  // the drop-down padding and the 16 px arrow of the phone combo
};
QString popup_combo_style(const Theme& theme, const PopupComboLook& look);
