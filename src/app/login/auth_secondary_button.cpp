/*
 * Sets up the button's look in the constructor, then adds or removes a half-opacity effect
 * whenever its enabled state changes.
 */
#include "app/login/auth_secondary_button.h"

#include "ui/icon_loader.h"
#include "ui/theme.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>

AuthSecondaryButton::AuthSecondaryButton(const QString& text, const QString& icon_name, QWidget* parent)
    : QPushButton(text, parent)
{
    const Theme& theme = current_theme;
    setFixedHeight(40);
    setFont(QFont(QStringLiteral("Segoe UI"), 11));
    setCursor(Qt::PointingHandCursor);
    if (!icon_name.isEmpty()) {
        setIcon(load_svg_icon(icon_name, theme.text_primary, 18));
        setIconSize(QSize(18, 18));
    }
    setObjectName(QStringLiteral("AuthSecondary"));
}

void AuthSecondaryButton::changeEvent(QEvent* event)
{
    // Also arrives when a parent widget is disabled, and isEnabled() then reports the effective
    // state.
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled()) {
            // Removing the effect deletes it, so disabling the button builds a new one each time.
            setGraphicsEffect(nullptr);
        } else {
            auto* half = new QGraphicsOpacityEffect(this);
            half->setOpacity(0.5);
            setGraphicsEffect(half);
        }
    }
    // The base class must still see the event, since it does its own work on changes.
    QPushButton::changeEvent(event);
}
