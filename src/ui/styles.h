#pragma once

#include <QObject>
#include <QString>

class QApplication;
struct Theme;

// The application-wide style sheet in the live palette.

// Builds the sheet for the live theme and sets it on `app`, unless the sheet for the same theme
// name was the last one built. Remembers `app` for reapply_global_styles either way.
void apply_global_styles(QApplication* app);

// Announces that the application's sheet has been rebuilt for a theme switch. What rebuilds a
// window in the new palette connects to styles_reapplied, so it runs under the new sheet.
class StyleSignal : public QObject {
    Q_OBJECT
signals:
    void styles_reapplied();
};

// The one StyleSignal, made on first use.
StyleSignal* style_signal();

// Re-apply global styles for live theme switching. The handler of theme_changed: rebuilds and
// sets the sheet, then emits styles_reapplied. Does nothing before the first
// apply_global_styles.
void reapply_global_styles();

// The sheet's text for `theme`: the rules of Qt's widget kinds, then the looks.
QString build_global_style_sheet(const Theme& theme);
// The rules of Qt's widget kinds (labels, fields, buttons, tables, ...), in the order they apply.
QString build_widget_kinds_sheet(const Theme& theme);
// The looks the program's own widgets pick by object name or by the "look" property; they
// follow the kinds' rules, so of two rules of the same weight a look wins.
QString build_widget_looks_sheet(const Theme& theme);

// Darken a hex color by a given percentage. Throws std::invalid_argument when one of the three
// character pairs after the leading "#"s is empty or not hexadecimal.
QString _darken_color(const QString& hex_color, int percent = 10);
