#include "ui/widgets/table_action_buttons.h"

#include "ui/theme.h"
#include "ui/widgets/table_action_look.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

QPushButton* create_table_action_button(const QString& text, const QString& button_type, const ActionCallback& callback,
                                        const QString& custom_color, const QString& icon_name, bool compact)
{
    constexpr int size = ActionButtonContainer::BUTTON_SIZE;
    const TableActionLook look = table_action_look(text, button_type, custom_color, icon_name);
    QPushButton* button;
    if (compact) {
        button = new QPushButton;
        button->setFixedSize(size, size);
        button->setToolTip(look.tooltip);
    } else {
        button = new QPushButton(text);
        button->setFixedSize(80, size);
    }
    button->setCursor(Qt::PointingHandCursor);

    const int icon_size = compact ? 16 : 14;
    if (const QIcon icon = table_action_icon(look, icon_size); !icon.isNull()) {
        button->setIcon(icon);
        button->setIconSize(QSize(icon_size, icon_size));
    }

    button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; "
                       "border-radius: %3px; font-weight: 600; font-size: 13px; padding: 0; margin: 0; "
                       "min-height: %4px; max-height: %4px; min-width: %4px; max-width: %5px; }"
                       "QPushButton:hover { background: %6; border: 1px solid transparent; }")
            .arg(look.main, current_theme.border)
            .arg(size / 2)
            .arg(size)
            .arg(compact ? size : 80)
            .arg(look.hover));
    if (callback) QObject::connect(button, &QPushButton::clicked, button, [callback] { callback(); });
    return button;
}

ActionButtonContainer::ActionButtonContainer(QWidget* parent, bool compact_layout)
    : QWidget(parent), compact(compact_layout)
{
    setObjectName(QStringLiteral("ActionButtonContainer"));
    button_layout = new QHBoxLayout(this);
    button_layout->setContentsMargins(4, 0, 4, 0);
    button_layout->setSpacing(BUTTON_SPACING);
    button_layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QPushButton* ActionButtonContainer::add_edit_button(const ActionCallback& callback, const QString& text)
{
    return append(create_table_action_button(text, QStringLiteral("edit"), callback, {}, {}, compact));
}

QPushButton* ActionButtonContainer::add_delete_button(const ActionCallback& callback, const QString& text)
{
    return append(create_table_action_button(text, QStringLiteral("delete"), callback, {}, {}, compact));
}

QPushButton* ActionButtonContainer::add_view_button(const ActionCallback& callback, const QString& text)
{
    return append(create_table_action_button(text, QStringLiteral("view"), callback, {}, {}, compact));
}

QPushButton* ActionButtonContainer::add_custom_button(const QString& text, const ActionCallback& callback,
                                                      const QString& color, const QString& icon_name)
{
    return append(create_table_action_button(text, QStringLiteral("custom"), callback, color, icon_name, compact));
}

QPushButton* ActionButtonContainer::append(QPushButton* button)
{
    button_layout->addWidget(button);
    ++_button_count;
    _update_min_width();
    return button;
}

void ActionButtonContainer::_update_min_width()
{
    const int n = _button_count;
    const int needed = n * BUTTON_SIZE + std::max(0, n - 1) * BUTTON_SPACING + 8;
    setMinimumWidth(std::max(CONTAINER_MIN_WIDTH, needed));
}
