/*
 * Drives the ribbon toolbar through its page, tab, permission, network and user states and reads
 * the result from its widgets. The ribbon keeps two sets of buttons: the navigation buttons, of
 * which the current tab's fill the single visible row, and a hidden set of classic buttons in a
 * panel stack that mirrors the same pages. Small helpers turn both sets into lists of page ids, so
 * a test can compare whole states at once. Tests build their own ribbon, while theme and program
 * style are shared and are reset after each test.
 */
#include "support/event_tally.h"
#include "support/program_style.h"
#include "support/signed_in_user.h"
#include "ui/readable_colours.h"
#include "ui/ribbon/nav_button.h"
#include "ui/ribbon/ribbon_button.h"
#include "ui/ribbon/ribbon_tab_button.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/theme.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

namespace {

// Lists the row from left to right. Layout items that are not navigation buttons, such as spacers,
// fail the cast and are skipped.
QStringList row_ids(const RibbonToolbar& ribbon)
{
    QStringList ids;
    for (int i = 0; i < ribbon._nav_btn_layout->count(); ++i) {
        if (auto* button = qobject_cast<NavButton*>(ribbon._nav_btn_layout->itemAt(i)->widget()))
            ids << button->page_id;
    }
    return ids;
}

// Looks through the buttons of every tab, not just those in the row. A mark left behind on another
// tab is found too, as is the logout button, which can be marked while Home is showing.
QStringList active_nav_ids(const RibbonToolbar& ribbon)
{
    QStringList ids;
    for (const auto& [tab, buttons] : ribbon._all_nav_buttons) {
        for (const auto& [page_id, button] : buttons) {
            if (button->_is_active) ids << page_id;
        }
    }
    return ids;
}

QStringList visible_classic_ids(const RibbonToolbar& ribbon)
{
    QStringList ids;
    for (const auto& [page_id, button] : ribbon._ribbon_buttons) {
        // isHidden reads the button's own flag. isVisible would be false for all of them, because
        // the panel stack around them is hidden.
        if (!button->isHidden()) ids << page_id;
    }
    return ids;
}

// Joins the names of all checked tabs, so a wrong state cannot pass for a right one: Home and
// Records both checked give "HomeRecords", and none gives an empty string.
QString checked_tab(const RibbonToolbar& ribbon)
{
    QString checked;
    for (RibbonTabButton* tab : ribbon.tab_buttons) {
        if (tab->isChecked()) checked += tab->text();
    }
    return checked;
}

// The tab buttons exist as a model of the current tab and are not meant to be seen. The bar that
// holds them is checked as well.
bool no_tab_visible(const RibbonToolbar& ribbon)
{
    for (RibbonTabButton* tab : ribbon.tab_buttons) {
        if (tab->isVisible()) return false;
    }
    return !ribbon._nav_bar_widget->isVisible();
}

// The order matters, as lists are compared item by item. It follows the tabs: 2 pages for Home, 6
// for Records, 4 for Test Management, 2 for Billing and 4 for Settings.
const QStringList kAllPages{"dashboard",         "shortcuts",        "clinics",
                            "doctors",           "pathologists",     "collection_centers",
                            "sample_collectors", "patients",         "diagnostic_tests",
                            "test_categories",   "samples",          "reports",
                            "receipts",          "advance_payments", "settings",
                            "profile",           "user_management",  "logout"};

}  // namespace

class TestRibbonToolbar : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test and each data row, also after a failed one, so a dark theme does not
    // leak into the next.
    void cleanup()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        drop_program_style();
    }

    void a_new_ribbon_shows_one_row_and_hides_its_model()
    {
        RibbonToolbar ribbon;
        ribbon.resize(1200, 54);
        ribbon.show();
        QCOMPARE(ribbon.height(), 54);
        QVERIFY(no_tab_visible(ribbon));
        QVERIFY(!ribbon.btn_back->isVisible());
        QCOMPARE(ribbon.tab_names, (QStringList{"Home", "Records", "Test Management", "Billing", "Settings"}));
        QCOMPARE(checked_tab(ribbon), QStringLiteral("Home"));
        QCOMPARE(row_ids(ribbon), (QStringList{"dashboard", "shortcuts"}));
        // Home is the starting tab, but no page is marked until set_active is called.
        QVERIFY(active_nav_ids(ribbon).isEmpty());
        QCOMPARE(ribbon._search_input->placeholderText(), QStringLiteral("Search..."));
        QVERIFY(ribbon._search_input->isVisible());
        QCOMPARE(ribbon._net_label->text(), QStringLiteral("Checking..."));
        QCOMPARE(ribbon._user_name_label->text(), QStringLiteral("User"));
        QCOMPARE(ribbon._user_role_label->text(), QStringLiteral("Admin"));
        // With nobody signed in the avatar is a picture; user_block checks that initials take its
        // place.
        QVERIFY(!ribbon._user_avatar->pixmap().isNull());

        QCOMPARE(ribbon.panel_stack->count(), 5);
        QVERIFY(!ribbon.panel_stack->isVisible());
        QCOMPARE(ribbon.panel_stack->height(), 0);
        QList<int> per_tab;
        for (int i = 0; i < ribbon.panel_stack->count(); ++i)
            per_tab << ribbon.panel_stack->widget(i)->findChildren<RibbonButton*>().size();
        // One number per tab, in tab order. They add up to the 18 classic buttons counted below.
        QCOMPARE(per_tab, (QList<int>{2, 6, 4, 2, 4}));
        const auto billing = ribbon.panel_stack->widget(3)->findChildren<RibbonButton*>();
        QCOMPARE(billing.at(0)->page_id, QStringLiteral("receipts"));
        QCOMPARE(billing.at(1)->page_id, QStringLiteral("advance_payments"));
        QCOMPARE(ribbon._ribbon_buttons.size(), std::size_t(18));
    }

    void width_rules_at_their_thresholds_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("pill");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<bool>("name");
        QTest::addColumn<int>("search_max");
        // The rows come in pairs around each limit, and the limits themselves belong to the
        // narrower side: at 700 the status pill is hidden, at 701 it shows. The search box widens
        // in the same way after 1100 and 1400.
        QTest::newRow("700") << 700 << false << false << false << 160;
        QTest::newRow("701") << 701 << true << false << false << 160;
        QTest::newRow("900") << 900 << true << false << false << 160;
        QTest::newRow("901") << 901 << true << true << false << 160;
        QTest::newRow("1000") << 1000 << true << true << false << 160;
        QTest::newRow("1001") << 1001 << true << true << true << 160;
        QTest::newRow("1100") << 1100 << true << true << true << 160;
        QTest::newRow("1101") << 1101 << true << true << true << 220;
        QTest::newRow("1400") << 1400 << true << true << true << 220;
        QTest::newRow("1401") << 1401 << true << true << true << 300;
    }

    void width_rules_at_their_thresholds()
    {
        QFETCH(int, width);
        QFETCH(bool, pill);
        QFETCH(bool, separator);
        QFETCH(bool, name);
        QFETCH(int, search_max);
        RibbonToolbar ribbon;
        ribbon.resize(width, 54);
        ribbon.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ribbon));
        // Makes sure the window really got the width asked for. A minimum size or the window
        // system could change it, and the checks below would then test another width.
        QCOMPARE(ribbon.width(), width);
        QCOMPARE(ribbon._net_status_widget->isVisible(), pill);
        QCOMPARE(ribbon._right_sep->isVisible(), separator);
        // The arrow next to the profile appears at the same limit as the separator, so one column
        // covers both.
        QCOMPARE(ribbon._profile_arrow->isVisible(), separator);
        QCOMPARE(ribbon._user_name_label->isVisible(), name);
        QCOMPARE(ribbon._user_role_label->isVisible(), name);
        QCOMPARE(ribbon._search_input->maximumWidth(), search_max);
        // These stay at every width in the table, including the narrowest.
        QVERIFY(ribbon._user_avatar->isVisible());
        QVERIFY(ribbon._notif_btn->isVisible() && ribbon._contact_btn->isVisible());
    }

    void status_pill_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("state");  // -1 before any check, 0 offline, 1 online
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("border");
        QTest::newRow("checking, light") << "light" << -1 << "Checking..."
                                         << "#94A3B8"
                                         << "#F1F5F9"
                                         << "#E3EAF5";
        // Border and background are the same colour here, so the pill has no visible outline
        // before the first check in the dark theme.
        QTest::newRow("checking, dark") << "dark" << -1 << "Checking..."
                                        << "#94A3B8"
                                        << "#1E293B"
                                        << "#1E293B";
        QTest::newRow("online, light") << "light" << 1 << "Online"
                                       << "#16A34A"
                                       << "#F0FDF4"
                                       << "#BBF7D0";
        QTest::newRow("online, dark") << "dark" << 1 << "Online"
                                      << "#4ADE80"
                                      << "#14532D"
                                      << "#166534";
        QTest::newRow("offline, light") << "light" << 0 << "Offline"
                                        << "#D97706"
                                        << "#FFFBEB"
                                        << "#FDE68A";
        QTest::newRow("offline, dark") << "dark" << 0 << "Offline"
                                       << "#FBBF24"
                                       << "#451A03"
                                       << "#78350F";
    }

    void status_pill()
    {
        QFETCH(QString, theme);
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QFETCH(QString, background);
        QFETCH(QString, border);
        style_as_the_program(theme);
        RibbonToolbar ribbon;
        ribbon.resize(1366, 54);
        ribbon.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ribbon));
        // With -1 nothing is called and the initial look is tested. Otherwise the opposite state
        // comes first, so the final look has to be reached by a change and not by chance from the
        // start.
        if (state >= 0) {
            // Twice: the same value gives the same look.
            ribbon.update_network_status(!state);
            ribbon.update_network_status(state);
            ribbon.update_network_status(state);
        }
        QCOMPARE(ribbon._net_label->text(), text);
        const QImage dot = ribbon._net_dot->grab().toImage();
        QCOMPARE(dot.pixelColor(4, 4).name().toUpper(), colour);
        if (state >= 0) {
            // The word keeps the dot's colour where that reads, else a shade of it that does.
            const QColor shown = ribbon._net_label->palette().color(QPalette::WindowText);
            // 4.5 to 1 is the usual minimum contrast for normal-sized text.
            QVERIFY2(contrast_ratio(shown, QColor(background)) >= 4.5, qPrintable(shown.name()));
            // Online in the dark theme, #4ADE80 on #14532D, has a contrast of about 5.2, so the
            // word must keep that exact colour. Offline in the light theme, #D97706 on #FFFBEB,
            // reaches only about 3.1, so another shade is needed there.
            if (contrast_ratio(QColor(colour), QColor(background)) >= 4.5) QCOMPARE(shown.name().toUpper(), colour);
        } else
            QCOMPARE(ribbon._net_label->palette().color(QPalette::WindowText),
                     QColor(ThemeManager::current().text_secondary));
        const QImage pill = ribbon._net_status_widget->grab().toImage();
        // The middle column is clear of the rounded ends. Row 3 lies inside the pill above the
        // word and gives the background, and row 0 is the border itself.
        QCOMPARE(pill.pixelColor(pill.width() / 2, 3).name().toUpper(), background);
        QCOMPARE(pill.pixelColor(pill.width() / 2, 0).name().toUpper(), border);
    }

    void user_block_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("full_name");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("role_text");
        QTest::addColumn<QString>("initials");
        QTest::newRow("full name") << "asha"
                                   << "Asha Rao"
                                   << "super_admin"
                                   << "Asha Rao"
                                   << "Super Admin"
                                   << "AR";
        // Initials come from the first two words and are upper-cased, so "maria de souza" gives MD
        // and not MS. The name itself keeps its lower case.
        QTest::newRow("three words, lower case") << "mk"
                                                 << "maria de souza"
                                                 << "staff"
                                                 << "maria de souza"
                                                 << "Staff"
                                                 << "MD";
        // An empty full name falls back to the user name, both for the label and for the single
        // initial.
        QTest::newRow("no full name") << "tariq"
                                      << ""
                                      << "staff"
                                      << "tariq"
                                      << "Staff"
                                      << "T";
        QTest::newRow("stored admin") << "old"
                                      << "Old Admin"
                                      << "admin"
                                      << "Old Admin"
                                      << "Admin"
                                      << "OA";
        // Extra spaces do not count as words for the initials, but the label shows the name
        // exactly as stored. An empty role reads as Staff.
        QTest::newRow("empty role") << "norole"
                                    << "  Padded   Name "
                                    << ""
                                    << "  Padded   Name "
                                    << "Staff"
                                    << "PN";
        QTest::newRow("unicode") << "zoe"
                                 << "Émile Ōta"
                                 << "STAFF"
                                 << "Émile Ōta"
                                 << "Staff"
                                 << "ÉŌ";
        // The name splits into "<b>Rao</b>" and "<img" first, so the initials are the two opening
        // brackets. It checks that the name is treated as plain text.
        QTest::newRow("markup") << "evil"
                                << "<b>Rao</b> <img src=x>"
                                << "staff"
                                << "<b>Rao</b> <img src=x>"
                                << "Staff"
                                << "<<";
    }

    void user_block()
    {
        QFETCH(QString, username);
        QFETCH(QString, full_name);
        QFETCH(QString, role);
        QFETCH(QString, name);
        QFETCH(QString, role_text);
        QFETCH(QString, initials);
        SignedInUser user;
        QVERIFY(user.sign_in(username, role, "{}", full_name));
        style_as_the_program(QStringLiteral("light"));
        RibbonToolbar ribbon;
        ribbon.set_license_info(user.auth());
        QCOMPARE(ribbon._user_name_label->text(), name);
        QCOMPARE(ribbon._user_role_label->text(), role_text);
        QCOMPARE(ribbon._user_avatar->text(), initials);
        // The initials replace the placeholder picture and do not sit beside it.
        QVERIFY(ribbon._user_avatar->pixmap().isNull());
        // Shown as typed: a label that rendered the markup would be narrower than the raw text.
        const QFontMetrics metrics(ribbon._user_name_label->font());
        // Outer spaces are left out of the measured width, so the padded name does not demand room
        // for them.
        QVERIFY(ribbon._user_name_label->sizeHint().width() >= metrics.horizontalAdvance(name.trimmed()));
        // The ribbon is never shown in this test, so the style sheet has to be applied by hand
        // before the avatar's background can be read.
        ribbon._user_avatar->ensurePolished();
        QCOMPARE(ribbon._user_avatar->grab().toImage().pixelColor(15, 4), QColor(ThemeManager::current().primary));
    }

    void user_block_without_a_user_stays()
    {
        SignedInUser nobody;
        RibbonToolbar ribbon;
        // Called without an argument and then with a session that has no user. Neither may clear
        // the placeholders.
        ribbon.set_license_info();
        ribbon.set_license_info(nobody.auth());
        QCOMPARE(ribbon._user_name_label->text(), QStringLiteral("User"));
        QCOMPARE(ribbon._user_role_label->text(), QStringLiteral("Admin"));
        QVERIFY(!ribbon._user_avatar->pixmap().isNull());
    }

    void buttons_of_the_row_ask_for_pages()
    {
        RibbonToolbar ribbon;
        ribbon.resize(1366, 54);
        ribbon.show();
        // Opens a page other than the dashboard because the back button is hidden there and could
        // not be clicked. The spies are created afterwards and count only the clicks.
        ribbon.set_active("samples");
        QSignalSpy pages(&ribbon, &RibbonToolbar::page_changed);
        QSignalSpy back(&ribbon, &RibbonToolbar::back_requested);
        QTest::mouseClick(ribbon._notif_btn, Qt::LeftButton);
        // The notification button does not ask for a page, so the count stays at zero until the
        // contact button is clicked.
        QCOMPARE(pages.count(), 0);
        QTest::mouseClick(ribbon.btn_back, Qt::LeftButton);
        QCOMPARE(back.count(), 1);
        QTest::mouseClick(ribbon._contact_btn, Qt::LeftButton);
        QTest::mouseClick(ribbon._profile_arrow, Qt::LeftButton);
        QCOMPARE(pages.count(), 2);
        QCOMPARE(pages.at(0).at(0).toString(), QStringLiteral("contact"));
        QCOMPARE(pages.at(1).at(0).toString(), QStringLiteral("profile"));
        // Still one: the contact and profile buttons do not go through the back signal.
        QCOMPARE(back.count(), 1);
    }

    void set_active_follows_the_page_without_signals_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QStringList>("active");
        QTest::addColumn<bool>("back");
        QTest::newRow("dashboard") << "dashboard"
                                   << "Home" << QStringList{"dashboard", "shortcuts"} << QStringList{"dashboard"}
                                   << false;
        QTest::newRow("reports") << "reports"
                                 << "Test Management"
                                 << QStringList{"diagnostic_tests", "test_categories", "samples", "reports"}
                                 << QStringList{"reports"} << true;
        // The page belongs to Settings but has no button, so the tab changes and nothing in the
        // row is marked.
        QTest::newRow("template page without a button")
            << "report_templates"
            << "Settings" << QStringList{"settings", "profile", "user_management", "logout"} << QStringList{} << true;
        // Logout maps to no tab, so the ribbon stays on Home. Its button is marked all the same,
        // although it sits in the Settings row, which is not showing.
        QTest::newRow("logout keeps the tab")
            << "logout"
            << "Home" << QStringList{"dashboard", "shortcuts"} << QStringList{"logout"} << true;
        // Contact has neither a tab nor a navigation button: the tab stays, no button is marked
        // and only the back button reacts.
        QTest::newRow("contact") << "contact"
                                 << "Home" << QStringList{"dashboard", "shortcuts"} << QStringList{} << true;
    }

    void set_active_follows_the_page_without_signals()
    {
        QFETCH(QString, page);
        QFETCH(QString, tab);
        QFETCH(QStringList, row);
        QFETCH(QStringList, active);
        QFETCH(bool, back);
        RibbonToolbar ribbon;
        ribbon.show();
        QSignalSpy pages(&ribbon, &RibbonToolbar::page_changed);
        // The front tab is Home. Going to "reports" unchecks it, and even that must not send
        // toggled, or following a page would look like a click on a tab.
        QSignalSpy tab_clicks(ribbon.tab_buttons.front(), &QPushButton::toggled);
        ribbon.set_active(page);
        QCOMPARE(checked_tab(ribbon), tab);
        // The hidden panel stack has to follow the tab, as both are parts of the same model.
        QCOMPARE(ribbon.panel_stack->currentIndex(), ribbon.tab_names.indexOf(tab));
        QCOMPARE(row_ids(ribbon), row);
        QCOMPARE(active_nav_ids(ribbon), active);
        QCOMPARE(ribbon.btn_back->isVisible(), back);
        // The classic buttons carry the mark as well, including logout. For contact none of them
        // may be active.
        for (const auto& [id, button] : ribbon._ribbon_buttons) QCOMPARE(button->_is_active, id == page);
        QCOMPARE(pages.count(), 0);
        QCOMPARE(tab_clicks.count(), 0);
        QVERIFY(no_tab_visible(ribbon));
        QCOMPARE(ribbon.height(), 54);
    }

    void moving_within_a_tab_touches_only_the_two_buttons()
    {
        RibbonToolbar ribbon;
        ribbon.show();
        ribbon.set_active("samples");
        const QStringList row = row_ids(ribbon);
        // The tallies start after "samples" is open, so they record only what the move to
        // "reports" causes.
        EventTally restyled(QEvent::StyleChange);
        EventTally moved(QEvent::ParentChange);
        for (const auto& [tab, buttons] : ribbon._all_nav_buttons) {
            for (const auto& [page_id, button] : buttons) {
                restyled.watch(button);
                restyled.watch(button->text_label);
                moved.watch(button);
            }
        }
        ribbon.set_active("reports");
        QCOMPARE(row_ids(ribbon), row);
        QCOMPARE(active_nav_ids(ribbon), QStringList{"reports"});
        for (const auto& [tab, buttons] : ribbon._all_nav_buttons) {
            for (const auto& [page_id, button] : buttons) {
                const bool changed = page_id == "samples" || page_id == "reports";
                // Works in both directions: the old and the new button must be restyled, and the
                // others must not be touched. Restyling all of them would give the right picture
                // but fail here.
                QVERIFY2((restyled.of(button) > 0) == changed, qPrintable(page_id));
                QVERIFY2((restyled.of(button->text_label) > 0) == changed, qPrintable(page_id));
                // A change of parent would mean that the row was emptied and filled again, which
                // is needed only when the tab changes.
                QCOMPARE(moved.of(button), 0);
            }
        }
        // Another tab fills the row with its own buttons, as before.
        ribbon.set_active("patients");
        QCOMPARE(checked_tab(ribbon), QStringLiteral("Records"));
        QCOMPARE(row_ids(ribbon), (QStringList{"clinics", "doctors", "pathologists", "collection_centers",
                                               "sample_collectors", "patients"}));
        ribbon.set_active("samples");
        QCOMPARE(row_ids(ribbon), row);
        QCOMPARE(active_nav_ids(ribbon), QStringList{"samples"});
    }

    void an_inactive_button_loses_its_hover_look_when_marked()
    {
        RibbonToolbar ribbon;
        ribbon.show();
        ribbon._switch_tab("Billing");
        // Receipts is the first button of the Billing row, so item 0 is the one wanted.
        auto* receipts = qobject_cast<NavButton*>(ribbon._nav_btn_layout->itemAt(0)->widget());
        const QString base = receipts->styleSheet();
        // Sent directly, so the test does not depend on where the mouse pointer is.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(receipts, &enter);
        QVERIFY(receipts->styleSheet() != base);
        // The button was not active before, yet the call must still reset its style. Returning
        // early because the state is unchanged would leave the hover look in place.
        receipts->set_active(false);
        QCOMPARE(receipts->styleSheet(), base);
        receipts->set_active(true);
        const QImage active_icon = receipts->icon_label->pixmap().toImage();
        receipts->set_active(false);
        // The style sheet does not cover the icon, which is a pixmap of its own and has to be
        // drawn again when the mark goes.
        QVERIFY(receipts->icon_label->pixmap().toImage() != active_icon);
    }

    void a_navigation_button_asks_once_after_marking()
    {
        RibbonToolbar ribbon;
        ribbon.show();
        QStringList active_when_emitted;
        // Takes down the marked buttons at the moment of the signal. A listener must already find
        // the new page marked, and a check after the click could not tell which came first.
        connect(&ribbon, &RibbonToolbar::page_changed, &ribbon,
                [&](const QString&) { active_when_emitted = active_nav_ids(ribbon); });
        QSignalSpy pages(&ribbon, &RibbonToolbar::page_changed);
        ribbon._switch_tab("Billing");
        // Switching the tab only changes the row and does not ask for a page.
        QCOMPARE(pages.count(), 0);
        NavButton* receipts = qobject_cast<NavButton*>(ribbon._nav_btn_layout->itemAt(0)->widget());
        QTest::mousePress(receipts, Qt::RightButton);
        QCOMPARE(pages.count(), 0);
        QVERIFY(!receipts->anim);
        // The button reacts to the press itself. The release further down must not ask a second
        // time.
        QTest::mousePress(receipts, Qt::LeftButton);
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.at(0).at(0).toString(), QStringLiteral("receipts"));
        QCOMPARE(active_when_emitted, QStringList{"receipts"});
        QVERIFY(receipts->anim);
        QCOMPARE(receipts->anim->duration(), 150);
        // Half way through its 150 ms the button is 4 px higher than where it started: from (10,
        // 6) it passes (10, 2).
        QCOMPARE(receipts->anim->keyValueAt(0.5).toPoint(), receipts->anim->startValue().toPoint() - QPoint(0, 4));
        QTest::mouseRelease(receipts, Qt::LeftButton);
        QCOMPARE(pages.count(), 1);
    }

    void permission_filter_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<QStringList>("visible");
        QTest::newRow("super admin") << "super_admin"
                                     << "{}" << kAllPages;
        // Four pages need no permission: even staff with an empty rights list keep them.
        QTest::newRow("staff without rights") << "staff"
                                              << "{}" << QStringList{"dashboard", "shortcuts", "profile", "logout"};
        QTest::newRow("staff reading receipts")
            << "staff"
            << R"({"receipts": ["read"]})" << QStringList{"dashboard", "shortcuts", "receipts", "profile", "logout"};
        // Without a user the dashboard goes as well, which is the difference from staff without
        // rights.
        QTest::newRow("nobody signed in") << ""
                                          << "{}" << QStringList{"shortcuts", "profile", "logout"};
    }

    void permission_filter()
    {
        QFETCH(QString, role);
        QFETCH(QString, permissions);
        QFETCH(QStringList, visible);
        SignedInUser user;
        // An empty role stands for no sign-in at all, so the filter gets a session without a user.
        if (!role.isEmpty()) QVERIFY(user.sign_in("amna", role, permissions));
        RibbonToolbar ribbon;
        ribbon.show();
        ribbon.apply_permission_filter(user.auth());
        QCOMPARE(visible_classic_ids(ribbon), visible);
        QVERIFY(no_tab_visible(ribbon));
        for (const QString& tab : ribbon.tab_names) {
            ribbon._switch_tab(tab);
            // Built from the ribbon's own order and reduced to the permitted pages. For staff
            // reading receipts, Billing expects just receipts and Records expects an empty row.
            QStringList expected;
            for (const auto& [name, buttons] : ribbon._all_nav_buttons) {
                if (name != tab) continue;
                for (const auto& [page_id, button] : buttons) {
                    if (visible.contains(page_id)) expected << page_id;
                }
            }
            QCOMPARE(row_ids(ribbon), expected);
            // A tab whose buttons are all filtered out can still be switched to.
            QCOMPARE(checked_tab(ribbon), tab);
        }
    }

    void filter_keeps_the_current_tab_and_runs_again()
    {
        SignedInUser staff;
        QVERIFY(staff.sign_in("amna", "staff"));
        RibbonToolbar ribbon;
        ribbon.set_active("patients");
        ribbon.apply_permission_filter(staff.auth());
        QCOMPARE(checked_tab(ribbon), QStringLiteral("Records"));
        // Staff without rights may see none of the pages in Records. The tab stays current with an
        // empty row and the ribbon does not jump to another one.
        QVERIFY(row_ids(ribbon).isEmpty());
        // A null session is treated like nobody being signed in.
        ribbon.apply_permission_filter(nullptr);
        QCOMPARE(visible_classic_ids(ribbon), (QStringList{"shortcuts", "profile", "logout"}));
        SignedInUser root;
        QVERIFY(root.sign_in("root", "super_admin"));
        // Each run starts from the full set of pages and not from what the last run left visible,
        // so buttons hidden for staff come back for the super admin.
        ribbon.apply_permission_filter(root.auth());
        QCOMPARE(visible_classic_ids(ribbon), kAllPages);
        // All six Records buttons are back without a tab switch, so the filter refills the current
        // row itself.
        QCOMPARE(row_ids(ribbon).size(), 6);
        QVERIFY(no_tab_visible(ribbon));
    }

    void switching_to_the_current_tab_refills_the_same_row()
    {
        RibbonToolbar ribbon;
        ribbon._switch_tab("Records");
        const QStringList first = row_ids(ribbon);
        // A second switch must not add the buttons again or change their order.
        ribbon._switch_tab("Records");
        QCOMPARE(row_ids(ribbon), first);
        // An unknown name is ignored: the checked tab and its row stay as they were.
        ribbon._switch_tab("No Such Tab");
        QCOMPARE(checked_tab(ribbon), QStringLiteral("Records"));
        QCOMPARE(row_ids(ribbon), first);
    }
};

QTEST_MAIN(TestRibbonToolbar)
#include "test_ribbon_toolbar.moc"
