#include "app/login/login_window.h"

#include "app/login/auth_assets.h"
#include "app/login/auth_frame.h"
#include "app/login/auth_input.h"
#include "app/login/auth_split_card.h"
#include "app/login/colored_icon.h"
#include "app/login/loading_button.h"
#include "app/login/password_reset_dialog.h"
#include "app/login/pressable_label.h"
#include "app/login/throttle_notice.h"
#include "auth/auth_manager.h"
#include "ui/hdpi_icon.h"
#include "ui/message_box.h"
#include "ui/restyle.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kSignInText = QStringLiteral(" Sign In");
constexpr int kSignInDelayMs = 150;

QPushButton* make_role_button(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setFixedHeight(36);
    QFont font(QStringLiteral("Segoe UI"), 10);
    font.setBold(true);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", "auth_role");
    return button;
}

// The chosen role's button takes the filled look; the sheet is read again for the new state.
void show_chosen(QPushButton* button, bool chosen) { restyle(button, "chosen", chosen); }

}  // namespace

LoginWindow::LoginWindow(AuthManager& auth, IdentitySource identity, FileChooser files)
    : QWidget(nullptr), auth_manager(auth), admin_icon_path(auth_icon_path(QStringLiteral("shield"))),
      staff_icon_path(auth_icon_path(QStringLiteral("briefcase"))), identity_(std::move(identity)),
      files_(std::move(files))
{
    setup_ui();
}

int LoginWindow::count_users()
{
    try {
        return static_cast<int>(auth_manager.account_count());
    } catch (const std::exception&) {
        return 0;
    }
}

void LoginWindow::setup_ui()
{
    const Theme& theme = current_theme;
    apply_auth_window_base(this, create_auth_window_base(QStringLiteral("Login")));
    const QString icon_path = auth_image_path(QStringLiteral("icon.png"));
    if (QFileInfo::exists(icon_path)) setWindowIcon(load_hdpi_icon(icon_path));

    QVBoxLayout* right_layout = build_auth_split_card(this, {340, 460, 360, 480, QMargins(40, 20, 40, 20)});

    auto* welcome = new QLabel(QStringLiteral("Welcome Back"));
    welcome->setAlignment(Qt::AlignCenter);
    QFont welcome_font(QStringLiteral("Segoe UI"), 20);
    welcome_font.setBold(true);
    welcome->setFont(welcome_font);
    welcome->setObjectName(QStringLiteral("LoginWelcome"));
    right_layout->addWidget(welcome);
    right_layout->addSpacing(10);

    auto* role_layout = new QHBoxLayout;
    role_layout->setSpacing(10);
    btn_admin = make_role_button(QStringLiteral(" Admin"));
    btn_staff = make_role_button(QStringLiteral(" Staff"));
    role_layout->addWidget(btn_admin);
    role_layout->addWidget(btn_staff);
    role_layout->addStretch();
    connect(btn_admin, &QPushButton::clicked, this, [this] { set_role(QStringLiteral("Admin")); });
    connect(btn_staff, &QPushButton::clicked, this, [this] { set_role(QStringLiteral("Staff")); });
    set_role(QStringLiteral("Admin"));
    right_layout->addLayout(role_layout);
    right_layout->addSpacing(15);

    username_input = new AuthInput(QStringLiteral("Username"), auth_icon_path(QStringLiteral("user")));
    right_layout->addWidget(username_input);
    right_layout->addSpacing(12);
    password_input = new AuthInput(QStringLiteral("Password"), auth_icon_path(QStringLiteral("lock")), true);
    right_layout->addWidget(password_input);
    connect(username_input->input_field, &QLineEdit::returnPressed, this,
            [this] { password_input->input_field->setFocus(); });
    connect(password_input->input_field, &QLineEdit::returnPressed, this, &LoginWindow::handle_login);
    // The window opens ready for typing the user name.
    username_input->input_field->setFocus();
    right_layout->addSpacing(22);

    login_btn = new LoadingButton(kSignInText, QStringLiteral("login"));
    connect(login_btn, &QPushButton::clicked, this, &LoginWindow::handle_login);
    right_layout->addWidget(login_btn);
    right_layout->addSpacing(15);

    auto* links_layout = new QVBoxLayout;
    links_layout->setSpacing(10);
    links_layout->setAlignment(Qt::AlignCenter);
    forgot_btn = new PressableLabel(
        QStringLiteral("<a href=\"#\" style=\"color: %1; text-decoration: none;\">Forgot Password?</a>")
            .arg(theme.primary));
    connect(forgot_btn, &PressableLabel::pressed, this, &LoginWindow::_show_reset_dialog);
    links_layout->addWidget(forgot_btn);
    auto* sep1 = new QFrame;
    sep1->setFrameShape(QFrame::HLine);
    sep1->setProperty("look", "auth_divider");
    links_layout->addWidget(sep1);
    if (count_users() == 0) {
        register_link = new PressableLabel(
            QStringLiteral("<a href=\"#\" style=\"color: %1; text-decoration: none;\">Don't have an account? "
                           "<span style=\"color: %2; font-weight: bold;\">Register</span></a>")
                .arg(theme.text_secondary, theme.primary));
        connect(register_link, &PressableLabel::pressed, this, &LoginWindow::registerRequested);
        links_layout->addWidget(register_link);
    }
    right_layout->addLayout(links_layout);
    right_layout->addStretch();
    right_layout->addLayout(create_auth_footer());
}

void LoginWindow::set_role(const QString& role)
{
    selected_role = role;
    const bool admin = role == QLatin1String("Admin");
    QPushButton* highlighted = admin ? btn_admin : btn_staff;
    QPushButton* other = admin ? btn_staff : btn_admin;
    show_chosen(highlighted, true);
    highlighted->setIcon(create_colored_icon(admin ? admin_icon_path : staff_icon_path, ON_ACCENT));
    show_chosen(other, false);
    other->setIcon(
        create_colored_icon(admin ? staff_icon_path : admin_icon_path, theme_colors(current_theme).sign_in_role_icon));
}

void LoginWindow::handle_login()
{
    if (login_btn->_is_loading) return;
    const QString username = username_input->text().trimmed();
    const QString password = password_input->text().trimmed();
    if (username.isEmpty() || password.isEmpty()) {
        show_warning(this, QStringLiteral("Validation Error"),
                     QStringLiteral("Please enter both username and password."));
        return;
    }
    if (const int wait = auth_manager.login_throttle.seconds_to_wait(username); wait > 0) {
        show_throttle_notice(this, wait);
        return;
    }
    login_btn->start_loading(QString(""));
    // The password's key derivation runs during the wait below, off this thread.
    auth_manager.begin_login(username, password);
    QTimer::singleShot(kSignInDelayMs, this, [this, username, password] { _do_login(username, password); });
    emit loginStarted();
}

void LoginWindow::_do_login(const QString& username, const QString& password)
{
    try {
        if (auth_manager.login(username, password)) {
            emit loginSuccess();
            return;
        }
        login_btn->stop_loading(kSignInText);
        show_error(this, QStringLiteral("Login Failed"), QStringLiteral("Invalid username or password."));
    } catch (const std::exception& error) {
        login_btn->stop_loading(kSignInText);
        show_error(this, QStringLiteral("Login Error"),
                   QStringLiteral("An error occurred: ") + QString::fromUtf8(error.what()));
    }
}

void LoginWindow::_show_reset_dialog()
{
    PasswordResetDialog dialog(this, auth_manager, identity_, files_);
    dialog.exec();
}
