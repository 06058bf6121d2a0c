#pragma once

#include <QSize>

class QWidget;

// `wanted`, made no larger than the free area of the screen `window` opens on (its parent's
// screen, else its own), less room for the window frame.
QSize size_on_screen(const QWidget* window, QSize wanted);

// Resizes `window` to size_on_screen(window, wanted).
void resize_to_fit_screen(QWidget* window, QSize wanted);
