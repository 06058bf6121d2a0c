#pragma once

#include "permissions/guards.h"

#include <QString>

class QWidget;

// Widget-facing permission guards; the answers come from permissions/guards. An action that is
// refused hides what the user cannot use, and an action handler stops with a warning.

// Hides and then disables `button` when the action is refused; an allowed action changes nothing.
void guard_button(QWidget* button, const QObject* widget, const QString& module = QString(),
                  const QString& action = QStringLiteral("create"));
// Disables `input` when the action is refused: it stays in sight, with the disabled look, and takes
// no typing, ticking or choosing; an allowed action changes nothing.
void guard_input(QWidget* input, const QObject* widget, const QString& module = QString(),
                 const QString& action = QStringLiteral("update"));
// Hides `target_widget` when the action is refused; its enabled state is left alone.
void guard_widget(QWidget* target_widget, const QObject* widget, const QString& module = QString(),
                  const QString& action = QStringLiteral("read"));
// True when allowed; otherwise shows the "Access Denied" warning over `widget` and returns false.
bool enforce_permission(QWidget* widget, const QString& module, const QString& action);
