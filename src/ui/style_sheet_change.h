#pragma once

#include <QString>
#include <QWidget>

// Qt polishes a widget and its children again at every setStyleSheet, also for the text it
// already has; a look that often stays the same is set through here.
inline void change_style_sheet(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
}
