#include "app/login/auth_primary_button.h"

#include "ui/icon_loader.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QGraphicsDropShadowEffect>

AuthPrimaryButton::AuthPrimaryButton(const QString& text, const QString& icon_name, QWidget* parent)
    : QPushButton(text, parent)
{
    const Theme& theme = current_theme;
    setFixedHeight(48);
    QFont font(QStringLiteral("Segoe UI"), 13);
    font.setBold(true);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    if (!icon_name.isEmpty()) {
        setIcon(load_svg_icon(icon_name, ON_ACCENT, 20));
        setIconSize(QSize(20, 20));
    }
    const bool light = theme.name == QLatin1String("light");
    const QString hover = light ? QStringLiteral("#0952B8") : QStringLiteral("#3B82F6");
    const QString pressed = light ? QStringLiteral("#07408F") : QStringLiteral("#2563EB");
    setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: white; border: none; border-radius: 12px; }"
                       "QPushButton:hover { background-color: %2; }"
                       "QPushButton:pressed { background-color: %3; }"
                       "QPushButton:disabled { background-color: %4; color: %5; }")
            .arg(theme.primary, hover, pressed, theme.text_secondary, theme.bg_surface));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(15);
    shadow->setColor(QColor(11, 94, 215, 80));
    shadow->setYOffset(4);
    setGraphicsEffect(shadow);
}
