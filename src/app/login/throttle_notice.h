#pragma once

#include <QString>

class QWidget;

// Tells the user that too many failed tries hold this user name back for `seconds`.
void show_throttle_notice(QWidget* parent, int seconds);
