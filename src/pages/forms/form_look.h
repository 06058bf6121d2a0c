#pragma once

#include <QString>

class PrimaryButton;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The look the catalogue forms share, read from the live theme when called.

// A 42 px form combo: input colours, a primary border on hover, a tinted pop-up highlight.
QString form_combo_style();
// A new fixed 120 x 42 "Close" button in surface colours, without parent.
QPushButton* form_close_button();
// A form's closing row: a stretch, then "Close" and a 120 x 42 "Save", in a new layout.
struct FormButtons {
    QHBoxLayout* row;
    QPushButton* close;
    PrimaryButton* save;
};
FormButtons form_buttons();
// `control` below its caption in the secondary text colour, in a new widget without parent.
QWidget* form_labelled(const QString& caption, QWidget* control);
