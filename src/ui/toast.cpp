/*
 * Puts notification cards over a host window and keeps them in one shared list, oldest first, from
 * which each layout pass works out every row afresh. A new card is appended, placed by that pass
 * and then slid in from the right. A click or the card's timer starts a fade, and the end of the
 * fade takes the card off the list, destroys it and runs the pass again to close the gap. The list
 * holds guarded pointers, so a card destroyed along with its host leaves an empty entry rather
 * than a dangling one.
 */
#include "ui/toast.h"

#include "ui/icon_loader.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/wrap_anywhere_label.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

#include <algorithm>

// The card's shadow, drawn together with the card at the card's opacity: a widget takes one
// graphics effect, so the fade is done here rather than by a second effect.
class FadingDropShadow : public QGraphicsDropShadowEffect {
public:
    using QGraphicsDropShadowEffect::QGraphicsDropShadowEffect;

    void set_opacity(double opacity)
    {
        opacity_ = opacity;
        update();
    }

protected:
    void draw(QPainter* painter) override
    {
        painter->save();
        // Multiplied rather than set, so an opacity already on the painter still counts: 0.5 there
        // and 0.5 here draw at 0.25.
        painter->setOpacity(painter->opacity() * opacity_);
        QGraphicsDropShadowEffect::draw(painter);
        painter->restore();
    }

private:
    double opacity_ = 1.0;
};

namespace {

constexpr int kCardWidth = 360;
constexpr int kTopOffset = 60;
constexpr int kRightMargin = 20;
constexpr int kGap = 8;
constexpr int kMaxCards = 4;

struct ToastKind {
    QString accent;
    QString icon_name;
    // The name the application sheet picks the card's outline by.
    const char* look;
};

// The match is exact and case-sensitive, so "Success" falls through to the info look. The look
// points at a string literal and so outlives the returned struct.
ToastKind kind_of(const QString& toast_type, const Theme& theme)
{
    if (toast_type == QLatin1String("success")) return {theme.success, QStringLiteral("circle-check"), "success"};
    if (toast_type == QLatin1String("error")) return {theme.error, QStringLiteral("exclamation-circle"), "error"};
    if (toast_type == QLatin1String("warning")) return {theme.warning, QStringLiteral("alert-triangle"), "warning"};
    return {theme.primary, QStringLiteral("info-circle"), "info"};
}

// Widgets need a QApplication; with a plain QCoreApplication, or none, the cast gives null.
bool has_application() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

bool can_host(const QWidget* widget)
{
    if (!widget || !widget->isWindow() || !widget->isVisible()) return false;
    const Qt::WindowType type = widget->windowType();
    // Popups, tools and tooltips carry the Window bit too, so the whole type is compared instead
    // of testing that bit.
    return type == Qt::Window || type == Qt::Dialog;
}

void prune()
{
    toast_stack::_active_toasts.removeIf([](const QPointer<ToastCard>& card) { return card.isNull(); });
}

// Detaching takes the card off the host at once, while deletion waits for the event loop, because
// the call can come from a signal of the card's own animation. Until then guarded pointers to the
// card stay non-null, so callers take it off the list themselves.
void discard(ToastCard* card)
{
    card->setParent(nullptr);
    card->deleteLater();
}

}  // namespace

namespace toast_stack {

QList<QPointer<ToastCard>> _active_toasts;

QWidget* host_window()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (qobject_cast<QMainWindow*>(window) && can_host(window)) return window;
    }
    if (QWidget* active = QApplication::activeWindow(); can_host(active)) return active;
    for (QWidget* window : windows) {
        if (can_host(window)) return window;
    }
    return nullptr;
}

void _reposition_toasts()
{
    if (_active_toasts.isEmpty() || !has_application()) return;
    QWidget* host = host_window();
    if (!host) return;
    prune();
    int y = kTopOffset;
    // A copy, so a change to the list while cards are moved and shown cannot upset the loop.
    const QList<QPointer<ToastCard>> newest_first(_active_toasts.crbegin(), _active_toasts.crend());
    for (const QPointer<ToastCard>& card : newest_first) {
        if (!card) continue;
        // A slide still running would carry the card back to the row it had before this pass.
        if (card->_slide_anim) card->_slide_anim->stop();
        if (card->parentWidget() != host) card->setParent(host);
        // In a host 1200 px wide the card's left edge is at 1200 - 360 - 20 = 820. Cards 52 px
        // high get the rows 60, 120, 180 and so on.
        card->move(host->width() - card->width() - kRightMargin, y);
        card->raise();
        // A change of parent hides a widget, so a card moved to another host has to be shown
        // again.
        card->show();
        y += card->height() + kGap;
    }
}

}  // namespace toast_stack

ToastCard::ToastCard(const QString& message, const QString& toast_type, int duration, QWidget* parent) : QFrame(parent)
{
    setFixedWidth(kCardWidth);
    setMinimumHeight(52);
    setCursor(Qt::PointingHandCursor);

    setObjectName(QStringLiteral("toastCard"));
    // Set before the card is polished below, so that the sheet's rules on this property already
    // apply when the height is measured.
    setProperty("look", QLatin1String(kind_of(toast_type, ThemeManager::current()).look));

    shadow_ = new FadingDropShadow(this);
    shadow_->setBlurRadius(16);
    shadow_->setOffset(0, 4);
    shadow_->setColor(QColor(0, 0, 0, 40));
    setGraphicsEffect(shadow_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("toastIcon"));
    icon->setFixedSize(20, 20);
    // The application sheet outlines the card in its kind's accent of the live theme; the icon is
    // drawn in the same one, again after a theme switch.
    const auto draw_icon = [icon, toast_type] {
        const ToastKind kind = kind_of(toast_type, ThemeManager::current());
        icon->setPixmap(load_svg_icon(kind.icon_name, kind.accent, 20).pixmap(20, 20));
    };
    draw_icon();
    // The icon is the connection's context, so the redraw ends with the icon and never touches a
    // deleted label.
    connect(style_signal(), &StyleSignal::styles_reapplied, icon, draw_icon);
    layout->addWidget(icon);

    // Messages carry names, paths and error texts from outside, so they are never read as markup,
    // and a word longer than the card breaks inside it.
    auto* text = new WrapAnywhereLabel(message, this);
    text->setObjectName(QStringLiteral("toastMessage"));
    layout->addWidget(text, 1);

    close_label_ = new QLabel(QStringLiteral("x"), this);
    close_label_->setObjectName(QStringLiteral("toastClose"));
    close_label_->setFixedSize(18, 18);
    close_label_->setAlignment(Qt::AlignCenter);
    close_label_->setCursor(Qt::PointingHandCursor);
    close_label_->installEventFilter(this);
    layout->addWidget(close_label_);
    // The sheet's padding and font decide how many lines the message takes in the card's width.
    ensurePolished();
    resize(kCardWidth, std::max(minimumHeight(), layout->totalHeightForWidth(kCardWidth)));

    if (duration > 0) {
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &ToastCard::_dismiss);
        timer->start(duration);
    }
}

void ToastCard::set_card_opacity(double val)
{
    _opacity = val;
    shadow_->set_opacity(val);
}

void ToastCard::_dismiss()
{
    // A click during the fade, or the timer running out after a click, stops here. The fading card
    // stays on the list, keeping its row and counting towards the limit until the fade ends.
    if (clicked_close) return;
    clicked_close = true;
    // The name must match the declared property, whose setter passes each step on to the shadow
    // effect.
    auto* fade = new QPropertyAnimation(this, "card_opacity", this);
    fade->setDuration(250);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::InOutCubic);
    connect(fade, &QPropertyAnimation::finished, this, &ToastCard::_remove_self);
    fade->start();
    _fade_anim = fade;
}

void ToastCard::_remove_self()
{
    toast_stack::_active_toasts.removeIf([this](const QPointer<ToastCard>& card) { return card.data() == this; });
    discard(this);
    toast_stack::_reposition_toasts();
}

void ToastCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) _dismiss();
    QFrame::mousePressEvent(event);
}

bool ToastCard::eventFilter(QObject* watched, QEvent* event)
{
    // Any mouse button on the mark dismisses the card, while elsewhere on it only the left one
    // does.
    if (watched == close_label_ && event->type() == QEvent::MouseButtonPress) {
        _dismiss();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void show_toast(const QString& message, const QString& toast_type, int duration)
{
    using toast_stack::_active_toasts;
    if (!has_application()) return;
    QWidget* host = toast_stack::host_window();
    if (!host) return;
    prune();
    // Each call adds one card, so removing one is enough to stay within the limit.
    if (_active_toasts.size() >= kMaxCards) {
        const QPointer<ToastCard> oldest = _active_toasts.takeFirst();
        if (oldest) discard(oldest);
    }
    const QPointer<ToastCard> card = new ToastCard(message, toast_type, duration, host);
    _active_toasts.append(card);
    toast_stack::_reposition_toasts();
    if (!card) return;

    // The layout pass has just given the card its final place, so it must run before this is read.
    // With a settled x of 820 the slide runs from 880 back to 820.
    const QPoint settled = card->pos();
    card->move(settled + QPoint(60, 0));
    auto* slide = new QPropertyAnimation(card, "pos", card);
    slide->setDuration(200);
    slide->setStartValue(card->pos());
    slide->setEndValue(settled);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->start();
    card->_slide_anim = slide;
}
