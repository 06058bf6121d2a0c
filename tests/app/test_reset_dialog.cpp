/*
 * Drives the dialog that sets a new password from a reset key, either typed or read from a file.
 * Each test starts with one known staff account and an open dialog; it presses a button and
 * compares the boxes shown, the fields left behind and the stored data. Whether the password
 * changed is found by signing in through a second AuthManager on the same database. Several rows
 * also call the reset directly, to hold the dialog and the code under it to the same rules.
 */
#include "app/login/auth_input.h"
#include "app/login/auth_secondary_button.h"
#include "app/login/loading_button.h"
#include "app/login/password_reset_dialog.h"
#include "core/errors.h"
#include "support/known_account.h"
#include "support/sign_in_fixture.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

// Entries in the order of the dialog's fields; the rows fill it by position.
struct Fields {
    QString username;
    QString key;
    QString new_password;
    QString confirmation;
};

// A wrong key and an unknown user give the same message, so it does not tell which of the two was
// wrong.
const QString kFailed = QStringLiteral("error | Failed | Invalid reset key or username.");
const QString kInvalidFile = QStringLiteral("warning | Invalid File | Could not find a valid reset key in this file.");
// The reset_key in this text has to stay equal to kTestResetKey, which the file rows expect to
// find in the key field.
const QString kRegistrationFile = QStringLiteral(
    "{\n    \"username\": \"amna\",\n    \"reset_key\": \"0DFA7F88DAF7AB0A\",\n    \"machine_id\": \"ab12\",\n"
    "    \"instructions\": \"Use this key\"\n}");

}  // namespace

Q_DECLARE_METATYPE(Fields)

class TestResetDialog : public QObject {
    Q_OBJECT

private slots:
    // The account must be in the database before a test acts on the dialog, since both the resets
    // and the sign-ins look for it.
    void init()
    {
        fixture_ = std::make_unique<SignInFixture>();
        add_known_account(fixture_->conn(), QStringLiteral("amna"), QStringLiteral("staff"), QStringLiteral("{}"));
        dialog_ = std::make_unique<PasswordResetDialog>(nullptr, fixture_->auth, SignInFixture::identity(),
                                                        fixture_->files());
        dialog_->show();
    }
    // The dialog was built on the fixture's auth object, so it has to go first.
    void cleanup()
    {
        dialog_.reset();
        fixture_.reset();
    }

    void refusals_keep_the_password_data();
    void refusals_keep_the_password();
    void the_window_and_the_reset_refuse_alike_data();
    void the_window_and_the_reset_refuse_alike();
    void reset_with_the_key();
    void key_from_a_file_data();
    void key_from_a_file();
    void unreadable_files_are_reported_data();
    void unreadable_files_are_reported();
    void repeated_wrong_keys_make_the_user_wait();
    void a_database_error_is_reported();

private:
    void fill(const Fields& fields)
    {
        const QList<std::pair<AuthInput*, QString>> inputs = {{dialog_->username_input, fields.username},
                                                              {dialog_->reset_key_input, fields.key},
                                                              {dialog_->new_pwd_input, fields.new_password},
                                                              {dialog_->confirm_pwd_input, fields.confirmation}};
        for (const auto& [input, text] : inputs) {
            input->input_field->clear();
            QTest::keyClicks(input->input_field, text);
        }
    }
    // Fills the dialog, presses its button and returns the text of each box shown, as 'kind |
    // title | message'.
    QStringList reset(const Fields& fields)
    {
        fill(fields);
        return box_texts(boxes_shown_by([&] { QTest::mouseClick(dialog_->reset_btn, Qt::LeftButton); }));
    }
    // Uses its own AuthManager, so a trial sign-in leaves nobody signed in on fixture_->auth,
    // which reset_with_the_key checks.
    bool signs_in(const QString& password)
    {
        AuthManager other(fixture_->database);
        return other.login(QStringLiteral("amna"), password);
    }

    std::unique_ptr<SignInFixture> fixture_;
    std::unique_ptr<PasswordResetDialog> dialog_;
};

// The rows fix the order of the checks: all fields present, passwords equal, password length, and
// only then key and user name.
void TestResetDialog::refusals_keep_the_password_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("shown");
    const QString required = QStringLiteral("warning | Validation | All fields are required.");
    const QString mismatch = QStringLiteral("warning | Mismatch | Passwords do not match.");
    const QString length = QStringLiteral("warning | Validation | Password must be at least 4 characters.");
    QTest::newRow("all empty") << Fields{} << required;
    QTest::newRow("no confirmation") << Fields{"amna", kTestResetKey, "abcd", ""} << required;
    QTest::newRow("key of blanks") << Fields{"amna", "    ", "abcd", "abcd"} << required;
    // Both passwords are too short as well, but the mismatch is reported first. The registration
    // window checks these two the other way round.
    QTest::newRow("different, and short") << Fields{"amna", kTestResetKey, "abc", "abd"} << mismatch;
    QTest::newRow("in other case") << Fields{"amna", kTestResetKey, "abcd", "ABCD"} << mismatch;
    QTest::newRow("three characters") << Fields{"amna", kTestResetKey, "abc", "abc"} << length;
    // Four characters are enough, so this row gets as far as the key, which is wrong only in its
    // last character.
    QTest::newRow("four characters, wrong key") << Fields{"amna", "0DFA7F88DAF7AB0B", "abcd", "abcd"} << kFailed;
    // Blanks are dropped around a key but not inside it.
    QTest::newRow("key with a blank inside") << Fields{"amna", "0DFA7F88 DAF7AB0A", "abcd", "abcd"} << kFailed;
    QTest::newRow("no such user") << Fields{"nobody", kTestResetKey, "abcd", "abcd"} << kFailed;
    QTest::newRow("user in other case") << Fields{"Amna", kTestResetKey, "abcd", "abcd"} << kFailed;
    // The entry is taken as a plain user name and matches no account.
    QTest::newRow("injection") << Fields{"' OR 1=1 --", kTestResetKey, "abcd", "abcd"} << kFailed;
}

void TestResetDialog::refusals_keep_the_password()
{
    QFETCH(Fields, fields);
    QFETCH(QString, shown);
    QCOMPARE(reset(fields), QStringList{shown});
    QVERIFY(dialog_->isVisible());
    QCOMPARE(dialog_->username_input->text(), fields.username);
    QCOMPARE(dialog_->reset_key_input->text(), fields.key);
    QCOMPARE(dialog_->confirm_pwd_input->text(), fields.confirmation);
    QVERIFY(dialog_->reset_btn->isEnabled());
    QCOMPARE(dialog_->reset_btn->text(), QStringLiteral(" Reset Password"));
    // The old password must still work after any refusal. This sign-in may write to the log
    // itself, so the count below looks only at password_reset entries.
    QVERIFY(signs_in(kKnownPassword));
    QCOMPARE(fixture_->conn()
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM activity_log WHERE action = 'password_reset'"))
                 .toInt(),
             0);
}

// The reset itself refuses what the window refuses, with the window's message.
void TestResetDialog::the_window_and_the_reset_refuse_alike_data()
{
    // There is no column for the confirmation: the test types the password twice, so no row can
    // end in a mismatch.
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("password");
    QTest::newRow("password of blanks") << "amna" << kTestResetKey << "    ";
    QTest::newRow("one character") << "amna" << kTestResetKey << "x";
    // Seven characters are typed, but three remain without the outer blanks, one under the
    // minimum.
    QTest::newRow("three characters in blanks") << "amna" << kTestResetKey << "  abc  ";
    QTest::newRow("blank username") << "   " << kTestResetKey << "abcd";
    QTest::newRow("key of blanks") << "amna"
                                   << "  "
                                   << "abcd";
}

void TestResetDialog::the_window_and_the_reset_refuse_alike()
{
    QFETCH(QString, username);
    QFETCH(QString, key);
    QFETCH(QString, password);
    const QStringList shown = reset({username, key, password, password});
    QCOMPARE(shown.size(), 1);
    QString refusal;
    try {
        // Passes the raw entries, blanks included, so the reset has to trim and check them by
        // itself. Without an exception refusal stays empty and the comparison fails.
        fixture_->auth.reset_password_with_key(username, password, key, kTestIdentity.machine_id,
                                               kTestIdentity.installation_id);
    } catch (const DataError& error) {
        refusal = error.message();
    }
    QCOMPARE(QStringLiteral("warning | Validation | ") + refusal, shown.first());
    // Has to come before signs_in, because a successful sign-in adds its own entry to the log.
    QCOMPARE(fixture_->count(QStringLiteral("activity_log")), 0);
    QVERIFY(signs_in(kKnownPassword));
}

void TestResetDialog::reset_with_the_key()
{
    // The key is accepted in lower case and with a blank before it. The new password loses its
    // outer blanks but keeps the inner one, so '  new pw ' equals the confirmation 'new pw'.
    QCOMPARE(reset({QStringLiteral(" amna "), QStringLiteral(" ") + kTestResetKey.toLower(),
                    QStringLiteral("  new pw "), QStringLiteral("new pw")}),
             QStringList{QStringLiteral("info | Success | Password has been reset. You can now log in.")});
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QVERIFY(!signs_in(kKnownPassword));
    // The password was stored without the outer blanks, and a sign-in does not strip them, so the
    // text as typed is refused.
    QVERIFY(!signs_in(QStringLiteral("  new pw ")));
    QVERIFY(signs_in(QStringLiteral("new pw")));
    // A reset changes the password only; the user still has to sign in.
    QVERIFY(!fixture_->auth.get_current_user());
    const Record entry = fixture_->conn()
                             .query_one(QStringLiteral("SELECT * FROM activity_log WHERE action = 'password_reset'"))
                             .value_or(Record{});
    QCOMPARE(entry.value("username").toString(), QStringLiteral("amna"));
    QCOMPARE(entry.value("module").toString(), QStringLiteral("auth"));
    QCOMPARE(entry.value("user_id").toLongLong(),
             fixture_->conn().scalar(QStringLiteral("SELECT id FROM users WHERE username = 'amna'")).toLongLong());
}

// The columns username and key hold what the fields must show afterwards. The test puts 'typed'
// into the key field beforehand, so that word means the key was left alone. An empty shown means
// no box at all.
void TestResetDialog::key_from_a_file_data()
{
    QTest::addColumn<QString>("file_name");  // empty: the choice is cancelled
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("typed_username");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    const QByteArray file = kRegistrationFile.toUtf8();
    QTest::newRow("cancelled") << "" << QByteArray() << ""
                               << ""
                               << "typed"
                               << "";
    QTest::newRow("file fills both") << "amna_reset_key.json" << file << ""
                                     << "amna" << kTestResetKey << "";
    // A name already in the field wins over the one in the file; the key is taken all the same.
    QTest::newRow("typed name kept") << "k.json" << file << "ravi"
                                     << "ravi" << kTestResetKey << "";
    // Only a truly empty field is filled from the file. Two blanks are not trimmed here, so they
    // stay.
    QTest::newRow("blanks count as a name") << "k.json" << file << "  "
                                            << "  " << kTestResetKey << "";
    // Valid JSON without a key brings up no message, and its user name is still taken over.
    QTest::newRow("no key in it") << "k.json" << QByteArray("{\"username\": \"amna\"}") << ""
                                  << "amna"
                                  << "typed"
                                  << "";
    QTest::newRow("not an object") << "k.json" << QByteArray("[1, 2]") << ""
                                   << ""
                                   << "typed"
                                   << "";
    // The extension is compared with case, so this file is read as plain text. The whole JSON text
    // is then taken as the key and is far longer than 16 characters.
    QTest::newRow("capital extension is text") << "K.JSON" << file << ""
                                               << ""
                                               << "typed" << kInvalidFile;
    QTest::newRow("json saved as text") << "k.txt" << file << ""
                                        << ""
                                        << "typed" << kInvalidFile;
    // Outer blanks and the line break are dropped, which leaves 16 characters. Their case is kept
    // as it is in the file.
    QTest::newRow("plain key and line break") << "k.txt" << QByteArray("  0dfa7f88daf7ab0a\r\n") << ""
                                              << ""
                                              << "0dfa7f88daf7ab0a"
                                              << "";
    // For a text file only the length counts: 4 + 1 + 4 + 1 + 4 + 1 + 1 gives 16 characters,
    // though they are not hexadecimal. Whether the key is right is decided at the reset.
    QTest::newRow("any sixteen characters") << "k.key" << QByteArray("zzzz-zzzz-zzzz-z") << ""
                                            << ""
                                            << "zzzz-zzzz-zzzz-z"
                                            << "";
    QTest::newRow("fifteen") << "k.txt" << QByteArray("0DFA7F88DAF7AB0") << ""
                             << ""
                             << "typed" << kInvalidFile;
    QTest::newRow("seventeen") << "k.txt" << QByteArray("0DFA7F88DAF7AB0AB") << ""
                               << ""
                               << "typed" << kInvalidFile;
    QTest::newRow("empty") << "k.txt" << QByteArray() << ""
                           << ""
                           << "typed" << kInvalidFile;
}

void TestResetDialog::key_from_a_file()
{
    QFETCH(QString, file_name);
    QFETCH(QByteArray, content);
    QFETCH(QString, typed_username);
    QFETCH(QString, username);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    const QString path = fixture_->app_data.root() + QStringLiteral("/keys/") + file_name;
    if (!file_name.isEmpty()) write_file(path, content);
    // The answer is laid down before the click, and an empty path stands for a cancelled choice.
    fixture_->file_answers << (file_name.isEmpty() ? QString() : path);
    dialog_->username_input->input_field->setText(typed_username);
    dialog_->reset_key_input->input_field->setText(QStringLiteral("typed"));
    const QList<ShownBox> boxes = boxes_shown_by([&] { QTest::mouseClick(dialog_->browse_btn, Qt::LeftButton); });
    QCOMPARE(box_texts(boxes), shown.isEmpty() ? QStringList() : QStringList{shown});
    QCOMPARE(dialog_->username_input->text(), username);
    QCOMPARE(dialog_->reset_key_input->text(), key);
    // One click asks for a file exactly once; the second part of the recorded question is the file
    // filter.
    QCOMPARE(fixture_->questions.size(), 1);
    QCOMPARE(fixture_->questions.at(0).at(1), QStringLiteral("Reset Key Files (*.json *.txt);;All Files (*)"));
    QVERIFY(dialog_->isVisible());
}

void TestResetDialog::unreadable_files_are_reported_data()
{
    QTest::addColumn<QString>("file_name");
    QTest::addColumn<QByteArray>("content");  // a null array: no file at all
    // The object breaks off after the colon, so parsing fails and an error is shown. Valid JSON of
    // the wrong shape is passed over silently in key_from_a_file.
    QTest::newRow("not json") << "k.json" << QByteArray("{\"reset_key\": ");
    QTest::newRow("not text") << "k.txt"
                              << QByteArray("\xff\xfe\xfa\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c");
    QTest::newRow("missing") << "gone.txt" << QByteArray();
}

void TestResetDialog::unreadable_files_are_reported()
{
    QFETCH(QString, file_name);
    QFETCH(QByteArray, content);
    const QString path = fixture_->app_data.root() + QStringLiteral("/") + file_name;
    if (!content.isNull()) write_file(path, content);
    fixture_->file_answers << path;
    dialog_->reset_key_input->input_field->setText(QStringLiteral("typed"));
    const QStringList shown =
        box_texts(boxes_shown_by([&] { QTest::mouseClick(dialog_->browse_btn, Qt::LeftButton); }));
    QCOMPARE(shown.size(), 1);
    const QString prefix = QStringLiteral("error | Error | Failed to read file:\n");
    // The reason after the prefix differs from row to row, so the check asks only that there is
    // one.
    QVERIFY2(shown.at(0).startsWith(prefix) && shown.at(0).size() > prefix.size(), qPrintable(shown.at(0)));
    QCOMPARE(dialog_->reset_key_input->text(), QStringLiteral("typed"));
}

// Five wrong keys are each answered as usual; the sixth try is held back even though its key is
// right.
void TestResetDialog::repeated_wrong_keys_make_the_user_wait()
{
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(reset({QStringLiteral("amna"), QStringLiteral("FFFFFFFFFFFFFFFF"), QStringLiteral("abcd"),
                        QStringLiteral("abcd")}),
                 QStringList{kFailed});
    }
    const Fields right{QStringLiteral("amna"), kTestResetKey, QStringLiteral("abcd"), QStringLiteral("abcd")};
    QCOMPARE(reset(right), QStringList{QStringLiteral("warning | Too Many Attempts | Too many failed attempts for this "
                                                      "user name. Please wait 1 second and try again.")});
    QVERIFY(signs_in(kKnownPassword));
    // Moves the fixture's clock on by the one second named in the message, so the test does not
    // have to wait. The same entries then succeed.
    fixture_->now_ms += 1000;
    QCOMPARE(reset(right),
             QStringList{QStringLiteral("info | Success | Password has been reset. You can now log in.")});
    QVERIFY(signs_in(QStringLiteral("abcd")));
}

void TestResetDialog::a_database_error_is_reported()
{
    fixture_->database.close();
    const QStringList shown =
        reset({QStringLiteral("amna"), kTestResetKey, QStringLiteral("abcd"), QStringLiteral("abcd")});
    QCOMPARE(shown.size(), 1);
    // Only the start is compared, since the text after the line break comes from the failure
    // itself.
    QVERIFY2(shown.at(0).startsWith(QStringLiteral("error | Error | The password could not be reset:\n")),
             qPrintable(shown.at(0)));
    // The dialog stays open with its button enabled, so the user can try again.
    QVERIFY(dialog_->isVisible());
    QVERIFY(dialog_->reset_btn->isEnabled());
}

QTEST_MAIN(TestResetDialog)
#include "test_reset_dialog.moc"
