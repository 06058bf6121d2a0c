/*
 * Collects the action buttons of one table row as plain data instead of widgets. The public
 * methods differ only in the type name they pass on; add resolves it into a tooltip, colours and
 * icon and appends the result, so the order of calls is the order of the buttons.
 */
#include "ui/widgets/row_actions.h"

#include "ui/theme.h"
#include "ui/widgets/color_tint.h"
#include "ui/widgets/table_action_look.h"

namespace {

constexpr int kIconSize = 16;

}  // namespace

void RowActions::add_edit_button(const ActionCallback& callback, const QString& text)
{
    add(text, QStringLiteral("edit"), callback);
}

void RowActions::add_delete_button(const ActionCallback& callback, const QString& text)
{
    add(text, QStringLiteral("delete"), callback);
}

void RowActions::add_view_button(const ActionCallback& callback, const QString& text)
{
    add(text, QStringLiteral("view"), callback);
}

void RowActions::add_custom_button(const QString& text, const ActionCallback& callback, const QString& color,
                                   const QString& icon_name)
{
    add(text, QStringLiteral("custom"), callback, color, icon_name);
}

void RowActions::add(const QString& text, const QString& button_type, const ActionCallback& callback,
                     const QString& custom_color, const QString& icon_name)
{
    // The look is resolved here once per button, so painting later needs no theme lookup. An empty
    // callback is stored as it is.
    const TableActionLook look = table_action_look(text, button_type, custom_color, icon_name);
    actions_.append({look.tooltip, style_sheet_color(look.main), style_sheet_color(look.hover),
                     QColor::fromString(current_theme.border), table_action_icon(look, kIconSize), callback});
}
