/*
 * Builds real sidebars and checks them through their public members, their signals and pixels
 * grabbed from the window. Most tests act through set_active, toggle_sidebar or clicks and then
 * compare whole lists of entry ids, so a wrong extra entry fails as surely as a missing one. Enter
 * and leave events are sent by hand where the bubble alone matters, and the real pointer is moved
 * where the sidebar has to find out what lies under it. The theme is global to the application, so
 * it is put back to light after every test.
 */
#include "sidebar/expandable_section.h"
#include "sidebar/modern_sidebar_tooltip.h"
#include "sidebar/sidebar.h"
#include "sidebar/sidebar_button.h"
#include "sidebar/sidebar_metrics.h"
#include "sidebar/sidebar_toggle_button.h"
#include "support/event_tally.h"
#include "support/shot_path.h"
#include "support/shot_window.h"
#include "support/signed_in_user.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QCursor>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// In display order, which the comparisons rely on. Logout is absent because the sidebar keeps it
// outside its list of pages.
const QStringList kPageIds{"dashboard",         "patients",         "samples",          "reports",
                           "billing",           "advance_payments", "clinics",          "doctors",
                           "pathologists",      "test_categories",  "diagnostic_tests", "collection_centers",
                           "sample_collectors", "user_management",  "report_templates", "invoice_templates",
                           "settings",          "profile"};

// `buttons` is walked in its own order, so comparing the result checks the order of the entries as
// well as their presence.
QStringList ids_of(const Sidebar& sidebar)
{
    QStringList ids;
    for (const auto& [id, button] : sidebar.buttons) ids << id;
    return ids;
}

// Asks isHidden rather than isVisible: a widget in a window that was not shown is not visible, yet
// it is not hidden unless something hid it. Tests can therefore filter a sidebar without showing
// it. An entry inside a hidden container still counts as shown here.
QStringList shown_ids(const Sidebar& sidebar)
{
    QStringList ids;
    for (const auto& [id, button] : sidebar.buttons) {
        if (!button->isHidden()) ids << id;
    }
    return ids;
}

// Gives a list rather than one id, so two entries marked at once would be noticed.
QStringList checked_ids(const Sidebar& sidebar)
{
    QStringList ids;
    for (const auto& [id, button] : sidebar.buttons) {
        if (button->isChecked()) ids << id;
    }
    return ids;
}

// Delivers the event directly and at once, without moving the pointer. Code that asks for the real
// pointer position sees no change.
void send_enter(QWidget* widget)
{
    QEnterEvent enter(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), widget->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(widget, &enter);
}

void send_leave(QWidget* widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

// A small tree for the section tests: a plain page, a section with two pages, and an entry whose
// id matches no module the program knows. The second field tells a section from a page.
const QList<SidebarItem> kSectionItems{
    {{"dashboard", "Dashboard"}, false, {}},
    {{"templates", "Templates"},
     true,
     {{"report_templates", "Report Templates"}, {"invoice_templates", "Invoice Templates"}}},
    {{"mystery", "Mystery"}, false, {}},
};

}  // namespace

class TestSidebar : public QObject {
    Q_OBJECT

private slots:
    // The sidebar takes its look from the application sheet, as in the program.
    void initTestCase() { use_theme(QStringLiteral("light")); }
    // Runs after each data row too, so a row that chose dark does not colour the next one.
    void cleanup() { use_theme(QStringLiteral("light")); }

    void starts_collapsed_with_every_page_and_logout_data();
    void starts_collapsed_with_every_page_and_logout();
    void a_sidebar_built_before_a_theme_switch_takes_the_new_shade();
    void toggle_animates_between_the_two_widths();
    void a_second_toggle_starts_from_the_width_reached();
    void set_active_marks_one_entry_without_signals();
    void moving_the_mark_restyles_only_the_two_entries_data();
    void moving_the_mark_restyles_only_the_two_entries();
    void clicks_ask_for_pages();
    void permission_filter_data();
    void permission_filter();
    void filter_runs_again_in_both_directions();
    void sections_open_for_their_pages_and_follow_the_filter();
    void collapsed_entries_show_their_label_as_a_bubble();
    void toggle_button_bubble_names_the_next_form();
    void a_shown_bubble_never_hosts_a_toast();
    void after_a_scroll_the_bubble_names_the_entry_under_the_pointer_data();
    void after_a_scroll_the_bubble_names_the_entry_under_the_pointer();
    void a_bubble_shown_after_a_scroll_goes_when_the_pointer_leaves_data();
    void a_bubble_shown_after_a_scroll_goes_when_the_pointer_leaves();
    void at_768_px_the_scroll_bar_shows_in_both_themes_data();
    void at_768_px_the_scroll_bar_shows_in_both_themes();
};

void TestSidebar::starts_collapsed_with_every_page_and_logout_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("background");
    QTest::newRow("light") << "light"
                           << "#FFFFFF";
    QTest::newRow("dark") << "dark"
                          << "#0F1219";
}

// The theme is chosen before the sidebar is built. The test after this one switches it afterwards,
// which is the other way the shade can be reached.
void TestSidebar::starts_collapsed_with_every_page_and_logout()
{
    QFETCH(QString, theme);
    QFETCH(QString, background);
    use_theme(theme);
    Sidebar sidebar;
    sidebar.resize(COLLAPSED_WIDTH, 700);
    sidebar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sidebar));

    QCOMPARE(ids_of(sidebar), kPageIds);
    QVERIFY(sidebar.sections.empty());
    // button() gives null for an id that is not among the pages; logout is reached through its own
    // member.
    QVERIFY(!sidebar.button("logout"));
    QCOMPARE(sidebar.logout_btn->page_id, QStringLiteral("logout"));
    QVERIFY(sidebar.is_collapsed);
    QCOMPARE(sidebar.width(), COLLAPSED_WIDTH);
    // The logo belongs to the expanded form, where the labels are shown as well.
    QVERIFY(!sidebar.logo_svg->isVisible());
    for (const auto& [id, button] : sidebar.buttons) {
        QVERIFY2(button->text().isEmpty(), qPrintable(id));
        QCOMPARE(button->width(), COLLAPSED_WIDTH - 12);
        QVERIFY2(!button->icon().isNull(), qPrintable(id));
    }
    QVERIFY(checked_ids(sidebar).isEmpty());
    // Below the last entry only the sidebar's own shade shows.
    QCOMPARE(sidebar.grab().toImage().pixelColor(2, sidebar.height() - 4), QColor(background));
    // The brand row shows the application icon, drawn as a circle.
    QVERIFY(!sidebar._favicon_pix.isNull());
    QCOMPARE(sidebar.toggle_btn->iconSize(), QSize(34, 34));
    const QImage favicon = sidebar._favicon_pix.toImage();
    // The icon is 34 px wide and high: its corner lies outside the circle and must be transparent,
    // while (17, 17) is the middle and must be painted.
    QCOMPARE(favicon.pixelColor(0, 0).alpha(), 0);
    QVERIFY(favicon.pixelColor(17, 17).alpha() > 0);
}

void TestSidebar::a_sidebar_built_before_a_theme_switch_takes_the_new_shade()
{
    Sidebar sidebar;
    sidebar.resize(COLLAPSED_WIDTH, 700);
    sidebar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
    // Switched while the sidebar is on screen and without rebuilding it, so a shade fixed at
    // construction would still show light here.
    use_theme(QStringLiteral("dark"));
    QCOMPARE(sidebar.grab().toImage().pixelColor(2, sidebar.height() - 4), QColor("#0F1219"));
}

void TestSidebar::toggle_animates_between_the_two_widths()
{
    Sidebar sidebar;
    sidebar.show();
    QTest::mouseClick(sidebar.toggle_btn, Qt::LeftButton);
    QVERIFY(!sidebar.is_collapsed);
    QVERIFY(sidebar.anim);
    QCOMPARE(sidebar.anim->duration(), ANIMATION_DURATION);
    QCOMPARE(sidebar.anim->easingCurve().type(), QEasingCurve::InOutCubic);
    // The labels are back before the first frame of the animation.
    QCOMPARE(sidebar.button("patients")->text(), QStringLiteral("  Patients"));
    // An ampersand is shown, not taken as a keyboard mnemonic.
    QCOMPARE(sidebar.button("billing")->text(), QStringLiteral("  Billing && Payments"));
    QCOMPARE(sidebar.button("billing")->button_text, QStringLiteral("Billing & Payments"));
    QVERIFY(sidebar.logo_svg->isVisibleTo(&sidebar));

    // Sets the animation's clock by hand instead of waiting. InOutCubic is symmetric, so at half
    // the time exactly half the way is done, and the width is the mean of the two.
    sidebar.anim->setCurrentTime(ANIMATION_DURATION / 2);
    QCOMPARE(sidebar.width(), (COLLAPSED_WIDTH + EXPANDED_WIDTH) / 2);
    sidebar.anim->setCurrentTime(ANIMATION_DURATION);
    QCOMPARE(sidebar.width(), EXPANDED_WIDTH);
    QCOMPARE(sidebar.getFixedWidth(), EXPANDED_WIDTH);

    QTest::mouseClick(sidebar.toggle_btn, Qt::LeftButton);
    QVERIFY(sidebar.is_collapsed);
    // On the way back the labels go at once, while the animation is still running, so no text is
    // squeezed as the sidebar narrows.
    QVERIFY(sidebar.button("patients")->text().isEmpty());
    QVERIFY(sidebar.anim->state() == QAbstractAnimation::Running);
    // Here the animation runs in real time, so the width is polled until it arrives.
    QTRY_COMPARE(sidebar.width(), COLLAPSED_WIDTH);
}

void TestSidebar::a_second_toggle_starts_from_the_width_reached()
{
    Sidebar sidebar;
    sidebar.show();
    sidebar.toggle_sidebar();
    // A QPointer turns null when its object is deleted, so the check below can accept either a
    // deleted animation or a stopped one.
    QPointer<QPropertyAnimation> first = sidebar.anim;
    first->setCurrentTime(ANIMATION_DURATION / 2);
    const int reached = sidebar.width();
    sidebar.toggle_sidebar();
    QVERIFY(sidebar.anim != first);
    // Two running animations would both set the width and pull it in opposite directions.
    QVERIFY(!first || first->state() != QAbstractAnimation::Running);
    // Starting from the width reached avoids a jump: a collapse begun halfway leaves from the
    // middle, not from the full width.
    QCOMPARE(sidebar.anim->startValue().toInt(), reached);
    QCOMPARE(sidebar.anim->endValue().toInt(), COLLAPSED_WIDTH);
}

void TestSidebar::set_active_marks_one_entry_without_signals()
{
    Sidebar sidebar;
    QSignalSpy pages(&sidebar, &Sidebar::page_changed);
    // Watches the button itself: changing the mark from code must not look like a user's click to
    // anything connected to `toggled`.
    QSignalSpy toggled(sidebar.button("reports"), &QPushButton::toggled);
    sidebar.set_active("reports");
    QCOMPARE(checked_ids(sidebar), QStringList{"reports"});
    // The style has to follow the mark even though `toggled` stays silent, so set_active cannot
    // leave the restyling to that signal.
    QVERIFY(sidebar.button("reports")->styleSheet() == sidebar.button("reports")->checked_style);
    QVERIFY(sidebar.button("dashboard")->styleSheet() == sidebar.button("dashboard")->base_style);
    sidebar.set_active("dashboard");
    QCOMPARE(checked_ids(sidebar), QStringList{"dashboard"});
    // A page without an entry of its own clears the mark instead of leaving the previous one
    // standing.
    sidebar.set_active("contact");
    QVERIFY(checked_ids(sidebar).isEmpty());
    QVERIFY(!sidebar.logout_btn->isChecked());
    QCOMPARE(pages.count(), 0);
    QCOMPARE(toggled.count(), 0);
}

void TestSidebar::moving_the_mark_restyles_only_the_two_entries_data()
{
    QTest::addColumn<bool>("expanded");
    QTest::newRow("collapsed") << false;
    QTest::newRow("expanded") << true;
}

// Setting a style sheet makes Qt work through the widget's style again, so entries whose state did
// not change should be left untouched.
void TestSidebar::moving_the_mark_restyles_only_the_two_entries()
{
    QFETCH(bool, expanded);
    Sidebar sidebar;
    if (expanded) sidebar.toggle_sidebar();
    sidebar.resize(sidebar.width(), 900);
    sidebar.show();
    sidebar.set_active("patients");
    QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
    EventTally restyled(QEvent::StyleChange);
    // Watching starts after the window is exposed, so the style events of the first display and of
    // marking "patients" are not counted.
    for (const auto& [id, button] : sidebar.buttons) restyled.watch(button);

    // A click marks its entry and the window marks it again.
    QTest::mouseClick(sidebar.button("samples"), Qt::LeftButton);
    sidebar.set_active("samples");
    for (const auto& [id, button] : sidebar.buttons) {
        const bool moved = id == "patients" || id == "samples";
        // Compared both ways: the two entries involved must have been restyled and the others must
        // not.
        QVERIFY2((restyled.of(button) > 0) == moved, qPrintable(id));
        const bool current = id == "samples";
        QCOMPARE(button->styleSheet(), current ? button->checked_style : button->base_style);
        // Copies of a QIcon share one cache key, so this tells which of the button's two icons is
        // set without comparing pixels.
        QCOMPARE(button->icon().cacheKey(), (current ? button->_active_icon : button->_inactive_icon).cacheKey());
    }
}

void TestSidebar::clicks_ask_for_pages()
{
    Sidebar sidebar;
    sidebar.show();
    sidebar.set_active("dashboard");
    QSignalSpy pages(&sidebar, &Sidebar::page_changed);
    QTest::mouseClick(sidebar.button("samples"), Qt::LeftButton);
    // A second click on the current entry asks for its page again and must not uncheck it, as a
    // plain checkable button would do.
    QTest::mouseClick(sidebar.button("samples"), Qt::LeftButton);
    QCOMPARE(checked_ids(sidebar), QStringList{"samples"});
    // Logout goes out through the same signal as the pages, so the receiver has to tell it apart
    // by its id.
    QTest::mouseClick(sidebar.logout_btn, Qt::LeftButton);
    QCOMPARE(pages.count(), 3);
    QCOMPARE(pages.at(0).at(0).toString(), QStringLiteral("samples"));
    QCOMPARE(pages.at(1).at(0).toString(), QStringLiteral("samples"));
    QCOMPARE(pages.at(2).at(0).toString(), QStringLiteral("logout"));
    // Logout marks nothing and unmarks nothing.
    QCOMPARE(checked_ids(sidebar), QStringList{"samples"});
}

// An administrator role needs no listed rights. For staff a module shows with any right at all, as
// "create" alone does for billing, while an empty list as for samples counts as none. Dashboard
// and profile need no right.
void TestSidebar::permission_filter_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("permissions");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("super admin") << "super_admin"
                                 << "{}" << kPageIds;
    QTest::newRow("stored admin role") << "admin"
                                       << "{}" << kPageIds;
    QTest::newRow("staff without rights") << "staff"
                                          << "{}" << QStringList{"dashboard", "profile"};
    QTest::newRow("staff with two modules") << "staff"
                                            << R"({"reports": ["read"], "billing": ["create"], "samples": []})"
                                            << QStringList{"dashboard", "reports", "billing", "profile"};
    QTest::newRow("nobody signed in") << ""
                                      << "{}" << QStringList{"dashboard", "profile"};
}

void TestSidebar::permission_filter()
{
    QFETCH(QString, role);
    QFETCH(QString, permissions);
    QFETCH(QStringList, shown);
    SignedInUser user;
    // An empty role stands for nobody signed in: the sign-in is skipped and the filter gets the
    // state as it is.
    if (!role.isEmpty()) QVERIFY(user.sign_in("amna", role, permissions));
    Sidebar sidebar;
    // Marked before filtering, because in the staff rows this very entry becomes hidden and has to
    // keep its mark.
    sidebar.set_active("settings");
    sidebar.apply_permission_filter(user.auth());
    QCOMPARE(shown_ids(sidebar), shown);
    QVERIFY(!sidebar.logout_btn->isHidden());
    // The filter leaves the marks alone, also on a hidden entry.
    QCOMPARE(checked_ids(sidebar), QStringList{"settings"});
}

// A null auth is accepted and treated like nobody signed in. Filtering again with more rights must
// bring entries back, so each run has to decide afresh for every entry, not just hide more.
void TestSidebar::filter_runs_again_in_both_directions()
{
    Sidebar sidebar;
    sidebar.apply_permission_filter(nullptr);
    QCOMPARE(shown_ids(sidebar), (QStringList{"dashboard", "profile"}));
    SignedInUser user;
    QVERIFY(user.sign_in("root", "super_admin"));
    sidebar.apply_permission_filter(user.auth());
    QCOMPARE(shown_ids(sidebar), kPageIds);
}

void TestSidebar::sections_open_for_their_pages_and_follow_the_filter()
{
    SignedInUser user;
    QVERIFY(user.sign_in("root", "super_admin"));
    Sidebar sidebar(nullptr, kSectionItems);
    // The section's own id "templates" is missing: the list holds pages, and a section is kept in
    // `sections`.
    QCOMPARE(ids_of(sidebar), (QStringList{"dashboard", "report_templates", "invoice_templates", "mystery"}));
    QCOMPARE(sidebar.sections.size(), std::size_t(1));
    ExpandableSection* section = sidebar.sections.front().second;
    QVERIFY(sidebar.button("report_templates")->is_submenu);
    // Collapsing opened the section and hid its header.
    QVERIFY(section->is_expanded);
    QVERIFY(section->header->isHidden());
    // Expanding the sidebar brings the header back and leaves the section open.
    sidebar.toggle_sidebar();
    QVERIFY(!section->header->isHidden());
    QVERIFY(section->is_expanded);
    section->toggle();
    QVERIFY(!section->is_expanded);
    QSignalSpy pages(&sidebar, &Sidebar::page_changed);
    // Asking for a page inside a closed section opens that section, so the marked entry is not
    // left out of sight. The signal still goes out once.
    sidebar.emit_page_change("invoice_templates");
    QVERIFY(section->is_expanded);
    QCOMPARE(pages.count(), 1);

    // A module the program does not know is hidden even for a super administrator.
    sidebar.apply_permission_filter(user.auth());
    QCOMPARE(shown_ids(sidebar), (QStringList{"dashboard", "report_templates", "invoice_templates"}));
    QVERIFY(!section->header->isHidden());

    SignedInUser staff;
    // Rights for one of the two pages are enough to keep the header.
    QVERIFY(staff.sign_in("amna", "staff", R"({"invoice_templates": ["read"]})"));
    sidebar.apply_permission_filter(staff.auth());
    QVERIFY(!section->header->isHidden());
    SignedInUser nobody;
    sidebar.apply_permission_filter(nobody.auth());
    // With no page left to show, the header and the container go too, or an empty section would
    // remain.
    QVERIFY(section->header->isHidden());
    QVERIFY(section->children_container->isHidden());
}

// The bubble stands in for the label the collapsed form leaves out, so it must not appear once the
// sidebar is expanded.
void TestSidebar::collapsed_entries_show_their_label_as_a_bubble()
{
    Sidebar sidebar;
    sidebar.show();
    SidebarButton* button = sidebar.button("collection_centers");
    send_enter(button);
    QVERIFY(button->_custom_tooltip);
    QCOMPARE(button->_custom_tooltip->text, QStringLiteral("Collection Centers"));
    QVERIFY(button->_custom_tooltip->isVisible());
    const QPoint corner = button->mapToGlobal(button->rect().topRight());
    // The bubble's position is in screen coordinates, since it is a window of its own. It overlaps
    // the entry by a few pixels, so no gap shows between them.
    QCOMPARE(button->_custom_tooltip->x(), corner.x() - 4);
    // Rounded down also when the bubble is taller than the entry: a difference of -5 gives -2.5
    // and so -3, where integer division would give -2.
    const int dy = static_cast<int>(std::floor((button->height() - button->_custom_tooltip->height()) / 2.0));
    QCOMPARE(button->_custom_tooltip->y(), corner.y() + dy);
    QTest::mousePress(button, Qt::LeftButton);
    // The press already removes the bubble, before the release completes the click.
    QVERIFY(!button->_custom_tooltip);
    QTest::mouseRelease(button, Qt::LeftButton);

    sidebar.toggle_sidebar();
    send_enter(button);
    QVERIFY(!button->_custom_tooltip);
}

void TestSidebar::toggle_button_bubble_names_the_next_form()
{
    Sidebar sidebar;
    sidebar.show();
    send_enter(sidebar.toggle_btn);
    QVERIFY(sidebar._toggle_tooltip);
    QPointer<ModernSidebarTooltip> first = sidebar._toggle_tooltip;
    QCOMPARE(first->text, QStringLiteral("Expand Sidebar"));
    // To the right of the button by 4 px, whereas an entry's bubble starts 4 px inside its corner.
    QCOMPARE(first->x(), sidebar.toggle_btn->mapToGlobal(sidebar.toggle_btn->rect().topRight()).x() + 4);
    // A second enter without a leave in between must keep the bubble on show, not stack another on
    // top.
    send_enter(sidebar.toggle_btn);
    QCOMPARE(sidebar._toggle_tooltip, first);
    QTest::mouseClick(sidebar.toggle_btn, Qt::LeftButton);
    QVERIFY(!sidebar._toggle_tooltip);
    send_leave(sidebar.toggle_btn);
    // The click changed the form, so the text has to be chosen anew at each enter: now it offers
    // to collapse.
    send_enter(sidebar.toggle_btn);
    QCOMPARE(sidebar._toggle_tooltip->text, QStringLiteral("Collapse Sidebar"));
    send_leave(sidebar.toggle_btn);
    QVERIFY(!sidebar._toggle_tooltip);
}

// The bubble is a top-level window too, and it vanishes with the pointer. A toast that took it as
// host would vanish with it, so the main window has to be chosen.
void TestSidebar::a_shown_bubble_never_hosts_a_toast()
{
    QMainWindow window;
    auto* sidebar = new Sidebar;
    window.setCentralWidget(sidebar);
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    send_enter(sidebar->button("patients"));
    QVERIFY(sidebar->button("patients")->_custom_tooltip->isVisible());
    QCOMPARE(toast_stack::host_window(), &window);
}

void TestSidebar::after_a_scroll_the_bubble_names_the_entry_under_the_pointer_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("to_the_end");
    QTest::addColumn<bool>("over_an_entry");
    QTest::newRow("1024x768, a notch") << 560 << false << true;
    QTest::newRow("1366x768, to the end") << 640 << true << false;
}

// Scrolling moves the entries while the pointer stands still, so the entry now beneath it gets no
// enter event. The sidebar has to look up the pointer itself, drop the old bubble and show the
// right one.
void TestSidebar::after_a_scroll_the_bubble_names_the_entry_under_the_pointer()
{
    QFETCH(int, height);
    QFETCH(bool, to_the_end);
    QFETCH(bool, over_an_entry);
    QMainWindow window;
    auto* sidebar = new Sidebar;
    window.setCentralWidget(sidebar);
    window.resize(1024, height);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* bar = sidebar->findChild<QScrollArea*>()->verticalScrollBar();
    // The range is known once the layout has settled; until then scrolling would do nothing.
    QTRY_VERIFY(bar->maximum() > 0);
    SidebarButton* first = sidebar->button("pathologists");
    const QPoint pointer = first->mapToGlobal(first->rect().center());
    // The real pointer is placed as well as the event sent, because after the scroll its position
    // decides which entry is meant.
    QCursor::setPos(pointer);
    send_enter(first);
    QVERIFY(first->_custom_tooltip);

    bar->setValue(to_the_end ? bar->maximum() : bar->singleStep() * 3);
    QList<SidebarButton*> bubbles;
    SidebarButton* under = nullptr;
    for (const auto& [page_id, button] : sidebar->buttons) {
        if (button->_custom_tooltip && button->_custom_tooltip->isVisible()) bubbles << button;
        // Found by geometry alone, apart from the sidebar's own search, so the two can be
        // compared.
        if (button->isVisible() && button->rect().contains(button->mapFromGlobal(pointer))) under = button;
    }
    // Over an entry, its bubble; over a section's header or the space below the entries, none.
    QCOMPARE(under != nullptr, over_an_entry);
    QVERIFY(under != first);
    // The list is compared as a whole, so a bubble left on the old entry fails even if the right
    // one is shown too.
    QCOMPARE(bubbles, under ? QList<SidebarButton*>{under} : QList<SidebarButton*>{});
    if (!under) return;
    QCOMPARE(under->_custom_tooltip->text, under->button_text);
    const QPoint corner = under->mapToGlobal(under->rect().topRight());
    QCOMPARE(under->_custom_tooltip->x(), corner.x() - 4);
    // A pixel of slack, because the centres of an even and an odd height cannot meet exactly.
    QVERIFY(std::abs(under->_custom_tooltip->geometry().center().y() - under->mapToGlobal(under->rect().center()).y())
            <= 1);
}

void TestSidebar::a_bubble_shown_after_a_scroll_goes_when_the_pointer_leaves_data()
{
    // Each text selects a branch of the test and also ends the name of the picture it saves.
    QTest::addColumn<QString>("way");
    QTest::newRow("to the page") << "to the page";
    QTest::newRow("to another entry") << "to another entry";
    QTest::newRow("the page changes") << "the page changes";
}

// The pointer moves as the window system moves it (QCursor::setPos), so the window hands out
// its own enter and leave events; the entry that moved under the pointer never got an enter.
void TestSidebar::a_bubble_shown_after_a_scroll_goes_when_the_pointer_leaves()
{
    QFETCH(QString, way);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    auto* sidebar = new Sidebar;
    row->addWidget(sidebar);
    // A plain area beside the sidebar, where the pointer can rest inside the window without being
    // over an entry.
    auto* page = new QLabel(QStringLiteral("Permissions"));
    page->setMinimumWidth(600);
    row->addWidget(page, 1);
    window.resize(1024, 560);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* bar = sidebar->findChild<QScrollArea*>()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    SidebarButton* first = sidebar->button("pathologists");
    const QPoint pointer = first->mapToGlobal(first->rect().center());
    // From the page onto the entry, so the window saw the pointer come in.
    QCursor::setPos(page->mapToGlobal(page->rect().center()));
    QCursor::setPos(pointer);
    // Events from the window system arrive through the event loop, so the bubble is waited for,
    // not expected at once.
    QTRY_VERIFY(first->_custom_tooltip && first->_custom_tooltip->isVisible());

    bar->setValue(bar->singleStep() * 3);
    SidebarButton* under = nullptr;
    for (const auto& [page_id, button] : sidebar->buttons) {
        if (button->isVisible() && button->rect().contains(button->mapFromGlobal(pointer))) under = button;
    }
    QVERIFY(under && under != first);
    QVERIFY(under->_custom_tooltip && under->_custom_tooltip->isVisible());

    SidebarButton* other = nullptr;
    if (way == QLatin1String("to the page")) {
        QCursor::setPos(page->mapToGlobal(page->rect().center()));
    } else if (way == QLatin1String("to another entry")) {
        const QWidget* viewport = sidebar->findChild<QScrollArea*>()->viewport();
        for (const auto& [page_id, button] : sidebar->buttons) {
            // An entry scrolled out of view still counts as visible to Qt, so its middle must also
            // lie within the viewport, or the pointer could not reach it. The loop keeps the last
            // entry that fits.
            const QPoint middle = button->mapTo(viewport, button->rect().center());
            if (button != under && button->isVisible() && viewport->rect().contains(middle)) other = button;
        }
        QVERIFY(other);
        QCursor::setPos(other->mapToGlobal(other->rect().center()));
        QTRY_VERIFY(other->_custom_tooltip && other->_custom_tooltip->isVisible());
    } else {
        // Changing the page has to remove the bubble immediately, before the pointer moves at all.
        sidebar->set_active(QStringLiteral("dashboard"));
        QVERIFY(!under->_custom_tooltip);
        QCursor::setPos(page->mapToGlobal(page->rect().center()));
    }
    // Gives late events time to be handled, so a bubble that stays or comes back by mistake is
    // caught by the count below.
    QTest::qWait(20);
    QList<SidebarButton*> bubbles;
    for (const auto& [page_id, button] : sidebar->buttons) {
        if (button->_custom_tooltip && button->_custom_tooltip->isVisible()) bubbles << button;
    }
    // Moving to another entry leaves that entry's bubble alone; the other two ways leave none.
    QCOMPARE(bubbles, other ? QList<SidebarButton*>{other} : QList<SidebarButton*>{});
    QVERIFY(window.grab().save(shot_path(QStringLiteral("sidebar_bubble_after_scroll_") + way)));
}

void TestSidebar::at_768_px_the_scroll_bar_shows_in_both_themes_data()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("light") << "light";
    QTest::newRow("dark") << "dark";
}

// The window is too low for all entries, so the user must be able to see that there is more to
// scroll to, on a light ground as well as on a dark one.
void TestSidebar::at_768_px_the_scroll_bar_shows_in_both_themes()
{
    QFETCH(QString, theme);
    use_theme(theme);
    QMainWindow window;
    auto* sidebar = new Sidebar;
    window.setCentralWidget(sidebar);
    // The window's height less the title bar and the ribbon leaves the sidebar about 640 px.
    window.resize(1366, 640);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* bar = sidebar->findChild<QScrollArea*>()->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    // The handle stands out from the sidebar behind it: its lightness differs clearly.
    const QImage shown = window.grab().toImage();
    QVERIFY(shown.save(shot_path(QStringLiteral("sidebar_1366x640_") + theme)));
    // The bar stands at the top, so a tenth of the way down falls on the handle and not on the
    // empty track.
    const QPoint handle = bar->mapTo(&window, QPoint(bar->width() / 2, bar->height() / 10));
    // A negative x in the bar's own coordinates lies to its left: 6 px outside it, at the same
    // height as the handle's sample.
    const QPoint beside = bar->mapTo(&window, QPoint(-6, bar->height() / 10));
    const int difference = std::abs(shown.pixelColor(handle).lightness() - shown.pixelColor(beside).lightness());
    // Lightness runs from 0 to 255. A handle at 200 on a ground of 255 differs by 55 and passes;
    // one at 230 differs by 25 and fails, and the message then shows that number.
    QVERIFY2(difference >= 40, qPrintable(QString::number(difference)));
}

// Widgets need a full QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestSidebar)
#include "test_sidebar.moc"
