#pragma once

#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QString>

#include <initializer_list>
#include <utility>

// A style sheet written one rule at a time, one property a line.
class StyleSheetText {
public:
    void rule(const char* selector, std::initializer_list<std::pair<const char*, QString>> properties);
    // Rules written out whole, as a widget's own sheet would hold them.
    void add(const QString& rules) { text_ += rules + QLatin1Char('\n'); }
    QString text() const { return text_; }

private:
    QString text_;
};

// What the application sheet's rules are built from: the palette, the colours worked out from it,
// and whether it is the light one.
struct StyleInputs {
    const Theme& theme;
    ThemeColors colors;
    bool light;

    // The light theme's value or the dark one's.
    QString by_theme(const char* light_value, const char* dark_value) const
    {
        return QString::fromLatin1(light ? light_value : dark_value);
    }
};

// The recoloured icon as a style-sheet url() naming its file.
QString image_url(const char* name, const QString& color);
