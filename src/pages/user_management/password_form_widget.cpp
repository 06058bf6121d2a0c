/*
 * Takes a new password twice and stores it for the account given to load_user; until then save
 * does nothing. save checks the length, then that both entries match, then writes through the
 * AuthManager. Each failure shows a message and returns with the entries still in the fields, so
 * they can be corrected. Only a successful change reaches `on_save_cb`.
 */
#include "pages/user_management/password_form_widget.h"

#include "auth/auth_manager.h"
#include "pages/forms/form_look.h"
#include "pages/user_management/account_form_look.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/toast.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

PasswordFormWidget::PasswordFormWidget(AuthManager& auth, std::function<void()> on_save,
                                       std::function<void()> on_cancel)
    : auth_manager(auth), on_save_cb(std::move(on_save)), on_cancel_cb(std::move(on_cancel))
{
    setObjectName(QStringLiteral("PasswordFormWidgetInner"));
    const AccountFormCard frame = add_account_form_card(this, QStringLiteral("Change Password"));
    card = frame.card;
    header_label = frame.header;

    pwd = new ModernInput(QStringLiteral("New Password"));
    pwd->setEchoMode(QLineEdit::Password);
    conf = new ModernInput(QStringLiteral("Confirm Password"));
    conf->setEchoMode(QLineEdit::Password);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(20);
    grid->addWidget(form_labelled(QStringLiteral("New Password *"), pwd), 0, 0);
    grid->addWidget(form_labelled(QStringLiteral("Confirm Password *"), conf), 0, 1);
    // Column 2 holds nothing but gets the same stretch, so each field takes about a third of the
    // width, not half.
    for (int column = 0; column < 3; ++column) grid->setColumnStretch(column, 1);
    frame.body->addLayout(grid);

    btn_cancel = form_cancel_button();
    btn_save = new PrimaryButton(QStringLiteral("Update Password"));
    // Wide enough for this longer text in bold; 140 px clipped it.
    btn_save->setFixedSize(200, 42);
    frame.body->addLayout(form_button_row(btn_cancel, btn_save));
    // Both callbacks have to be set, as calling an empty std::function throws.
    connect(btn_cancel, &QPushButton::clicked, this, [this] { on_cancel_cb(); });
    connect(btn_save, &QPushButton::clicked, this, &PasswordFormWidget::save);
}

void PasswordFormWidget::load_user(const UserAccount& account)
{
    // Kept as a copy, so the form does not depend on the caller's object living on.
    user = account;
    header_label->setText(QStringLiteral("Change Password \u2014 ") + account.username);
    pwd->clear();
    conf->clear();
}

// Looks at the untrimmed text, so blanks alone count as input although save would trim them away.
bool PasswordFormWidget::has_typed_input() const { return !pwd->text().isEmpty() || !conf->text().isEmpty(); }

void PasswordFormWidget::save()
{
    if (!user) return;
    const QString password = pwd->text().trimmed();
    // The length is taken after trimming: " abc " counts 3 and is refused, "abcd" passes.
    if (password.size() < 4) {
        show_warning(this, QStringLiteral("Validation"), QStringLiteral("Password must be at least 4 chars."));
        return;
    }
    // Trimmed like the first entry, so a stray blank at the end of one field is no mismatch.
    if (password != conf->text().trimmed()) {
        show_warning(this, QStringLiteral("Mismatch"), QStringLiteral("Passwords do not match."));
        return;
    }
    // The write can fail in two ways: an exception, whose reason is shown, or false, which gives
    // no reason.
    bool changed = false;
    try {
        changed = auth_manager.change_user_password(user->id, password);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to update password:\n") + error_text(error));
        return;
    }
    if (!changed) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to update password."));
        return;
    }
    show_toast(QStringLiteral("Password updated."), QStringLiteral("success"));
    // Deferred to the event loop, so this handler has returned before the host reacts, even if the
    // host then removes the form. With `this` as context the call is dropped when the form is
    // destroyed first.
    QTimer::singleShot(0, this, [this] { on_save_cb(); });
}
