// Expected keys are the first 16 hexadecimal digits of `printf 'device:installation:salt' | sha256sum`,
// in capitals; the file text was produced with Python's json.dumps(..., indent=4).
#include "auth/auth_manager.h"
#include "auth/reset_key_file.h"
#include "support/temp_app_data.h"

#include <QRegularExpression>
#include <QTest>

class TestResetKey : public QObject {
    Q_OBJECT

private slots:
    void generated_key_matches_vectors_data();
    void generated_key_matches_vectors();
    void reset_salt_is_a_setting();
    void verification_data();
    void verification();
    void key_file_carries_only_a_fingerprint();
};

void TestResetKey::generated_key_matches_vectors_data()
{
    QTest::addColumn<QString>("machine_id");
    QTest::addColumn<QString>("installation_id");
    QTest::addColumn<QString>("salt");
    QTest::addColumn<QString>("key");
    QTest::newRow("shipped salt") << "DEV-1234"
                                  << "INST-5678"
                                  << "CORVUN-RESET"
                                  << "0DFA7F88DAF7AB0A";
    QTest::newRow("identifiers swapped") << "INST-5678"
                                         << "DEV-1234"
                                         << "CORVUN-RESET"
                                         << "FFE448EF27F3EA11";
    QTest::newRow("another salt") << "DEV-1234"
                                  << "INST-5678"
                                  << "OTHER-SALT12"
                                  << "60057230AD624EB9";
    QTest::newRow("identifier outside ASCII") << QString::fromUtf8("Ger\u00e4t-7") << "INST-5678"
                                              << "CORVUN-RESET"
                                              << "687D8FC94279A89E";
}

void TestResetKey::generated_key_matches_vectors()
{
    QFETCH(QString, machine_id);
    QFETCH(QString, installation_id);
    QFETCH(QString, salt);
    QFETCH(QString, key);
    QCOMPARE(AuthManager::generate_reset_key(machine_id, installation_id, salt), key);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{16}$")).match(key).hasMatch());
}

void TestResetKey::reset_salt_is_a_setting()
{
    QCOMPARE(password_reset_salt(), QStringLiteral("CORVUN-RESET"));
    QCOMPARE(AuthManager::generate_reset_key(QStringLiteral("DEV-1234"), QStringLiteral("INST-5678")),
             QStringLiteral("0DFA7F88DAF7AB0A"));
    qputenv(kResetSaltVariable, "OTHER-SALT12");
    QCOMPARE(AuthManager::generate_reset_key(QStringLiteral("DEV-1234"), QStringLiteral("INST-5678")),
             QStringLiteral("60057230AD624EB9"));
    qunsetenv(kResetSaltVariable);
}

void TestResetKey::verification_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("as generated") << "0DFA7F88DAF7AB0A" << true;
    QTest::newRow("lower case") << "0dfa7f88daf7ab0a" << true;
    QTest::newRow("mixed case") << "0dFa7F88dAf7aB0a" << true;
    QTest::newRow("blank before") << " 0DFA7F88DAF7AB0A" << false;
    QTest::newRow("blank after") << "0DFA7F88DAF7AB0A " << false;
    QTest::newRow("one digit short") << "0DFA7F88DAF7AB0" << false;
    QTest::newRow("made with another salt") << "60057230AD624EB9" << false;
    QTest::newRow("empty") << "" << false;
}

void TestResetKey::verification()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    TempAppData app_data;
    LocalDatabase database(app_data.root() + QStringLiteral("/lab.db"));
    AuthManager manager(database);
    QCOMPARE(manager.verify_reset_key(typed, QStringLiteral("DEV-1234"), QStringLiteral("INST-5678")), accepted);
}

void TestResetKey::key_file_carries_only_a_fingerprint()
{
    const QString text = reset_key_file_text(QString::fromUtf8("M\u00fcller"), QStringLiteral("0DFA7F88DAF7AB0A"),
                                             QStringLiteral("DEV-1234"));
    const QString expected = QStringLiteral(
        "{\n"
        "    \"username\": \"M\\u00fcller\",\n"
        "    \"reset_key\": \"0DFA7F88DAF7AB0A\",\n"
        "    \"machine_id\": \"126e488dc561296ba83e43342fff3c2bd31ae74ee1c169e55c465b701734e2e4\",\n"
        "    \"instructions\": \"Use this key in the 'Forgot Password' dialog to reset your password. You can also "
        "upload this file directly.\"\n"
        "}");
    QCOMPARE(text, expected);
    QVERIFY(!text.contains(QLatin1String("DEV-1234")));
}

QTEST_GUILESS_MAIN(TestResetKey)
#include "test_reset_key.moc"
