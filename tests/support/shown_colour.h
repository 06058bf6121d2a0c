#pragma once

#include <QPalette>
#include <QString>
#include <QWidget>

// The colour `widget` draws its text in, as the style sheets over it leave it.
inline QString text_colour_of(QWidget* widget)
{
    widget->ensurePolished();
    return widget->palette().color(widget->foregroundRole()).name();
}
