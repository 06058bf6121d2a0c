#pragma once

#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// The parts the report and invoice designers' toolbars are both made of.

// The toolbar: one 44-high row of controls in a strip that scrolls sideways when the window is
// narrower than the row. Fill `row`, then hand `area` to the designer's layout.
struct DesignerToolbar {
    QScrollArea* area;
    QFrame* bar;
    QHBoxLayout* row;
};
DesignerToolbar make_designer_toolbar();

// The vertical line between two groups of the toolbar.
QFrame* toolbar_separator();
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
