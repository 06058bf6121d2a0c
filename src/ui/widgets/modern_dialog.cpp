/*
 * Builds a frameless dialog as a card inside a transparent margin: a header with a close button, a
 * scrolling body and a footer, stacked in that order. Callers put their fields into the body and
 * may add the cancel and save buttons to the footer. Return moves the focus from field to field
 * and presses save after the last one, with body_fields working out the order afresh at each
 * press. The theme's colours are applied at the end of construction and again whenever the styles
 * are reapplied.
 */
#include "ui/widgets/modern_dialog.h"

#include "ui/icons.h"
#include "ui/style/dialog_looks.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/buttons.h"
#include "ui/window_place.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

ModernDialog::ModernDialog(const QString& title, QWidget* parent, int width, int height) : QDialog(parent)
{
    setWindowTitle(title);
    // Without a system frame there is no title bar, so the header built below supplies the title
    // and the close button.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setAttribute(Qt::WA_TranslucentBackground);
    keep_window_place_known(this);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int screen_width = screen.width();
    const int screen_height = screen.height();
    // At least 800 wide, but never over 90% of the screen: on a screen 1366 wide, a width of 600
    // gives 800 and one of 1400 gives 1229. Minimum and maximum are equal, which fixes the width.
    const int responsive_width = std::min(static_cast<int>(screen_width * 0.9), std::max(width, 800));
    setMinimumWidth(responsive_width);
    setMaximumWidth(responsive_width);
    if (height) {
        setMinimumHeight(std::min(500, static_cast<int>(screen_height * 0.6)));
        setMaximumHeight(std::min(static_cast<int>(screen_height * 0.9), height));
    } else {
        // With a height of 0 the dialog may range from 400 up to 90% of the screen's height; on a
        // screen 600 high the lower bound drops to 360.
        setMinimumHeight(std::min(400, static_cast<int>(screen_height * 0.6)));
        setMaximumHeight(static_cast<int>(screen_height * 0.9));
    }

    // The margin is the transparent band in which the shadow shows.
    auto* main_layout = new QVBoxLayout(this);
    main_layout->setContentsMargins(12, 12, 12, 12);

    container = new QFrame;
    auto* shadow = new QGraphicsDropShadowEffect(container);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(0, 0, 0, 38));
    container->setGraphicsEffect(shadow);
    main_layout->addWidget(container);

    inner_layout = new QVBoxLayout(container);
    inner_layout->setContentsMargins(0, 0, 0, 0);
    inner_layout->setSpacing(0);

    // Needs inner_layout, and adds to its end, so the calls for header, scroll area and footer
    // must stay in this order.
    _setup_header(title);

    auto* scroll = new QScrollArea;
    // The body follows the width of the scroll area, so with the horizontal bar off only the
    // height scrolls.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setObjectName(QStringLiteral("ModernDialogScroll"));

    body_widget = new QWidget;
    body_layout = new QVBoxLayout(body_widget);
    body_layout->setContentsMargins(28, 20, 28, 20);
    body_layout->setSpacing(16);
    // The body gets its layout before it is handed over, as QScrollArea requires for the widget to
    // show properly. The scroll area owns it from here on.
    scroll->setWidget(body_widget);
    inner_layout->addWidget(scroll);

    _setup_footer();
    // Reads container and body_widget, so it can run only once both exist.
    apply_look();
    connect(style_signal(), &StyleSignal::styles_reapplied, this, &ModernDialog::apply_look);
}

// The colours are written into the sheets as text, so a change of theme shows only when this runs
// again. The label rule is set on the body alone and does not reach the title in the header.
void ModernDialog::apply_look()
{
    container->setStyleSheet(modern_dialog_card_sheet(current_theme));
    body_widget->setStyleSheet(
        QStringLiteral("QLabel { background: transparent; border: none; color: %1; font-size: 14px; "
                       "font-weight: 500; padding: 0; margin-bottom: 4px; }")
            .arg(current_theme.text_primary));
}

void ModernDialog::_setup_header(const QString& title_text)
{
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("ModernDialogHeader"));
    header->setFixedHeight(56);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(24, 0, 16, 0);

    auto* title = new QLabel(title_text);
    title->setObjectName(QStringLiteral("ModernDialogTitle"));
    layout->addWidget(title);
    layout->addStretch();

    auto* close_btn = new QPushButton;
    close_btn->setObjectName(QStringLiteral("ModernDialogClose"));
    close_btn->setIcon(get_icon(QStringLiteral("close"), ON_ACCENT));
    close_btn->setIconSize(QSize(16, 16));
    close_btn->setFixedSize(36, 36);
    close_btn->setCursor(Qt::PointingHandCursor);
    // A dialog makes an automatic-default button its default when it is shown; Return in a
    // field would then close the form and lose what was typed.
    close_btn->setAutoDefault(false);
    connect(close_btn, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close_btn);

    inner_layout->addWidget(header);
}

void ModernDialog::_setup_footer()
{
    footer = new QFrame;
    footer->setObjectName(QStringLiteral("ModernDialogFooter"));
    footer->setFixedHeight(64);
    footer_layout = new QHBoxLayout(footer);
    footer_layout->setContentsMargins(24, 0, 24, 0);
    footer_layout->setSpacing(12);
    // The stretch comes first, so whatever is added later sits at the right edge.
    footer_layout->addStretch();
    inner_layout->addWidget(footer);
}

// Both buttons give up auto-default, so neither becomes the dialog's default button; Return gets
// to save_btn only through keyPressEvent.
void ModernDialog::add_action_buttons(const QString& save_text, const QString& cancel_text)
{
    auto* cancel_btn = new SecondaryButton(cancel_text);
    cancel_btn->setFixedSize(100, 36);
    cancel_btn->setAutoDefault(false);
    connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);

    save_btn = new PrimaryButton(save_text);
    save_btn->setFixedSize(120, 36);
    save_btn->setAutoDefault(false);
    connect(save_btn, &QPushButton::clicked, this, &QDialog::accept);

    footer_layout->addWidget(cancel_btn);
    footer_layout->addWidget(save_btn);
}

// Overrides the size limits set by the constructor, still within 90% of the screen: 2000 by 600 on
// a 1920 by 1080 screen becomes 1728 by 600.
void ModernDialog::use_exact_size(QSize size)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize within(std::min(size.width(), static_cast<int>(screen.width() * 0.9)),
                       std::min(size.height(), static_cast<int>(screen.height() * 0.9)));
    setMinimumSize(within);
    setMaximumSize(within);
    resize(within);
}

void ModernDialog::paintEvent(QPaintEvent* event)
{
    // Everything outside the card stays see-through.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 0));
    painter.drawRect(rect());
    // Ended before the base class paints, since a widget takes only one active painter at a time.
    painter.end();
    QDialog::paintEvent(event);
}

void ModernDialog::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must match exactly, so Shift+Return goes to QDialog like every other key,
    // Escape included. The keypad's Enter carries KeypadModifier by itself.
    const bool plain_return = event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier;
    const bool keypad_enter = event->key() == Qt::Key_Enter && event->modifiers() == Qt::KeypadModifier;
    if (!plain_return && !keypad_enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Return reaches the dialog only from widgets that leave it alone (line edits, combo boxes,
    // date fields); a caller's button or a default button never answers it here.
    event->accept();
    const QList<QWidget*> fields = body_fields();
    const QWidget* focused = focusWidget();
    const auto current = std::find_if(fields.begin(), fields.end(), [focused](const QWidget* field) {
        // The focus may sit on an inner part of a field, such as a combo box's line edit, which
        // counts as the field itself.
        return field == focused || field->isAncestorOf(focused);
    });
    // With the focus outside the fields, on a check box for example, the key is swallowed and
    // nothing happens.
    if (current == fields.end()) return;
    // With fields A, B and C, Return in B moves to C, and Return in C presses save.
    if (std::next(current) != fields.end()) {
        (*std::next(current))->setFocus(Qt::TabFocusReason);
    } else if (isVisible() && save_btn && save_btn->isVisible() && save_btn->isEnabled()) {
        // A click rather than a direct accept, so everything connected to the button runs as for a
        // mouse press.
        save_btn->click();
    }
}

// Gives the fields in tab order. Hidden widgets are left out, so the list is empty while the
// dialog itself is not shown.
QList<QWidget*> ModernDialog::body_fields() const
{
    QList<QWidget*> fields;
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the dialog.
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        // The scroll area around the body is no descendant of it and drops out here. A widget with
        // a focus proxy passes the focus on, so it is no stop of its own.
        if (!body_widget->isAncestorOf(widget) || widget->focusProxy()) continue;
        // Multi-line texts keep Return for their line breaks.
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QTextEdit*>(widget)
            || qobject_cast<QPlainTextEdit*>(widget))
            continue;
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled() || !widget->isVisible()) continue;
        // The line edit inside a combo box is part of that field.
        const bool inside_field = std::any_of(fields.begin(), fields.end(),
                                              [widget](const QWidget* field) { return field->isAncestorOf(widget); });
        if (!inside_field) fields << widget;
    }
    return fields;
}
