#pragma once

#include <QString>

class QImage;
class QWidget;

// The photo column's cell: the round thumbnail the list load made, or, for a collector without a
// photo file, a round "👤" placeholder. The cells take their look from photo_cell_style() on the
// page, so that filling hundreds of rows parses no style sheet.
QWidget* create_photo_widget(const QImage& thumbnail);

// The cells' look in the live theme's colours, for the page's own style sheet.
QString photo_cell_style();
