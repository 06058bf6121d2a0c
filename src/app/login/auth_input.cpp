#include "app/login/auth_input.h"

#include "app/login/auth_assets.h"
#include "ui/icon_loader.h"
#include "ui/restyle.h"
#include "ui/theme.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr char kFocusedProperty[] = "focused";

// The picture at `path` fitted into size x size. Our icon files draw in "currentColor", which
// has no value outside a document, so it becomes the theme's secondary text colour; pictures
// with colours of their own keep them.
QPixmap row_picture(const QString& path, int size)
{
    QFile file(path);
    if (path.endsWith(QLatin1String(".svg")) && file.open(QIODevice::ReadOnly)) {
        const QString svg = recolor_svg(QString::fromUtf8(file.readAll()), current_theme.text_secondary);
        return render_icon_pixmap(svg, size, icon_device_pixel_ratio());
    }
    return QPixmap(path).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The eye button's picture, kept as it is when no file exists at `path`.
void show_eye_picture(QPushButton* button, const QString& path)
{
    if (QFileInfo::exists(path)) button->setIcon(QIcon(row_picture(path, button->iconSize().width())));
}

}  // namespace

AuthInput::AuthInput(const QString& placeholder, const QString& left_icon_path, bool is_password)
    : QFrame(nullptr), input_field(new QLineEdit(this))
{
    setObjectName(QStringLiteral("AuthField"));
    setFixedHeight(46);
    setProperty(kFocusedProperty, false);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(10);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("AuthFieldIcon"));
    if (QFileInfo::exists(left_icon_path)) icon->setPixmap(row_picture(left_icon_path, 20));
    row->addWidget(icon);

    input_field->setObjectName(QStringLiteral("AuthFieldInput"));
    input_field->setPlaceholderText(placeholder);
    if (is_password) input_field->setEchoMode(QLineEdit::Password);
    input_field->installEventFilter(this);
    row->addWidget(input_field, 1);

    if (!is_password) return;
    eye_btn = new QPushButton(this);
    eye_btn->setObjectName(QStringLiteral("AuthFieldEye"));
    eye_btn->setFixedSize(24, 24);
    eye_btn->setCursor(Qt::PointingHandCursor);
    // Tab goes from field to field; the eye is for the pointer.
    eye_btn->setFocusPolicy(Qt::NoFocus);
    eye_closed_path = auth_icon_path(QStringLiteral("eye-off"));
    eye_open_path = auth_icon_path(QStringLiteral("eye"));
    show_eye_picture(eye_btn, eye_closed_path);
    connect(eye_btn, &QPushButton::clicked, this, &AuthInput::toggle_echo);
    row->addWidget(eye_btn);
}

QString AuthInput::text() const { return input_field->text(); }

void AuthInput::toggle_echo()
{
    const bool masked = input_field->echoMode() == QLineEdit::Password;
    input_field->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
    show_eye_picture(eye_btn, masked ? eye_open_path : eye_closed_path);
}

bool AuthInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == input_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        restyle(this, kFocusedProperty, event->type() == QEvent::FocusIn);
        update();
    }
    return QFrame::eventFilter(watched, event);
}
