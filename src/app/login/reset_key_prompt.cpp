#include "app/login/reset_key_prompt.h"

#include "app/login/auth_primary_button.h"
#include "app/login/auth_secondary_button.h"
#include "auth/reset_key_file.h"
#include "core/private_files.h"
#include "ui/icon_loader.h"
#include "ui/message_box.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ResetKeyPrompt::ResetKeyPrompt(QWidget* parent, const QString& username, const QString& reset_key,
                               const QString& machine_id, FileChooser files)
    : QDialog(parent), username_(username), reset_key_(reset_key), machine_id_(machine_id), files_(std::move(files))
{
    const Theme& theme = current_theme;
    setWindowTitle(QStringLiteral("Save Password Reset Key"));
    setFixedSize(480, 340);
    setObjectName(QStringLiteral("ResetKeyPrompt"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    layout->setSpacing(16);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("ResetKeyIcon"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(load_svg_icon(QStringLiteral("key"), theme.primary, 48).pixmap(48, 48));
    layout->addWidget(icon);
    auto* heading = new QLabel(QStringLiteral("Save Your Reset Key"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setObjectName(QStringLiteral("ResetKeyHeading"));
    layout->addWidget(heading);
    // Whoever holds the file can reset every account here, so the text says to keep it like a password.
    auto* message =
        new QLabel(QStringLiteral("It is highly recommended to save your Password Reset Key file.\n\n"
                                  "The file is tied to this machine and lets you reset your password if you forget it. "
                                  "Keep it as safe as a password: anyone who has it can reset any account here."));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setObjectName(QStringLiteral("ResetKeyMessage"));
    layout->addWidget(message);
    layout->addSpacing(8);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    skip_btn = new AuthSecondaryButton(QStringLiteral("Skip"), QStringLiteral("x"));
    skip_btn->setFixedHeight(42);
    save_btn = new AuthPrimaryButton(QStringLiteral(" Save Key File"), QStringLiteral("download"));
    save_btn->setFixedHeight(42);
    buttons->addWidget(skip_btn);
    buttons->addWidget(save_btn);
    layout->addLayout(buttons);

    connect(skip_btn, &QPushButton::clicked, this, &QDialog::reject);
    connect(save_btn, &QPushButton::clicked, this, &ResetKeyPrompt::_do_save);
}

void ResetKeyPrompt::_do_save()
{
    const QString path =
        files_.save_file(this, QStringLiteral("Save Reset Key"), username_ + QStringLiteral("_reset_key.json"),
                         QStringLiteral("JSON Files (*.json);;Text Files (*.txt)"));
    if (path.isEmpty()) return;
    const QByteArray bytes = reset_key_file_text(username_, reset_key_, machine_id_).toUtf8();
    // The key resets any account here: it is readable by its owner alone.
    const QString failure = write_private_file(path, bytes);
    if (!failure.isEmpty()) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save reset key:\n") + failure);
        return;
    }
    show_info(this, QStringLiteral("Saved"), QStringLiteral("Reset key saved successfully to:\n") + path);
    accept();
}
