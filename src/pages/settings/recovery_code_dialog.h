#pragma once

#include "ui/dialog_shell.h"

class QPushButton;

// Shows the code another computer needs to read this computer's backups, once, with a button
// that copies it.
class RecoveryCodeDialog : public DialogShell {
    Q_OBJECT

public:
    RecoveryCodeDialog(QWidget* parent, const QString& code);

    QPushButton* copy_button = nullptr;
};

void show_recovery_code(QWidget* parent, const QString& code);
