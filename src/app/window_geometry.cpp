#include "app/window_geometry.h"

#include <algorithm>
#include <cmath>

namespace {
// Division that rounds toward minus infinity, so negative offsets stay on the screen's side.
int floor_half(int value) { return static_cast<int>(std::floor(value / 2.0)); }
}  // namespace

QRect main_window_geometry(const QSize& screen)
{
    const int width = std::max(kMainWindowMinimumSize.width(), std::min(static_cast<int>(screen.width() * 0.8), 1920));
    const int height =
        std::max(kMainWindowMinimumSize.height(), std::min(static_cast<int>(screen.height() * 0.85), 1080));
    return {floor_half(screen.width() - width), floor_half(screen.height() - height), width, height};
}
