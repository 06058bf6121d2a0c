#pragma once

class QWidget;

// Under an X11 window manager, a frameless window can be told, while the manager takes it into a
// frame of its own, that it sits at 0,0 (its place inside that frame) though it shows where it
// was put; the lists its boxes open are then placed that far from their boxes. Once `window` is
// active, the place its widget holds is given back to its native window wherever the two differ.
void keep_window_place_known(QWidget* window);
