#pragma once

#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QString>

class ModernSidebarTooltip;
struct Theme;

// One sidebar entry: icon and label, checkable, with a look for the current page. Expanded it
// shows both, left-aligned; collapsed only the centred icon, with the label as a hover bubble.
class SidebarButton : public QPushButton {
    Q_OBJECT

public:
    SidebarButton(const QString& text, const QString& page_id, QWidget* parent = nullptr, bool is_submenu = false);
    ~SidebarButton() override;

    // Rebuilds base_style and checked_style for the current mode; applies nothing.
    void _compute_styles(const Theme& theme);
    void update_style(bool is_checked);
    void set_collapsed(bool collapsed);
    // The collapsed entry's label bubble beside it (nothing while expanded), and its removal.
    void show_bubble();
    void hide_bubble();

    QString button_text;
    QString page_id;
    bool is_submenu;
    bool is_collapsed = false;
    QString icon_name;
    QIcon _inactive_icon;
    QIcon _active_icon;
    QString base_style;
    QString checked_style;
    QPointer<ModernSidebarTooltip> _custom_tooltip;

signals:
    // The entry's bubble has just been shown.
    void bubble_shown();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fetch_icons(const Theme& theme);
};
