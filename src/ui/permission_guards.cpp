/*
 * Turns the answer of has_permission into widget state or a warning. The three guards only take
 * away: run again once the action is allowed, they do not show or enable what an earlier refusal
 * hid or disabled. enforce_permission is asked when the action is about to run and touches no
 * widget's state.
 */
#include "ui/permission_guards.h"

#include "core/logging.h"
#include "ui/message_box.h"

#include <QWidget>

void guard_button(QWidget* button, const QObject* widget, const QString& module, const QString& action)
{
    if (has_permission(widget, module, action)) return;
    button->setVisible(false);
    button->setEnabled(false);
}

void guard_input(QWidget* input, const QObject* widget, const QString& module, const QString& action)
{
    if (!has_permission(widget, module, action)) input->setEnabled(false);
}

void guard_widget(QWidget* target_widget, const QObject* widget, const QString& module, const QString& action)
{
    if (!has_permission(widget, module, action)) target_widget->setVisible(false);
}

bool enforce_permission(QWidget* widget, const QString& module, const QString& action)
{
    if (has_permission(widget, module, action)) return true;
    try {
        show_warning(widget, QStringLiteral("Access Denied"), access_denied_message(module, action));
    } catch (const std::exception& error) {
        // The refusal stands even when its warning cannot be shown.
        get_logger(QStringLiteral("src.ui.permission_guards"))
            .warning(QStringLiteral("Access Denied warning could not be shown: ") + QString::fromUtf8(error.what()));
    }
    // Reached whether or not the warning was shown, so the caller has to stop on false.
    return false;
}
