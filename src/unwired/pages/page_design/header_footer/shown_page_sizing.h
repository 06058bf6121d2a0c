#pragma once

class QStackedWidget;

// Makes `stack`, whose pages are all added, as tall as the page it shows rather than its
// tallest page, now and after every switch: a short page is not padded out to the height of a
// long one that is hidden.
void size_by_shown_page(QStackedWidget* stack);
