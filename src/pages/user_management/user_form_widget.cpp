/*
 * Takes the entries of a new account, checks them and creates it through the AuthManager. The Save
 * button, the end of the keyboard navigation and _on_save all reach the same save. A failed check,
 * an exception or an empty result shows a box and returns with the entries kept; success shows a
 * toast and queues the save callback. has_typed_input measures against the blank state that
 * reset_form sets up.
 */
#include "pages/user_management/user_form_widget.h"

#include "auth/account_rules.h"
#include "auth/auth_manager.h"
#include "core/errors.h"
#include "core/isolated_text.h"
#include "operations/settings/settings_service.h"
#include "pages/forms/form_look.h"
#include "pages/user_management/account_form_look.h"
#include "ui/icon_combo_box.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/theme.h"
#include "ui/toast.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/form_navigation/phone_row.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

UserFormWidget::UserFormWidget(AuthManager& auth, const SettingsService& settings, std::function<void()> on_save,
                               std::function<void()> on_cancel)
    : auth_manager(auth), on_save_cb(std::move(on_save)), on_cancel_cb(std::move(on_cancel))
{
    setObjectName(QStringLiteral("UserFormWidgetInner"));
    const AccountFormCard frame = add_account_form_card(this, QStringLiteral("Add New User"));
    card = frame.card;
    header_label = frame.header;

    username_input = new ModernInput;
    password_input = new ModernInput;
    password_input->setEchoMode(QLineEdit::Password);
    fullname_input = new ModernInput;
    email_input = new ModernInput;
    phone_input = new ModernInput;
    // The input becomes part of a row with the dialling-code combo, so save and reset_form go
    // through phone_container rather than the bare field.
    const PhoneRow phone_row = build_phone_row(phone_input, settings, current_theme);
    phone_container = phone_row.container;
    phone_country_combo = phone_row.combo;
    role_combo = _styled_combo();
    // Staff must stay first: reset_form selects index 0 and has_typed_input treats any other index
    // as a change.
    role_combo->addItems({ROLE_STAFF, ROLE_SUPER_ADMIN});

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(20);
    grid->addWidget(form_labelled(QStringLiteral("Username *"), username_input), 0, 0);
    grid->addWidget(form_labelled(QStringLiteral("Password *"), password_input), 0, 1);
    grid->addWidget(form_labelled(QStringLiteral("Full Name"), fullname_input), 0, 2);
    grid->addWidget(form_labelled(QStringLiteral("Email"), email_input), 1, 0);
    grid->addWidget(form_labelled(QStringLiteral("Phone"), phone_container), 1, 1);
    grid->addWidget(form_labelled(QStringLiteral("Role"), role_combo), 1, 2);
    frame.body->addLayout(grid);

    btn_cancel = form_close_button();
    btn_save = new PrimaryButton(QStringLiteral("Save User"));
    btn_save->setFixedSize(120, 42);
    frame.body->addLayout(form_button_row(btn_cancel, btn_save));
    connect(btn_cancel, &QPushButton::clicked, this, [this] { on_cancel_cb(); });
    connect(btn_save, &QPushButton::clicked, this, &UserFormWidget::save);

    _tab_order = {username_input, password_input, fullname_input, email_input, phone_input, role_combo};
    install_form_navigation();
}

void UserFormWidget::reset_form()
{
    for (ModernInput* input : {username_input, password_input, fullname_input, email_input}) input->clear();
    // The phone field is absent from the loop above because this call resets the whole row,
    // dialling code included.
    phone_container->show_new();
    role_combo->setCurrentIndex(0);
}

bool UserFormWidget::has_typed_input() const
{
    // Text is tested untrimmed, so a single space counts as typed here although save would trim it
    // away. The dialling-code combo is not looked at.
    for (const ModernInput* input : {username_input, password_input, fullname_input, email_input, phone_input}) {
        if (!input->text().isEmpty()) return true;
    }
    return role_combo->currentIndex() != 0;
}

void UserFormWidget::save()
{
    const QString username = username_input->text().trimmed();
    const QString password = password_input->text().trimmed();
    const QString full_name = fullname_input->text().trimmed();
    const QString email = email_input->text().trimmed();
    const QString phone = phone_container->phone();
    // The list order decides which message is shown: with an empty username and a malformed
    // e-mail, the username's comes first.
    const ValidationMessage message = run_validations({
        username_failure(username),
        validate_required(password, QStringLiteral("Password")),
        validate_email(email),
        validate_phone(phone),
    });
    if (message) {
        show_warning(this, QStringLiteral("Validation"), *message);
        return;
    }
    // Asked after the other checks have passed, so an empty password has already been reported as
    // required, and a bad e-mail is reported before a password this rule refuses.
    if (const ValidationMessage short_password = password_failure(password)) {
        show_warning(this, QStringLiteral("Validation"), *short_password);
        return;
    }
    const QString role = role_combo->currentText();
    const PermissionSet permissions = role == ROLE_SUPER_ADMIN ? get_full_permissions() : get_empty_permissions();
    // Creation can fail in three ways: a DataError, whose message is shown alone; another
    // exception, shown with a general lead-in; and an empty optional without an exception.
    std::optional<qint64> created;
    try {
        created = auth_manager.create_user(username, password, full_name, role, email, phone, permissions);
    } catch (const DataError& error) {
        show_error(this, QStringLiteral("Validation Error"), error.message());
        return;
    } catch (const std::exception& error) {
        show_error(
            this, QStringLiteral("Error"),
            QStringLiteral("Failed to create user:\n") + error_text(error, {{QStringLiteral("username"), username}}));
        return;
    }
    if (!created) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to create user. Username may exist."));
        return;
    }
    show_toast(QStringLiteral("User '%1' created.").arg(isolated(username)), QStringLiteral("success"));
    // Deferred to the event loop, so the page leaves this form only after save has returned;
    // deleting the form first cancels it.
    QTimer::singleShot(0, this, [this] { on_save_cb(); });
}

void UserFormWidget::_on_save() { save(); }
