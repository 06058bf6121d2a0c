#include "ui/ribbon/ribbon_tab_button.h"

#include "ui/theme.h"
#include "ui/theme_colors.h"

RibbonTabButton::RibbonTabButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(32);
    QFont tab_font(QStringLiteral("Segoe UI"), 11);
    tab_font.setWeight(QFont::Medium);
    setFont(tab_font);
    const Theme& theme = ThemeManager::current();
    setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: %1; padding: 4px 16px;"
                                 " font-size: 11px; font-weight: 600; border-radius: 6px; margin: 0px 2px; }"
                                 " QPushButton:hover:!checked { color: %2; background: %3; }"
                                 " QPushButton:checked { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2,"
                                 " stop:1 %4); color: %5; font-weight: 700; }")
                      .arg(theme.text_secondary, theme.primary, theme.ribbon_tab_hover,
                           theme_colors(theme).ribbon_tab_checked_end, ON_ACCENT));
}
