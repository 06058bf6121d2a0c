/*
 * Shows the user management and profile pages in a window, saves pictures of them, and measures
 * whether badges, headers, sign-in times and action buttons fit. The tests share a pattern: sign
 * in, replace the clock-stamped last login where it is shown, add accounts, stack ribbon and page
 * in a `ShotWindow`, show it, and let the event loop run before saving or measuring. Accounts must
 * be stored before `on_page_shown`, so that they are there when the page appears. The measuring
 * tests work with fixed column numbers, so a change to the table's columns has to be carried over
 * here.
 */
#include "auth/auth_manager.h"
#include "data/connection.h"
#include "operations/common/services.h"
#include "pages/profile/profile_page.h"
#include "pages/user_management/password_form_widget.h"
#include "pages/user_management/permissions_form_widget.h"
#include "pages/user_management/user_form_widget.h"
#include "pages/user_management/user_management_page.h"
#include "support/cell_text_width.h"
#include "support/known_account.h"
#include "support/modal_answer.h"
#include "support/shot_window.h"
#include "support/signed_in_user.h"
#include "support/time_zone.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_filter_proxy.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/row_actions.h"
#include "ui/widgets/row_actions_delegate.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionSlider>
#include <QtTest>

namespace {

// Inserts the account through the shared helper and then fills in the columns that helper takes no
// value for. `active` is 1 or 0, and a null `last_login` stands for an account that has not signed
// in.
void add_account(Db& conn, const QString& username, const QString& role, const QString& permissions,
                 const QVariant& active, const QString& full_name, const QString& email, const QVariant& last_login)
{
    add_known_account(conn, username, role, permissions);
    // `last_insert_id()` is the new account's id only while its row is the latest insert on this
    // connection, so no other insert may come between these two calls.
    conn.execute(QStringLiteral("UPDATE users SET active = ?, full_name = ?, email = ?, last_login = ? WHERE id = ?"),
                 {active, full_name, email, last_login, conn.last_insert_id()});
    conn.commit();
}

// The sign-in stamps the account's last login with the clock; the shots show a fixed one.
void fix_last_login(Db& conn, const QString& username)
{
    // Call this after the sign-in, which would otherwise write the clock's time over the fixed
    // one.
    conn.execute(QStringLiteral("UPDATE users SET last_login = '2026-03-06 09:00:00' WHERE username = ?"), {username});
    conn.commit();
}

// What is cut of the badge in a cell: past its cell's widget, which clips it, or past its column
// (a widget not laid out yet is outside it). Empty where the badge is whole.
QString badge_cut(const ListTable* table, int row, int col)
{
    // The cell must have a widget holding a `QLabel`, as neither is checked here; callers look the
    // badge up and verify it first.
    const QWidget* cell = table->cell_widget(row, col);
    const auto* badge = cell->findChild<QLabel*>();
    // A label narrower than its size hint has lost part of its text, even if its frame lies inside
    // the cell.
    if (badge->width() < badge->sizeHint().width())
        return QStringLiteral("badge %1 < its hint %2").arg(badge->width()).arg(badge->sizeHint().width());
    // `geometry()` is in the coordinates of the label's parent, so the comparison holds for a
    // badge that is a direct child of the cell widget. `QRect::right()` is the last pixel inside
    // on both sides, so equal values still count as whole.
    if (badge->geometry().right() > cell->rect().right())
        return QStringLiteral("badge ends at %1 > cell %2").arg(badge->geometry().right()).arg(cell->rect().right());
    // Cell and column are both brought into viewport coordinates. With a column at 400..500, a
    // cell at 400..490 passes, while one at 400..510 is returned as "cell 400..510 outside column
    // 400..500".
    const int cell_start = cell->mapTo(table->viewport(), QPoint(0, 0)).x();
    const int cell_end = cell_start + cell->width();
    const int column_start = table->columnViewportPosition(col);
    const int column_end = column_start + table->columnWidth(col);
    if (cell_start < column_start || cell_end > column_end)
        return QStringLiteral("cell %1..%2 outside column %3..%4")
            .arg(cell_start)
            .arg(cell_end)
            .arg(column_start)
            .arg(column_end);
    return {};
}

}  // namespace

// Qt Test runs a slot once for each row its `_data` partner adds, so a theme or width is one row
// and one set of pictures. Each test creates its own user and window, and none relies on what
// another stored.
class AccountScreenshots : public QObject {
    Q_OBJECT

private slots:
    // The theme is shared by the whole program, so a dark row has to be undone before the next
    // test runs.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void user_management_data() { add_theme_rows(); }
    void user_management()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        // In this POSIX notation the offset counts westward, so "-5:30" means five and a half
        // hours ahead of UTC. The object has to stay in scope for as long as times are shown.
        const TimeZoneForTest zone("IST-5:30");
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("root"), QStringLiteral("super_admin"), QStringLiteral("{}"),
                             QStringLiteral("Root Administrator")));
        Db& conn = user.database().get_connection();
        fix_last_login(conn, QStringLiteral("root"));
        add_account(conn, QStringLiteral("amna"), QStringLiteral("staff"), QStringLiteral(R"({"patients": ["read"]})"),
                    1, QStringLiteral("Amna Khan"), QStringLiteral("amna@lab.in"),
                    QStringLiteral("2026-03-05 14:30:00"));
        // An inactive account with no email and no last login. The tags in the name make it
        // visible in the picture whether the table treats names as plain text or as markup.
        add_account(conn, QStringLiteral("old_admin"), QStringLiteral("admin"), QStringLiteral("{}"), 0,
                    QStringLiteral("Ravi <b>Iyer</b>"), QString(), QVariant());
        // A user name and full name in Kannada script bring font fallback and taller glyphs into
        // the picture.
        add_account(conn, QStringLiteral("ಚಿತ್ರಾ"), QStringLiteral("staff"), QStringLiteral("{}"), 1,
                    QStringLiteral("ಚಿತ್ರಾ ರಾವ್"), QStringLiteral("chitra@lab.in"), QVariant());

        // Declared before the window, so the services are still alive when the window is
        // destroyed.
        Services services(conn);
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new UserManagementPage(services, *user.auth());
        window.stack(page, 1);
        window.show();
        page->on_page_shown(*ribbon->nav_bar);
        // Runs the event loop for 50 ms so that pending layout and paint events are handled before
        // the picture is taken.
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("users_%1_table").arg(theme)));

        page->go_add();
        // The text is typed key by key, so the inputs' own key handling runs. The form is only
        // pictured and not submitted.
        QTest::keyClicks(page->add_form->username_input, QStringLiteral("kiran"));
        QTest::keyClicks(page->add_form->password_input, QStringLiteral("secret"));
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("users_%1_add").arg(theme)));

        page->show_table();
        // `value(1)` is the second account in the order `get_all_users()` returns them. The record
        // is converted because `go_edit` takes an account.
        page->go_edit(user_account_from_record(page->edit_form->auth_manager.get_all_users().value(1)));
        // The preset is applied after `go_edit`, so the picture shows it in place of the
        // permissions the account was opened with.
        page->edit_form->apply_preset(get_data_entry_permissions());
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("users_%1_permissions").arg(theme)));

        page->show_table();
        page->go_pwd(user_account_from_record(page->pwd_form->auth_manager.get_all_users().value(1)));
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("users_%1_password").arg(theme)));
    }

    // The page beside the open sidebar of a 1600 and a 1366 wide window: the role badge and the
    // sign-in time are whole, however long the names beside them.
    void the_role_badge_and_the_last_sign_in_are_whole_data()
    {
        QTest::addColumn<int>("width");
        // The row is named after the window and holds the width left for the page, 240 less: 1600
        // gives 1360 and 1366 gives 1126.
        QTest::newRow("1600") << 1360;
        QTest::newRow("1366") << 1126;
    }
    void the_role_badge_and_the_last_sign_in_are_whole()
    {
        QFETCH(int, width);
        const TimeZoneForTest zone("IST-5:30");
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("root"), QStringLiteral("super_admin"), QStringLiteral("{}"),
                             QStringLiteral("Root Administrator of the Whole Laboratory Network")));
        Db& conn = user.database().get_connection();
        fix_last_login(conn, QStringLiteral("root"));
        // The long address competes with the badge and the time for room. This also replaces the
        // sign-in time set just above with a longer-running late December one.
        conn.execute(QStringLiteral("UPDATE users SET email = ?, last_login = ? WHERE username = 'root'"),
                     {QStringLiteral("root.administrator.of.the.laboratory@example-laboratory.in"),
                      QStringLiteral("2026-12-28 14:30:45")});
        conn.commit();
        Services services(conn);
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new UserManagementPage(services, *user.auth());
        window.stack(page, 1);
        window.resize(width, 700);
        window.show();
        page->on_page_shown(*ribbon->nav_bar);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("users_%1_wide").arg(width)));
        ListTable* table = page->table;
        // Without at least one row, the loop below would check nothing and the test would pass
        // empty.
        QVERIFY(table->row_count() >= 1);
        for (int row = 0; row < table->row_count(); ++row) {
            auto* badge = table->cell_widget(row, 3)->findChild<QLabel*>();
            QVERIFY(badge);
            QVERIFY2(badge->width() >= badge->minimumWidth(), qPrintable(badge->text()));
            // The label's right edge is mapped into the viewport, where column positions are
            // measured. It may touch the end of column 3 but not pass it.
            QVERIFY(badge->mapTo(table->viewport(), QPoint(badge->width(), 0)).x()
                    <= table->columnViewportPosition(3) + table->columnWidth(3));
            const QModelIndex login = table->model()->index(row, 6);
            // The text is measured as the table would draw it and compared with the full column; a
            // wider text would be shortened. On failure the time itself is printed.
            QVERIFY2(cell_text_width(table, login) <= table->columnWidth(6), qPrintable(login.data().toString()));
        }
    }

    // The page beside the sidebar, open at 1920, 1366 and 1024 and shut at 1024, in both themes:
    // every column is shown with its header whole. Where they all fit, the last row's four action
    // buttons are in view with no sideways scrolling; where they cannot, a drag of the scroll bar
    // to its end brings the last sign-in and the last button into view.
    void every_column_is_reachable_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("theme");
        // The open sidebar takes 250 and the shut one 72, so the page gets 1670, 1116, 952 and
        // 774. With two themes that makes eight rows, named like "1670 light".
        for (const int width : {1920 - 250, 1366 - 250, 1024 - 72, 1024 - 250}) {
            for (const char* theme : {"light", "dark"})
                QTest::addRow("%d %s", width, theme) << width << QString::fromLatin1(theme);
        }
    }
    void every_column_is_reachable()
    {
        QFETCH(int, width);
        QFETCH(QString, theme);
        use_theme(theme);
        const TimeZoneForTest zone("IST-5:30");
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("root"), QStringLiteral("super_admin"), QStringLiteral("{}"),
                             QStringLiteral("Root Administrator")));
        Db& conn = user.database().get_connection();
        fix_last_login(conn, QStringLiteral("root"));
        conn.execute(QStringLiteral("UPDATE users SET last_login = ? WHERE username = 'root'"),
                     {QStringLiteral("2026-12-28 14:30:45")});
        conn.commit();
        add_account(conn, QStringLiteral("amna.khan.reception"), QStringLiteral("staff"), QStringLiteral("{}"), 1,
                    QStringLiteral("Amna Khan Siddiqui"), QStringLiteral("amna.khan@citylab.example.in"),
                    QStringLiteral("2026-12-27 09:05:00"));
        Services services(conn);
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new UserManagementPage(services, *user.auth());
        window.stack(page, 1);
        window.resize(width, 768 - 40);
        window.show();
        page->on_page_shown(*ribbon->nav_bar);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("users_%1_%2_actions").arg(width).arg(theme)));
        ListTable* table = page->table;
        // The action buttons are in the last column, so its index is the column count less one,
        // and the loop below includes it.
        const int actions = table->model()->columnCount() - 1;
        int columns = 0;
        for (int col = 0; col <= actions; ++col) {
            QVERIFY2(!table->isColumnHidden(col), qPrintable(QString::number(col)));
            // `sectionSizeHint` is the width the header needs for its whole title, whatever width
            // the column was given.
            QVERIFY2(table->columnWidth(col) >= table->horizontalHeader()->sectionSizeHint(col),
                     qPrintable(table->model()->headerData(col, Qt::Horizontal).toString()));
            // The sum decides below whether this width should need sideways scrolling.
            columns += table->columnWidth(col);
        }
        // Names and addresses cut to "…" show whole in their tips.
        for (const int col : {1, 2, 4}) {
            for (int row = 0; row < table->row_count(); ++row)
                QCOMPARE(table->model()->index(row, col).data(Qt::ToolTipRole).toString(), table->text(row, col));
        }
        QScrollBar* sideways = table->horizontalScrollBar();
        // The branch follows from the measured columns and not from the row's name, so different
        // fonts or styles may send the same width either way and both outcomes are still checked.
        if (columns <= table->viewport()->width()) {
            QVERIFY(!sideways->isVisible());
        } else {
            QVERIFY2(sideways->isVisible(),
                     qPrintable(QStringLiteral("%1 in %2").arg(columns).arg(table->viewport()->width())));
            // The handle's place is known only to the style, and `QScrollBar` keeps its own option
            // filling protected, so the option is built by hand. Range, value and page step all
            // matter, since together they give the handle's length and position.
            QStyleOptionSlider handle_option;
            handle_option.initFrom(sideways);
            handle_option.orientation = Qt::Horizontal;
            handle_option.minimum = sideways->minimum();
            handle_option.maximum = sideways->maximum();
            handle_option.sliderPosition = sideways->sliderPosition();
            handle_option.sliderValue = sideways->value();
            handle_option.pageStep = sideways->pageStep();
            const QRect handle = sideways->style()->subControlRect(QStyle::CC_ScrollBar, &handle_option,
                                                                   QStyle::SC_ScrollBarSlider, sideways);
            // The handle is gripped at its centre and pulled to the bar's last pixel. That is
            // further than the centre can travel, so the value is held at the maximum, which the
            // comparison after the release confirms.
            QTest::mousePress(sideways, Qt::LeftButton, {}, handle.center());
            QTest::mouseMove(sideways, QPoint(sideways->width() - 1, handle.center().y()));
            QTest::mouseRelease(sideways, Qt::LeftButton, {}, QPoint(sideways->width() - 1, handle.center().y()));
            QCOMPARE(sideways->value(), sideways->maximum());
            QVERIFY(window.save(QStringLiteral("users_%1_%2_actions_scrolled").arg(width).arg(theme)));
        }
        const int last_login = 6;
        // Holds in both branches, scrolled or not. The position is negative when the column starts
        // left of the view, so the two checks together require the whole column to be visible.
        QVERIFY(table->columnViewportPosition(last_login) >= 0);
        QVERIFY(table->columnViewportPosition(last_login) + table->columnWidth(last_login)
                <= table->viewport()->width());
        const int row = table->row_count() - 1;
        // `visualRect` is in viewport coordinates and already includes the scrolling. Buttons
        // count from 0, so 3 is the fourth, and `contains` needs its entire rectangle inside the
        // viewport.
        const QRect cell = table->visualRect(table->model()->index(row, actions));
        QVERIFY(table->viewport()->rect().contains(RowActionsDelegate::button_rect(cell, 3)));
    }

    // The page beside the sidebar, shut and open, at 1920 and 1024 in both themes: an inactive
    // account's badge is whole inside its cell and its column.
    void the_inactive_badge_is_whole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("theme");
        // Sidebar widths of 72 and 250 leave the page 1848, 1670, 952 and 774.
        for (const int width : {1920 - 72, 1920 - 250, 1024 - 72, 1024 - 250}) {
            for (const char* theme : {"light", "dark"})
                QTest::addRow("%d %s", width, theme) << width << QString::fromLatin1(theme);
        }
    }
    void the_inactive_badge_is_whole()
    {
        QFETCH(int, width);
        QFETCH(QString, theme);
        use_theme(theme);
        const TimeZoneForTest zone("IST-5:30");
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("root"), QStringLiteral("super_admin"), QStringLiteral("{}"),
                             QStringLiteral("Root Administrator")));
        Db& conn = user.database().get_connection();
        fix_last_login(conn, QStringLiteral("root"));
        add_account(conn, QStringLiteral("old.reception"), QStringLiteral("staff"), QStringLiteral("{}"), 0,
                    QStringLiteral("Ravi Iyer"), QStringLiteral("ravi@citylab.example.in"),
                    QStringLiteral("2026-12-27 09:05:00"));
        Services services(conn);
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new UserManagementPage(services, *user.auth());
        window.stack(page, 1);
        window.resize(width, 768 - 40);
        window.show();
        page->on_page_shown(*ribbon->nav_bar);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("users_%1_%2_status").arg(width).arg(theme)));
        ListTable* table = page->table;
        const int status = 5;
        // The last row is taken to be the disabled account. The text check below makes the test
        // fail if another order puts an active account there.
        const int row = table->row_count() - 1;
        auto* badge = table->cell_widget(row, status)->findChild<QLabel*>();
        QVERIFY(badge);
        QCOMPARE(badge->text(), QStringLiteral("Inactive"));
        // The returned text doubles as the failure message, so it says which edge was passed and
        // by how much.
        const QString cut = badge_cut(table, row, status);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    // Beside the sidebar of a 1920 window, in both themes, a list of active accounts only: the
    // one disabled from its row's button shows its wider badge whole inside its column.
    void a_badge_wider_than_the_others_shown_is_whole_data() { add_theme_rows(); }
    void a_badge_wider_than_the_others_shown_is_whole()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        const TimeZoneForTest zone("IST-5:30");
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("root"), QStringLiteral("super_admin"), QStringLiteral("{}"),
                             QStringLiteral("Root Administrator")));
        Db& conn = user.database().get_connection();
        fix_last_login(conn, QStringLiteral("root"));
        add_account(conn, QStringLiteral("reception"), QStringLiteral("staff"), QStringLiteral("{}"), 1,
                    QStringLiteral("Ravi Iyer"), QStringLiteral("ravi@citylab.example.in"),
                    QStringLiteral("2026-12-27 09:05:00"));
        Services services(conn);
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new UserManagementPage(services, *user.auth());
        window.stack(page, 1);
        window.resize(1920 - 72, 1080 - 40);
        window.show();
        page->on_page_shown(*ribbon->nav_bar);
        // The clicks below need a window that is really on screen with its layout done, so this
        // waits for exposure and not for a fixed time.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ListTable* table = page->table;
        const int status = 5;
        const int row = table->row_count() - 1;
        // Makes sure the row about to be disabled is the added account and not the signed-in one.
        QCOMPARE(table->text(row, 1), QStringLiteral("reception"));

        const int actions = table->rows()->columnCount() - 1;
        // The view shows the filter's model, so the source index must be mapped before
        // `visualRect` can place it.
        const QModelIndex cell = table->filter()->mapFromSource(table->rows()->index(row, actions));
        const QList<TableAction> buttons = cell.data(RowActionsDelegate::ACTIONS_ROLE).value<RowActions>().actions();
        // Finds the button by its tip, so the test does not depend on its position. If none
        // matches, the search ends at `size()` and the next check fails.
        qsizetype disable = 0;
        while (disable < buttons.size() && buttons[disable].tooltip != QLatin1String("Disable")) ++disable;
        QVERIFY(disable < buttons.size());
        const QPoint at = RowActionsDelegate::button_rect(table->visualRect(cell), static_cast<int>(disable)).center();
        // The answer has to be armed before the click, because the question is modal and would
        // otherwise wait for one.
        answer_next_modal([](QDialog* question) { click_button(question, QStringLiteral("Yes")); });
        QTest::mouseMove(table->viewport(), at);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        // Waits until the question is gone, so that the checks below read the table after the
        // answer.
        QTRY_VERIFY(!QApplication::activeModalWidget());

        QCOMPARE(table->text(row, 1), QStringLiteral("reception"));
        // Looked up after the change on purpose: a pointer taken before the click could belong to
        // a cell widget that a refresh has replaced.
        const auto* badge = table->cell_widget(row, status)->findChild<QLabel*>();
        QVERIFY(badge);
        QCOMPARE(badge->text(), QStringLiteral("Inactive"));
        // The column may only grow once later events have run, so `badge_cut` is called again on
        // every try until it returns empty or the time runs out.
        QTRY_VERIFY2(badge_cut(table, row, status).isEmpty(), qPrintable(badge_cut(table, row, status)));
        QVERIFY(window.save(QStringLiteral("users_disabled_%1_status").arg(theme)));
    }

    void profile_data() { add_theme_rows(); }
    void profile()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        SignedInUser user;
        // The two adjacent raw strings join into one JSON object, in which "diagnostic_tests" has
        // "read" and "update".
        QVERIFY(user.sign_in(QStringLiteral("amna"), QStringLiteral("staff"),
                             QStringLiteral(R"({"patients": ["create", "read"], "diagnostic_tests": ["read", )"
                                            R"("update"], "receipts": ["read"]})"),
                             QStringLiteral("Amna Khan")));
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new ProfilePage(*user.auth());
        window.stack(page, 1);
        window.show();
        page->on_page_shown(*ribbon->nav_bar);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("profile_%1_details").arg(theme)));
        page->_change_own_password();
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("profile_%1_password").arg(theme)));
    }
};

// The macro supplies a `main` with the application object widgets need. The `.moc` include after
// it is required because a `Q_OBJECT` class is defined in this source file.
QTEST_MAIN(AccountScreenshots)
#include "test_account_screenshots.moc"
