/*
 * Drives the sign-in window through its own fields and buttons and checks what it shows, which
 * signals it sends and what it leaves in the database. init() gives each test a new fixture with
 * two accounts, amna (staff) and root (super_admin), and the tests then open the window with
 * open_window(). A sign-in ends some time after the key or click that starts it, so the tests wait
 * for its signal with QTRY_COMPARE or gather its message boxes with boxes_shown_by(). Boxes are
 * compared as text in the form "kind | title | message". cleanup() takes the window down before
 * the fixture it was built on.
 */
#include "app/login/auth_input.h"
#include "app/login/auth_secondary_button.h"
#include "app/login/loading_button.h"
#include "app/login/login_window.h"
#include "app/login/password_reset_dialog.h"
#include "app/login/pressable_label.h"
#include "support/known_account.h"
#include "support/program_style.h"
#include "support/sign_in_fixture.h"
#include "ui/theme.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Replaces the field's content key by key, so the field handles it as real typing. The events go
// straight to the inner field, which needs no focus for that. An empty text just leaves the field
// cleared.
void type_into(AuthInput* input, const QString& text)
{
    input->input_field->clear();
    QTest::keyClicks(input->input_field, text);
}

// The colour of the icon's most opaque pixel.
QColor icon_colour(const QPushButton* button)
{
    // ARGB32 stores colours not multiplied by their alpha, so the channels of a partly transparent
    // pixel can be read as they are.
    const QImage image = button->icon().pixmap(18, 18).toImage().convertToFormat(QImage::Format_ARGB32);
    // Starts fully transparent, so the first pixel with any opacity replaces it. An empty icon has
    // no pixels to visit and gives black.
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > qAlpha(best)) best = image.pixel(x, y);
        }
    }
    return QColor(qRed(best), qGreen(best), qBlue(best));
}

// The colour a role button is filled with, beside its text.
QColor fill(QPushButton* button) { return button->grab().toImage().pixelColor(4, button->height() / 2); }

}  // namespace

class TestLoginWindow : public QObject {
    Q_OBJECT

private slots:
    // The accounts, the count of failed sign-ins and the clock all belong to the fixture, so
    // failures in one test can't hold back a sign-in in the next.
    void init()
    {
        fixture_ = std::make_unique<SignInFixture>();
        add_known_account(fixture_->conn(), QStringLiteral("amna"), QStringLiteral("staff"), QStringLiteral("{}"));
        add_known_account(fixture_->conn(), QStringLiteral("root"), QStringLiteral("super_admin"),
                          QStringLiteral("{}"));
    }
    void cleanup()
    {
        // The window was built with the fixture's auth, so it has to go first.
        window_.reset();
        fixture_.reset();
        drop_program_style();
    }

    void trimmed_credentials_sign_in_once();
    void an_account_stored_with_blanks_around_its_name_signs_in_data();
    void an_account_stored_with_blanks_around_its_name_signs_in();
    void refusals_say_why_and_keep_the_fields_data();
    void refusals_say_why_and_keep_the_fields();
    void a_database_error_is_reported();
    void a_password_typed_during_the_wait_waits_for_the_next_enter_data();
    void a_password_typed_during_the_wait_waits_for_the_next_enter();
    void return_moves_from_user_name_to_password();
    void it_opens_ready_for_the_user_name_and_tab_reaches_the_password();
    void register_link_only_while_no_account_exists();
    void role_buttons_only_change_their_look();
    void repeated_failures_make_the_user_wait();
    void forgot_password_opens_the_reset_dialog();

private:
    // Keeps the window in window_ and returns a reference to it. A second call in the same test
    // destroys the earlier window, and references to that one must not be used afterwards.
    LoginWindow& open_window()
    {
        window_ = std::make_unique<LoginWindow>(fixture_->auth, SignInFixture::identity(), fixture_->files());
        window_->show();
        return *window_;
    }
    // Needs open_window() to have been called. It returns after the click, which may be before the
    // outcome is known, so callers wrap it in boxes_shown_by() or wait for the signal.
    void sign_in_as(const QString& username, const QString& password)
    {
        type_into(window_->username_input, username);
        type_into(window_->password_input, password);
        QTest::mouseClick(window_->login_btn, Qt::LeftButton);
    }

    std::unique_ptr<SignInFixture> fixture_;
    std::unique_ptr<LoginWindow> window_;
};

void TestLoginWindow::trimmed_credentials_sign_in_once()
{
    LoginWindow& window = open_window();
    QSignalSpy signed_in(&window, &LoginWindow::loginSuccess);
    QSignalSpy started(&window, &LoginWindow::loginStarted);
    type_into(window.username_input, QStringLiteral("  amna   "));
    type_into(window.password_input, QStringLiteral(" admin123  "));
    // Return in the password field starts the sign-in just as the button does.
    QTest::keyClick(window.password_input->input_field, Qt::Key_Return);
    // Announced at once, ahead of the outcome.
    QCOMPARE(started.count(), 1);
    QCOMPARE(signed_in.count(), 0);
    // While the sign-in is pending the button is disabled and shows neither its text nor its icon.
    QVERIFY(!window.login_btn->isEnabled());
    QCOMPARE(window.login_btn->text(), QString());
    QVERIFY(window.login_btn->icon().isNull());
    // A second Return and a click while the sign-in is pending start nothing.
    QTest::keyClick(window.password_input->input_field, Qt::Key_Return);
    QTest::mouseClick(window.login_btn, Qt::LeftButton);
    // The wait runs inside boxes_shown_by(), so a box that appeared before the signal would be
    // caught and fail the next check.
    const QList<ShownBox> boxes = boxes_shown_by([&] { QTRY_COMPARE(signed_in.count(), 1); });
    QCOMPARE(box_texts(boxes), QStringList());
    QCOMPARE(signed_in.count(), 1);
    QCOMPARE(started.count(), 1);

    const Record user = fixture_->auth.get_current_user().value_or(Record{});
    QCOMPARE(user.value("username").toString(), QStringLiteral("amna"));
    QCOMPARE(user.value("role").toString(), QStringLiteral("staff"));
    // A single log entry shows that the extra Return and click did not reach the database either.
    QCOMPARE(fixture_->count(QStringLiteral("activity_log")), 1);
    const Record entry = fixture_->conn().query_one(QStringLiteral("SELECT * FROM activity_log")).value();
    QCOMPARE(entry.value("action").toString(), QStringLiteral("login"));
    QCOMPARE(entry.value("username").toString(), QStringLiteral("amna"));
    // Only the account that signed in gets a last_login; root's stays null.
    QVERIFY(!fixture_->conn().scalar(QStringLiteral("SELECT last_login FROM users WHERE username = 'amna'")).isNull());
    QVERIFY(fixture_->conn().scalar(QStringLiteral("SELECT last_login FROM users WHERE username = 'root'")).isNull());
    // Handed over: the window stays as it is until its owner disposes of it.
    QVERIFY(window.isVisible());
    QVERIFY(!window.login_btn->isEnabled());
    // Trimming applies to the values used for the sign-in, not to the text in the field.
    QCOMPARE(window.username_input->text(), QStringLiteral("  amna   "));
}

// Older versions stored a name as typed; the window trims what is typed.
void TestLoginWindow::an_account_stored_with_blanks_around_its_name_signs_in_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::newRow("space before") << " bob"
                                  << "bob";
    QTest::newRow("space after") << "carol "
                                 << "carol";
    QTest::newRow("both, typed in blanks") << " dev "
                                           << "  dev";
}

void TestLoginWindow::an_account_stored_with_blanks_around_its_name_signs_in()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    // Stored as given, blanks included, beside the two accounts from init().
    add_known_account(fixture_->conn(), stored, QStringLiteral("staff"), QStringLiteral("{}"));
    LoginWindow& window = open_window();
    QSignalSpy signed_in(&window, &LoginWindow::loginSuccess);
    type_into(window.username_input, typed);
    type_into(window.password_input, kKnownPassword);
    QTest::keyClick(window.password_input->input_field, Qt::Key_Return);
    const QList<ShownBox> boxes = boxes_shown_by([&] { QTRY_COMPARE(signed_in.count(), 1); });
    QCOMPARE(box_texts(boxes), QStringList());
    // The user that comes back carries the stored name, not the typed one: typing "bob" signs in "
    // bob" with its leading blank.
    QCOMPARE(fixture_->auth.get_current_user().value_or(Record{}).value("username").toString(), stored);
}

// The first four rows are stopped by the window itself with a warning, the others are refused by
// the sign-in with an error. The test reads this difference from the start of the `shown` text, so
// a new row must keep to these two kinds.
void TestLoginWindow::refusals_say_why_and_keep_the_fields_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("shown");
    const QString empty = QStringLiteral("warning | Validation Error | Please enter both username and password.");
    const QString refused = QStringLiteral("error | Login Failed | Invalid username or password.");
    QTest::newRow("both empty") << ""
                                << "" << empty;
    QTest::newRow("user name empty") << "" << kKnownPassword << empty;
    QTest::newRow("password of blanks") << "amna"
                                        << "    " << empty;
    QTest::newRow("user name of blanks") << "   " << kKnownPassword << empty;
    QTest::newRow("wrong password") << "amna"
                                    << "admin124" << refused;
    QTest::newRow("password in other case") << "amna"
                                            << "ADMIN123" << refused;
    // Names are compared with regard to case: "Amna" is not "amna", even with the right password.
    QTest::newRow("user name in other case") << "Amna" << kKnownPassword << refused;
    QTest::newRow("no such account") << "nobody" << kKnownPassword << refused;
    // The quotes would end a string literal if the text were pasted into the SQL statement. The
    // row expects it to be treated as a plain name that no account has.
    QTest::newRow("injection") << "' OR '1'='1"
                               << "' OR '1'='1" << refused;
    QTest::newRow("markup in the name") << "<b>amna</b>" << kKnownPassword << refused;
}

void TestLoginWindow::refusals_say_why_and_keep_the_fields()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, shown);
    LoginWindow& window = open_window();
    QSignalSpy signed_in(&window, &LoginWindow::loginSuccess);
    QSignalSpy started(&window, &LoginWindow::loginStarted);
    const QList<ShownBox> boxes = boxes_shown_by([&] { sign_in_as(username, password); });
    QCOMPARE(box_texts(boxes), QStringList{shown});
    // Shared by all rows: no success signal, no log entry and no current user.
    QCOMPARE(signed_in.count(), 0);
    // Fields left empty start no sign-in; a refused one was started.
    QCOMPARE(started.count(), shown.startsWith(QLatin1String("warning")) ? 0 : 1);
    // The button must come back from its busy state with text and icon, or a second try would be
    // impossible.
    QVERIFY(window.login_btn->isEnabled());
    QCOMPARE(window.login_btn->text(), QStringLiteral(" Sign In"));
    QVERIFY(!window.login_btn->icon().isNull());
    // Both fields keep exactly what was typed, blanks included, so the user can correct it.
    QCOMPARE(window.username_input->text(), username);
    QCOMPARE(window.password_input->text(), password);
    QCOMPARE(fixture_->count(QStringLiteral("activity_log")), 0);
    QVERIFY(!fixture_->auth.get_current_user());
}

void TestLoginWindow::a_database_error_is_reported()
{
    LoginWindow& window = open_window();
    // Closed after the window is open, so the error arises in the sign-in and not while the window
    // is being built.
    fixture_->database.close();
    const QList<ShownBox> boxes = boxes_shown_by([&] { sign_in_as(QStringLiteral("amna"), kKnownPassword); });
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(box_texts(boxes).at(0).startsWith(QStringLiteral("error | Login Error | An error occurred: ")),
             qPrintable(box_texts(boxes).at(0)));
    // Some detail must follow the fixed prefix; its wording is left open.
    QVERIFY(boxes.at(0).message.size() > QStringLiteral("An error occurred: ").size());
    QVERIFY(window.login_btn->isEnabled());
    QCOMPARE(window.login_btn->text(), QStringLiteral(" Sign In"));
}

// In each row one password is right and the other wrong, so the outcome shows which of them was
// used. Only the one present at Return may count.
void TestLoginWindow::a_password_typed_during_the_wait_waits_for_the_next_enter_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("typed_meanwhile");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("sign_ins");
    const QStringList refused{QStringLiteral("error | Login Failed | Invalid username or password.")};
    QTest::newRow("wrong entered, right typed") << "admin124" << kKnownPassword << refused << 0;
    QTest::newRow("right entered, wrong typed") << kKnownPassword << "admin124" << QStringList() << 1;
}

void TestLoginWindow::a_password_typed_during_the_wait_waits_for_the_next_enter()
{
    QFETCH(QString, entered);
    QFETCH(QString, typed_meanwhile);
    QFETCH(QStringList, shown);
    QFETCH(int, sign_ins);
    LoginWindow& window = open_window();
    QSignalSpy signed_in(&window, &LoginWindow::loginSuccess);
    type_into(window.username_input, QStringLiteral("amna"));
    type_into(window.password_input, entered);
    const QList<ShownBox> boxes = boxes_shown_by([&] {
        QTest::keyClick(window.password_input->input_field, Qt::Key_Return);
        // Runs right after the key event, before control goes back to the event loop, and so falls
        // into the wait. Reading the field late would turn the first row into a success and the
        // second into a refusal.
        window.password_input->input_field->setText(typed_meanwhile);
    });
    QCOMPARE(box_texts(boxes), shown);
    QCOMPARE(signed_in.count(), sign_ins);
    // After a success the window is handed over, so only the refused row goes on to a second
    // Return.
    if (sign_ins == 1) return;

    // The refusal must not wipe or restore the field: the text typed meanwhile is what the next
    // Return sends.
    QCOMPARE(window.password_input->text(), typed_meanwhile);
    QTest::keyClick(window.password_input->input_field, Qt::Key_Return);
    QTRY_COMPARE(signed_in.count(), 1);
    // One entry for the one success; the refused attempt before it left none.
    QCOMPARE(fixture_->count(QStringLiteral("activity_log")), 1);
}

void TestLoginWindow::return_moves_from_user_name_to_password()
{
    LoginWindow& window = open_window();
    // Without an active window focusWidget() is null and the focus checks below mean nothing.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy signed_in(&window, &LoginWindow::loginSuccess);
    window.username_input->input_field->setFocus();
    QTest::keyClicks(window.username_input->input_field, QStringLiteral("amna"));
    // The password is filled in beforehand, so a sign-in wrongly started by Return in the name
    // field would succeed and be noticed.
    type_into(window.password_input, kKnownPassword);
    window.username_input->input_field->setFocus();
    const QList<ShownBox> none =
        boxes_shown_by([&] { QTest::keyClick(window.username_input->input_field, Qt::Key_Return); });
    QCOMPARE(box_texts(none), QStringList());
    QCOMPARE(QApplication::focusWidget(), window.password_input->input_field);
    QCOMPARE(signed_in.count(), 0);
    QVERIFY(window.login_btn->isEnabled());

    // Sent to whatever has the focus, which shows that a user can go on with a second Return.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(signed_in.count(), 1);
}

void TestLoginWindow::it_opens_ready_for_the_user_name_and_tab_reaches_the_password()
{
    LoginWindow& window = open_window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.username_input->input_field);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.password_input->input_field);
    // The next Tab must pass over the eye button, so that someone using the keyboard isn't stopped
    // between the password and what follows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != window.password_input->eye_btn);
}

void TestLoginWindow::register_link_only_while_no_account_exists()
{
    {
        // With the accounts from init() present the link is not just hidden but never made, so
        // register_link is null.
        LoginWindow& window = open_window();
        QVERIFY(!window.register_link);
        for (const QLabel* label : window.findChildren<QLabel*>())
            QVERIFY(!label->text().contains(QLatin1String("Register")));
    }
    // Removes both accounts. The first window is still held in window_ here and is replaced by the
    // open_window() call below, which then finds no account.
    fixture_->conn().execute(QStringLiteral("DELETE FROM users"));
    fixture_->conn().commit();
    LoginWindow& window = open_window();
    QVERIFY(window.register_link);
    QVERIFY(window.register_link->isVisible());
    QSignalSpy asked(&window, &LoginWindow::registerRequested);
    QTest::mouseClick(window.register_link, Qt::LeftButton);
    // The right button counts as well. The point (2, 2) is given explicitly and lies near the
    // label's top left corner.
    QTest::mouseClick(window.register_link, Qt::RightButton, {}, QPoint(2, 2));
    QCOMPARE(asked.count(), 2);
    // The click only asks for the registration; it creates no account by itself.
    QCOMPARE(fixture_->count(QStringLiteral("users")), 0);
}

void TestLoginWindow::role_buttons_only_change_their_look()
{
    // Comes before the window is opened and before the colours are read from current_theme, so
    // that both belong to the light theme. cleanup() drops the style again.
    style_as_the_program(QStringLiteral("light"));
    LoginWindow& window = open_window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QColor chosen(current_theme.primary);
    const QColor other(current_theme.input_bg);
    // Admin is highlighted at the start: its button has the primary colour and a white icon, the
    // other one the input background and a grey icon.
    QCOMPARE(fill(window.btn_admin), chosen);
    QCOMPARE(fill(window.btn_staff), other);
    QCOMPARE(window.selected_role, QStringLiteral("Admin"));
    QCOMPARE(window.btn_admin->text(), QStringLiteral(" Admin"));
    QCOMPARE(icon_colour(window.btn_admin), QColor(QStringLiteral("#FFFFFF")));
    QCOMPARE(icon_colour(window.btn_staff), QColor(QStringLiteral("#475569")));
    // A click on the role already chosen keeps it chosen; it does not switch it off.
    QTest::mouseClick(window.btn_admin, Qt::LeftButton);
    QCOMPARE(fill(window.btn_admin), chosen);

    QTest::mouseClick(window.btn_staff, Qt::LeftButton);
    QCOMPARE(window.selected_role, QStringLiteral("Staff"));
    QCOMPARE(fill(window.btn_staff), chosen);
    QCOMPARE(fill(window.btn_admin), other);
    QCOMPARE(icon_colour(window.btn_staff), QColor(QStringLiteral("#FFFFFF")));
    QCOMPARE(icon_colour(window.btn_admin), QColor(QStringLiteral("#475569")));

    // The highlighted role decides nothing: the stored role comes back.
    QSignalSpy signed_in(&window, &LoginWindow::loginSuccess);
    // Signs in as root while Staff is highlighted, so the two roles differ.
    sign_in_as(QStringLiteral("root"), kKnownPassword);
    QTRY_COMPARE(signed_in.count(), 1);
    QCOMPARE(fixture_->auth.get_current_user().value_or(Record{}).value("role").toString(),
             QStringLiteral("super_admin"));
}

// Failures are counted by user name. The first five are plain refusals, after which the name has
// to wait 1 second; one more failure makes that 2 seconds, and a success clears the count.
void TestLoginWindow::repeated_failures_make_the_user_wait()
{
    LoginWindow& window = open_window();
    QSignalSpy signed_in(&window, &LoginWindow::loginSuccess);
    QStringList shown;
    for (int i = 0; i < 5; ++i)
        shown << box_texts(boxes_shown_by([&] { sign_in_as(QStringLiteral("amna"), QStringLiteral("guess")); }));
    QCOMPARE(shown, QStringList(5, QStringLiteral("error | Login Failed | Invalid username or password.")));

    const QString wait_one = QStringLiteral(
        "warning | Too Many Attempts | Too many failed attempts for this user name. Please wait 1 second and try "
        "again.");
    // Even the right password is held back during the wait, and the button is usable again
    // afterwards.
    QCOMPARE(box_texts(boxes_shown_by([&] { sign_in_as(QStringLiteral("amna"), kKnownPassword); })),
             QStringList{wait_one});
    QVERIFY(window.login_btn->isEnabled());
    // Another name is not held back.
    QCOMPARE(box_texts(boxes_shown_by([&] { sign_in_as(QStringLiteral("root"), QStringLiteral("guess")); })),
             QStringList{QStringLiteral("error | Login Failed | Invalid username or password.")});

    // Moves the fixture's clock on, so the test passes the wait without sleeping.
    fixture_->now_ms += 1000;
    // The wait is over, so this guess is judged again. It is the sixth failure, and it raises the
    // wait from 1 second to 2, as the next check shows.
    QCOMPARE(box_texts(boxes_shown_by([&] { sign_in_as(QStringLiteral("amna"), QStringLiteral("guess")); })),
             QStringList{QStringLiteral("error | Login Failed | Invalid username or password.")});
    QCOMPARE(box_texts(boxes_shown_by([&] { sign_in_as(QStringLiteral("amna"), kKnownPassword); })),
             QStringList{QString(wait_one).replace(QStringLiteral("1 second"), QStringLiteral("2 seconds"))});
    fixture_->now_ms += 2000;
    sign_in_as(QStringLiteral("amna"), kKnownPassword);
    QTRY_COMPARE(signed_in.count(), 1);
    // The success has cleared the failures: amna has nothing left to wait for.
    QCOMPARE(fixture_->auth.login_throttle.seconds_to_wait(QStringLiteral("amna")), 0);
}

void TestLoginWindow::forgot_password_opens_the_reset_dialog()
{
    LoginWindow& window = open_window();
    // Opened twice, because text left over from the first opening could only show in the second.
    for (int opening = 0; opening < 2; ++opening) {
        QString title;
        QString typed;
        // Set up before the click, since the dialog has to be answered while it is open.
        answer_next_modal([&](QDialog* dialog) {
            title = dialog->windowTitle();
            auto* reset = qobject_cast<PasswordResetDialog*>(dialog);
            QVERIFY(reset);
            typed = reset->username_input->text();
            // Leaves a name in the dialog and then cancels, so a dialog that was kept and reused
            // would show "amna" the next time.
            reset->username_input->input_field->setText(QStringLiteral("amna"));
            QTest::mouseClick(reset->cancel_btn, Qt::LeftButton);
        });
        QTest::mouseClick(window.forgot_btn, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("Reset Password"));
        QCOMPARE(typed, QString());  // every opening starts empty
    }
    // Closed dialogs must not pile up as children of the window, and the name typed in one is not
    // carried over to the sign-in.
    QVERIFY(window.findChildren<PasswordResetDialog*>().isEmpty());
    QCOMPARE(window.username_input->text(), QString());
}

QTEST_MAIN(TestLoginWindow)
#include "test_login_window.moc"
