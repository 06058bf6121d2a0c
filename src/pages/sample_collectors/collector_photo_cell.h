#pragma once

class QImage;
class QWidget;

// The photo column's cell: the round thumbnail the list load made, or, for a collector without a
// photo file, a round "👤" placeholder.
QWidget* create_photo_widget(const QImage& thumbnail);
