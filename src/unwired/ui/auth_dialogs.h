#pragma once

#include <QString>

class QWidget;

// Shorter names for the themed message boxes.

// A modal error box with one "OK" button.
void show_error_dialog(QWidget* parent, const QString& title, const QString& message);
// An information box that closes itself after three seconds unless closed first.
void show_info_dialog(QWidget* parent, const QString& title, const QString& message);
// True only when the user chose "Yes".
bool confirm(QWidget* parent, const QString& title, const QString& message);
