#pragma once

#include "data/dashboard_groups.h"
#include "operations/dashboard/dashboard_figures.h"
#include "pages/page_hooks.h"
#include "ui/async_data_loader.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class AuthManager;
class DashboardService;
class DoctorCommissionTable;
class ModernCard;
class QGridLayout;
class QLabel;
class QMovie;
class QPushButton;
class QShowEvent;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class StatCard;

// The start page: quick actions, twelve count cards each leading to the page it counts, and the
// charts, limited by the signed-in user's rights, which are asked again at every refresh. The
// figures are read on the background loader 80 ms after every show and 200 ms after the main
// window marks them stale; a refresh asked for during a read follows it. Without an
// AuthManager, or without the dashboard's read right, only the quick actions the user may use
// and a welcome message are shown, and no figures are read (the commission table reads its
// own once, after the figures read ahead or at the first show, whichever comes first, and
// shows nothing while its card is hidden). Nothing of a user is shown before the page is: it
// may be built while nobody is signed in, and it applies the rights of the quick actions at
// every show. Figures read ahead, during the sign-in, are drawn while the page is unseen and
// taken at the first show in place of its read when that user may see every group; otherwise
// they are dropped before the show paints.
class DashboardPage : public QWidget, public DataFiguresPage {
    Q_OBJECT

public:
    // Runs the quick advance-payment dialog over `parent`; without one the page offers no
    // "Advance Payment".
    using AdvancePaymentOpener = std::function<void(QWidget* parent)>;

    explicit DashboardPage(DashboardService& dashboard, AuthManager* auth_manager = nullptr,
                           AdvancePaymentOpener open_advance_payment = {});

    // Applies the rights and starts reading the figures (after the running read, if one runs).
    void refresh_stats();
    // The main window's mark on a visit to a data page: a refresh 200 ms later while shown.
    void mark_data_dirty() override;
    // Reads every group now, then the commission tree, on the background loader (or takes
    // `started`, the figures' read already under way); nothing of it shows before the first show.
    void read_figures_ahead(std::function<QVariant()> started = {}) override;
    // Starts, once, a refresh every minute while the page is shown; nothing starts it yet.
    void _start_auto_refresh();
    bool is_loading() const { return _loader.is_loading(); }

    void _on_new_report();
    void _on_new_payment();
    void _on_new_advance_payment();
    void _nav_to(const QString& page_id);
    // Runs the doctors hierarchy window over the page.
    void _open_doctors_hierarchy();

    QVBoxLayout* content_layout;
    QPushButton* btn_new_report;
    QPushButton* btn_new_payment;
    QPushButton* btn_advance_payment;
    QGridLayout* stats_grid;
    QWidget* stats_container;
    QHash<QString, StatCard*> cards;
    QStackedWidget* charts_stack;
    QWidget* charts_container;
    QGridLayout* charts_grid;
    QWidget* _chart_loading_overlay;
    QLabel* _chart_gif_lbl;
    QMovie* _chart_movie = nullptr;
    ModernCard* doc_card;
    QVBoxLayout* doc_layout;
    DoctorCommissionTable* doctor_commission_table;
    QLabel* welcome_msg;

    // The last figures that arrived.
    std::optional<DashboardFigures> _cached_result;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setup_ui();
    void build_quick_actions();
    void build_count_cards();
    void build_chart_area();
    AuthManager* auth() const;
    bool _can(const QString& module) const;
    bool may_create(const QString& module) const;
    void apply_quick_action_rights();
    // Applies the rights and shows the loading picture; the groups to read, none without the
    // dashboard's read right.
    std::optional<DashboardGroups> show_granted_parts();
    // The chart groups the signed-in user may see.
    DashboardGroups granted_groups() const;
    void read_figures(const DashboardGroups& groups);
    // The first show's part of a read ahead; true when the page took its figures.
    bool take_figures_ahead();
    // Starts the commission tree's read that a read ahead waits to start.
    void read_commissions_ahead();
    void _on_figures_ahead(const QVariant& result);
    // Back to the page as built: no figures, no charts.
    void drop_figures();
    void _update_stat_cards(const DashboardFigures& figures);
    void _on_data_ready(const QVariant& result);
    void _on_data_error(const QString& error_msg);
    void show_charts();
    void _deferred_refresh();
    // The minute's refresh: only while shown and not reading already.
    void _auto_refresh_tick();

    DashboardService& _dashboard;
    AdvancePaymentOpener open_advance_payment_;
    AsyncDataLoader _loader;
    // The theme the charts were last drawn in.
    QString _charts_theme;
    bool shown_before_ = false;
    // A read ahead runs, or its figures are drawn unseen, for the first show; taken while still
    // running, its figures go on screen when they arrive.
    enum class Ahead { none, reading, arrived, taken };
    Ahead ahead_ = Ahead::none;
    // The commission tree's first read: with a read ahead, started once its figures are in, so
    // that the two reads do not share the processor while the sign-in waits for the figures, or
    // at the first show if that comes first; without one, at the first show.
    enum class CommissionsAhead { none, after_figures, started };
    CommissionsAhead commissions_ahead_ = CommissionsAhead::none;
    // Null until _start_auto_refresh.
    QTimer* _auto_refresh_timer = nullptr;
};
