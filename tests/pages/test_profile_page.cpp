/*
 * Tests the profile page on a database: the details and permission lines it shows, the contrast of
 * the role badge, and the password change with its refusals. All tests but the one without a user
 * build a ProfileDesk, which signs in, shows the page and works it with typed keys and clicks.
 * Outcomes are read from the labels, from toasts or the message box caught by answer_box(), and
 * from a separate sign-in that shows which password is now stored. The box has to be armed before
 * the action that opens it.
 */
#include "auth/auth_manager.h"
#include "data/connection.h"
#include "pages/profile/profile_page.h"
#include "support/known_account.h"
#include "support/modal_answer.h"
#include "support/program_style.h"
#include "support/shown_box.h"
#include "support/shown_colour.h"
#include "support/signed_in_user.h"
#include "support/temp_app_data.h"
#include "support/time_zone.h"
#include "support/toast_texts.h"
#include "ui/readable_colours.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/widgets/badges.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

// The profile of a signed-in "desk" account, shown as the main window shows it.
struct ProfileDesk {
    // Signs in before the page is built, so the auth manager already has a user when the page
    // first reads it. Then on_page_shown() hands over the ribbon's navigation bar.
    ProfileDesk(const QString& role, const QString& permissions = QStringLiteral("{}"))
    {
        if (!user.sign_in(QStringLiteral("desk"), role, permissions, QStringLiteral("Desk Clerk")))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
        page = std::make_unique<ProfilePage>(*user.auth());
        page->resize(1100, 700);
        page->show();
        page->on_page_shown(*ribbon.nav_bar);
    }

    Db& conn() { return user.database().get_connection(); }

    // Every text the profile view shows, top to bottom and left to right.
    QStringList shown_texts() const
    {
        // The order is that of the widget tree: findChildren() lists a child, then its own
        // children, in the order they were added. It matches the layout as long as the page
        // creates its labels in reading order, and both detail() and the permission test depend on
        // it.
        QStringList texts;
        for (const QLabel* label : page->stacked->widget(0)->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) texts << label->text();
        }
        return texts;
    }
    // The value beside a detail label.
    QString detail(const QString& label) const
    {
        const QStringList texts = shown_texts();
        // The value is the next non-empty text after the label. With "Username", "desk", "Full
        // Name", asking for "Username" finds index 0 and returns item 1, "desk". A blank value
        // would be skipped and the next label returned instead, so the dash for empty fields
        // matters here. An unknown label, or one with nothing after it, gives an empty string.
        const qsizetype at = texts.indexOf(label);
        return at >= 0 ? texts.value(at + 1) : QString();
    }
    QPushButton* button(QWidget* view, const QString& text) const
    {
        // The caption must match exactly, so a button renamed on the page has to be renamed in
        // these tests too.
        for (QPushButton* candidate : view->findChildren<QPushButton*>()) {
            if (candidate->text() == text) return candidate;
        }
        return nullptr;
    }
    void open_password_view()
    {
        QTest::mouseClick(button(page->stacked->widget(0), "Change Password"), Qt::LeftButton);
    }
    void fill(const QString& current, const QString& new_password, const QString& confirmation)
    {
        // Each field is cleared first because keyClicks() adds to what is already there, and a
        // test may fill the same view twice. An empty string leaves its field empty.
        for (const auto& [input, text] : QList<std::pair<QLineEdit*, QString>>{
                 {page->_current_pwd, current}, {page->_new_pwd, new_password}, {page->_confirm_pwd, confirmation}}) {
            input->clear();
            QTest::keyClicks(input, text);
        }
    }
    void update() { QTest::mouseClick(button(page->pwd_widget, "Update"), Qt::LeftButton); }
    bool can_sign_in(const QString& password)
    {
        // A second AuthManager on the same database tries the password, so the page's own session
        // is left alone.
        AuthManager other(user.database());
        return other.login(QStringLiteral("desk"), password);
    }

    // Members are destroyed in reverse order, so the page goes before the ribbon and the auth
    // manager it was given. Keep it last.
    SignedInUser user;
    RibbonToolbar ribbon;
    std::unique_ptr<ProfilePage> page;
};

}  // namespace

class ProfilePageTest : public QObject {
    Q_OBJECT

private slots:
    void details_and_permissions_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QStringList>("lines");
        const QString full = QStringLiteral("Full access \u2014 Super Admin");
        QTest::newRow("super admin") << "super_admin"
                                     << "{}"
                                     << "Super Admin" << QStringList{full};
        QTest::newRow("legacy admin") << "admin"
                                      << "{}"
                                      << "Admin" << QStringList{full};
        // Update stays ahead of Create because actions keep their stored order. The empty lists of
        // dashboard and samples give no line, and neither does lab_x, although it has an action.
        QTest::newRow("staff lines in module order, stored action order")
            << "staff"
            << R"({"reports": ["update", "create"], "diagnostic_tests": ["read", "update"], )"
               R"("lab_x": ["read"], "dashboard": [], "samples": []})"
            << "Staff" << QStringList{"\u2022 Reports: Update, Create", "\u2022 Diagnostic Tests: Read, Update"};
        // Permissions that are not JSON count as no rights: the badge still appears and the list
        // is empty.
        QTest::newRow("staff without rights") << "staff"
                                              << "not json"
                                              << "Staff" << QStringList{};
    }
    void details_and_permissions()
    {
        QFETCH(QString, role);
        QFETCH(QString, permissions);
        QFETCH(QString, badge);
        QFETCH(QStringList, lines);
        ProfileDesk desk(role, permissions);
        QCOMPARE(desk.detail(QStringLiteral("Username")), QStringLiteral("desk"));
        QCOMPARE(desk.detail(QStringLiteral("Full Name")), QStringLiteral("Desk Clerk"));
        QCOMPARE(desk.detail(QStringLiteral("Role")), badge);
        // Empty fields, and the first sign-in's previous sign-in, show a dash.
        for (const QString& empty : {QStringLiteral("Email"), QStringLiteral("Phone"), QStringLiteral("Last Login")})
            QCOMPARE(desk.detail(empty), QStringLiteral("\u2014"));
        const QStringList texts = desk.shown_texts();
        // The permission lines must be the last texts of the view. If the header were missing,
        // indexOf() would give -1 and mid(0) the whole list, which fails even the row that expects
        // no lines.
        const QStringList after_header = texts.mid(texts.indexOf(QStringLiteral("Your Permissions")) + 1);
        QCOMPARE(after_header, lines);
        // For a child widget isHidden() is true only after an explicit hide. A test of isVisible()
        // would prove nothing, since the fixture does not show the ribbon.
        QVERIFY(desk.ribbon.nav_bar->search_input->isHidden());
    }

    // The role's white text reads at 4.5 : 1 over either end of the badge's gradient.
    void the_role_badge_reads_in_either_theme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("dark") << QStringLiteral("dark");
    }
    void the_role_badge_reads_in_either_theme()
    {
        QFETCH(QString, theme);
        style_as_the_program(theme);
        ProfileDesk desk(QStringLiteral("super_admin"));
        QVERIFY(QTest::qWaitForWindowExposed(desk.page.get()));
        PillBadge* badge = desk.page->findChild<PillBadge*>();
        QVERIFY(badge);
        QCOMPARE(badge->text(), QStringLiteral("Super Admin"));
        const QColor text(text_colour_of(badge));
        QCOMPARE(text, QColor(Qt::white));
        const QImage shot = badge->grab().toImage();
        // Inside the pill's round ends, clear of the text.
        for (const int x : {6, shot.width() - 7}) {
            // In a badge 100 pixels wide the samples are x = 6 and x = 93, each six pixels in from
            // its edge pixel. Halfway down, the rounded ends reach furthest out, so both points
            // lie on the fill.
            const QColor under = shot.pixelColor(x, shot.height() / 2);
            QVERIFY2(
                contrast_ratio(text, under) >= 4.5,
                qPrintable(QStringLiteral("%1 at x %2: %3").arg(under.name()).arg(x).arg(contrast_ratio(text, under))));
        }
        drop_program_style();
    }

    void last_login_is_the_previous_sign_in_in_local_time()
    {
        // POSIX zone strings count westward, so IST-5:30 is five and a half hours ahead of UTC.
        // The stored 14:30 is taken as UTC and shown as 20:00, which is 08:00 PM.
        const TimeZoneForTest zone("IST-5:30");
        ProfileDesk desk(QStringLiteral("staff"));
        desk.conn().execute(
            QStringLiteral("UPDATE users SET last_login = '2026-03-05 14:30:00', email = "
                           "'desk@lab.in', phone = '+91 98450 12345'"));
        desk.conn().commit();
        // A further login is needed because the page shows the sign-in before the current one, and
        // the fixture's login came before the update. The labels were filled back then too, so
        // refresh_data() has to redraw them.
        QVERIFY(desk.user.auth()->login(QStringLiteral("desk"), kKnownPassword));
        desk.page->refresh_data();
        QCOMPARE(desk.detail(QStringLiteral("Last Login")), QStringLiteral("05 Mar 2026, 08:00 PM"));
        QCOMPARE(desk.detail(QStringLiteral("Email")), QStringLiteral("desk@lab.in"));
        QCOMPARE(desk.detail(QStringLiteral("Phone")), QStringLiteral("+91 98450 12345"));
    }

    void password_checks_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("new_password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // The confirmation also differs from the new password here, so the expected message fixes
        // that blank fields are reported before a mismatch.
        QTest::newRow("empty confirmation") << kKnownPassword << "abcd"
                                            << ""
                                            << "warning"
                                            << "Validation"
                                            << "All fields are required.";
        QTest::newRow("blank current") << "   "
                                       << "abcd"
                                       << "abcd"
                                       << "warning"
                                       << "Validation"
                                       << "All fields are required.";
        // Both entries are shorter than four characters as well, yet the mismatch is what gets
        // reported.
        QTest::newRow("mismatch before length") << kKnownPassword << "abc"
                                                << "abd"
                                                << "warning"
                                                << "Mismatch"
                                                << "New passwords do not match.";
        // Entries are trimmed before they are compared and counted. As typed, " abc " has five
        // characters; trimmed, it equals the confirmation, passes the mismatch check and then
        // fails with three characters against the minimum of four.
        QTest::newRow("three characters") << kKnownPassword << " abc "
                                          << "abc"
                                          << "warning"
                                          << "Validation"
                                          << "Password must be at least 4 characters.";
        QTest::newRow("wrong current") << "admin124"
                                       << "abcd"
                                       << "abcd"
                                       << "error"
                                       << "Error"
                                       << "Current password is incorrect.";
    }
    void password_checks()
    {
        QFETCH(QString, current);
        QFETCH(QString, new_password);
        QFETCH(QString, confirmation);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, message);
        ProfileDesk desk(QStringLiteral("staff"));
        desk.open_password_view();
        QCOMPARE(desk.page->stacked->currentWidget(), desk.page->pwd_widget);
        desk.fill(current, new_password, confirmation);
        // Armed before update(), since the click does not return while a modal box is open. The
        // fields of the box are read only after the click.
        const auto box = answer_box();
        desk.update();
        QCOMPARE(box->kind, kind);
        QVERIFY(box->labels.contains(title));
        QCOMPARE(box->message, message);
        QCOMPARE(desk.page->stacked->currentWidget(), desk.page->pwd_widget);
        // A refusal leaves the typed text as it was, outer spaces included, and the old password
        // still works.
        QCOMPARE(desk.page->_new_pwd->text(), new_password);
        QVERIFY(desk.can_sign_in(kKnownPassword));
    }

    void two_own_changes_in_a_row_both_succeed()
    {
        ProfileDesk desk(QStringLiteral("staff"));
        desk.open_password_view();
        // The spaces around the new password do not count: it matches the plain confirmation and
        // is stored trimmed, as the sign-in with "abcd" below shows.
        desk.fill(kKnownPassword, QStringLiteral(" abcd "), QStringLiteral("abcd"));
        desk.update();
        QVERIFY(toast_texts().contains(QStringLiteral("Password updated successfully.")));
        QCOMPARE(desk.page->stacked->currentIndex(), 0);
        QVERIFY(desk.can_sign_in(QStringLiteral("abcd")));

        // The second change asks for the password the first one set.
        desk.open_password_view();
        QVERIFY(desk.page->_current_pwd->text().isEmpty());
        // The session began with this password, so its refusal shows that the page checks against
        // the stored one and not against what was used to sign in.
        desk.fill(kKnownPassword, QStringLiteral("efgh"), QStringLiteral("efgh"));
        const auto refused = answer_box();
        desk.update();
        QCOMPARE(refused->message, QStringLiteral("Current password is incorrect."));
        desk.fill(QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("efgh"));
        desk.update();
        QCOMPARE(desk.page->stacked->currentIndex(), 0);
        QVERIFY(desk.can_sign_in(QStringLiteral("efgh")));
        QVERIFY(!desk.can_sign_in(QStringLiteral("abcd")));
    }

    void a_change_the_access_core_refuses_says_it_failed()
    {
        ProfileDesk desk(QStringLiteral("staff"));
        desk.open_password_view();
        // Disabled meanwhile: the check of the current password passes, the change does not.
        desk.conn().execute(QStringLiteral("UPDATE users SET active = 0"));
        desk.conn().commit();
        desk.fill(kKnownPassword, QStringLiteral("abcd"), QStringLiteral("abcd"));
        const auto box = answer_box();
        desk.update();
        QCOMPARE(box->kind, QStringLiteral("error"));
        // This text differs from the one for a wrong current password, which tells the two stages
        // of refusal apart.
        QCOMPARE(box->message, QStringLiteral("Failed to update password."));
        QCOMPARE(desk.page->stacked->currentWidget(), desk.page->pwd_widget);
        QVERIFY(!toast_texts().contains(QStringLiteral("Password updated successfully.")));
    }

    void every_show_opens_the_details_with_empty_entries()
    {
        ProfileDesk desk(QStringLiteral("staff"));
        desk.open_password_view();
        desk.fill(QStringLiteral("typed"), QStringLiteral("typed"), QString());
        QTest::mouseClick(desk.button(desk.page->pwd_widget, QStringLiteral("Cancel")), Qt::LeftButton);
        QCOMPARE(desk.page->stacked->currentIndex(), 0);
        desk.open_password_view();
        QVERIFY(desk.page->_current_pwd->text().isEmpty());
        // The password view is still open here, so showing the page again has to switch back to
        // the details by itself, without Cancel.
        desk.page->hide();
        desk.page->show();
        QCOMPARE(desk.page->stacked->currentIndex(), 0);
        QVERIFY(desk.page->_current_pwd->text().isEmpty());
    }

    void nobody_signed_in()
    {
        TempAppData app_data;
        LocalDatabase database(app_data.root() + QStringLiteral("/lab.db"));
        AuthManager auth(database);
        ProfilePage page(auth);
        page.show();
        for (const QLabel* label : page.stacked->widget(0)->findChildren<QLabel*>())
            QVERIFY2(label->text() != QStringLiteral("Username"), "no details without a user");
        QTest::mouseClick(page.stacked->widget(0)->findChild<PrimaryButton*>(), Qt::LeftButton);
        // Three equal entries of four characters satisfy the blank, mismatch and length checks, so
        // only the absent user is left as a reason to refuse. The casts give the three inputs one
        // pointer type for the list.
        for (QLineEdit* input : {static_cast<QLineEdit*>(page._current_pwd), static_cast<QLineEdit*>(page._new_pwd),
                                 static_cast<QLineEdit*>(page._confirm_pwd)})
            QTest::keyClicks(input, QStringLiteral("abcd"));
        const auto box = answer_box();
        page._do_change_pwd();
        QCOMPARE(box->message, QStringLiteral("No user logged in."));
    }
};

QTEST_MAIN(ProfilePageTest)
#include "test_profile_page.moc"
