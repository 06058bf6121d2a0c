/*
 * Drives the window that creates the first super admin account, from typed entries to the message
 * boxes, the database rows and the signals that come out of it. Each test gets a new
 * SignInFixture, opens the window on it, fills the fields and presses a button or key inside
 * boxes_shown_by, which returns the boxes that came up. A successful registration also brings up
 * the modal reset-key prompt, so answer_prompt has to be called before the press. The window
 * reports its end by registrationSuccess, with a flag for the sign-in, or by signInRequested.
 */
#include "app/login/auth_input.h"
#include "app/login/auth_secondary_button.h"
#include "app/login/loading_button.h"
#include "app/login/pressable_label.h"
#include "app/login/registration_window.h"
#include "app/login/reset_key_prompt.h"
#include "core/errors.h"
#include "support/known_account.h"
#include "support/sign_in_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// One set of entries, in the order of the fields on the window. The data rows fill it by position,
// so a reordered member would silently change what they type.
struct Form {
    QString full_name;
    QString username;
    QString password;
    QString confirmation;
};

// Entries that pass each check of the window; the password of 4 characters sits exactly on the
// lower limit.
const Form kAsha{QStringLiteral("Asha Rao"), QStringLiteral("asha"), QStringLiteral("pw12"), QStringLiteral("pw12")};

// Types the text key by key, as a user would, instead of setting it. Each field is cleared first,
// so a second call replaces the entries and does not add to them.
void fill(RegistrationWindow& window, const Form& form)
{
    const QList<std::pair<AuthInput*, QString>> fields = {{window.fullname_input, form.full_name},
                                                          {window.username_input, form.username},
                                                          {window.password_input, form.password},
                                                          {window.confirm_input, form.confirmation}};
    for (const auto& [input, text] : fields) {
        input->input_field->clear();
        QTest::keyClicks(input->input_field, text);
    }
}

// Answers the reset-key prompt when it comes up, once, with `answer`.
void answer_prompt(std::function<void(ResetKeyPrompt*)> answer)
{
    // A timer is used because the prompt is modal: the press that opens it does not return until
    // it is closed, while timers still fire in its event loop.
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto* prompt = qobject_cast<ResetKeyPrompt*>(QApplication::activeModalWidget());
        // Another modal box, such as the account notice, fails the cast, so the timer goes on
        // looking until the prompt itself is on screen.
        if (!prompt || !prompt->isVisible()) return;
        // The timer owns the lambda now running, so it may only be deleted later. It is stopped
        // before the answer, since an answer that runs events could otherwise set off a second
        // one.
        poll->deleteLater();
        poll->stop();
        answer(prompt);
    });
    poll->start(5);
}

}  // namespace

// Lets QTest carry a Form in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(Form)

class TestRegistrationWindow : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so each of them starts with no users, no failed
    // sign-ins and an open database.
    void init() { fixture_ = std::make_unique<SignInFixture>(); }
    void cleanup() { fixture_.reset(); }

    void refusals_come_one_at_a_time_data();
    void refusals_come_one_at_a_time();
    void registers_signs_in_and_offers_the_key_data();
    void registers_signs_in_and_offers_the_key();
    void return_walks_the_fields_and_registers();
    void it_opens_on_the_first_field_and_tab_walks_the_fields();
    void a_second_window_finds_registration_closed();
    void a_taken_username_is_refused();
    void failed_automatic_sign_in_hands_over_nobody();
    void a_database_error_is_reported();
    void sign_in_link_only_asks();

private:
    // The window works on the fixture's auth object. Tests hold it in a local variable, so it is
    // gone before cleanup() drops the fixture.
    std::unique_ptr<RegistrationWindow> open_window()
    {
        auto window =
            std::make_unique<RegistrationWindow>(fixture_->auth, SignInFixture::identity(), fixture_->files());
        window->show();
        return window;
    }
    std::unique_ptr<SignInFixture> fixture_;
};

// Each row expects a single message even if several entries are wrong, which fixes the order of
// the checks: full name, user name, password length, then the confirmation.
void TestRegistrationWindow::refusals_come_one_at_a_time_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("shown");
    const QString name = QStringLiteral("warning | Validation | Full name is required.");
    const QString user = QStringLiteral("warning | Validation | Username must be at least 3 characters.");
    const QString password = QStringLiteral("warning | Validation | Password must be at least 4 characters.");
    const QString mismatch = QStringLiteral("warning | Mismatch | Passwords do not match.");
    QTest::newRow("all empty") << Form{} << name;
    QTest::newRow("all blanks") << Form{"  ", "  ", "  ", "  "} << name;
    QTest::newRow("everything wrong") << Form{"", "ab", "abc", "xyz"} << name;
    QTest::newRow("no user name") << Form{"Asha", "", "pw12", "pw12"} << user;
    // Six characters are typed but only two remain without the outer blanks, which is under the
    // minimum of 3.
    QTest::newRow("two letters in blanks") << Form{"Asha", "  ab  ", "pw12", "pw12"} << user;
    QTest::newRow("short password") << Form{"Asha", "abc", "abc", "abc"} << password;
    // Blanks around a password do not count, so six of them have length 0.
    QTest::newRow("password of blanks") << Form{"Asha", "abc", "      ", "      "} << password;
    // The passwords differ as well, but the length is checked first: 3 characters are refused
    // before the two are compared.
    QTest::newRow("short and different") << Form{"Asha", "abc", "abc", "abcd"} << password;
    QTest::newRow("different") << Form{"Asha", "abc", "abcd", "abce"} << mismatch;
    // The comparison respects case: abcd and ABCD are different passwords.
    QTest::newRow("confirmation in other case") << Form{"Asha", "abc", "abcd", "ABCD"} << mismatch;
    QTest::newRow("no confirmation") << Form{"Asha", "abc", "abcd", ""} << mismatch;
}

void TestRegistrationWindow::refusals_come_one_at_a_time()
{
    QFETCH(Form, form);
    QFETCH(QString, shown);
    auto window = open_window();
    QSignalSpy handed_over(window.get(), &RegistrationWindow::registrationSuccess);
    fill(*window, form);
    const QList<ShownBox> boxes = boxes_shown_by([&] { QTest::mouseClick(window->create_btn, Qt::LeftButton); });
    QCOMPARE(box_texts(boxes), QStringList{shown});
    QCOMPARE(fixture_->count(QStringLiteral("users")), 0);
    QCOMPARE(handed_over.count(), 0);
    // A refusal leaves the entries as typed, blanks included, so the user can correct them.
    QCOMPARE(window->fullname_input->text(), form.full_name);
    QCOMPARE(window->confirm_input->text(), form.confirmation);
    QVERIFY(window->create_btn->isEnabled());
    // The registration takes no confirmation, so it has nothing to refuse in a mismatch row and
    // would create the account.
    if (shown.contains(QLatin1String("| Mismatch |"))) return;
    // The registration itself refuses the same entries with the same message.
    QString refusal;
    // If nothing is thrown, refusal stays empty and the comparison below fails.
    try {
        fixture_->auth.register_first_super_admin(form.full_name, form.username, form.password);
    } catch (const DataError& error) {
        refusal = error.message();
    }
    QCOMPARE(QStringLiteral("warning | Validation | ") + refusal, shown);
    QCOMPARE(fixture_->count(QStringLiteral("users")), 0);
}

void TestRegistrationWindow::registers_signs_in_and_offers_the_key_data()
{
    QTest::addColumn<QString>("closing");
    QTest::newRow("skip") << "skip";
    QTest::newRow("escape") << "escape";
    QTest::newRow("title bar") << "close";
}

// Whichever way the prompt is closed, the registration must end the same. The handler runs in the
// middle of the button click, so what it notes is the state between the sign-in and the signal.
void TestRegistrationWindow::registers_signs_in_and_offers_the_key()
{
    QFETCH(QString, closing);
    auto window = open_window();
    QSignalSpy handed_over(window.get(), &RegistrationWindow::registrationSuccess);
    QStringList seen_at_prompt;
    answer_prompt([&](ResetKeyPrompt* prompt) {
        seen_at_prompt << prompt->windowTitle() << QString::number(handed_over.count())
                       << fixture_->auth.get_current_user().value_or(Record{}).value("username").toString();
        if (closing == QLatin1String("skip")) QTest::mouseClick(prompt->skip_btn, Qt::LeftButton);
        if (closing == QLatin1String("escape")) QTest::keyClick(prompt, Qt::Key_Escape);
        if (closing == QLatin1String("close")) prompt->close();
    });
    // The blanks around the entries are dropped before they are compared and stored: ' pw12 '
    // matches 'pw12', and the account is named 'asha'.
    fill(*window,
         {QStringLiteral("  Asha Rao "), QStringLiteral(" asha "), QStringLiteral(" pw12 "), QStringLiteral("pw12")});
    const QList<ShownBox> boxes = boxes_shown_by([&] { QTest::mouseClick(window->create_btn, Qt::LeftButton); });
    // The two escapes are Unicode isolate marks around the user name; they keep a name written
    // right to left from reordering the rest of the sentence.
    QCOMPARE(
        box_texts(boxes),
        QStringList{QStringLiteral(
            "info | Account Created | Super Admin '\u2068asha\u2069' registered successfully!\nYou can now sign in.")});
    // While the prompt is up, asha is already signed in but registrationSuccess has not been
    // emitted: its count is still 0.
    QCOMPARE(seen_at_prompt,
             (QStringList{QStringLiteral("Save Password Reset Key"), QStringLiteral("0"), QStringLiteral("asha")}));
    QCOMPARE(handed_over.count(), 1);
    QCOMPARE(handed_over.at(0).at(0).toBool(), true);
    const Record user = fixture_->auth.get_current_user().value_or(Record{});
    QCOMPARE(user.value("username").toString(), QStringLiteral("asha"));
    QCOMPARE(user.value("full_name").toString(), QStringLiteral("Asha Rao"));
    QCOMPARE(user.value("role").toString(), QStringLiteral("super_admin"));
    QCOMPARE(fixture_->count(QStringLiteral("users")), 1);
    QCOMPARE(fixture_->conn().scalar(QStringLiteral("SELECT action FROM activity_log")).toString(),
             QStringLiteral("login"));
    QVERIFY(!fixture_->conn().scalar(QStringLiteral("SELECT last_login FROM users")).isNull());
    QVERIFY(fixture_->questions.isEmpty());
    // The window does not close itself after success; that is left to whoever receives the signal.
    QVERIFY(window->isVisible());
}

void TestRegistrationWindow::return_walks_the_fields_and_registers()
{
    auto window = open_window();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QSignalSpy handed_over(window.get(), &RegistrationWindow::registrationSuccess);
    fill(*window, kAsha);
    const QList<AuthInput*> chain = {window->fullname_input, window->username_input, window->password_input,
                                     window->confirm_input};
    // The loop stops one short of the end, because Return in the last field registers instead of
    // moving on.
    for (qsizetype at = 0; at + 1 < chain.size(); ++at) {
        chain[at]->input_field->setFocus();
        QTest::keyClick(chain[at]->input_field, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), chain[at + 1]->input_field);
    }
    // Return in the first three fields must only move the focus, even though the form is complete.
    QCOMPARE(fixture_->count(QStringLiteral("users")), 0);
    answer_prompt([](ResetKeyPrompt* prompt) { prompt->reject(); });
    const QList<ShownBox> boxes =
        boxes_shown_by([&] { QTest::keyClick(window->confirm_input->input_field, Qt::Key_Return); });
    // The account notice is the one box counted; the reset-key prompt is not among them.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(handed_over.count(), 1);
    QCOMPARE(fixture_->count(QStringLiteral("users")), 1);
}

void TestRegistrationWindow::it_opens_on_the_first_field_and_tab_walks_the_fields()
{
    auto window = open_window();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(QApplication::focusWidget(), window->fullname_input->input_field);
    const QList<AuthInput*> chain = {window->fullname_input, window->username_input, window->password_input,
                                     window->confirm_input};
    for (qsizetype at = 0; at + 1 < chain.size(); ++at) {
        // The key goes to whatever has the focus, so each field must be exactly one Tab from the
        // one before. A focusable eye button between password and confirmation would break the
        // chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), chain[at + 1]->input_field);
    }
    // The eye still shows the password under the pointer.
    QTest::keyClicks(window->password_input->input_field, QStringLiteral("secret"));
    QTest::mouseClick(window->password_input->eye_btn, Qt::LeftButton);
    QCOMPARE(window->password_input->input_field->echoMode(), QLineEdit::Normal);
}

// Both windows open while there is no account, so the second can learn of the first one's only
// when its own button is pressed.
void TestRegistrationWindow::a_second_window_finds_registration_closed()
{
    auto first = open_window();
    auto second = open_window();
    QSignalSpy second_handed_over(second.get(), &RegistrationWindow::registrationSuccess);
    QSignalSpy second_to_sign_in(second.get(), &RegistrationWindow::signInRequested);
    answer_prompt([](ResetKeyPrompt* prompt) { prompt->reject(); });
    fill(*first, kAsha);
    boxes_shown_by([&] { QTest::mouseClick(first->create_btn, Qt::LeftButton); });
    QCOMPARE(fixture_->count(QStringLiteral("users")), 1);
    fill(*second,
         {QStringLiteral("Ravi Kumar"), QStringLiteral("ravi"), QStringLiteral("pw34"), QStringLiteral("pw34")});
    const QList<ShownBox> boxes = boxes_shown_by([&] { QTest::mouseClick(second->create_btn, Qt::LeftButton); });
    QCOMPARE(
        box_texts(boxes),
        QStringList{QStringLiteral("warning | Registration Closed | An admin account already exists. Please login.")});
    QCOMPARE(fixture_->count(QStringLiteral("users")), 1);
    QCOMPARE(fixture_->conn().scalar(QStringLiteral("SELECT username FROM users")).toString(), QStringLiteral("asha"));
    QCOMPARE(second_handed_over.count(), 0);
    // The refused window asks for the sign-in instead of reporting a registration.
    QCOMPARE(second_to_sign_in.count(), 1);
}

// The existing account is staff, not an admin, so registration is still open and it is the name
// that is refused. The user can choose another one, hence no request for the sign-in.
void TestRegistrationWindow::a_taken_username_is_refused()
{
    add_known_account(fixture_->conn(), QStringLiteral("asha"), QStringLiteral("staff"), QStringLiteral("{}"));
    auto window = open_window();
    QSignalSpy to_sign_in(window.get(), &RegistrationWindow::signInRequested);
    fill(*window, kAsha);
    QCOMPARE(box_texts(boxes_shown_by([&] { QTest::mouseClick(window->create_btn, Qt::LeftButton); })),
             QStringList{QStringLiteral("error | Error | Username '\u2068asha\u2069' is already taken.")});
    QCOMPARE(to_sign_in.count(), 0);
    QCOMPARE(fixture_->count(QStringLiteral("users")), 1);
    QCOMPARE(fixture_->conn().scalar(QStringLiteral("SELECT role FROM users")).toString(), QStringLiteral("staff"));
}

void TestRegistrationWindow::failed_automatic_sign_in_hands_over_nobody()
{
    // Five failed sign-ins for the name hold it back, so the automatic sign-in is refused.
    for (int i = 0; i < 5; ++i) fixture_->auth.login_throttle.record_failure(QStringLiteral("asha"));
    auto window = open_window();
    QSignalSpy handed_over(window.get(), &RegistrationWindow::registrationSuccess);
    bool prompted = false;
    answer_prompt([&](ResetKeyPrompt* prompt) {
        prompted = true;
        prompt->reject();
    });
    fill(*window, kAsha);
    const QList<ShownBox> boxes = boxes_shown_by([&] { QTest::mouseClick(window->create_btn, Qt::LeftButton); });
    // The first box is the account notice and the error follows it. value(1) gives an empty string
    // if there is no second box, so the check fails without reading past the end.
    QCOMPARE(box_texts(boxes).value(1),
             QStringLiteral("error | Error | Account created but auto-login failed. Please sign in manually."));
    QCOMPARE(boxes.size(), 2);
    QVERIFY(!prompted);
    // The signal still comes, with false: the account exists but nobody is signed in.
    QCOMPARE(handed_over.count(), 1);
    QCOMPARE(handed_over.at(0).at(0).toBool(), false);
    QCOMPARE(fixture_->count(QStringLiteral("users")), 1);
}

void TestRegistrationWindow::a_database_error_is_reported()
{
    auto window = open_window();
    fill(*window, kAsha);
    // Closed only after valid entries are in place, so the press gets past the field checks and
    // fails at the database.
    fixture_->database.close();
    const QList<ShownBox> boxes = boxes_shown_by([&] { QTest::mouseClick(window->create_btn, Qt::LeftButton); });
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(box_texts(boxes).at(0).startsWith(QStringLiteral("error | Error | Registration failed: ")),
             qPrintable(box_texts(boxes).at(0)));
    // The button must return to its resting state and text after an error, or the user could not
    // try again.
    QVERIFY(window->create_btn->isEnabled());
    QCOMPARE(window->create_btn->text(), QStringLiteral(" Create Account"));
}

void TestRegistrationWindow::sign_in_link_only_asks()
{
    auto window = open_window();
    QSignalSpy to_sign_in(window.get(), &RegistrationWindow::signInRequested);
    fill(*window, kAsha);
    QTest::mouseClick(window->sign_in_link, Qt::LeftButton);
    // The first click lands in the middle of the link and this one near its corner, so the whole
    // label has to react.
    QTest::mouseClick(window->sign_in_link, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(to_sign_in.count(), 2);
    QCOMPARE(fixture_->count(QStringLiteral("users")), 0);
    QCOMPARE(window->username_input->text(), QStringLiteral("asha"));
}

QTEST_MAIN(TestRegistrationWindow)
#include "test_registration_window.moc"
