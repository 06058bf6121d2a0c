#pragma once

class QPrintPreviewDialog;

// Gives Qt's print preview the program's look where the global style sheet leaves a part of it
// unreadable: the zoom box's own line edit took the padding and border of every line edit and
// left its value a sliver of room.
void fit_print_preview_look(QPrintPreviewDialog& dialog);
