#pragma once

class QPushButton;
class QWidget;

// Each click of `button` hides or shows `container` and flips the arrow between "▼" and "▶".
// Starts expanded; the state lives in the connection only.
void install_collapse_toggle(QPushButton* button, QWidget* container);
