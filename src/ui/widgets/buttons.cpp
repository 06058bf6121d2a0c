/*
 * Gives the action buttons one shape and lets them differ by colour. Each constructor reads the
 * current theme, fills a ButtonLook by position and passes it to set_up_button, which turns it
 * into a single style sheet with a rule per state. A change to size, padding or state rules
 * therefore belongs in set_up_button, and a change of colour in the constructor concerned.
 */
#include "ui/widgets/buttons.h"

#include "ui/theme.h"
#include "ui/theme_colors.h"

namespace {

QString gradient(const GradientStops& stops)
{
    // The coordinates are fractions of the painted box: x runs from 0 to 1 while y stays 0, so the
    // colours change from left to right.
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2)").arg(stops.from, stops.to);
}

// `background_property` is what the state rules set: the shorthand for gradients, the colour
// property otherwise. The focus rule drops the border when `focus_drops_border`.
struct ButtonLook {
    QString background_property;
    QString normal;
    QString text;
    // A whole border value, such as "none" or "1px solid" with a colour, since it is pasted
    // straight after "border:".
    QString border;
    QString hover;
    QString pressed;
    bool focus_drops_border;
    // Has a default, so a look listed with seven values leaves it off.
    bool normal_without_outline = false;
};

void set_up_button(QPushButton* button, const QIcon& icon, const ButtonLook& look)
{
    button->setFixedHeight(36);
    button->setCursor(Qt::PointingHandCursor);
    if (!icon.isNull()) {
        button->setIcon(icon);
        button->setIconSize(QSize(16, 16));
    }
    const QString& bg = look.background_property;
    // A button that cannot be pressed wears the muted colours of every disabled input.
    const ThemeColors muted = theme_colors(current_theme);
    // The first arg() call fills %1 to %9 and the second the two left over, %10 and %11, so a new
    // placeholder means renumbering both. The order of the rules matters too: the state rules
    // weigh the same and the last match wins, so pressed must follow hover, and disabled comes
    // last.
    button->setStyleSheet(
        QStringLiteral("QPushButton { %1: %2; color: %3; border: %4;%8 border-radius: 8px; font-weight: 600; "
                       "font-size: 14px; padding: 8px 20px; }"
                       "QPushButton:hover { %1: %5; }"
                       "QPushButton:pressed { %1: %6; }"
                       "QPushButton:focus { outline: none;%7 }"
                       "QPushButton:disabled { %1: %9; color: %10; border: 1px solid %11; }")
            .arg(bg, look.normal, look.text, look.border, look.hover, look.pressed,
                 look.focus_drops_border ? QStringLiteral(" border: none;") : QString(),
                 look.normal_without_outline ? QStringLiteral(" outline: none;") : QString(), muted.disabled_bg)
            .arg(muted.disabled_text, muted.disabled_border));
}

}  // namespace

PrimaryButton::PrimaryButton(const QString& text, const QIcon& icon) : QPushButton(text)
{
    const ThemeColors colours = theme_colors(current_theme);
    set_up_button(this, icon,
                  {QStringLiteral("background"), gradient(colours.primary_button), ON_ACCENT, QStringLiteral("none"),
                   gradient(colours.primary_button_hover), gradient(colours.primary_button_pressed), true, true});
}

SecondaryButton::SecondaryButton(const QString& text, const QIcon& icon) : QPushButton(text)
{
    const ThemeColors colours = theme_colors(current_theme);
    // The false at the end keeps the 1 px border while the button has the focus, as the border is
    // part of this button's normal look.
    set_up_button(
        this, icon,
        {QStringLiteral("background-color"), colours.secondary_button_bg, current_theme.primary,
         QStringLiteral("1px solid ") + current_theme.primary, colours.selected_bg, current_theme.bg_main, false});
}

SuccessButton::SuccessButton(const QString& text, const QIcon& icon) : QPushButton(text)
{
    const ThemeColors colours = theme_colors(current_theme);
    set_up_button(this, icon,
                  {QStringLiteral("background-color"), current_theme.success, ON_ACCENT, QStringLiteral("none"),
                   colours.success_button_hover, colours.success_button_pressed, true});
}

DangerButton::DangerButton(const QString& text, const QIcon& icon) : QPushButton(text)
{
    const ThemeColors colours = theme_colors(current_theme);
    // Unlike the other filled buttons, this one takes its text colour from the theme colours and
    // not from ON_ACCENT.
    set_up_button(this, icon,
                  {QStringLiteral("background-color"), colours.danger_button_bg, colours.danger_button_text,
                   QStringLiteral("none"), colours.danger_button_hover, colours.danger_button_pressed, true});
}
