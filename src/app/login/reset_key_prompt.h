#pragma once

#include "ui/file_chooser.h"

#include <QDialog>
#include <QString>

class AuthSecondaryButton;
class AuthPrimaryButton;

// Offers to save the installation's reset-key file right after the first registration. Skip,
// Escape and the title bar reject it; a saved file accepts it.
class ResetKeyPrompt : public QDialog {
    Q_OBJECT

public:
    ResetKeyPrompt(QWidget* parent, const QString& username, const QString& reset_key, const QString& machine_id,
                   FileChooser files);

    AuthSecondaryButton* skip_btn;
    AuthPrimaryButton* save_btn;

    // Asks for a path and writes the file; a cancelled choice keeps the prompt open.
    void _do_save();

private:
    const QString username_;
    const QString reset_key_;
    const QString machine_id_;
    FileChooser files_;
};
