#include "ui/dialog_shell.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kTitleBarHeight = 48;
constexpr int kMaxWidth = 440;

}  // namespace

DialogColors dialog_colors(const Theme& theme)
{
    const ThemeColors colors = theme_colors(theme);
    return {colors.selected_bg, colors.selected_bg, colors.primary_hover, colors.primary_active};
}

int dialog_width_for_screen(int screen_width) { return qMin(kMaxWidth, static_cast<int>(0.35 * screen_width)); }

QString tint(const QString& color, int alpha)
{
    const QColor c(color);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

DialogShell::DialogShell(QWidget* parent) : QDialog(parent), colors_(dialog_colors(ThemeManager::current()))
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    const QScreen* screen = QApplication::primaryScreen();
    setFixedWidth(screen ? dialog_width_for_screen(screen->geometry().width()) : kMaxWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
}

QSize DialogShell::sizeHint() const
{
    // Without this the window would take the height its contents need at their unwrapped
    // width, and a long message would be cut. Contents without wrapping text have no height
    // for a width; their own height holds then, not the platform's default window size.
    const int height = heightForWidth(width());
    return {width(), height >= 0 ? height : QDialog::sizeHint().height()};
}

QFrame* DialogShell::add_card(const QString& object_name)
{
    const Theme& theme = ThemeManager::current();
    auto* card = new QFrame(this);
    card->setObjectName(object_name);
    card->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border-radius: 8px; border: 1px solid %3; }")
                            .arg(object_name, theme.bg_surface, theme.border));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(0, 0, 0, 38));
    card->setGraphicsEffect(shadow);
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(0, 0, 0, 0);
    card_layout->setSpacing(0);
    layout()->addWidget(card);
    return card;
}

void DialogShell::add_title_bar(QFrame* card, const QString& object_name, const QPixmap& icon,
                                const QString& icon_color, const QString& title)
{
    const Theme& theme = ThemeManager::current();
    auto* bar = new QFrame(card);
    bar->setObjectName(object_name);
    bar->setFixedHeight(kTitleBarHeight);
    bar->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border-top-left-radius: 8px; "
                                      "border-top-right-radius: 8px; border-bottom: 1px solid %3; }")
                           .arg(object_name, theme.bg_surface, theme.border));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 0, 12, 0);

    auto* icon_label = new QLabel(bar);
    icon_label->setFixedSize(24, 24);
    icon_label->setAlignment(Qt::AlignCenter);
    icon_label->setPixmap(icon);
    icon_label->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 12px;").arg(tint(icon_color, 0x18)));

    // Titles can carry names typed by users, so they are never read as markup.
    auto* title_label = new QLabel(title, bar);
    title_label->setTextFormat(Qt::PlainText);
    // A long title is cut at the card's edge; left at its full width it would squeeze the body of
    // the fixed-width window and cut the message instead.
    title_label->setMinimumWidth(1);
    title_label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 14px; font-weight: 600; background: transparent; border: none;")
            .arg(theme.text_primary));

    auto* close_button = new QPushButton(bar);
    close_button->setIcon(get_icon(QStringLiteral("close"), theme.text_secondary));
    close_button->setIconSize(QSize(16, 16));
    close_button->setFixedSize(30, 30);
    close_button->setCursor(Qt::PointingHandCursor);
    close_button->setAutoDefault(false);
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
    close_button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 4px; padding: 0px; }"
                       "QPushButton:hover { background-color: %1; }")
            .arg(colors_.close_hover));

    row->addWidget(icon_label);
    row->addSpacing(8);
    row->addWidget(title_label);
    row->addStretch();
    row->addWidget(close_button);
    card->layout()->addWidget(bar);
}

QVBoxLayout* DialogShell::add_body(QFrame* card, const QString& object_name, int spacing)
{
    auto* body = new QFrame(card);
    body->setObjectName(object_name);
    body->setStyleSheet(QStringLiteral("#%1 { background: transparent; border: none; }").arg(object_name));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(28, 24, 28, 8);
    layout->setSpacing(spacing);
    card->layout()->addWidget(body);
    return layout;
}

QHBoxLayout* DialogShell::add_button_row(QFrame* card, const QString& object_name)
{
    auto* row = new QFrame(card);
    row->setObjectName(object_name);
    row->setStyleSheet(QStringLiteral("#%1 { background: transparent; border: none; }").arg(object_name));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(28, 12, 28, 24);
    layout->setSpacing(12);
    layout->addStretch();
    card->layout()->addWidget(row);
    return layout;
}

QPushButton* DialogShell::make_button(const QString& text, bool primary)
{
    const Theme& theme = ThemeManager::current();
    auto* button = new QPushButton(text, this);
    button->setFixedHeight(36);
    button->setMinimumWidth(100);
    button->setCursor(Qt::PointingHandCursor);
    // A dialog would otherwise make the first button after the focus its default, and Return
    // in the field would press it.
    button->setAutoDefault(false);
    button->setFont(QFont(QStringLiteral("Segoe UI"), 10, QFont::DemiBold));
    if (primary) {
        button->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; color: %4; border: none; border-radius: 4px; "
                           "padding: 8px 16px; font-weight: 600; }"
                           "QPushButton:hover { background-color: %2; }"
                           "QPushButton:pressed { background-color: %3; }")
                .arg(theme.primary, colors_.primary_hover, colors_.primary_active, ON_ACCENT));
    } else {
        button->setStyleSheet(
            QStringLiteral("QPushButton { background-color: transparent; color: %1; border: 1px solid %2; "
                           "border-radius: 4px; padding: 8px 16px; font-weight: 600; }"
                           "QPushButton:hover { background-color: %3; }")
                .arg(theme.text_primary, theme.border, colors_.secondary_hover));
    }
    return button;
}

void DialogShell::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.fillRect(rect(), QColor(0, 0, 0, 0));
    }
    QDialog::paintEvent(event);
}

void DialogShell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->position().y() < kTitleBarHeight) {
        _mouse_press_pos = event->globalPosition().toPoint() - pos();
    }
    QDialog::mousePressEvent(event);
}

void DialogShell::mouseMoveEvent(QMouseEvent* event)
{
    if (_mouse_press_pos) move(event->globalPosition().toPoint() - *_mouse_press_pos);
    QDialog::mouseMoveEvent(event);
}

void DialogShell::mouseReleaseEvent(QMouseEvent* event)
{
    _mouse_press_pos.reset();
    QDialog::mouseReleaseEvent(event);
}
