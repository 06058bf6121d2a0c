#pragma once

#include <QStyle>
#include <QVariant>
#include <QWidget>

// Gives `widget` the look the style sheets hold for its new state: the rules read the property
// when the widget is polished, so a change polishes it again.
inline void restyle(QWidget* widget, const char* property, const QVariant& value)
{
    widget->setProperty(property, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}
