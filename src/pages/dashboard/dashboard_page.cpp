/*
 * Builds the dashboard from quick-action buttons, count cards, charts and the doctor commission
 * table, and shows the parts that the user's rights allow. A refresh runs through
 * show_granted_parts, which puts up the loading overlay, then through _loader to _on_data_ready or
 * _on_data_error, and both end in show_charts, which takes the overlay down. Showing the page,
 * mark_data_dirty and the auto-refresh timer all lead to _deferred_refresh. Figures can also be
 * read before the first show: ahead_ records how far that read has come, and take_figures_ahead
 * decides whether this user may have them.
 */
#include "pages/dashboard/dashboard_page.h"

#include "app/shortcut_defs.h"
#include "auth/auth_manager.h"
#include "core/logging.h"
#include "core/whole_rupees.h"
#include "operations/dashboard/dashboard_service.h"
#include "pages/commissions/doctor_commission_table.h"
#include "pages/dashboard/dashboard_charts.h"
#include "pages/dashboard/doctor_hierarchy_window.h"
#include "pages/page_hooks.h"
#include "ui/icon_loader.h"
#include "ui/permission_guards.h"
#include "ui/ribbon/button_gradients.h"
#include "ui/splash_screen.h"
#include "ui/style/area_sheets.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/stat_card.h"

#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// These three are in milliseconds: the wait after a show, the wait after mark_data_dirty, and the
// one minute between automatic refreshes.
constexpr int kShowRefreshMs = 80;
constexpr int kMarkRefreshMs = 200;
constexpr int kAutoRefreshMs = 60000;
constexpr int kAnimationSize = 150;
// A read ahead asks for every group, so its result suits only a user whose granted_groups() equals
// this value.
constexpr DashboardGroups kEveryGroup = DashboardService::EVERY_GROUP;

const Logger& dashboard_log()
{
    // Made on the first call rather than at program start, then shared by later calls.
    static const Logger logger = get_logger(QStringLiteral("src.pages.dashboard"));
    return logger;
}

// One count card. page_id does several jobs at once: it is the key in `cards`, the row looked up
// for the gradient, the module _can() checks, the key into the figures' counts and the page that a
// click opens. Changing one therefore changes all of these together.
struct CardEntry {
    const char* page_id;
    const char* title;
    const char* icon;
};

// In grid order, four to a row.
constexpr CardEntry kCards[] = {
    {"patients", "Patients", "users"},
    {"clinics", "Hospitals", "building-hospital"},
    {"doctors", "Doctors", "stethoscope"},
    {"pathologists", "Pathologists", "microscope"},
    {"collection_centers", "Centers", "building-store"},
    {"sample_collectors", "Collectors", "user-check"},
    {"diagnostic_tests", "Tests", "test-pipe"},
    {"test_categories", "Categories", "category"},
    {"samples", "Samples", "flask"},
    {"reports", "Reports", "file-report"},
    {"receipts", "Receipts", "receipt"},
    {"advance_payments", "Advance Pay.", "receipt-rupee"},
};
constexpr int kCardColumns = 4;

// The ribbon's gradient of `page_id` in the theme in force, else the dashboard's own.
QStringList card_gradient(const QString& page_id)
{
    const GradientTable& table = current_theme.name == QLatin1String("dark") ? BUTTON_GRADIENTS_DARK : BUTTON_GRADIENTS;
    const auto row = [&](const QString& key) -> const GradientPair* {
        for (const auto& entry : table) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    };
    // The pointer leads into the table itself, so `table` has to stay a reference. With neither a
    // row for the page nor one for the dashboard, the card gets an empty list.
    const GradientPair* pair = row(page_id);
    if (!pair) pair = row(QStringLiteral("dashboard"));
    return pair ? QStringList{pair->first, pair->second} : QStringList();
}

// 40 px high and `width` wide, or wider where the label would be cut at that width.
void fix_button_size(QPushButton* button, int width)
{
    // With a width of 160, a size hint of 190 gives 190 and a hint of 120 gives 160. The hint
    // depends on text, font and icon, so call this after those are set.
    button->setFixedSize(std::max(width, button->sizeHint().width()), 40);
}

// A count's text: empty for zero, so that the card shows no number.
QString count_text(qint64 count) { return count == 0 ? QString() : QString::number(count); }

}  // namespace

DashboardPage::DashboardPage(DashboardService& dashboard, AuthManager* auth_manager,
                             AdvancePaymentOpener open_advance_payment)
    : _dashboard(dashboard), open_advance_payment_(std::move(open_advance_payment)), _loader(this)
{
    // Comes before the rights are applied, because the permission checks look the manager up
    // through this widget. Without a manager of its own the page relies on whatever
    // _get_auth_manager finds.
    if (auth_manager) set_auth_manager(this, auth_manager);
    setup_ui();
    apply_quick_action_rights();
}

void DashboardPage::setup_ui()
{
    const Theme& theme = current_theme;
    auto* page_layout = new QVBoxLayout(this);
    page_layout->setContentsMargins(0, 0, 0, 0);
    page_layout->setSpacing(0);

    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Its look is the application's: a sheet of its own would be merged into the polish of
    // every widget on the page.
    scroll->setObjectName(QStringLiteral("DashboardScroll"));

    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("DashboardContent"));
    // The build_ methods and the rest of this method all append to content_layout, so it must
    // exist before them, and the order of the calls is the order on the page from top to bottom.
    content_layout = new QVBoxLayout(content);
    content_layout->setContentsMargins(theme.spacing_page_padding, 12, theme.spacing_page_padding,
                                       theme.spacing_page_padding);
    content_layout->setSpacing(14);
    // In place before it is filled: the scroll area polishes what it is given, and every later
    // move of a polished widget to another parent polishes it and all inside it again.
    scroll->setWidget(content);
    page_layout->addWidget(scroll);

    build_quick_actions();
    build_count_cards();
    build_chart_area();

    doc_card = new ModernCard();
    doc_layout = new QVBoxLayout(doc_card);
    doc_layout->setContentsMargins(0, 0, 0, 0);
    // The page decides when the table reads: read_commissions_ahead, the first showEvent and
    // _deferred_refresh each call load_data.
    doctor_commission_table =
        new DoctorCommissionTable(_dashboard, nullptr, DoctorCommissionTable::FirstRead::when_asked);
    doctor_commission_table->setMinimumHeight(450);
    doc_layout->addWidget(doctor_commission_table);
    content_layout->addWidget(doc_card);

    welcome_msg =
        new QLabel(QStringLiteral("Welcome!\n\nYou currently do not have permissions to view dashboard "
                                  "analytics."));
    welcome_msg->setAlignment(Qt::AlignCenter);
    welcome_msg->setFont(QFont(QStringLiteral("Segoe UI"), 16));
    welcome_msg->setObjectName(QStringLiteral("DashboardWelcome"));
    // Hidden until show_granted_parts finds that the user may not read the dashboard; it then
    // stands in for the cards, charts and table.
    welcome_msg->hide();
    content_layout->addWidget(welcome_msg);
    content_layout->addStretch();
}

void DashboardPage::build_quick_actions()
{
    auto* row = new QHBoxLayout();
    row->setSpacing(16);

    btn_new_report =
        new PrimaryButton(QStringLiteral("  New Report"), load_svg_icon(QStringLiteral("plus"), ON_ACCENT, 16));
    fix_button_size(btn_new_report, 160);
    connect(btn_new_report, &QPushButton::clicked, this, &DashboardPage::_on_new_report);
    row->addWidget(btn_new_report);

    btn_new_payment =
        new PrimaryButton(QStringLiteral("  New Payment"), load_svg_icon(QStringLiteral("receipt"), ON_ACCENT, 16));
    fix_button_size(btn_new_payment, 160);
    connect(btn_new_payment, &QPushButton::clicked, this, &DashboardPage::_on_new_payment);
    row->addWidget(btn_new_payment);

    btn_advance_payment = new QPushButton(QStringLiteral("  Advance Payment"));
    btn_advance_payment->setCursor(Qt::PointingHandCursor);
    QFont font(QStringLiteral("Segoe UI"), 11);
    font.setWeight(QFont::DemiBold);
    btn_advance_payment->setFont(font);
    btn_advance_payment->setObjectName(QStringLiteral("DashboardAdvanceButton"));
    btn_advance_payment->setIcon(load_svg_icon(QStringLiteral("receipt-refund"), ON_ACCENT, 16));
    // Measured last, since the font and icon set above change the size hint.
    fix_button_size(btn_advance_payment, 175);
    connect(btn_advance_payment, &QPushButton::clicked, this, &DashboardPage::_on_new_advance_payment);
    row->addWidget(btn_advance_payment);

    row->addStretch();
    content_layout->addLayout(row);
}

void DashboardPage::build_count_cards()
{
    stats_grid = new QGridLayout();
    stats_grid->setSpacing(8);
    stats_grid->setContentsMargins(0, 0, 0, 0);
    int index = 0;
    for (const CardEntry& entry : kCards) {
        // A local of the loop body that the click handler copies, so each card keeps its own page.
        const QString page_id = QLatin1String(entry.page_id);
        auto* card = new StatCard(QLatin1String(entry.title), QString(), QString(), QLatin1String(entry.icon),
                                  card_gradient(page_id));
        connect(card, &StatCard::clicked, this, [this, page_id] { _nav_to(page_id); });
        // The index fills the grid row by row: diagnostic_tests has index 6 and lands in row 6 / 4
        // = 1, column 6 % 4 = 2. A card hidden for lack of rights keeps its cell, and the others
        // do not move up.
        stats_grid->addWidget(card, index / kCardColumns, index % kCardColumns);
        cards.insert(page_id, card);
        ++index;
    }
    // Equal stretch shares the spare width evenly among the four columns.
    for (int column = 0; column < kCardColumns; ++column) stats_grid->setColumnStretch(column, 1);
    stats_container = new QWidget();
    stats_container->setLayout(stats_grid);
    content_layout->addWidget(stats_container);
}

// Puts the chart grid and the loading overlay in one stack, so that exactly one of them is on
// view. show_granted_parts switches to the overlay and show_charts switches back.
void DashboardPage::build_chart_area()
{
    charts_stack = new QStackedWidget();
    charts_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    charts_stack->setObjectName(QStringLiteral("DashboardCharts"));
    charts_stack->setStyleSheet(dashboard_charts_sheet(ThemeManager::current()));

    charts_container = new QWidget();
    charts_grid = new QGridLayout(charts_container);
    charts_grid->setContentsMargins(0, 0, 0, 0);
    charts_grid->setSpacing(16);
    // Two equal columns, which render_dashboard_charts relies on when it places cards of one or
    // two columns.
    charts_grid->setColumnStretch(0, 1);
    charts_grid->setColumnStretch(1, 1);
    charts_stack->addWidget(charts_container);

    _chart_loading_overlay = new QWidget();
    _chart_loading_overlay->setObjectName(QStringLiteral("ChartLoadingOverlay"));
    auto* overlay_layout = new QVBoxLayout(_chart_loading_overlay);
    overlay_layout->setContentsMargins(0, 40, 0, 40);
    overlay_layout->setAlignment(Qt::AlignCenter);

    _chart_gif_lbl = new QLabel();
    _chart_gif_lbl->setAlignment(Qt::AlignCenter);
    _chart_gif_lbl->setFixedSize(kAnimationSize, kAnimationSize);
    _chart_gif_lbl->setObjectName(QStringLiteral("ChartLoadingAnimation"));
    const QString animation = _get_asset(QStringLiteral("img/Loading.gif"));
    if (QFileInfo::exists(animation)) {
        // A QLabel does not own its movie, so the page is made the parent and deletes it. If the
        // file is missing there is no movie and the label shows text instead, hence the test of
        // _chart_movie before each start and stop.
        _chart_movie = new QMovie(animation, QByteArray(), this);
        _chart_movie->setScaledSize(QSize(kAnimationSize, kAnimationSize));
        _chart_gif_lbl->setMovie(_chart_movie);
    } else {
        _chart_gif_lbl->setText(QStringLiteral("Preparing charts..."));
        _chart_gif_lbl->setProperty("look", QStringLiteral("animation_missing"));
    }
    auto* caption = new QLabel(QStringLiteral("Preparing your analytics..."));
    caption->setAlignment(Qt::AlignCenter);
    QFont caption_font(QStringLiteral("Segoe UI"), 12);
    caption_font.setWeight(QFont::DemiBold);
    caption->setFont(caption_font);
    caption->setObjectName(QStringLiteral("ChartLoadingCaption"));
    overlay_layout->addWidget(_chart_gif_lbl, 0, Qt::AlignCenter);
    overlay_layout->addWidget(caption);
    charts_stack->addWidget(_chart_loading_overlay);

    content_layout->addWidget(charts_stack);
    charts_stack->setCurrentIndex(0);
}

AuthManager* DashboardPage::auth() const { return _get_auth_manager(this); }

bool DashboardPage::_can(const QString& module) const
{
    // Without an auth manager nothing is granted. This asks for access to the module as a whole,
    // while may_create asks for the right to create in it.
    AuthManager* manager = auth();
    return manager && manager->has_module_access(module);
}

bool DashboardPage::may_create(const QString& module) const
{
    return has_permission(this, module, QStringLiteral("create"));
}

void DashboardPage::apply_quick_action_rights()
{
    // The button starts a new "patients" record in _on_new_report, so the right is checked for the
    // module of that shortcut and not for "reports".
    btn_new_report->setVisible(may_create(shortcut_module(QStringLiteral("patients"))));
    btn_new_payment->setVisible(may_create(shortcut_module(QStringLiteral("receipts"))));
    // Needs the opener as well as the right: with no opener given to the constructor, a click
    // would do nothing.
    btn_advance_payment->setVisible(open_advance_payment_ && may_create(QStringLiteral("advance_payments")));
}

// Fits the page to the user's current rights and returns the groups of figures to read, or nothing
// when the user may not read the dashboard. When it does return groups, the overlay is up and the
// movie running, so the caller must see to it that show_charts follows, directly or through a
// read.
std::optional<DashboardGroups> DashboardPage::show_granted_parts()
{
    apply_quick_action_rights();
    if (!has_permission(this, QStringLiteral("dashboard"), QStringLiteral("read"))) {
        stats_container->hide();
        charts_stack->hide();
        doc_card->hide();
        welcome_msg->show();
        return std::nullopt;
    }
    stats_container->show();
    charts_stack->show();
    welcome_msg->hide();
    doc_card->setVisible(_can(QStringLiteral("doctors")));
    // Each card follows its own module: a user with access to "samples" but not "reports" sees the
    // first card and not the second.
    for (auto it = cards.cbegin(); it != cards.cend(); ++it) it.value()->setVisible(_can(it.key()));
    charts_stack->setCurrentWidget(_chart_loading_overlay);
    if (_chart_movie) _chart_movie->start();
    return granted_groups();
}

DashboardGroups DashboardPage::granted_groups() const
{
    DashboardGroups groups;
    // Any one of the three modules is enough for the revenue figures.
    groups.revenue =
        _can(QStringLiteral("advance_payments")) || _can(QStringLiteral("receipts")) || _can(QStringLiteral("billing"));
    groups.reports = _can(QStringLiteral("reports"));
    groups.categories = _can(QStringLiteral("test_categories")) || _can(QStringLiteral("diagnostic_tests"));
    return groups;
}

void DashboardPage::refresh_stats()
{
    // No groups means the welcome text is on view, and nothing is read.
    if (const std::optional<DashboardGroups> groups = show_granted_parts()) read_figures(*groups);
}

void DashboardPage::read_figures(const DashboardGroups& groups)
{
    _loader.load(
        _dashboard.figures_read(groups), [this](const QVariant& result) { _on_data_ready(result); },
        [this](const QString& message) { _on_data_error(message); });
}

// Reads the figures for all groups before the page is first shown, when the user's rights are not
// yet applied. `started` may supply the result of a read begun elsewhere; when it is empty the
// page starts its own. The commission table waits until this read has ended, whether well or
// badly.
void DashboardPage::read_figures_ahead(std::function<QVariant()> started)
{
    // After the first show nobody would call take_figures_ahead again, so a read ahead has no use.
    if (shown_before_) return;
    ahead_ = Ahead::reading;
    commissions_ahead_ = CommissionsAhead::after_figures;
    _loader.load(
        started ? std::move(started) : _dashboard.figures_read(kEveryGroup),
        [this](const QVariant& result) {
            read_commissions_ahead();
            _on_figures_ahead(result);
        },
        [this](const QString& message) {
            read_commissions_ahead();
            // Clearing the state makes a later first show find nothing to take, and it then
            // schedules an ordinary refresh. If the page is already waiting on this read, the
            // error is handled like that of any refresh.
            const Ahead ahead = std::exchange(ahead_, Ahead::none);
            if (ahead == Ahead::taken) {
                _on_data_error(message);
            } else if (ahead == Ahead::reading && !shown_before_) {
                // An earlier read ahead may have drawn figures; the show reads its own.
                drop_figures();
            }
        });
}

void DashboardPage::read_commissions_ahead()
{
    // Keeps the table from being read twice: a first show that came before the figures has already
    // set the state to started and loaded the table itself.
    if (commissions_ahead_ != CommissionsAhead::after_figures) return;
    commissions_ahead_ = CommissionsAhead::started;
    doctor_commission_table->load_data();
}

void DashboardPage::_on_figures_ahead(const QVariant& result)
{
    // The page was shown while the read was under way and its overlay is still up, so the result
    // is treated as an ordinary refresh. In state none the result is ignored, as when the first
    // show found that the user may not see every group.
    if (ahead_ == Ahead::taken) {
        ahead_ = Ahead::none;
        _on_data_ready(result);
    } else if (ahead_ == Ahead::reading) {
        // Drawn now, while the sign-in is checked and the page is not shown, so that the show
        // has them ready; dropped there when the user may not see them all.
        ahead_ = Ahead::arrived;
        _on_data_ready(result);
    }
}

// Called at the first show; returns true when the figures read ahead serve for it, so that no read
// of its own is needed. Figures that have arrived are revealed at once. For a read still running,
// the state becomes taken, the overlay stays, and the callbacks of read_figures_ahead finish the
// job.
bool DashboardPage::take_figures_ahead()
{
    const Ahead ahead = std::exchange(ahead_, Ahead::none);
    if (ahead == Ahead::none) return false;
    // The figures cover every group, so a user who lacks even one must not see them. Those already
    // drawn are wiped, and for those still on their way the state is now none, which makes
    // _on_figures_ahead discard them.
    if (!has_permission(this, QStringLiteral("dashboard"), QStringLiteral("read")) || granted_groups() != kEveryGroup) {
        if (ahead == Ahead::arrived) drop_figures();
        return false;
    }
    // This puts the overlay up even when the figures are already drawn, so show_charts has to come
    // after it.
    show_granted_parts();
    if (ahead == Ahead::arrived) {
        show_charts();
    } else {
        ahead_ = Ahead::taken;
    }
    return true;
}

// Returns the page to having no figures. Empty figures clear the chart grid and add no cards, and
// without a cached result the next _on_data_ready is bound to draw again.
void DashboardPage::drop_figures()
{
    _cached_result.reset();
    _charts_theme.clear();
    for (StatCard* card : std::as_const(cards)) card->set_value(QString());
    render_dashboard_charts(charts_grid, {});
}

void DashboardPage::_update_stat_cards(const DashboardFigures& figures)
{
    for (const CardEntry& entry : kCards) {
        const QString page_id = QLatin1String(entry.page_id);
        // Not null, as build_count_cards made a card for each entry of the same table.
        StatCard* card = cards.value(page_id);
        // Advance payments are counted nowhere: their card shows no figure.
        if (page_id == QLatin1String("advance_payments")) {
            card->set_value(QString());
            continue;
        }
        if (page_id == QLatin1String("receipts")) {
            // The receipts card shows the revenue in rupees, not a number of receipts.
            card->set_value(whole_rupees(figures.revenue));
        } else {
            card->set_value(count_text(figures.counts.value(page_id)));
        }
    }
}

void DashboardPage::_on_data_ready(const QVariant& result)
{
    const auto figures = result.value<DashboardFigures>();
    // The charts take most of a refresh; the same figures in the same theme would draw them again
    // as they are.
    const bool charts_current = _cached_result && *_cached_result == figures && _charts_theme == current_theme.name;
    // Stored only after the comparison above; stored earlier, the result would be compared with
    // itself and the charts would never be drawn again.
    _cached_result = figures;
    _update_stat_cards(figures);
    if (!charts_current) {
        render_dashboard_charts(charts_grid, figures);
        _charts_theme = current_theme.name;
    }
    show_charts();
}

// Only the overlay goes: the cards, the charts and _cached_result keep what the last successful
// read gave them.
void DashboardPage::_on_data_error(const QString& error_msg)
{
    dashboard_log().warning(QStringLiteral("Reading the dashboard figures failed: ") + error_msg);
    show_charts();
}

void DashboardPage::show_charts()
{
    if (_chart_movie) _chart_movie->stop();
    charts_stack->setCurrentWidget(charts_container);
}

// Runs each time the page appears. The first time, it may use figures read ahead; every other time
// it fills the cards from the cached result and schedules a fresh read.
void DashboardPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    apply_quick_action_rights();
    bool took_figures_ahead = false;
    if (!shown_before_) {
        // Set first, so that from here on read_figures_ahead does nothing.
        shown_before_ = true;
        // Read once: after the figures of a read ahead, or here when those are not in yet.
        if (std::exchange(commissions_ahead_, CommissionsAhead::started) != CommissionsAhead::started)
            doctor_commission_table->load_data();
        took_figures_ahead = take_figures_ahead();
    }
    // Stays after take_figures_ahead, which may have dropped the cached result; the other way
    // round, figures the user may not see would be written to the cards.
    if (_cached_result) _update_stat_cards(*_cached_result);
    // Figures read ahead for this show are as fresh as its own read would be.
    if (!took_figures_ahead) QTimer::singleShot(kShowRefreshMs, this, &DashboardPage::_deferred_refresh);
}

void DashboardPage::mark_data_dirty()
{
    // A hidden page needs no timer, because showEvent schedules a refresh when it next appears.
    if (isVisible()) QTimer::singleShot(kMarkRefreshMs, this, &DashboardPage::_deferred_refresh);
}

void DashboardPage::_start_auto_refresh()
{
    // Calling this again leaves the running timer as it is.
    if (_auto_refresh_timer) return;
    _auto_refresh_timer = new QTimer(this);
    _auto_refresh_timer->setInterval(kAutoRefreshMs);
    connect(_auto_refresh_timer, &QTimer::timeout, this, &DashboardPage::_auto_refresh_tick);
    _auto_refresh_timer->start();
}

void DashboardPage::_auto_refresh_tick()
{
    // Skips the tick while the page is out of sight or a read is still running, and the next tick
    // tries again.
    if (isVisible() && !is_loading()) _deferred_refresh();
}

void DashboardPage::_deferred_refresh()
{
    // A refresh from a timer has nobody to report to: the page keeps its last figures.
    try {
        refresh_stats();
        // refresh_stats has just set the card's visibility from the user's rights, so the table is
        // read only for those who may see it. isHidden() reports the card's own setting, whatever
        // the state of its parents.
        if (!doc_card->isHidden()) doctor_commission_table->load_data();
    } catch (const std::exception& error) {
        dashboard_log().warning(QStringLiteral("Refreshing the dashboard failed: ") + QString::fromUtf8(error.what()));
    }
}

void DashboardPage::_on_new_report()
{
    // When the top-level window is not a PageHost the cast gives null and the click has no effect;
    // the other handlers that use the host work the same way.
    if (auto* host = dynamic_cast<PageHost*>(window()))
        host->start_new_record(QStringLiteral("patients"));
}

void DashboardPage::_on_new_payment()
{
    if (auto* host = dynamic_cast<PageHost*>(window()))
        host->start_new_record(QStringLiteral("receipts"));
}

void DashboardPage::_on_new_advance_payment()
{
    // Checked again at the click, since the button's visibility reflects the rights only as they
    // were when last applied.
    if (!enforce_permission(this, QStringLiteral("advance_payments"), QStringLiteral("create"))) return;
    if (open_advance_payment_) open_advance_payment_(this);
}

void DashboardPage::_nav_to(const QString& page_id)
{
    if (auto* host = dynamic_cast<PageHost*>(window())) host->open_page(page_id);
}

void DashboardPage::_open_doctors_hierarchy()
{
    DoctorHierarchyWindow window(_dashboard, this);
    window.exec();
}
