#pragma once

#include "sidebar/sidebar_item.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class AuthManager;
class ExpandableSection;
class ModernSidebarTooltip;
class QLabel;
class QPropertyAnimation;
class SidebarButton;
class SidebarToggleButton;

// Page ids the sidebar offers without asking who is signed in.
inline const QStringList SIDEBAR_ALWAYS_SHOWN{QStringLiteral("dashboard"), QStringLiteral("logout"),
                                              QStringLiteral("profile")};

// The page navigator at the left of the main window: a brand row with the collapse button and
// the logo, one entry per page, Logout at the bottom. It only asks for pages (page_changed);
// the main window switches and then marks the current page with set_active. Built collapsed.
class Sidebar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int fixedWidth READ getFixedWidth WRITE setFixedWidth)

public:
    explicit Sidebar(QWidget* parent = nullptr, const QList<SidebarItem>& nav_items = SIDEBAR_NAV_ITEMS);
    ~Sidebar() override;

    // Hides the entries of modules the signed-in user may not open; fails closed.
    void apply_permission_filter(AuthManager* auth_manager);
    // Marks the page's entry, opens its section and asks for the page.
    void emit_page_change(const QString& page_id);
    // Marks the page's entry and opens its section; emits nothing.
    void set_active(const QString& page_id);
    void toggle_sidebar();
    void _apply_collapsed_state();

    int getFixedWidth() const { return width(); }
    void setFixedWidth(int w) { QWidget::setFixedWidth(w); }

    // The circular application icon of `size` px, null when the image is unavailable.
    static QPixmap _load_favicon_pixmap(int size);

    bool is_collapsed = false;
    QWidget* header_container;
    SidebarToggleButton* toggle_btn;
    QPixmap _favicon_pix;
    QLabel* logo_svg;
    // Both keep the order of the item list.
    std::vector<std::pair<QString, SidebarButton*>> buttons;
    std::vector<std::pair<QString, ExpandableSection*>> sections;
    SidebarButton* logout_btn;
    QPointer<ModernSidebarTooltip> _toggle_tooltip;
    QPointer<QPropertyAnimation> anim;

    SidebarButton* button(const QString& page_id) const;

signals:
    void page_changed(const QString& page_id);

protected:
    // The pointer has left the sidebar: no entry's bubble stays.
    void leaveEvent(QEvent* event) override;

private:
    void hide_bubbles(const SidebarButton* except = nullptr);
    void _toggle_btn_enter();
    void _toggle_btn_leave();
    void _toggle_btn_press();
    void mark_current(const QString& page_id);
    // After a scroll the entries move under a pointer that has not: the bubble shown goes to
    // the entry now under it.
    void _bubble_after_scroll(const QWidget* viewport);
    void apply_form(bool collapsed);
    SidebarButton* add_page_button(const SidebarEntry& entry, bool is_submenu);
};
