#pragma once

#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_tables.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class AuthManager;
class NavButton;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class RibbonButton;
class RibbonTabButton;
struct Theme;

// Page ids the ribbon offers without asking who is signed in.
inline const QStringList RIBBON_ALWAYS_VISIBLE{QStringLiteral("shortcuts"), QStringLiteral("logout"),
                                               QStringLiteral("profile")};

// The 54 px bar above the page area: back button, the current page's action area and search
// box, notifications, contact, the network status pill and the signed-in user. Behind it a
// navigation model of five tabs that follows the current page but is never shown. It only
// asks for pages (page_changed, back_requested); the main window switches.
class RibbonToolbar : public QWidget {
    Q_OBJECT

public:
    using TabButtons = std::vector<std::pair<QString, NavButton*>>;

    explicit RibbonToolbar(QWidget* parent = nullptr);
    ~RibbonToolbar() override;

    // Fills the user block from the signed-in user; without one nothing changes.
    void set_license_info(AuthManager* auth_manager = nullptr);
    void update_network_status(bool is_online);
    // Marks the current page (its tab, its buttons, the back button); emits nothing.
    void set_active(const QString& page_id);
    void switch_to_page_tab(const QString& page_id);
    // Keeps only the entries of modules the signed-in user may open; fails closed.
    void apply_permission_filter(AuthManager* auth_manager);

    void _switch_tab(const QString& tab_name);
    void _update_nav_bar(const QString& tab_name);
    void _navigate(const QString& page_id);

    // Classic buttons by page id, in entry order.
    std::vector<std::pair<QString, RibbonButton*>> _ribbon_buttons;
    QScrollArea* _action_scroll;
    QWidget* _action_container;
    QHBoxLayout* _action_layout;
    QWidget* _top_bar;
    QWidget* _nav_bar_widget;
    QHBoxLayout* _nav_btn_layout;
    // Navigation buttons per tab, both levels in table order. Owned by the ribbon, also while
    // they are out of the row.
    std::vector<std::pair<QString, TabButtons>> _all_nav_buttons;
    QPushButton* btn_back;
    std::vector<RibbonTabButton*> tab_buttons;
    QStringList tab_names;
    QLineEdit* _search_input;
    QLabel* _search_icon_lbl;
    QPushButton* _notif_btn;
    QPushButton* _contact_btn;
    QWidget* _net_status_widget;
    QLabel* _net_dot;
    QLabel* _net_label;
    QFrame* _right_sep;
    QLabel* _user_avatar;
    QLabel* _user_name_label;
    QLabel* _user_role_label;
    QPushButton* _profile_arrow;
    std::unique_ptr<QStackedWidget> panel_stack;
    // Set by the permission filter; until then every entry is offered.
    AuthManager* _auth_manager = nullptr;
    bool _filtered = false;
    // The tab whose buttons the row holds.
    QString _row_tab;
    std::unique_ptr<NavBarAccessor> nav_bar;

signals:
    void page_changed(const QString& page_id);
    void back_requested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _build_top_bar(const Theme& theme);
    void _build_nav_items();
    void _build_hidden_panels();
    void mark_page(const QString& page_id);
    QPushButton* circle_button(const QString& icon, const QString& tooltip, const QString& icon_color);
};
