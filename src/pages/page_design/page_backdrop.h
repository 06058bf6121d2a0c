#pragma once

class QScrollArea;

// Names the bars of the scroll a designer's pages sit in, for their look in the application sheet.
void name_page_scroll_bars(QScrollArea* area);
