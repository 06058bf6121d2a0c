#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QPropertyAnimation;
class FadingDropShadow;

// One notification card: an icon, the message (plain text) and a close mark "x" in a frame
// outlined in the kind's accent colour. It floats over its host window, placed by hand.
class ToastCard : public QFrame {
    Q_OBJECT
    Q_PROPERTY(double card_opacity READ get_card_opacity WRITE set_card_opacity)

public:
    // toast_type is "success", "error" or "warning"; any other text shows as info. A duration
    // of 0 or less keeps the card until the user dismisses it.
    explicit ToastCard(const QString& message, const QString& toast_type = QStringLiteral("success"),
                       int duration = 3000, QWidget* parent = nullptr);

    double get_card_opacity() const { return _opacity; }
    // 1.0 draws the card (and its shadow) fully, 0.0 not at all.
    void set_card_opacity(double val);

    // Starts the 250 ms fade-out; only the first call has an effect.
    void _dismiss();
    // Takes the card out of the stack, destroys it and closes the gap.
    void _remove_self();

    bool clicked_close = false;
    // The slide-in started by show_toast.
    QPointer<QPropertyAnimation> _slide_anim;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double _opacity = 1.0;
    QPointer<QPropertyAnimation> _fade_anim;
    FadingDropShadow* shadow_;
    QLabel* close_label_;
};

// Shows a card at the top right of the application's window, newest on top, at most four at a
// time (the oldest goes at once to make room). Nothing happens before a window is visible.
void show_toast(const QString& message, const QString& toast_type = QStringLiteral("success"), int duration = 3000);

namespace toast_stack {

// The live cards, oldest first; a card destroyed by any path leaves an empty entry that the
// next pass drops.
extern QList<QPointer<ToastCard>> _active_toasts;

// The window cards are shown on: a visible main window, else the active window, else the first
// visible window; never a popup, tooltip or other transient window.
QWidget* host_window();

// Stacks the live cards down from 60 px below the host's top edge, 20 px from its right edge.
void _reposition_toasts();

}  // namespace toast_stack
