#pragma once

class QWidget;

// A hidden widget keeps the resize events of its children pending until it is first shown or
// drawn, and the first drop shadow drawn in the window delivers those of every hidden page at
// once: a click on a page with shadows held the window for all pages built ahead. Drawing one
// pixel of a page built ahead delivers its own while the window is idle.
void lay_out_ahead(QWidget& hidden_page);
