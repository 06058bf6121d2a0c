// Expected hashes and decodings were computed outside this program, with Python's hashlib and
// base64 modules and cross-checked with `openssl kdf ... PBKDF2`.
#include "auth/security.h"

#include <QTest>

class TestSecurity : public QObject {
    Q_OBJECT

private slots:
    void hash_matches_independent_vectors_data();
    void hash_matches_independent_vectors();
    void lenient_base64_decoding_data();
    void lenient_base64_decoding();
    void generated_salt_is_sixteen_random_bytes();
    void verify_password_data();
    void verify_password();
};

void TestSecurity::hash_matches_independent_vectors_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("salt");
    QTest::addColumn<QString>("expected");

    const QString empty_salt_hash = QStringLiteral("YkbrVnLSIiniA1Uy3346NsoGJ2GWCApkuE5Et+1Iwvk=");
    const QString generated_salt_hash = QStringLiteral("6QVUAjfl0qlP3dZQ4zZ1+gBkKnpQ9NPJfI8WSGj9eZ8=");
    QTest::newRow("empty salt") << "admin123"
                                << "" << empty_salt_hash;
    QTest::newRow("null salt") << "admin123" << QString() << empty_salt_hash;
    QTest::newRow("blank salt") << "admin123"
                                << "   " << empty_salt_hash;
    QTest::newRow("padding-only salt") << "admin123"
                                       << "==" << empty_salt_hash;
    QTest::newRow("punctuation-only salt") << "admin123"
                                           << "-_.," << empty_salt_hash;
    QTest::newRow("generated salt") << "admin123"
                                    << "q83vEjRWeJCrze8SNFZ4kA==" << generated_salt_hash;
    QTest::newRow("salt with blanks and a line break") << "admin123"
                                                       << "q83v EjRW\neJCr ze8SNFZ4kA==" << generated_salt_hash;
    QTest::newRow("hex salt read as base64") << "admin123"
                                             << "0123456789abcdef0123456789abcdef"
                                             << "GAhxKz7YHNqzdzczGtzVDzDLuLoDXr0SSK/g7b9u//A=";
    QTest::newRow("three letters: used as text") << "admin123"
                                                 << "abc"
                                                 << "i50d6BkUU/+/Uw8B9aiJh1B6sSqY7JEgb7+YINXn/Ek=";
    QTest::newRow("five letters: used as text") << "admin123"
                                                << "abcde"
                                                << "TYinAaJa9rAAH1ITbB4dGZIStqmTGGBKbXbbl2rFKGA=";
    QTest::newRow("non-ASCII salt: used as UTF-8")
        << "admin123" << QString::fromUtf8("s\u00e4lzchen") << "EKrnuWDP8x7oZykdqzQVTcrTh6pnP/3JoNFX+95rFBw=";
    QTest::newRow("non-ASCII password") << QString::fromUtf8("p\u00e4ssw\u00f6rd") << "q83vEjRWeJCrze8SNFZ4kA=="
                                        << "k372iZEj7cDBGkRrQNVi3qa/SQg2W/LWBehGIr74EDs=";
    QTest::newRow("empty password") << ""
                                    << "q83vEjRWeJCrze8SNFZ4kA=="
                                    << "+Ej7Ybpn5mepEiWKcWxfhTFXUecufXPSwYg9bfTvxfg=";
    QTest::newRow("blanks in the password count") << " admin123 "
                                                  << "q83vEjRWeJCrze8SNFZ4kA=="
                                                  << "DkyqgpMzKtKOX01TCYfSokoz2tr+isDgIIiy0DsIjpE=";
}

void TestSecurity::hash_matches_independent_vectors()
{
    QFETCH(QString, password);
    QFETCH(QString, salt);
    QFETCH(QString, expected);
    const QString hash = hash_password(password, salt);
    QCOMPARE(hash, expected);
    QCOMPARE(hash.size(), 44);
    QVERIFY(hash.endsWith(QLatin1Char('=')) && !hash.endsWith(QLatin1String("==")));
}

void TestSecurity::lenient_base64_decoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << "" << true << QByteArray();
    QTest::newRow("blanks only") << "   " << true << QByteArray();
    QTest::newRow("padding only") << "==" << true << QByteArray();
    QTest::newRow("standard") << "q83vEjRWeJCrze8SNFZ4kA==" << true
                              << QByteArray::fromHex("abcdef1234567890abcdef1234567890");
    QTest::newRow("blanks, tab and line break skipped")
        << "q83v EjRW\neJCr\tze8SNFZ4kA==" << true << QByteArray::fromHex("abcdef1234567890abcdef1234567890");
    QTest::newRow("32 hex digits") << "0123456789abcdef0123456789abcdef" << true
                                   << QByteArray::fromHex("d35db7e39ebbf3d69b71d79fd35db7e39ebbf3d69b71d79f");
    QTest::newRow("padding after three ends decoding") << "abc=defg" << true << QByteArray::fromHex("69b7");
    QTest::newRow("padding after two ends decoding") << "ab==cd" << true << QByteArray::fromHex("69");
    QTest::newRow("text after the closing pad is ignored") << "YWJj\tZA==tail" << true << QByteArray("abcd");
    QTest::newRow("data character resets the pad count") << "ab=c" << false << QByteArray();
    QTest::newRow("three data characters unclosed") << "abc" << false << QByteArray();
    QTest::newRow("five data characters unclosed") << "abcde" << false << QByteArray();
    QTest::newRow("non-ASCII character") << QString::fromUtf8("q83v\u00e4EjRW") << false << QByteArray();
}

void TestSecurity::lenient_base64_decoding()
{
    QFETCH(QString, text);
    QFETCH(bool, decodes);
    QFETCH(QByteArray, bytes);
    const auto decoded = decode_lenient_base64(text);
    QCOMPARE(decoded.has_value(), decodes);
    if (decodes) QCOMPARE(decoded->toHex(), bytes.toHex());
}

void TestSecurity::generated_salt_is_sixteen_random_bytes()
{
    const QString first = generate_salt();
    const QString second = generate_salt();
    QCOMPARE(first.size(), 24);
    QVERIFY(first.endsWith(QLatin1String("==")));
    const auto decoded = QByteArray::fromBase64Encoding(first.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    QVERIFY(decoded);
    QCOMPARE(decoded.decoded.size(), 16);
    QVERIFY(first != second);
}

void TestSecurity::verify_password_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QVariant>("expected_hash");
    QTest::addColumn<bool>("accepted");

    const QString stored = QStringLiteral("6QVUAjfl0qlP3dZQ4zZ1+gBkKnpQ9NPJfI8WSGj9eZ8=");
    QString one_letter_case = stored;
    one_letter_case[1] = QLatin1Char('q');
    QTest::newRow("right password") << "admin123" << QVariant(stored) << true;
    QTest::newRow("wrong password") << "admin124" << QVariant(stored) << false;
    QTest::newRow("one letter in other case") << "admin123" << QVariant(one_letter_case) << false;
    QTest::newRow("hash cut short") << "admin123" << QVariant(stored.left(43)) << false;
    QTest::newRow("absent hash") << "admin123" << QVariant() << false;
    QTest::newRow("hash that is no text") << "admin123" << QVariant(42) << false;
}

void TestSecurity::verify_password()
{
    QFETCH(QString, password);
    QFETCH(QVariant, expected_hash);
    QFETCH(bool, accepted);
    QCOMPARE(::verify_password(password, QStringLiteral("q83vEjRWeJCrze8SNFZ4kA=="), expected_hash), accepted);
}

QTEST_GUILESS_MAIN(TestSecurity)
#include "test_security.moc"
