#pragma once

#include <QString>

class QApplication;
struct Theme;

// The application-wide style sheet in the live palette.

// Builds the sheet for the live theme and sets it on `app`, unless the sheet for the same theme
// name was the last one built. Remembers `app` for reapply_global_styles either way.
void apply_global_styles(QApplication* app);

// Re-apply global styles for live theme switching. The handler of theme_changed: rebuilds and
// sets the sheet, then calls soft_reload_main_window() (a slot or Q_INVOKABLE) on the QObject*
// held in the application's dynamic property "controller", when one is attached. Does nothing
// before the first apply_global_styles.
void reapply_global_styles();

// The sheet's text for `theme`.
QString build_global_style_sheet(const Theme& theme);

// Darken a hex color by a given percentage. Throws std::invalid_argument when one of the three
// character pairs after the leading "#"s is empty or not hexadecimal.
QString _darken_color(const QString& hex_color, int percent = 10);
