#include "ui/widgets/buttons.h"

#include "ui/theme.h"
#include "ui/theme_colors.h"

namespace {

bool is_light() { return current_theme.name == QLatin1String("light"); }

QString gradient(const QString& from, const QString& to)
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2)").arg(from, to);
}

// `background_property` is what the state rules set: the shorthand for gradients, the colour
// property otherwise. The focus rule drops the border when `focus_drops_border`.
struct ButtonLook {
    QString background_property;
    QString normal;
    QString text;
    QString border;
    QString hover;
    QString pressed;
    bool focus_drops_border;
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
    const bool light = is_light();
    set_up_button(
        this, icon,
        {QStringLiteral("background"), light ? gradient("#0B5ED7", "#2563EB") : gradient("#2563EB", "#1D4ED8"),
         ON_ACCENT, QStringLiteral("none"), light ? gradient("#0952B8", "#1D4ED8") : gradient("#1D4ED8", "#1E40AF"),
         light ? gradient("#07408F", "#1E40AF") : gradient("#1E40AF", "#1E3A8A"), true, true});
}

SecondaryButton::SecondaryButton(const QString& text, const QIcon& icon) : QPushButton(text)
{
    const bool light = is_light();
    set_up_button(this, icon,
                  {QStringLiteral("background-color"), light ? QStringLiteral("#FFFFFF") : QStringLiteral("#1E293B"),
                   current_theme.primary, QStringLiteral("1px solid ") + current_theme.primary,
                   theme_colors(current_theme).selected_bg, current_theme.bg_main, false});
}

SuccessButton::SuccessButton(const QString& text, const QIcon& icon) : QPushButton(text)
{
    const bool light = is_light();
    set_up_button(this, icon,
                  {QStringLiteral("background-color"), current_theme.success, ON_ACCENT, QStringLiteral("none"),
                   light ? QStringLiteral("#0E6B0E") : QStringLiteral("#5AB54E"),
                   light ? QStringLiteral("#0C5A0C") : QStringLiteral("#4CA142"), true});
}

DangerButton::DangerButton(const QString& text, const QIcon& icon) : QPushButton(text)
{
    const bool light = is_light();
    set_up_button(this, icon,
                  {QStringLiteral("background-color"), light ? QStringLiteral("#DC2626") : QStringLiteral("#7F1D1D"),
                   light ? QStringLiteral("#FFFFFF") : QStringLiteral("#F87171"), QStringLiteral("none"),
                   light ? QStringLiteral("#B91C1C") : QStringLiteral("#991B1B"),
                   light ? QStringLiteral("#991B1B") : QStringLiteral("#7F1D1D"), true});
}
