#pragma once

#include <QFrame>
#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The parts the report and invoice designers' toolbars are both made of.

// The toolbar: groups of controls, left to right, going on to a further row when the window is
// narrower than they are, so every control keeps its whole width and text. A group stays
// together on one row.
class DesignerToolbar : public QFrame {
public:
    DesignerToolbar();

    // A new group after the last one; fill its row with the group's controls.
    QHBoxLayout* add_group();
};

// A field caption in front of a control ("Sample:").
QLabel* toolbar_caption(const QString& text);

// The zoom group, added to `row`: the zoom-out button, the percentage ("100%") and the zoom-in
// button; the designer connects the buttons.
struct ZoomButtons {
    QPushButton* zoom_out;
    QLabel* label;
    QPushButton* zoom_in;
};
ZoomButtons add_zoom_buttons(QHBoxLayout* row);

// A toolbar's look for `widget`, matched in the application sheet: "input" (a picker or box),
// "picker" (a button opening a menu of choices), "toggle", "outline" or "cloud". A combo's pop-up
// list takes the input look with it.
void use_toolbar_look(QWidget* widget, const char* look);
