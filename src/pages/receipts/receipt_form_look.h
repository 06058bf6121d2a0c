#pragma once

#include <QString>

class QFrame;
class QLabel;

// The pieces the new-receipt form is built of; the application sheet gives their looks.

// A label in the look `look` (its colour, size and weight), not placed in a layout.
QLabel* receipt_look_label(const QString& text, const char* look);
// A bold section heading ("1. Select Patient"), not placed in a layout.
QLabel* receipt_section_heading(const QString& text);
// A one-pixel horizontal divider, not placed in a layout.
QFrame* receipt_divider();
