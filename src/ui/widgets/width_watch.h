#pragma once

#include <functional>

class QWidget;

// Runs `changed` whenever `widget` is resized to another width, for as long as it lives.
void on_width_change(QWidget* widget, std::function<void()> changed);
