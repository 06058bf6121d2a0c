/*
 * Builds a framed input row: an icon, a borderless line edit and, for passwords, a button that
 * shows or hides the text. The frame draws the border, but the line edit inside takes the focus,
 * so an event filter carries focus changes over to a property of the frame that its style sheet
 * tests. Colours are read once, at construction.
 */
#include "ui/login/auth_input.h"

#include "ui/login/auth_assets.h"
#include "ui/theme.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace {

// Must match the attribute name in the `AuthInput[focused="true"]` selector of row_style, or the
// focus border never shows.
constexpr char kFocusedProperty[] = "focused";

QString row_style(const Theme& theme)
{
    // The focus rule comes last, so it holds while the pointer is over the row too.
    return QStringLiteral("AuthInput { border: 1.5px solid %1; background: %2; border-radius: 12px; }"
                          "AuthInput:hover { border: 1.5px solid %3; background: %4; }"
                          "AuthInput[focused=\"true\"] { border: 1.5px solid %5; background: %4; }")
        .arg(theme.border, theme.input_bg, theme.input_focus_border, theme.bg_surface, theme.primary);
}

}  // namespace

AuthInput::AuthInput(const QString& placeholder, const QString& left_icon_path, bool is_password)
    : QFrame(nullptr), input_field(new QLineEdit(this))
{
    const Theme& theme = current_theme;
    setFixedHeight(46);
    setProperty(kFocusedProperty, false);
    setStyleSheet(row_style(theme));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(10);

    auto* icon = new QLabel(this);
    // Without the file the label stays in the row, empty.
    if (QFileInfo::exists(left_icon_path)) {
        icon->setPixmap(QPixmap(left_icon_path).scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    icon->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    row->addWidget(icon);

    input_field->setPlaceholderText(placeholder);
    input_field->setStyleSheet(
        QStringLiteral("border: none; background: transparent; color: %1; font-size: 14px; font-family: 'Segoe UI';")
            .arg(theme.text_primary));
    if (is_password) input_field->setEchoMode(QLineEdit::Password);
    input_field->installEventFilter(this);
    // The stretch of 1 gives the line edit the spare width; the icon and the button have none.
    row->addWidget(input_field, 1);

    // A plain text row ends here, so the button and its two icon paths are set up for passwords
    // alone.
    if (!is_password) return;
    eye_btn = new QPushButton(this);
    eye_btn->setFixedSize(24, 24);
    eye_btn->setCursor(Qt::PointingHandCursor);
    eye_closed_path = auth_icon_path(QStringLiteral("eye-off"));
    eye_open_path = auth_icon_path(QStringLiteral("eye"));
    if (QFileInfo::exists(eye_closed_path)) eye_btn->setIcon(QIcon(eye_closed_path));
    eye_btn->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    connect(eye_btn, &QPushButton::clicked, this, &AuthInput::toggle_echo);
    row->addWidget(eye_btn);
}

QString AuthInput::text() const { return input_field->text(); }

void AuthInput::toggle_echo()
{
    const bool masked = input_field->echoMode() == QLineEdit::Password;
    input_field->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
    // The icon follows the state just reached: hidden text goes with eye_closed_path, as at
    // construction, and visible text with eye_open_path.
    const QString icon_path = masked ? eye_open_path : eye_closed_path;
    if (QFileInfo::exists(icon_path)) eye_btn->setIcon(QIcon(icon_path));
}

bool AuthInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == input_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        setProperty(kFocusedProperty, event->type() == QEvent::FocusIn);
        // Qt does not match style sheet rules again when a dynamic property changes; taking the
        // style off and putting it back makes it read the new value.
        style()->unpolish(this);
        style()->polish(this);
        update();
    }
    // The event is watched, not consumed: returning true for it would keep the line edit from
    // handling its own focus change.
    return QFrame::eventFilter(watched, event);
}
