#include "ui/widgets/table_action_look.h"

#include "ui/icon_loader.h"
#include "ui/readable_colours.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"

#include <QHash>

#include <exception>

namespace {

const QHash<QString, QString> ICON_FILE_MAP = {
    {QStringLiteral("edit"), QStringLiteral("edit")},
    {QStringLiteral("delete"), QStringLiteral("trash")},
    {QStringLiteral("view"), QStringLiteral("eye")},
};

const QHash<QString, QString> TOOLTIP_MAP = {
    {QStringLiteral("edit"), QStringLiteral("Edit")},
    {QStringLiteral("delete"), QStringLiteral("Delete")},
    {QStringLiteral("view"), QStringLiteral("View Details")},
};

}  // namespace

TableActionLook table_action_look(const QString& text, const QString& button_type, const QString& custom_color,
                                  const QString& icon_name)
{
    const Theme& t = current_theme;
    const QString tooltip = text.isEmpty() ? TOOLTIP_MAP.value(button_type) : text;
    if (button_type == QLatin1String("delete")) {
        const ThemeColors colours = theme_colors(t);
        return {colours.table_delete_action, colours.table_delete_action_hover,
                icon_name.isEmpty() ? ICON_FILE_MAP[button_type] : icon_name, tooltip};
    }
    const QString blue_hover = theme_colors(t).hover_tint;
    if (button_type == QLatin1String("view")) {
        return {t.primary, blue_hover, icon_name.isEmpty() ? ICON_FILE_MAP[button_type] : icon_name, tooltip};
    }
    if (button_type == QLatin1String("custom") && !custom_color.isEmpty()) {
        // A page's colour may be chosen for one theme: on the other it is moved until it shows.
        const QColor given(custom_color);
        const QColor shown = readable_on(given, QColor(t.bg_surface));
        const QString main = shown == given ? custom_color : shown.name().toUpper();
        return {main, color_tint(main, 0x15), icon_name, tooltip};
    }
    return {t.primary, blue_hover, icon_name.isEmpty() ? QStringLiteral("edit") : icon_name, tooltip};
}

QIcon table_action_icon(const TableActionLook& look, int size)
{
    if (look.icon.isEmpty()) return {};
    try {
        return load_svg_icon(look.icon, look.main, size);
    } catch (const std::exception&) {
        return {};
    }
}
