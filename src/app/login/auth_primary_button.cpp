/*
 * Sets up the button's look once, in the constructor, and leaves the rest to the style sheet
 * through the object name.
 */
#include "app/login/auth_primary_button.h"

#include "ui/icon_loader.h"
#include "ui/theme_colors.h"

#include <QGraphicsDropShadowEffect>

AuthPrimaryButton::AuthPrimaryButton(const QString& text, const QString& icon_name, QWidget* parent)
    : QPushButton(text, parent)
{
    setFixedHeight(48);
    QFont font(QStringLiteral("Segoe UI"), 13);
    font.setBold(true);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    // An empty name gives a button with text alone.
    if (!icon_name.isEmpty()) {
        setIcon(load_svg_icon(icon_name, ON_ACCENT, 20));
        setIconSize(QSize(20, 20));
    }
    setObjectName(QStringLiteral("AuthPrimary"));
    // The button owns this effect, and setting another would delete it.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(15);
    shadow->setColor(QColor(11, 94, 215, 80));
    shadow->setYOffset(4);
    setGraphicsEffect(shadow);
}
