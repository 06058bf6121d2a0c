#pragma once

// Widths of the sidebar's two forms and the length of the animation between them.
inline constexpr int EXPANDED_WIDTH = 250;
inline constexpr int COLLAPSED_WIDTH = 72;
inline constexpr int ANIMATION_DURATION = 250;
