/*
 * Each function passes its arguments unchanged to one themed message box; confirm also hands back
 * the answer that box returns.
 */
#include "unwired/ui/auth_dialogs.h"

#include "ui/message_box.h"

void show_error_dialog(QWidget* parent, const QString& title, const QString& message)
{
    show_error(parent, title, message);
}

void show_info_dialog(QWidget* parent, const QString& title, const QString& message)
{
    show_info(parent, title, message);
}

bool confirm(QWidget* parent, const QString& title, const QString& message)
{
    return show_question(parent, title, message);
}
