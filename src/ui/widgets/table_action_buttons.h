#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QPushButton;

using ActionCallback = std::function<void()>;

// One table action button: compact, a 30 px outlined circle with an icon and a tooltip; else an
// 80 x 30 pill with icon and text. `button_type` is "edit", "delete", "view" or "custom"; any
// other type looks like "edit". A null callback leaves the button unconnected.
QPushButton* create_table_action_button(const QString& text, const QString& button_type = QStringLiteral("edit"),
                                        const ActionCallback& callback = {}, const QString& custom_color = {},
                                        const QString& icon_name = {}, bool compact = true);

// A row of action buttons as a widget. A ListTable's rows take the same calls on RowActions and
// draw them instead: one container per row of a long list costs seconds.
class ActionButtonContainer : public QWidget {
    Q_OBJECT

public:
    static constexpr int BUTTON_SIZE = 30;
    static constexpr int BUTTON_SPACING = 3;
    static constexpr int CONTAINER_MIN_WIDTH = 70;

    explicit ActionButtonContainer(QWidget* parent = nullptr, bool compact_layout = true);

    QPushButton* add_edit_button(const ActionCallback& callback, const QString& text = QStringLiteral("Edit"));
    QPushButton* add_delete_button(const ActionCallback& callback, const QString& text = QStringLiteral("Delete"));
    QPushButton* add_view_button(const ActionCallback& callback, const QString& text = QStringLiteral("View"));
    QPushButton* add_custom_button(const QString& text, const ActionCallback& callback, const QString& color = {},
                                   const QString& icon_name = {});

    const bool compact;

private:
    QPushButton* append(QPushButton* button);
    void _update_min_width();

    int _button_count = 0;
    // Named apart from QWidget::layout(), which it would hide.
    QHBoxLayout* button_layout;
};
