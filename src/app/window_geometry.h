#pragma once

#include <QRect>
#include <QSize>

// The main window's first geometry on a screen of `screen` (its full size, task bar included):
// 80 % of the width and 85 % of the height, within 1024 x 700 and 1920 x 1080, centred. A
// screen smaller than the minimum gives a negative offset.
QRect main_window_geometry(const QSize& screen);

inline constexpr QSize kMainWindowMinimumSize{1024, 700};
