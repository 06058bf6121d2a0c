#pragma once

#include <QWidget>

#include <functional>

// Runs `work` once from the event loop, a moment after `window` has first been painted, so that
// what it builds ahead of time holds back neither that paint nor what the paint pass hands on.
// Nothing runs if the window goes first.
void after_first_paint(QWidget* window, std::function<void()> work);
