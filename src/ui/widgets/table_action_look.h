#pragma once

#include <QIcon>
#include <QString>

// How a table action button of `button_type` ("edit", "delete", "view", "custom"; any other type
// looks like "edit") is drawn in the live theme: the colour of its icon and text, its hover
// background (style-sheet colour texts), its icon's name (empty: no icon) and the tooltip a
// compact button shows for `text`.
struct TableActionLook {
    QString main;
    QString hover;
    QString icon;
    QString tooltip;
};

TableActionLook table_action_look(const QString& text, const QString& button_type, const QString& custom_color,
                                  const QString& icon_name);

// The look's icon in its main colour; null when it has none or the icon cannot be loaded, which
// leaves an empty outlined button that still works.
QIcon table_action_icon(const TableActionLook& look, int size);
