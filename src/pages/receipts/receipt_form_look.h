#pragma once

#include <QString>

class QFrame;
class QLabel;

// The pieces the new-receipt form is built of, in the live theme's colours when made.

// The style sheet of the form's combo boxes (patient, payment mode, payment status).
QString receipt_combo_style();
// A bold section heading ("1. Select Patient"), not placed in a layout.
QLabel* receipt_section_heading(const QString& text);
// A one-pixel horizontal divider, not placed in a layout.
QFrame* receipt_divider();
// A label's style: its colour, size in px and weight on a transparent ground. Fonts go in the
// style sheet, since the program's sheet sets every label's size and weight.
QString receipt_label_style(const QString& color, int size_px, int weight);
// The highlight of the combo boxes' lists and of the patient search's pop-up: the primary colour
// at alpha 0x18 in the light theme, at 0x25 in any other.
QString receipt_highlight_color();
