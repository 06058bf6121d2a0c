/*
 * Sets up a checkable push button with a fixed height and font, named "RibbonTab" so that style
 * sheet rules can select it.
 */
#include "ui/ribbon/ribbon_tab_button.h"

RibbonTabButton::RibbonTabButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(32);
    QFont tab_font(QStringLiteral("Segoe UI"), 11);
    tab_font.setWeight(QFont::Medium);
    setFont(tab_font);
    setObjectName(QStringLiteral("RibbonTab"));
}
