#pragma once

#include "ui/widgets/table_action_buttons.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>

// One compact action button of a ListTable row. The table draws and hit-tests it, so a list of
// thousands of rows carries no button widgets; its look is fixed from the theme in force when it
// is added, as a button's is when it is built.
struct TableAction {
    QString tooltip;
    QColor main;
    QColor hover;
    QColor border;
    QIcon icon;
    ActionCallback callback;
};

// The action buttons of one row, left to right in the order added: the calls of
// ActionButtonContainer (compact buttons), made by a list model for its row.
class RowActions {
public:
    void add_edit_button(const ActionCallback& callback, const QString& text = QStringLiteral("Edit"));
    void add_delete_button(const ActionCallback& callback, const QString& text = QStringLiteral("Delete"));
    void add_view_button(const ActionCallback& callback, const QString& text = QStringLiteral("View"));
    void add_custom_button(const QString& text, const ActionCallback& callback, const QString& color = {},
                           const QString& icon_name = {});

    const QList<TableAction>& actions() const { return actions_; }

private:
    void add(const QString& text, const QString& button_type, const ActionCallback& callback,
             const QString& custom_color = {}, const QString& icon_name = {});

    QList<TableAction> actions_;
};

Q_DECLARE_METATYPE(RowActions)
