#pragma once

#include <QList>
#include <QString>

#include <utility>

// A button's two gradient colours: start, end.
using GradientPair = std::pair<QString, QString>;
// Key to pair, in the order readers walk them (the profile page cycles through it).
using GradientTable = QList<std::pair<QString, GradientPair>>;

// The navigation buttons' gradients in the light and the dark theme; the same 23 keys in the
// same order.
extern const GradientTable BUTTON_GRADIENTS;
extern const GradientTable BUTTON_GRADIENTS_DARK;

// The pair for an icon name: the dark table for exactly "dark", else the light one; a key that
// the table lacks gives that theme's default pair.
GradientPair _get_button_gradient(const QString& icon_name, const QString& theme_name);
