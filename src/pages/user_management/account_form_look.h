#pragma once

#include <QString>

class FlatCard;
class IconComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The look the account forms share, read from the live theme when called.

// An empty 38 px role chooser; the form adds the roles.
IconComboBox* _styled_combo(QWidget* parent = nullptr);
// A 26 px rounded label in the caller's #RRGGBB colours, the text made as much darker or lighter as
// it needs to read at 4.5 : 1: the table's role and status badges.
QLabel* _pill_badge(const QString& text, const QString& bg, const QString& fg);

// The one card of an account form, at the top of `form`: a 20 px bold header over the body.
struct AccountFormCard {
    FlatCard* card;
    QLabel* header;
    QVBoxLayout* body;
};
AccountFormCard add_account_form_card(QWidget* form, const QString& header_text, int bottom_margin = 24);
// A new fixed 120 x 42 "Cancel" in surface colours.
QPushButton* form_cancel_button();
// `cancel` and `save` at the right, 10 px below the fields.
QHBoxLayout* form_button_row(QPushButton* cancel, QPushButton* save);
