#pragma once

class QWidget;

// A hidden widget keeps the resize events of its children pending until it is first shown or
// drawn, and the first drop shadow drawn in the window delivers those of every hidden page at
// once: a click on a page with shadows held the window for all pages built ahead. Polishing a
// page built ahead against the application sheet and drawing one pixel of it do that work while
// the window is idle, not at its first showing.
void lay_out_ahead(QWidget& hidden_page);
