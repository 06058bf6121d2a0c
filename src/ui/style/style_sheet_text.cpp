/*
 * Appends rules to one growing string and builds url() values. Text goes in unescaped, so callers
 * pass valid selectors and values, and rules keep the order of the calls.
 */
#include "ui/style/style_sheet_text.h"

#include "ui/style_sheet_images.h"

void StyleSheetText::rule(const char* selector, std::initializer_list<std::pair<const char*, QString>> properties)
{
    text_ += QLatin1String(selector) + QStringLiteral(" {\n");
    for (const auto& [name, value] : properties) {
        text_ += QStringLiteral("    ") + QLatin1String(name) + QStringLiteral(": ") + value + QStringLiteral(";\n");
    }
    text_ += QStringLiteral("}\n");
}

QString image_url(const char* name, const QString& color)
{
    // Quotes let the file's path hold spaces or brackets.
    return QStringLiteral("url(\"") + style_sheet_icon_file(QLatin1String(name), color) + QStringLiteral("\")");
}
