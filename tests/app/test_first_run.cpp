// The first start end to end on a database file: register, save the reset-key file, sign in,
// forget the password and reset it from that file in both of its forms.
#include "app/login/auth_input.h"
#include "app/login/auth_primary_button.h"
#include "app/login/auth_secondary_button.h"
#include "app/login/loading_button.h"
#include "app/login/login_window.h"
#include "app/login/password_reset_dialog.h"
#include "app/login/pressable_label.h"
#include "app/login/registration_window.h"
#include "app/login/reset_key_prompt.h"
#include "data/json_text.h"
#include "permissions/permission_manager.h"
#include "support/sign_in_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString kUsername = QString::fromUtf8("j\u00fcrgen");
// SHA-256 fingerprint of kTestIdentity.machine_id under the key file's label, worked out outside
// the program; the identifier itself must not be in the file.
const QString kMachineFingerprint = QStringLiteral("126e488dc561296ba83e43342fff3c2bd31ae74ee1c169e55c465b701734e2e4");

// QTest types ASCII only; other text is put in as a paste would.
void type_into(AuthInput* input, const QString& text)
{
    input->input_field->clear();
    bool ascii = true;
    for (const QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        QTest::keyClicks(input->input_field, text);
    } else {
        input->input_field->insert(text);
    }
}

}  // namespace

class TestFirstRun : public QObject {
    Q_OBJECT

private slots:
    void register_save_the_key_sign_in_and_reset();

private:
    void register_and_save_key(const QString& key_path);
    void sign_in(const QString& password, bool accepted);
    // Opens the reset dialog from the sign-in window and lets `use` work it.
    void through_reset_dialog(const std::function<void(PasswordResetDialog*)>& use);

    SignInFixture fixture_;
};

void TestFirstRun::register_and_save_key(const QString& key_path)
{
    RegistrationWindow window(fixture_.auth, SignInFixture::identity(), fixture_.files());
    window.show();
    QSignalSpy handed_over(&window, &RegistrationWindow::registrationSuccess);
    type_into(window.fullname_input, QStringLiteral("J\u00fcrgen Weber"));
    type_into(window.username_input, kUsername);
    type_into(window.password_input, QStringLiteral("first pw"));
    type_into(window.confirm_input, QStringLiteral("first pw"));

    fixture_.file_answers = {QString(), key_path};
    QStringList prompt_after;
    auto* poll = new QTimer;
    connect(poll, &QTimer::timeout, poll, [&, poll] {
        auto* prompt = qobject_cast<ResetKeyPrompt*>(QApplication::activeModalWidget());
        if (!prompt) return;
        poll->stop();
        QTest::mouseClick(prompt->save_btn, Qt::LeftButton);  // the choice is cancelled
        prompt_after << (prompt->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        QTest::mouseClick(prompt->save_btn, Qt::LeftButton);  // returns once the "Saved" box is answered
        prompt_after << (prompt->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
    });
    poll->start(5);
    const QStringList shown = box_texts(boxes_shown_by([&] { QTest::mouseClick(window.create_btn, Qt::LeftButton); }));
    delete poll;

    QCOMPARE(
        shown,
        (QStringList{
            QStringLiteral(
                "info | Account Created | Super Admin '\u2068%1\u2069' registered successfully!\nYou can now sign in.")
                .arg(kUsername),
            QStringLiteral("info | Saved | Reset key saved successfully to:\n") + key_path,
        }));
    QCOMPARE(prompt_after, (QStringList{QStringLiteral("open"), QStringLiteral("closed")}));
    QCOMPARE(handed_over.count(), 1);
    QCOMPARE(handed_over.at(0).at(0).toBool(), true);
    QCOMPARE(fixture_.auth.get_current_user().value_or(Record{}).value("username").toString(), kUsername);
    const QStringList asked{QStringLiteral("Save Reset Key"), kUsername + QStringLiteral("_reset_key.json"),
                            QStringLiteral("JSON Files (*.json);;Text Files (*.txt)")};
    QCOMPARE(fixture_.questions, (QList<QStringList>{asked, asked}));
}

void TestFirstRun::sign_in(const QString& password, bool accepted)
{
    LoginWindow window(fixture_.auth, SignInFixture::identity(), fixture_.files());
    window.show();
    QVERIFY(!window.register_link);
    QSignalSpy signed_in(&window, &LoginWindow::loginSuccess);
    type_into(window.username_input, kUsername);
    type_into(window.password_input, password);
    const QStringList shown =
        box_texts(boxes_shown_by([&] { QTest::keyClick(window.password_input->input_field, Qt::Key_Return); }));
    QCOMPARE(signed_in.count(), accepted ? 1 : 0);
    QCOMPARE(shown, accepted ? QStringList()
                             : QStringList{QStringLiteral("error | Login Failed | Invalid username or password.")});
    fixture_.auth.logout();
}

void TestFirstRun::through_reset_dialog(const std::function<void(PasswordResetDialog*)>& use)
{
    LoginWindow window(fixture_.auth, SignInFixture::identity(), fixture_.files());
    window.show();
    bool used = false;
    answer_next_modal([&](QDialog* dialog) {
        used = true;
        use(qobject_cast<PasswordResetDialog*>(dialog));
    });
    QTest::mouseClick(window.forgot_btn, Qt::LeftButton);
    QVERIFY(used);
}

void TestFirstRun::register_save_the_key_sign_in_and_reset()
{
    const QString key_path =
        fixture_.app_data.root() + QStringLiteral("/saved/") + kUsername + QStringLiteral("_reset_key.json");
    QDir().mkpath(QFileInfo(key_path).absolutePath());
    register_and_save_key(key_path);

    const Record row = fixture_.conn().query_one(QStringLiteral("SELECT * FROM users")).value();
    QCOMPARE(row.value("role").toString(), QStringLiteral("super_admin"));
    QCOMPARE(row.value("full_name").toString(), QStringLiteral("J\u00fcrgen Weber"));
    QCOMPARE(row.value("email").toString(), QString(""));
    QCOMPARE(row.value("phone").toString(), QString(""));
    QCOMPARE(row.value("active").toInt(), 1);
    QCOMPARE(row.value("salt"), row.value("password_salt"));
    const QString permissions = row.value("permissions_json").toString();
    QVERIFY2(permissions.startsWith(
                 QStringLiteral("{\"dashboard\": [\"create\", \"read\", \"update\", \"delete\"], \"patients\": [")),
             qPrintable(permissions));
    const Json stored = json_loads(permissions);
    QCOMPARE(stored.size(), std::size_t(MODULES.size()));
    for (const QString& module : MODULES) QCOMPARE(stored.at(module.toStdString()).size(), std::size_t(4));

    const QByteArray expected_file =
        "{\n"
        "    \"username\": \"j\\u00fcrgen\",\n"
        "    \"reset_key\": \"" + kTestResetKey.toLatin1() + "\",\n"
        "    \"machine_id\": \"" + kMachineFingerprint.toLatin1() + "\",\n"
        "    \"instructions\": \"Use this key in the 'Forgot Password' dialog to reset your password. You can also "
        "upload this file directly.\"\n"
        "}";
    QCOMPARE(read_file(key_path), expected_file);
    // Whoever can read the key can reset any password: the owner alone may.
    QCOMPARE(QFileInfo(key_path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner);

    sign_in(QStringLiteral("first pw"), true);

    // The saved JSON file fills both fields.
    through_reset_dialog([&](PasswordResetDialog* dialog) {
        fixture_.file_answers = {key_path};
        QTest::mouseClick(dialog->browse_btn, Qt::LeftButton);
        QCOMPARE(dialog->username_input->text(), kUsername);
        QCOMPARE(dialog->reset_key_input->text(), kTestResetKey);
        type_into(dialog->new_pwd_input, QStringLiteral("second pw"));
        type_into(dialog->confirm_pwd_input, QStringLiteral("second pw"));
        QCOMPARE(box_texts(boxes_shown_by([&] { QTest::mouseClick(dialog->reset_btn, Qt::LeftButton); })),
                 QStringList{QStringLiteral("info | Success | Password has been reset. You can now log in.")});
    });
    sign_in(QStringLiteral("first pw"), false);
    sign_in(QStringLiteral("second pw"), true);

    // The key alone in a text file, as an administrator would hand it over.
    const QString text_path = fixture_.app_data.root() + QStringLiteral("/saved/key.txt");
    write_file(text_path, kTestResetKey.toLower().toLatin1() + "\n");
    through_reset_dialog([&](PasswordResetDialog* dialog) {
        type_into(dialog->username_input, kUsername);
        fixture_.file_answers = {text_path};
        QTest::mouseClick(dialog->browse_btn, Qt::LeftButton);
        QCOMPARE(dialog->reset_key_input->text(), kTestResetKey.toLower());
        type_into(dialog->new_pwd_input, QStringLiteral("third pw"));
        type_into(dialog->confirm_pwd_input, QStringLiteral("third pw"));
        QCOMPARE(box_texts(boxes_shown_by([&] { QTest::mouseClick(dialog->reset_btn, Qt::LeftButton); })),
                 QStringList{QStringLiteral("info | Success | Password has been reset. You can now log in.")});
    });
    sign_in(QStringLiteral("second pw"), false);
    sign_in(QStringLiteral("third pw"), true);

    QCOMPARE(fixture_.conn()
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM activity_log WHERE action = 'password_reset' "
                                        "AND module = 'auth'"))
                 .toInt(),
             2);
    QCOMPARE(fixture_.count(QStringLiteral("users")), 1);
}

QTEST_MAIN(TestFirstRun)
#include "test_first_run.moc"
