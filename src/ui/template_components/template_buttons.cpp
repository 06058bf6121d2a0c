/*
 * Sets up two push buttons of the template pages, with their size, font, cursor and object name
 * fixed in the constructors.
 */
#include "ui/template_components/template_buttons.h"

#include "ui/icon_loader.h"
#include "ui/theme.h"

#include <QGraphicsDropShadowEffect>

namespace template_components {

TemplatePrimaryButton::TemplatePrimaryButton(const QString& text, const QString&, QWidget* parent)
    : QPushButton(text, parent)
{
    setFixedSize(160, 40);
    setFont(QFont(QStringLiteral("Segoe UI"), 11, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("TemplatePrimaryButton"));
    // The button owns the effect and deletes it with itself.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(8);
    shadow->setColor(QColor(11, 94, 215, 40));
    shadow->setYOffset(2);
    setGraphicsEffect(shadow);
}

TemplateBackButton::TemplateBackButton(const std::function<void()>& on_back, QWidget* parent) : QPushButton(parent)
{
    // The icon is coloured once, here, so an existing button keeps its arrow colour when the theme
    // changes.
    setIcon(load_svg_icon(QStringLiteral("arrow-left"), current_theme.text_primary, 15));
    setIconSize(QSize(15, 15));
    setText(QStringLiteral("  Back"));
    setFont(QFont(QStringLiteral("Segoe UI"), 10, QFont::Medium));
    setFixedHeight(36);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("TemplateBackButton"));
    // The connection keeps its own copy of the callback, which must not be empty: calling an empty
    // std::function throws.
    connect(this, &QPushButton::clicked, this, on_back);
}

}  // namespace template_components
