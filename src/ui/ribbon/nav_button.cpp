/*
 * Draws a navigation button whose look follows two things: the active flag and whether the mouse
 * is over it. The constructor fixes the gradient for the current theme, and the style methods turn
 * it or the hover tint into a style sheet. set_active changes the flag and then the look, while
 * the hover handlers leave an active button's look alone. A left press starts the icon's hop and
 * then emits clicked.
 */
#include "ui/ribbon/nav_button.h"

#include "ui/icons.h"
#include "ui/restyle.h"
#include "ui/style_sheet_change.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>

namespace {

QString hover_color(const Theme& theme) { return theme_colors(theme).hover_tint; }

}  // namespace

// An empty page id falls back to the icon name, so a page whose two names agree needs to give just
// one.
NavButton::NavButton(const QString& text, const QString& icon_name_, const QString& page_id_, QWidget* parent)
    : QFrame(parent), page_id(page_id_.isEmpty() ? icon_name_ : page_id_), icon_name(icon_name_), button_text(text)
{
    const Theme& theme = ThemeManager::current();
    // Found by icon name, not by page id, and needed before _update_icon below, which reads it. It
    // stays that of the theme at construction, whereas the hover tint is read from the current
    // theme at each use.
    _btn_grad = _get_button_gradient(icon_name, theme.name);
    _btn_color = _btn_grad.first;
    setFixedHeight(34);
    setMinimumWidth(40);
    setCursor(Qt::PointingHandCursor);
    setToolTip(text);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 2, 12, 2);
    row->setSpacing(6);
    row->setAlignment(Qt::AlignCenter);

    icon_label = new QLabel(this);
    icon_label->setAlignment(Qt::AlignCenter);
    icon_label->setFixedSize(18, 18);
    icon_label->setObjectName(QStringLiteral("NavButtonIcon"));
    _update_icon();
    row->addWidget(icon_label);

    text_label = new QLabel(text, this);
    text_label->setAlignment(Qt::AlignVCenter);
    QFont label_font(QStringLiteral("Segoe UI"), 10);
    label_font.setWeight(QFont::Medium);
    text_label->setFont(label_font);
    text_label->setObjectName(QStringLiteral("NavButtonText"));
    row->addWidget(text_label);

    _apply_base_style(theme);
}

void NavButton::_update_icon()
{
    const auto& [start, end] = _btn_grad;
    // On the filled button the icon is drawn in the single ON_ACCENT colour, as its own gradient
    // would merge with the background; otherwise it runs from start to end.
    const QIcon icon =
        _is_active ? get_ribbon_icon(icon_name, ON_ACCENT, 16) : get_ribbon_icon(icon_name, start, 16, end);
    icon_label->setPixmap(icon.pixmap(16, 16));
}

void NavButton::_apply_base_style(const Theme& theme)
{
    // The NavButton type selector keeps these rules off the child labels, which would inherit a
    // bare declaration.
    change_style_sheet(this, QStringLiteral("NavButton { background: transparent; border: none; border-radius: 6px; }"
                                            " NavButton:hover { background-color: %1; }")
                                 .arg(hover_color(theme)));
}

void NavButton::_apply_active_style(const Theme&)
{
    change_style_sheet(this, QStringLiteral("NavButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1,"
                                            " stop:1 %2); border: none; border-radius: 6px; }")
                                 .arg(_btn_grad.first, _btn_grad.second));
}

void NavButton::set_active(bool active)
{
    const Theme& theme = ThemeManager::current();
    // Every page switch marks every button; most keep their look.
    const bool changed = active != _is_active;
    // Set before _update_icon, which picks the icon's colours by this flag. The style sheet is
    // applied even when the flag is unchanged, so that a sheet left by enterEvent or an earlier
    // theme's tint is replaced.
    _is_active = active;
    if (active) {
        _apply_active_style(theme);
    } else {
        _apply_base_style(theme);
    }
    if (!changed) return;
    restyle(text_label, "active", active);
    _update_icon();
}

void NavButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint start = icon_label->pos();
        // On the first press the pointer is null and the delete does nothing; later it ends a hop
        // still running, so that two animations never drive the same position.
        delete anim.data();
        anim = new QPropertyAnimation(icon_label, "pos", this);
        anim->setDuration(150);
        anim->setStartValue(start);
        // Halfway through, the icon is 4 px higher: from y 8 it reaches y 4 at 75 ms and is back
        // at 150 ms.
        anim->setKeyValueAt(0.5, QPoint(start.x(), start.y() - 4));
        anim->setEndValue(start);
        anim->start();
        // Directly connected slots run here, before the base handler, so they must not delete the
        // button.
        emit clicked();
    }
    QFrame::mousePressEvent(event);
}

void NavButton::enterEvent(QEnterEvent* event)
{
    if (!_is_active) {
        // Replaces the base sheet with the tint as the plain background until leaveEvent puts the
        // base sheet back.
        setStyleSheet(QStringLiteral("NavButton { background-color: %1; border: none; border-radius: 6px; }")
                          .arg(hover_color(ThemeManager::current())));
    }
    QFrame::enterEvent(event);
}

void NavButton::leaveEvent(QEvent* event)
{
    if (!_is_active) _apply_base_style(ThemeManager::current());
    QFrame::leaveEvent(event);
}
