#pragma once

class QSpinBox;
class QWidget;

// A click on a tool of a text editor's `toolbar` leaves the keyboard in `text`, so what is typed
// next lands there in the format chosen: the toolbar's buttons take no focus, and a size chosen in
// `size_box` (by its arrows, or typed and confirmed) hands the focus back to the text.
void keep_typing_in_text(QWidget* toolbar, QSpinBox* size_box, QWidget* text);
