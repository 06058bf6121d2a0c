#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The title bar and frame the window system adds around the window.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

QScreen* opening_screen(const QWidget* window)
{
    if (const QWidget* parent = window->parentWidget()) return parent->window()->screen();
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

}  // namespace

QSize size_on_screen(const QWidget* window, QSize wanted)
{
    const QScreen* screen = opening_screen(window);
    if (!screen) return wanted;
    const QSize room = screen->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight);
    return wanted.boundedTo(room.expandedTo(QSize(1, 1)));
}

void resize_to_fit_screen(QWidget* window, QSize wanted) { window->resize(size_on_screen(window, wanted)); }
