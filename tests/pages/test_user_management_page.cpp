/*
 * Drives the user management page through its widgets, against a database that holds a signed-in
 * super administrator and the accounts a test asks for. A desk object stores the accounts first,
 * then builds and shows the page and hands it the ribbon, so the first listing already contains
 * them. The tests press row actions or ribbon buttons, fill in the add, permissions and password
 * forms, and then look at the boxes, the toasts, the table and the stored rows. Modal boxes run
 * their own event loop, so the answer to a box is arranged before the step that opens it. Failure
 * tests compare the whole users table before and after.
 */
#include "auth/auth_manager.h"
#include "data/connection.h"
#include "data/json_text.h"
#include "operations/common/services.h"
#include "pages/user_management/password_form_widget.h"
#include "pages/user_management/permissions_form_widget.h"
#include "pages/user_management/user_form_widget.h"
#include "pages/user_management/user_management_page.h"
#include "support/known_account.h"
#include "support/modal_answer.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "support/time_zone.h"
#include "support/toast_texts.h"
#include "ui/icon_combo_box.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/row_actions.h"
#include "ui/widgets/row_actions_delegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

// Table column that holds the username. The tests address the others by number: 2 full name, 3
// role badge, 4 e-mail, 5 status badge and 6 last login.
constexpr int kUsername = 1;

// An aggregate that the tests fill by position, as in {"gone", "staff", 0}, so the order of the
// fields matters. With just a name it is an active staff account that has not signed in and has no
// permissions. `active` and `last_login` are variants so that a test can store NULL in them.
struct Account {
    QString username;
    QString role = QStringLiteral("staff");
    QVariant active = 1;
    QVariant last_login = {};
    QString full_name = {};
    QString email = {};
    QString permissions = QStringLiteral("{}");
};

// The page as the main window builds it for a signed-in super administrator "root", with the
// ribbon it hands over.
struct UserDesk {
    // The order counts: sign in, pin the sign-in time, store the accounts, and only then build the
    // page. A refused sign-in is recorded as a failure, but qFail does not leave the constructor,
    // so the remaining steps still run.
    explicit UserDesk(const QList<Account>& accounts = {})
    {
        if (!user.sign_in(QStringLiteral("root"), QStringLiteral("super_admin"), QStringLiteral("{}"),
                          QStringLiteral("Root Admin")))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
        // The sign-in stamped the clock's time; a fixed one keeps the searches exact.
        conn().execute(QStringLiteral("UPDATE users SET last_login = '2026-01-01 09:00:00'"));
        conn().commit();
        for (const Account& account : accounts) add(account);
        page = std::make_unique<UserManagementPage>(services, *user.auth());
        page->resize(1300, 700);
        page->show();
        // Gives the page the navigation bar, which the tests then use for its search box and its
        // "New" button.
        page->on_page_shown(*ribbon.nav_bar);
    }

    Db& conn() { return user.database().get_connection(); }

    // Creates the account through the shared helper and then sets the columns that helper is not
    // given. The new id is read at once, before another insert could replace the connection's last
    // one. The helper's password is the one the tests know as kKnownPassword.
    qint64 add(const Account& account)
    {
        add_known_account(conn(), account.username, account.role, account.permissions);
        const qint64 id = conn().last_insert_id();
        conn().execute(
            QStringLiteral("UPDATE users SET active = ?, last_login = ?, full_name = ?, email = ? WHERE id = ?"),
            {account.active, account.last_login, account.full_name, account.email, id});
        conn().commit();
        return id;
    }

    qint64 id_of(const QString& username)
    {
        return conn().scalar(QStringLiteral("SELECT id FROM users WHERE username = ?"), {username}).toLongLong();
    }
    // `name` becomes part of the SQL text because a column name cannot be bound, so it has to be a
    // plain column name from the test. A NULL reads as an empty string, which is how the tests see
    // an e-mail that was left blank.
    QString column(const QString& username, const QString& name)
    {
        return conn()
            .scalar(QStringLiteral("SELECT %1 FROM users WHERE username = ?").arg(name), {username})
            .toString();
    }
    // One line for each account in id order, with every column as name=value. Taken before and
    // after an action, two equal texts mean that no account was added, removed or altered, the
    // stored password data included. NULL and an empty text look alike here.
    QString users_text()
    {
        QStringList lines;
        for (const Record& row : conn().query(QStringLiteral("SELECT * FROM users ORDER BY id"))) {
            QStringList cells;
            for (auto it = row.begin(); it != row.end(); ++it) cells << it.key() + "=" + it.value().toString();
            lines << cells.join(',');
        }
        return lines.join('\n');
    }
    // Uses an AuthManager of its own, so the attempt does not go through the one the page holds
    // for "root".
    bool can_sign_in(const QString& username, const QString& password)
    {
        AuthManager other(user.database());
        return other.login(username, password);
    }

    // Looks at the table's rows whether or not the search hides them, and compares the name
    // exactly: "Amna" and "amna" are two different rows. Gives -1 if there is no such row.
    int row_of(const QString& username) const
    {
        for (int row = 0; row < page->table->row_count(); ++row) {
            if (page->table->text(row, kUsername) == username) return row;
        }
        return -1;
    }
    // The names left by the search, in the order of the table, so a comparison checks the order as
    // well as the selection.
    QStringList visible_usernames() const
    {
        QStringList names;
        for (int row = 0; row < page->table->row_count(); ++row) {
            if (page->table->is_row_shown(row)) names << page->table->text(row, kUsername);
        }
        return names;
    }
    // Role and status are labels inside cell widgets and not cell text, so they are read from the
    // widget. A cell without a widget or a label gives an empty string.
    QString badge(const QString& username, int column) const
    {
        QWidget* cell = page->table->cell_widget(row_of(username), column);
        const QLabel* label = cell ? cell->findChild<QLabel*>() : nullptr;
        return label ? label->text() : QString();
    }
    // The row's buttons are not widgets of their own: they are painted by a delegate from a value
    // in the last column, and that value is read here. A user who is not in the table has no
    // actions.
    QList<TableAction> actions_of(const QString& username) const
    {
        const ListTableModel* rows = page->table->rows();
        const int row = row_of(username);
        if (row < 0) return {};
        return rows->index(row, rows->columnCount() - 1).data(RowActionsDelegate::ACTIONS_ROLE).value<RowActions>().actions();
    }
    QStringList tooltips_of(const QString& username) const
    {
        QStringList texts;
        for (const TableAction& action : actions_of(username)) texts << action.tooltip;
        return texts;
    }
    // Runs the button's callback directly, without a mouse click. The list was returned by value
    // and outlives the call, so the action stays valid even if the callback fills the table anew.
    // A box opened by the callback blocks here, so its answer has to be set up beforehand.
    void press(const QString& username, const QString& tooltip) const
    {
        for (const TableAction& action : actions_of(username)) {
            if (action.tooltip == tooltip) return action.callback();
        }
        QTest::qFail(qPrintable(QStringLiteral("no %1 button").arg(tooltip)), __FILE__, __LINE__);
    }
    // Leaves out buttons that were hidden, so a null result can also mean that the page has taken
    // the button off the ribbon. Callers use that to check that "New" is gone while a form is
    // open.
    QPushButton* ribbon_button(const QString& text) const
    {
        for (QPushButton* button : ribbon.findChildren<QPushButton*>()) {
            if (button->text() == text && !button->isHidden()) return button;
        }
        return nullptr;
    }
    // The text is typed key by key, so the filter runs as it does for a user. An empty text just
    // clears the box.
    void search(const QString& text)
    {
        QLineEdit* box = ribbon.nav_bar->search_input;
        box->clear();
        QTest::keyClicks(box, text);
    }
    // Makes SQLite abort every INSERT, UPDATE or DELETE on users, whichever `event` names, with a
    // fixed message that the tests look for in the error box. It stops the test's own writes as
    // well, so accounts have to be stored before it is called.
    void refuse(const QString& event)
    {
        conn().execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON users BEGIN SELECT RAISE(ABORT, "
                                      "'refused by the test'); END")
                           .arg(event));
        conn().commit();
    }

    // The order of the members matters. `services` is built from the connection that `user`
    // provides, so `user` comes first. `page` comes last and is therefore destroyed first, while
    // the services, the ribbon and the sign-in it was given still exist.
    SignedInUser user;
    Services services{conn()};
    RibbonToolbar ribbon;
    std::unique_ptr<UserManagementPage> page;
};

// Key events pass through the input's validator and length limit, which a plain setText() would
// partly get round, so the field ends up with what a user could really enter.
void type_into(QLineEdit* input, const QString& text)
{
    input->clear();
    QTest::keyClicks(input, text);
}

// Clicks `button` with the box it opens answered by OK; what the box showed.
ShownBox click_expecting_box(QAbstractButton* button)
{
    const auto shown = answer_box();
    // The box runs its own loop inside the click and is answered there.
    QTest::mouseClick(button, Qt::LeftButton);
    // If the click opened no box, this is still an empty record, and the caller's comparison of
    // `kind` fails.
    return *shown;
}

// Answers the confirmation with Yes and the box that follows it with OK; what that box showed.
std::shared_ptr<ShownBox> answer_yes_then_box()
{
    // Shared with both handlers, because they run after this function has returned: the caller
    // starts the action later and reads the result from the same object.
    auto second = std::make_shared<ShownBox>();
    // The handler for the second box is set up inside the first, before "Yes" is clicked, because
    // that click is what leads to the second box. Set up any later, nothing would answer it and
    // the test would hang in its loop.
    answer_next_modal([second](QDialog* question) {
        answer_next_modal([second](QDialog* box) {
            *second = read_box(box);
            // Clicked after the texts have been read, since OK closes the box.
            click_button(box, QStringLiteral("OK"));
        });
        click_button(question, QStringLiteral("Yes"));
    });
    return second;
}

// Counts over all modules of the grid, so a tick that was left behind anywhere changes the number.
int ticked_boxes(const PermissionsFormWidget& form)
{
    int ticked = 0;
    for (const auto& [module, boxes] : form.checkboxes) {
        for (const auto& [action, box] : boxes) ticked += box->isChecked() ? 1 : 0;
    }
    return ticked;
}

}  // namespace

// Lets QtTest keep an Account in a data column and fetch it again. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace and ahead of the first use in the
// tests.
Q_DECLARE_METATYPE(Account)

class UserManagementPageTest : public QObject {
    Q_OBJECT

private slots:
    void rows_show_role_status_and_the_allowed_actions_data()
    {
        QTest::addColumn<Account>("account");
        QTest::addColumn<QString>("role_badge");
        QTest::addColumn<QString>("status_badge");
        QTest::addColumn<QStringList>("actions");
        // The order is that of the buttons in the row. The third one alone depends on the
        // account's state: "Disable" for an active account, "Enable" for any other.
        const QStringList disable{"Permissions", "Password", "Disable", "Delete"};
        const QStringList enable{"Permissions", "Password", "Enable", "Delete"};
        QTest::newRow("active staff") << Account{"amna"} << "Staff"
                                      << "Active" << disable;
        QTest::newRow("super admin") << Account{"deputy", "super_admin"} << "Super Admin"
                                     << "Active" << disable;
        QTest::newRow("legacy admin is a super admin") << Account{"old", "admin"} << "Super Admin"
                                                       << "Active" << disable;
        // An empty role is shown as staff, the role without special rights.
        QTest::newRow("empty role") << Account{"blank", ""} << "Staff"
                                    << "Active" << disable;
        QTest::newRow("inactive") << Account{"gone", "staff", 0} << "Staff"
                                  << "Inactive" << enable;
        // NULL in the active column counts as inactive, so the row offers "Enable" just as it does
        // for 0.
        QTest::newRow("active flag null") << Account{"null", "staff", QVariant()} << "Staff"
                                          << "Inactive" << enable;
    }
    void rows_show_role_status_and_the_allowed_actions()
    {
        QFETCH(Account, account);
        QFETCH(QString, role_badge);
        QFETCH(QString, status_badge);
        QFETCH(QStringList, actions);
        UserDesk desk({account});
        // 3 is the role column and 5 the status column.
        QCOMPARE(desk.badge(account.username, 3), role_badge);
        QCOMPARE(desk.badge(account.username, 5), status_badge);
        QCOMPARE(desk.tooltips_of(account.username), actions);
        // The signed-in account can never disable or delete itself.
        QCOMPARE(desk.tooltips_of(QStringLiteral("root")), (QStringList{"Permissions", "Password"}));
        QCOMPARE(desk.ribbon.nav_bar->search_input->placeholderText(), QStringLiteral("Search users..."));
        QVERIFY(desk.ribbon_button(QStringLiteral("New")));
    }

    void last_login_is_shown_in_local_time()
    {
        // In this notation the sign is reversed: "IST-5:30" lies five and a half hours ahead of
        // UTC. The stored 14:30 is UTC and becomes 20:00, shown as 08:00 PM. The zone is set
        // before the desk is built, because the page formats the times while it fills the table.
        const TimeZoneForTest zone("IST-5:30");
        UserDesk desk({{"amna", "staff", 1, "2026-03-05 14:30:00", "Amna Khan", "amna@lab.in"}, {"new"}});
        const int amna = desk.row_of(QStringLiteral("amna"));
        QCOMPARE(desk.page->table->text(amna, 6), QStringLiteral("05 Mar 2026, 08:00 PM"));
        // This account was stored with a NULL last login, which is shown as a dash.
        QCOMPARE(desk.page->table->text(desk.row_of(QStringLiteral("new")), 6), QStringLiteral("-"));
        QCOMPARE(desk.page->table->text(amna, 2), QStringLiteral("Amna Khan"));
        QCOMPARE(desk.page->table->text(amna, 4), QStringLiteral("amna@lab.in"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        // The search ignores letter case and the blanks around the text.
        QTest::newRow("case and blanks") << "  AMNA  " << QStringList{"amna"};
        QTest::newRow("full name") << "khan" << QStringList{"amna", "bilal"};
        QTest::newRow("e-mail") << "@clinic" << QStringList{"bilal"};
        // Matches the date as the table shows it, "05 Mar 2026"; the stored "2026-03-05 14:30:00"
        // does not contain this text.
        QTest::newRow("last login") << "mar 2026" << QStringList{"amna"};
        // amna is a super administrator and bilal is inactive, but both facts are shown as badges,
        // which the search does not look at. This row and the next therefore find nobody.
        QTest::newRow("a badge is not text") << "super admin" << QStringList{};
        QTest::newRow("status badge") << "inactive" << QStringList{};
        // "#bilal" stands for bilal's id, which is not known until the account is stored. If the
        // three ids are 1, 2 and 3, the text typed is "3". It finds bilal by id and amna through
        // the 3 in "02:30 PM", but not root, whose time is "01 Jan 2026, 09:00 AM".
        QTest::newRow("digits match an id and a last login") << "#bilal" << QStringList{"amna", "bilal"};
        // The text is compared as it stands. Read as SQL it would match every account; taken
        // literally it occurs in none.
        QTest::newRow("injection text is text") << "%' OR 1=1 --" << QStringList{};
        QTest::newRow("empty shows all") << "" << QStringList{"root", "amna", "bilal"};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        // With a zone equal to UTC the times shown are the stored ones, so the digits that the
        // search can match do not depend on the machine's own zone.
        const TimeZoneForTest zone("UTC0");
        UserDesk desk({{"amna", "super_admin", 1, "2026-03-05 14:30:00", "Amna Khan"},
                       {"bilal", "staff", 0, QVariant(), "Bilal Khan", "b@clinic.in"}});
        desk.search(text == QStringLiteral("#bilal") ? QString::number(desk.id_of(QStringLiteral("bilal"))) : text);
        QCOMPARE(desk.visible_usernames(), shown);
    }

    void a_form_hides_the_search_and_close_brings_it_back_as_it_was()
    {
        UserDesk desk({{"amna"}, {"bilal"}});
        // A filter is set before the form opens, so that closing the form can be checked for
        // bringing back both the text and the filtered rows.
        desk.search(QStringLiteral("amna"));
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        QCOMPARE(desk.page->stacked->currentWidget(), desk.page->add_form);
        QVERIFY(desk.ribbon.nav_bar->search_input->isHidden());
        // ribbon_button() passes over hidden buttons, so a null pointer here means that "New" was
        // put away along with the search box.
        QVERIFY(!desk.ribbon_button(QStringLiteral("New")));
        QTest::mouseClick(desk.page->add_form->btn_cancel, Qt::LeftButton);
        QCOMPARE(desk.page->stacked->currentIndex(), 0);
        QVERIFY(!desk.ribbon.nav_bar->search_input->isHidden());
        QCOMPARE(desk.ribbon.nav_bar->search_input->text(), QStringLiteral("amna"));
        // The filter itself is in force again and not just its text: bilal stays hidden.
        QCOMPARE(desk.visible_usernames(), QStringList{"amna"});
        QVERIFY(toast_texts().isEmpty());
    }

    // Apart from the single faults, the rows fix the order of the checks: username, then password,
    // then e-mail, then phone. The empty form lacks both name and password, and only the name is
    // reported.
    void add_user_checks_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty form") << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "Username is required.";
        QTest::newRow("blank username") << "   "
                                        << "abcd"
                                        << ""
                                        << ""
                                        << "Username is required.";
        QTest::newRow("no password") << "amna"
                                     << ""
                                     << ""
                                     << ""
                                     << "Password is required.";
        QTest::newRow("three characters") << "amna"
                                          << "abc"
                                          << ""
                                          << ""
                                          << "Password must be at least 4 characters.";
        // Six characters are typed, but the length is measured after trimming, which leaves two.
        QTest::newRow("two characters in blanks") << "amna"
                                                  << "  ab  "
                                                  << ""
                                                  << ""
                                                  << "Password must be at least 4 characters.";
        // Both the e-mail and the phone are wrong here. One message is expected, the one about the
        // e-mail, since it is checked first.
        QTest::newRow("bad e-mail before a short phone") << "amna"
                                                         << "abcd"
                                                         << "amna@lab"
                                                         << "12"
                                                         << "Invalid email format (e.g. name@example.com).";
        // Four digits are typed. Even together with the 91 of the dialling code they would make
        // six, still short of seven.
        QTest::newRow("four digits after +91") << "amna"
                                               << "abcd"
                                               << ""
                                               << "1234"
                                               << "Phone number must have at least 7 digits.";
    }
    void add_user_checks()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(QString, message);
        UserDesk desk;
        desk.page->go_add();
        UserFormWidget* form = desk.page->add_form;
        type_into(form->username_input, username);
        type_into(form->password_input, password);
        type_into(form->email_input, email);
        type_into(form->phone_input, phone);
        // Taken after the typing and right before the save, so the comparison covers the save
        // alone.
        const QString before = desk.users_text();
        const ShownBox box = click_expecting_box(form->btn_save);
        // An entry that is refused comes as a "warning"; the tests below expect "error" when a
        // save was tried and failed.
        QCOMPARE(box.kind, QStringLiteral("warning"));
        QVERIFY(box.labels.contains(QStringLiteral("Validation")));
        QCOMPARE(box.message, message);
        QCOMPARE(desk.users_text(), before);
        QCOMPARE(desk.page->stacked->currentWidget(), form);
        // The form stays open with its entries, so the user can correct the one field without
        // typing the rest again.
        QCOMPARE(form->password_input->text(), password);
    }

    void add_user_creates_the_account_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("permissions");
        // The permissions come from the role chosen in the form: none for staff, the full set for
        // a super administrator. They are compared as JSON text, so the order inside has to agree
        // too.
        QTest::newRow("staff starts with nothing") << "staff" << json_dumps(get_empty_permissions());
        QTest::newRow("super admin holds everything") << "super_admin" << json_dumps(get_full_permissions());
    }
    void add_user_creates_the_account()
    {
        QFETCH(QString, role);
        QFETCH(QString, permissions);
        UserDesk desk;
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        UserFormWidget* form = desk.page->add_form;
        QCOMPARE(form->phone_country_combo->currentData().toString(), QStringLiteral("+91"));
        // Blanks around the name and the password are typed on purpose. The toast, the row and the
        // sign-in below use the trimmed forms "amna" and "abcd".
        type_into(form->username_input, QStringLiteral("  amna "));
        type_into(form->password_input, QStringLiteral(" abcd "));
        type_into(form->fullname_input, QStringLiteral("Amna Khan"));
        type_into(form->phone_input, QStringLiteral("12345678"));
        form->role_combo->setCurrentText(role);
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        // The name stands between two invisible characters, U+2068 and U+2069, which isolate its
        // writing direction from that of the sentence. They are part of the toast's text, so a
        // comparison without them would fail.
        QVERIFY(toast_texts().contains(QStringLiteral("User '\u2068amna\u2069' created.")));
        // Waits for the list to come back, since the form may close only once the event loop has
        // run.
        QTRY_COMPARE(desk.page->stacked->currentIndex(), 0);
        QVERIFY(desk.row_of(QStringLiteral("amna")) >= 0);
        QCOMPARE(desk.column("amna", "role"), role);
        // The stored number is the dialling code, a space and the digits as typed.
        QCOMPARE(desk.column("amna", "phone"), QStringLiteral("+91 12345678"));
        QCOMPARE(desk.column("amna", "email"), QString());
        QCOMPARE(desk.column("amna", "full_name"), QStringLiteral("Amna Khan"));
        QCOMPARE(desk.column("amna", "permissions_json"), permissions);
        // Signing in proves more than a look at the column could: the stored password data really
        // accepts the trimmed password.
        QVERIFY(desk.can_sign_in(QStringLiteral("amna"), QStringLiteral("abcd")));

        // The next account starts from an empty form, the role back at staff.
        desk.page->go_add();
        QVERIFY(form->username_input->text().isEmpty());
        QVERIFY(form->phone_input->text().isEmpty());
        QCOMPARE(form->role_combo->currentText(), QStringLiteral("staff"));
    }

    // Each new account starts at the laboratory's dialling code, not at the one picked for the
    // account before it; a picked code is stored.
    void each_new_account_starts_at_the_lab_code_data()
    {
        QTest::addColumn<QString>("lab_code");
        QTest::newRow("India") << "+91";
        QTest::newRow("UAE") << "+971";
    }
    void each_new_account_starts_at_the_lab_code()
    {
        QFETCH(QString, lab_code);
        UserDesk desk;
        // The setting is changed after the page has been built. The form can only show the new
        // code if it picks it up when it is opened, not when the page is constructed.
        desk.conn().execute(QStringLiteral("UPDATE app_settings SET value = ? WHERE key = 'phone_country_code'"),
                            {lab_code});
        desk.conn().commit();
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        UserFormWidget* form = desk.page->add_form;
        QComboBox* dialling = form->phone_country_combo;
        QCOMPARE(dialling->currentData().toString(), lab_code);
        type_into(form->username_input, QStringLiteral("amna"));
        type_into(form->password_input, QStringLiteral("abcd"));
        type_into(form->phone_input, QStringLiteral("7700 900123"));
        const int uk = dialling->findData(QStringLiteral("+44"));
        dialling->setFocus();
        // Moves through the list with the arrow keys, as a user would, because setCurrentIndex()
        // does not send the signal that Qt reserves for a user's choice. The direction follows
        // from whether the wanted entry lies below or above the current one.
        while (dialling->currentIndex() != uk)
            QTest::keyClick(dialling, dialling->currentIndex() < uk ? Qt::Key_Down : Qt::Key_Up);
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QTRY_COMPARE(desk.page->stacked->currentIndex(), 0);
        // The code picked by hand is stored, not the laboratory's, and the space inside the number
        // is kept.
        QCOMPARE(desk.column("amna", "phone"), QStringLiteral("+44 7700 900123"));

        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        // The "+44" chosen for the previous account must not carry over to the next, even though
        // it is the same form object.
        QCOMPARE(dialling->currentData().toString(), lab_code);
        QVERIFY(form->phone_input->text().isEmpty());
    }

    void add_user_failures_keep_the_form_and_store_nothing_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("refused_event");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // No trigger is set for this row: the name already belongs to an account stored by the
        // desk, and the message hints at that. The next row uses a free name and lets the database
        // refuse the insert, whose text then follows on a second line.
        QTest::newRow("taken name") << "amna"
                                    << ""
                                    << "Error"
                                    << "Failed to create user. Username may exist.";
        QTest::newRow("database refuses the write") << "chand"
                                                    << "INSERT"
                                                    << "Error"
                                                    << "Failed to create user:\nrefused by the test";
    }
    void add_user_failures_keep_the_form_and_store_nothing()
    {
        QFETCH(QString, username);
        QFETCH(QString, refused_event);
        QFETCH(QString, title);
        QFETCH(QString, message);
        UserDesk desk({{"amna"}});
        // Comes after the desk has stored its accounts; with the trigger in place earlier, adding
        // "amna" would have been refused as well.
        if (!refused_event.isEmpty()) desk.refuse(refused_event);
        desk.page->go_add();
        UserFormWidget* form = desk.page->add_form;
        type_into(form->username_input, username);
        type_into(form->password_input, QStringLiteral("abcd"));
        const QString before = desk.users_text();
        const ShownBox box = click_expecting_box(form->btn_save);
        QCOMPARE(box.kind, QStringLiteral("error"));
        QVERIFY(box.labels.contains(title));
        QCOMPARE(box.message, message);
        QCOMPARE(desk.users_text(), before);
        // A failed insert must not leave its transaction open, or later work on this shared
        // connection would become part of it.
        QVERIFY(!desk.user.database().get_connection().in_transaction());
        QCOMPARE(desk.page->stacked->currentWidget(), form);
        QCOMPARE(form->username_input->text(), username);
        // The toast's text holds the same invisible direction marks around the name as in the
        // successful case, so this looks for exactly the message that must be absent.
        QVERIFY(!toast_texts().contains(QStringLiteral("User '\u2068%1\u2069' created.").arg(username)));
    }

    void the_save_handler_saves_as_the_button_does_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("warning");
        QTest::newRow("a valid entry") << "abcd"
                                       << "";
        QTest::newRow("a short password") << "abc"
                                          << "Password must be at least 4 characters.";
    }
    void the_save_handler_saves_as_the_button_does()
    {
        QFETCH(QString, password);
        QFETCH(QString, warning);
        UserDesk desk;
        desk.page->go_add();
        UserFormWidget* form = desk.page->add_form;
        type_into(form->username_input, QStringLiteral("ravi"));
        type_into(form->password_input, password);
        // A valid entry opens no box, so the handler can be called directly. The refused entry
        // below opens a modal one and is started in another way.
        if (warning.isEmpty()) {
            form->_on_save();
            QVERIFY(toast_texts().contains(QStringLiteral("User '\u2068ravi\u2069' created.")));
            QTRY_COMPARE(desk.page->stacked->currentIndex(), 0);
            QVERIFY(desk.can_sign_in(QStringLiteral("ravi"), password));
            return;
        }
        const QString before = desk.users_text();
        const std::shared_ptr<ShownBox> shown = answer_box();
        // Started from a timer, so that the call and the box it opens run while the next line is
        // waiting. The comparison is repeated until the answered box has delivered its message.
        QTimer::singleShot(0, form, [form] { form->_on_save(); });
        QTRY_COMPARE(shown->message, warning);
        QCOMPARE(desk.users_text(), before);
        QCOMPARE(desk.page->stacked->currentWidget(), form);
    }

    void the_same_name_in_other_letter_case_is_another_account()
    {
        UserDesk desk({{"amna"}});
        desk.page->go_add();
        type_into(desk.page->add_form->username_input, QStringLiteral("Amna"));
        type_into(desk.page->add_form->password_input, QStringLiteral("abcd"));
        QTest::mouseClick(desk.page->add_form->btn_save, Qt::LeftButton);
        // Names are compared with letter case, so "Amna" is accepted next to "amna" and both rows
        // are in the table afterwards.
        QTRY_VERIFY(desk.row_of(QStringLiteral("Amna")) >= 0);
        QVERIFY(desk.row_of(QStringLiteral("amna")) >= 0);
    }

    void enter_walks_the_add_form_and_saves_from_the_role()
    {
        UserDesk desk;
        desk.page->go_add();
        UserFormWidget* form = desk.page->add_form;
        form->username_input->setFocus();
        QTest::keyClicks(form->username_input, QStringLiteral("kiran"));
        QTest::keyClick(form->username_input, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), form->password_input);
        QTest::keyClicks(form->password_input, QStringLiteral("abcd"));
        // Enter is sent to each field in turn. The full name and the e-mail are left empty, which
        // shows that Enter moves on from an optional field without demanding an entry.
        for (QWidget* field : QList<QWidget*>{form->password_input, form->fullname_input, form->email_input}) {
            QTest::keyClick(field, Qt::Key_Return);
        }
        QTRY_COMPARE(QApplication::focusWidget(), form->phone_input);
        QTest::keyClick(form->phone_input, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), form->role_combo);
        // The role is the last stop: here Enter saves the account, where in the fields before it
        // moved the focus.
        QTest::keyClick(form->role_combo, Qt::Key_Return);
        QTRY_VERIFY(desk.row_of(QStringLiteral("kiran")) >= 0);
    }

    void presets_tick_their_sets_and_leave_the_role()
    {
        UserDesk desk({Account{"amna", "staff"}});
        desk.press(QStringLiteral("amna"), QStringLiteral("Permissions"));
        PermissionsFormWidget* form = desk.page->edit_form;
        QCOMPARE(desk.page->stacked->currentWidget(), form);
        QCOMPARE(form->header_label->text(), QStringLiteral("Permissions \u2014 amna"));
        // Clicks the button that carries this text. If there were none, nothing would be clicked
        // and the count of ticks that follows would give it away.
        const auto preset = [form](const QString& text) {
            for (QPushButton* button : form->findChildren<QPushButton*>()) {
                if (button->text() == text) QTest::mouseClick(button, Qt::LeftButton);
            }
        };
        preset(QStringLiteral("Full Access"));
        // The whole grid has 72 boxes. "Read Only" ticks one box in each of the 18 modules, which
        // makes an average of four boxes to a module.
        QCOMPARE(ticked_boxes(*form), 72);
        preset(QStringLiteral("Read Only"));
        QCOMPARE(ticked_boxes(*form), 18);
        // The expected map is built from MODULE_GROUPS, so it covers exactly the modules of the
        // grid. Both sides are compared as text, which also checks that the modules come in the
        // order of the groups.
        QCOMPARE(json_dumps(form->checked_permissions()), json_dumps([] {
                     PermissionSet read = Json::object();
                     for (const auto& [group, modules] : MODULE_GROUPS) {
                         for (const QString& module : modules) read[module.toStdString()] = Json::array({"read"});
                     }
                     return read;
                 }()));
        // The modules follow the grid's order, not the alphabet: "dashboard" and "patients" come
        // before "doctors". A module without a tick, such as user management, is left out and not
        // listed with an empty array.
        preset(QStringLiteral("Data Entry"));
        QCOMPARE(json_dumps(form->checked_permissions()),
                 QStringLiteral(R"({"dashboard": ["read"], "patients": ["create", "read", "update"], )"
                                R"("reports": ["create", "read", "update"], "samples": ["create", "read", "update"], )"
                                R"("doctors": ["read"], "clinics": ["read"], "pathologists": ["read"], )"
                                R"("collection_centers": ["read"], "diagnostic_tests": ["read"], )"
                                R"("test_categories": ["read"], "receipts": ["create", "read"], )"
                                R"("advance_payments": ["create", "read"], "billing": ["create", "read"]})"));
        preset(QStringLiteral("No Access"));
        QCOMPARE(ticked_boxes(*form), 0);
        // After four presets the role is still the one the account was loaded with; a preset
        // changes ticks and nothing else.
        QCOMPARE(form->role_combo->currentText(), QStringLiteral("staff"));
    }

    void the_saved_map_follows_the_grid()
    {
        // The stored map has two entries that the grid cannot show: the "approve" action on
        // reports and the module "lab_x". That leaves two ticks, reports/read and
        // user_management/delete.
        UserDesk desk({{"amna",
                        "staff",
                        1,
                        {},
                        {},
                        {},
                        R"({"user_management": ["delete"], "reports": ["approve", "read"], "lab_x": ["read"]})"}});
        desk.press(QStringLiteral("amna"), QStringLiteral("Permissions"));
        PermissionsFormWidget* form = desk.page->edit_form;
        QVERIFY(form->checkbox("reports", "read")->isChecked());
        QVERIFY(form->checkbox("user_management", "delete")->isChecked());
        QCOMPARE(ticked_boxes(*form), 2);
        QTest::mouseClick(form->checkbox("samples", "update"), Qt::LeftButton);
        QTest::mouseClick(form->checkbox("dashboard", "read"), Qt::LeftButton);
        // This box was ticked when the form was loaded, so the click clears it; the two clicks
        // above set theirs.
        QTest::mouseClick(form->checkbox("user_management", "delete"), Qt::LeftButton);
        form->role_combo->setCurrentText(QStringLiteral("super_admin"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Permissions updated.")));
        QTRY_COMPARE(desk.page->stacked->currentIndex(), 0);
        // The map is written anew from the ticks. user_management has lost its only tick and
        // disappears, and "approve" and "lab_x" go too because no box stands for them.
        QCOMPARE(desk.column("amna", "permissions_json"),
                 QStringLiteral(R"({"dashboard": ["read"], "reports": ["read"], "samples": ["update"]})"));
        QCOMPARE(desk.column("amna", "role"), QStringLiteral("super_admin"));
        // The table was read again.
        QCOMPARE(desk.badge(QStringLiteral("amna"), 3), QStringLiteral("Super Admin"));
    }

    void loading_another_account_replaces_every_tick()
    {
        // The two accounts are opened one after the other in the same form. bilal's text is not
        // valid JSON and is read as no permissions, so any tick still set afterwards would be one
        // of amna's 72.
        UserDesk desk({{"amna", "admin", 1, {}, {}, {}, json_dumps(get_full_permissions())},
                       {"bilal", "staff", 1, {}, {}, {}, "not json"}});
        desk.press(QStringLiteral("amna"), QStringLiteral("Permissions"));
        PermissionsFormWidget* form = desk.page->edit_form;
        // A legacy "admin" is loaded as what the checks count it as.
        QCOMPARE(form->role_combo->currentText(), QStringLiteral("super_admin"));
        QCOMPARE(ticked_boxes(*form), 72);
        // Nothing was changed, so Cancel goes back without a question, and no answer has been set
        // up for one.
        QTest::mouseClick(form->btn_cancel, Qt::LeftButton);
        desk.press(QStringLiteral("bilal"), QStringLiteral("Permissions"));
        QCOMPARE(form->header_label->text(), QStringLiteral("Permissions \u2014 bilal"));
        QCOMPARE(form->role_combo->currentText(), QStringLiteral("staff"));
        QCOMPARE(ticked_boxes(*form), 0);
    }

    void a_refused_or_failed_grid_save_stores_nothing_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("refused_event");
        QTest::addColumn<QString>("message_start");
        QTest::newRow("the only super admin demoted") << "root"
                                                      << ""
                                                      << "At least one active super administrator must remain.";
        QTest::newRow("database refuses the write") << "amna"
                                                    << "UPDATE"
                                                    << "Failed to save permissions:\nrefused by the test";
    }
    void a_refused_or_failed_grid_save_stores_nothing()
    {
        QFETCH(QString, account);
        QFETCH(QString, refused_event);
        QFETCH(QString, message_start);
        // amna is a super administrator but inactive, which leaves root as the only active one and
        // makes its demotion refusable. Demoting amna breaks no such rule, so in the second row it
        // is the trigger that stops the save.
        UserDesk desk({{"amna", "super_admin", 0}});
        if (!refused_event.isEmpty()) desk.refuse(refused_event);
        desk.press(account, QStringLiteral("Permissions"));
        PermissionsFormWidget* form = desk.page->edit_form;
        form->role_combo->setCurrentText(QStringLiteral("staff"));
        // A tick is changed along with the role, so the comparison of the stored rows also catches
        // a save that wrote one of the two and not the other.
        QTest::mouseClick(form->checkbox("patients", "read"), Qt::LeftButton);
        const QString before = desk.users_text();
        const ShownBox box = click_expecting_box(form->btn_save);
        QCOMPARE(box.kind, QStringLiteral("error"));
        QVERIFY2(box.message.startsWith(message_start), qPrintable(box.message));
        QCOMPARE(desk.users_text(), before);
        QVERIFY(!toast_texts().contains(QStringLiteral("Permissions updated.")));
        // After a successful save the list can come back with a delay. The short wait gives such a
        // delayed switch the time to happen, so that the check does not pass merely by being
        // early.
        QTest::qWait(20);
        QCOMPARE(desk.page->stacked->currentWidget(), form);
    }

    void set_password_checks_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("three characters") << "abc"
                                          << "abc"
                                          << "Validation"
                                          << "Password must be at least 4 chars.";
        QTest::newRow("empty") << ""
                               << ""
                               << "Validation"
                               << "Password must be at least 4 chars.";
        // Long enough as typed, but trimming leaves nothing, so the length check refuses it.
        QTest::newRow("four blanks") << "    "
                                     << "    "
                                     << "Validation"
                                     << "Password must be at least 4 chars.";
        // Too short and different at once: the length is checked before the two entries are
        // compared.
        QTest::newRow("short and different") << "ab"
                                             << "xy"
                                             << "Validation"
                                             << "Password must be at least 4 chars.";
        QTest::newRow("one letter differs") << "abcd"
                                            << "abce"
                                            << "Mismatch"
                                            << "Passwords do not match.";
        // Both entries have four characters, so the comparison is reached, and it takes letter
        // case into account.
        QTest::newRow("letter case differs") << "abcd"
                                             << "ABCD"
                                             << "Mismatch"
                                             << "Passwords do not match.";
    }
    void set_password_checks()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, title);
        QFETCH(QString, message);
        UserDesk desk({{"amna"}});
        desk.press(QStringLiteral("amna"), QStringLiteral("Password"));
        PasswordFormWidget* form = desk.page->pwd_form;
        type_into(form->pwd, password);
        type_into(form->conf, confirmation);
        const QString before = desk.users_text();
        const ShownBox box = click_expecting_box(form->btn_save);
        QCOMPARE(box.kind, QStringLiteral("warning"));
        QVERIFY(box.labels.contains(title));
        QCOMPARE(box.message, message);
        QCOMPARE(desk.users_text(), before);
    }

    void set_password_stores_the_trimmed_password()
    {
        UserDesk desk({{"amna"}, {"bilal"}});
        desk.press(QStringLiteral("amna"), QStringLiteral("Password"));
        PasswordFormWidget* form = desk.page->pwd_form;
        // Typed into amna's form and then given up. It must neither be stored for amna nor still
        // be there when the form is opened for bilal.
        type_into(form->pwd, QStringLiteral("scratch"));
        // Cancel asks before the typed password goes.
        QString asked;
        // The box opens inside the click on Cancel, so the handler that reads the question and
        // answers "Yes" is set up first.
        answer_next_modal([&asked](QDialog* question) {
            asked = read_box(question).message;
            click_button(question, QStringLiteral("Yes"));
        });
        QTest::mouseClick(form->btn_cancel, Qt::LeftButton);
        QCOMPARE(asked, QStringLiteral("Discard unsaved changes?"));
        desk.press(QStringLiteral("bilal"), QStringLiteral("Password"));
        QCOMPARE(form->header_label->text(), QStringLiteral("Change Password \u2014 bilal"));
        QVERIFY(form->pwd->text().isEmpty());
        // Enter saves nothing here.
        type_into(form->pwd, QStringLiteral(" abcd "));
        QTest::keyClick(form->pwd, Qt::Key_Return);
        // The two entries differ in their blanks, " abcd " and "abcd  ", and are equal once
        // trimmed, so the save below accepts them.
        type_into(form->conf, QStringLiteral("abcd  "));
        QTest::keyClick(form->conf, Qt::Key_Return);
        // Enter was pressed in both fields by now. If either press had saved, this sign-in would
        // succeed.
        QVERIFY(!desk.can_sign_in(QStringLiteral("bilal"), QStringLiteral("abcd")));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Password updated.")));
        QTRY_COMPARE(desk.page->stacked->currentIndex(), 0);
        QVERIFY(desk.can_sign_in(QStringLiteral("bilal"), QStringLiteral("abcd")));
        // amna's old password still works: neither the abandoned entry nor the save for bilal has
        // touched that account.
        QVERIFY(desk.can_sign_in(QStringLiteral("amna"), kKnownPassword));
    }

    void a_password_for_a_vanished_account_says_it_failed()
    {
        UserDesk desk({{"amna"}});
        desk.press(QStringLiteral("amna"), QStringLiteral("Password"));
        // The account is removed behind the page's back while its password form is open. The save
        // then has no row to change, and that has to be reported as a failure and not as "Password
        // updated."
        desk.conn().execute(QStringLiteral("DELETE FROM users WHERE username = 'amna'"));
        desk.conn().commit();
        type_into(desk.page->pwd_form->pwd, QStringLiteral("abcd"));
        type_into(desk.page->pwd_form->conf, QStringLiteral("abcd"));
        const ShownBox box = click_expecting_box(desk.page->pwd_form->btn_save);
        QCOMPARE(box.kind, QStringLiteral("error"));
        QCOMPARE(box.message, QStringLiteral("Failed to update password."));
        QCOMPARE(desk.page->stacked->currentWidget(), desk.page->pwd_form);
    }

    // `stored` describes the account afterwards: "active=0", "active=1", or "gone" when its row no
    // longer exists. Answering "No" has to leave "active=1" for both buttons.
    void toggling_and_deleting_ask_first_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");
        QTest::newRow("disable") << "Disable"
                                 << "Toggle active state?"
                                 << "Yes"
                                 << "active=0";
        QTest::newRow("disable answered no") << "Disable"
                                             << "Toggle active state?"
                                             << "No"
                                             << "active=1";
        QTest::newRow("delete") << "Delete"
                                << "Delete user permanently?"
                                << "Yes"
                                << "gone";
        QTest::newRow("delete answered no") << "Delete"
                                            << "Delete user permanently?"
                                            << "No"
                                            << "active=1";
    }
    void toggling_and_deleting_ask_first()
    {
        QFETCH(QString, button);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        UserDesk desk({{"amna"}});
        // press() does not return until the question has been answered, so the answer is arranged
        // first.
        const auto asked = answer_box(answer);
        desk.press(QStringLiteral("amna"), button);
        QVERIFY(asked->labels.contains(QStringLiteral("Confirm")));
        QCOMPARE(asked->message, question);
        const QVariant active = desk.conn().scalar(QStringLiteral("SELECT active FROM users WHERE username = 'amna'"));
        // An invalid variant means that the query found no row, which is how a deleted account is
        // told from one that is merely inactive.
        QCOMPARE(active.isValid() ? QStringLiteral("active=") + active.toString() : QStringLiteral("gone"), stored);
        if (stored == QLatin1String("active=0")) {
            QCOMPARE(desk.badge(QStringLiteral("amna"), 5), QStringLiteral("Inactive"));
            // The third action has changed from "Disable" to "Enable", which shows that the row
            // was rebuilt after the change.
            QCOMPARE(desk.tooltips_of(QStringLiteral("amna")).value(2), QStringLiteral("Enable"));
        }
        // The table has to agree with the database: the row is gone after a confirmed delete and
        // still there in the other three cases.
        QCOMPARE(desk.row_of(QStringLiteral("amna")) >= 0, stored != QLatin1String("gone"));
    }

    void refused_or_failed_toggles_and_deletes_say_so_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("refused_event");
        QTest::addColumn<QString>("message");
        QTest::newRow("disable of a vanished account") << "Disable"
                                                       << ""
                                                       << "Failed.";
        QTest::newRow("delete of a vanished account") << "Delete"
                                                      << ""
                                                      << "Failed.";
        QTest::newRow("disable the database refuses") << "Disable"
                                                      << "UPDATE"
                                                      << "Failed to change the account:\nrefused by the test";
        QTest::newRow("delete the database refuses") << "Delete"
                                                     << "DELETE"
                                                     << "Failed to delete user:\nrefused by the test";
    }
    void refused_or_failed_toggles_and_deletes_say_so()
    {
        QFETCH(QString, button);
        QFETCH(QString, refused_event);
        QFETCH(QString, message);
        UserDesk desk({{"amna"}, {"bilal"}});
        // Two ways to make the action fail. With no event given, the account is deleted while the
        // page still lists it, so the action finds nothing to change; otherwise a trigger makes
        // the database refuse the statement.
        if (refused_event.isEmpty()) {
            desk.conn().execute(QStringLiteral("DELETE FROM users WHERE username = 'amna'"));
            desk.conn().commit();
        } else {
            desk.refuse(refused_event);
        }
        // Taken after the set-up, so in the first two rows amna is already missing from it and the
        // comparison covers the page's action alone.
        const QString before = desk.users_text();
        const auto error = answer_yes_then_box();
        desk.press(QStringLiteral("amna"), button);
        // Two boxes follow each other here, the question and then the error. The result is read
        // once neither is open any more.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(error->kind, QStringLiteral("error"));
        QCOMPARE(error->message, message);
        QCOMPARE(desk.users_text(), before);
        // The table is left as it was.
        QVERIFY(desk.row_of(QStringLiteral("amna")) >= 0);
    }

    void every_action_asks_for_its_right_again()
    {
        UserDesk desk({{"amna"}});
        // The signed-in account loses its rights while the page is open.
        desk.conn().execute(QStringLiteral("UPDATE users SET role = 'staff' WHERE username = 'root'"));
        desk.conn().commit();
        // The page was built while root was still a super administrator. Each of the four actions
        // has to find the changed role in the database and refuse before a form or a question
        // appears.
        for (const QString& button : {QStringLiteral("Permissions"), QStringLiteral("Password"),
                                      QStringLiteral("Disable"), QStringLiteral("Delete")}) {
            const auto denied = answer_box();
            desk.press(QStringLiteral("amna"), button);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QVERIFY2(denied->labels.contains(QStringLiteral("Access Denied")), qPrintable(button));
            // Index 0 is the list, so no form was opened behind the refusal.
            QCOMPARE(desk.page->stacked->currentIndex(), 0);
        }
        // Neither "Disable" nor "Delete" got through: the account still exists and is active. Had
        // it been deleted, this would read as an empty string.
        QCOMPARE(desk.column("amna", "active"), QStringLiteral("1"));
    }
};

QTEST_MAIN(UserManagementPageTest)
#include "test_user_management_page.moc"
