/*
 * Builds the frame that styled dialogs are assembled from and makes it movable without a system
 * title bar. The constructor sets up the window and its outer layout; a subclass then calls
 * add_card and passes that card to add_title_bar, add_body and add_button_row, from top to bottom,
 * since each appends to the card's layout. Buttons start out not reacting to Return, and
 * let_return_press_buttons reverses that for those built so far, so it belongs last. The mouse
 * handlers share one stored offset that exists only during a drag.
 */
#include "ui/dialog_shell.h"

#include "ui/icons.h"
#include "ui/style/dialog_looks.h"
#include "ui/style/toolkit_looks.h"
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

// Filled in the field order of DialogColors; the close button and the secondary buttons share one
// hover colour.
DialogColors dialog_colors(const Theme& theme)
{
    const ThemeColors colors = theme_colors(theme);
    return {colors.selected_bg, colors.selected_bg, colors.primary_hover, colors.primary_active};
}

// The product is cut to whole pixels: a 1024 px screen gives 358 (from 358.4), while 1920 px would
// give 672 and is held at 440. The cap takes over from 1258 px on.
int dialog_width_for_screen(int screen_width) { return qMin(kMaxWidth, static_cast<int>(0.35 * screen_width)); }

// For example "#ff8000" with alpha 40 becomes "rgba(255, 128, 0, 40)". A string QColor cannot read
// gives black.
QString tint(const QString& color, int alpha)
{
    const QColor c(color);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

DialogShell::DialogShell(QWidget* parent) : QDialog(parent), colors_(dialog_colors(ThemeManager::current()))
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    // Without this the margin around the card would be filled opaquely, and the shadow would lie
    // on a solid rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setStyleSheet(dialog_shell_sheet(ThemeManager::current(), colors_) + dialog_icon_sheet(ThemeManager::current()));
    const QScreen* screen = QApplication::primaryScreen();
    // With no primary screen to measure, the widest size is used.
    setFixedWidth(screen ? dialog_width_for_screen(screen->geometry().width()) : kMaxWidth);
    auto* layout = new QVBoxLayout(this);
    // The margin leaves room for the card's shadow, which is drawn outside the card and cannot
    // extend past the window.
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
    auto* card = new QFrame(this);
    card->setObjectName(object_name);
    // Style sheet rules that select on a property are matched when the widget is polished, so it
    // is set before the first show; changing it later would need a new polish.
    card->setProperty("look", QStringLiteral("dialog_card"));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 8);
    // 38 of 255 is about 15 % opacity.
    shadow->setColor(QColor(0, 0, 0, 38));
    // The card takes ownership of the effect.
    card->setGraphicsEffect(shadow);
    auto* card_layout = new QVBoxLayout(card);
    // No margins or spacing here, so the title bar reaches the card's edges; the sections bring
    // their own margins.
    card_layout->setContentsMargins(0, 0, 0, 0);
    card_layout->setSpacing(0);
    layout()->addWidget(card);
    return card;
}

void DialogShell::add_title_bar(QFrame* card, const QString& object_name, const QPixmap& icon, const QString& accent,
                                const QString& title)
{
    const Theme& theme = ThemeManager::current();
    // The window manager draws no title here, but the task bar and screen readers name it.
    setWindowTitle(title);
    auto* bar = new QFrame(card);
    bar->setObjectName(object_name);
    bar->setFixedHeight(kTitleBarHeight);
    bar->setProperty("look", QStringLiteral("dialog_title_bar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 0, 12, 0);

    auto* icon_label = new QLabel(bar);
    icon_label->setFixedSize(24, 24);
    icon_label->setAlignment(Qt::AlignCenter);
    icon_label->setPixmap(icon);
    icon_label->setObjectName(QStringLiteral("dialogIcon"));
    icon_label->setProperty("accent", accent);

    // Titles can carry names typed by users, so they are never read as markup.
    auto* title_label = new QLabel(title, bar);
    title_label->setTextFormat(Qt::PlainText);
    // A long title is cut at the card's edge; left at its full width it would squeeze the body of
    // the fixed-width window and cut the message instead.
    title_label->setMinimumWidth(1);
    title_label->setProperty("look", QStringLiteral("dialog_title"));

    auto* close_button = new QPushButton(bar);
    close_button->setIcon(get_icon(QStringLiteral("close"), theme.text_secondary));
    close_button->setIconSize(QSize(16, 16));
    close_button->setFixedSize(30, 30);
    close_button->setCursor(Qt::PointingHandCursor);
    close_button->setAutoDefault(false);
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
    close_button->setProperty("look", QStringLiteral("dialog_close"));

    row->addWidget(icon_label);
    row->addSpacing(8);
    row->addWidget(title_label);
    row->addStretch();
    row->addWidget(close_button);
    // Relies on the layout add_card gave the card; a frame without a layout cannot be passed here.
    card->layout()->addWidget(bar);
}

QVBoxLayout* DialogShell::add_body(QFrame* card, const QString& object_name, int spacing)
{
    auto* body = new QFrame(card);
    body->setObjectName(object_name);
    body->setProperty("look", QStringLiteral("dialog_section"));
    auto* layout = new QVBoxLayout(body);
    // The 8 px at the bottom and the button row's 12 px at the top add up to a 20 px gap between
    // the contents and the buttons.
    layout->setContentsMargins(28, 24, 28, 8);
    layout->setSpacing(spacing);
    card->layout()->addWidget(body);
    return layout;
}

QHBoxLayout* DialogShell::add_button_row(QFrame* card, const QString& object_name)
{
    auto* row = new QFrame(card);
    row->setObjectName(object_name);
    row->setProperty("look", QStringLiteral("dialog_section"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(28, 12, 28, 24);
    layout->setSpacing(12);
    layout->addStretch();
    card->layout()->addWidget(row);
    return layout;
}

// The new button is only a child of the dialog; the caller has to add it to a row's layout to give
// it a place.
QPushButton* DialogShell::make_button(const QString& text, bool primary)
{
    auto* button = new QPushButton(text, this);
    button->setFixedHeight(36);
    button->setMinimumWidth(100);
    button->setCursor(Qt::PointingHandCursor);
    // A dialog would otherwise make the first button after the focus its default, and Return
    // in the field would press it.
    button->setAutoDefault(false);
    button->setFont(QFont(QStringLiteral("Segoe UI"), 10, QFont::DemiBold));
    button->setProperty("look", primary ? QStringLiteral("dialog_primary") : QStringLiteral("dialog_secondary"));
    return button;
}

// findChildren sees only what exists at the time of the call, so a button made afterwards keeps
// auto-default off.
void DialogShell::let_return_press_buttons(QPushButton* fallback)
{
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(true);
    if (fallback) fallback->setDefault(true);
}

void DialogShell::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before the base class paints, because a widget can
        // have only one active painter at a time.
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.fillRect(rect(), QColor(0, 0, 0, 0));
    }
    QDialog::paintEvent(event);
}

void DialogShell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->position().y() < kTitleBarHeight) {
        // Stores where the window was grabbed: a press at (530, 310) on a window at (500, 300)
        // keeps (30, 10). With the cursor later at (600, 400), mouseMoveEvent puts the window at
        // (570, 390), so the same spot stays under the pointer.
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
    // The release of any button ends the drag, not just that of the left one.
    _mouse_press_pos.reset();
    QDialog::mouseReleaseEvent(event);
}
