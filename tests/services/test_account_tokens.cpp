// The account tokens across restarts: the encrypted file read back from outside, and what the
// sign-in service does with stored tokens (restore, refresh, hand over, sign out).
#include "fakes/fake_vendor_backend.h"
#include "services/backend/backend_config.h"
#include "services/backend/google_signin_service.h"
#include "services/backend/http_session.h"
#include "services/backend/tls_trust.h"
#include "services/backend/token_file.h"
#include "services/backend/token_store.h"
#include "services/service_hub.h"
#include "support/backend_fixture.h"
#include "support/openssl_token_text.h"
#include "support/captured_log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Part of the key of every token file here. The helpers below share it by default, so a file
// written by one can be read by the others.
const QString kDevice = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");

// Building a service loads the stored tokens, so a second call over the same fixture plays a
// restart of the program. The service keeps a pointer to the session, which therefore has to
// outlive it.
std::unique_ptr<GoogleSignInService> service_on(HttpSession& session, const QString& device = kDevice)
{
    GoogleSignInService::Options options;
    options.session = &session;
    options.device_id = [device] { return device; };
    return std::make_unique<GoogleSignInService>(options);
}

// The payload of a token file, decrypted by the openssl command alone from the label and the
// device identifier.
QByteArray decrypt_with_openssl(const QString& token_path, const QString& label, const QString& device)
{
    // The passphrase is the label followed directly by the device identifier, in UTF-8. Going
    // around the program's own decryption means that a mistake shared by its two directions would
    // still show.
    return openssl_decrypt_token_text(read_file(token_path), (label + device).toUtf8());
}

// Stores any JSON, including shapes that set_jwt_tokens does not produce. Call it before
// service_on, because the file is read while the service is built. A device other than kDevice
// gives a file the default service cannot decrypt.
void write_payload(const BackendFixture& fixture, const Json& payload, const QString& device = kDevice)
{
    const TokenKeySource key{BackendConfig::TOKEN_LABEL(), [device] { return device; }};
    write_file(fixture.token_path(), _encrypt_tokens(payload, key).toBase64());
}

// Reads the file as it is now rather than what a service holds in memory. A null Json comes back
// when the text does not decrypt with the key of kDevice.
Json stored_payload(const BackendFixture& fixture)
{
    const TokenKeySource key{BackendConfig::TOKEN_LABEL(), [] { return kDevice; }};
    return _decrypt_tokens(decode_token_file_text(read_file(fixture.token_path())), key).value_or(Json());
}

}  // namespace

// Each test has its own backend, fixture and session, and moves fixture.now where it would
// otherwise wait. Tokens set through set_jwt_tokens expire 3500 seconds after the clock's value at
// that moment, and the numbers in the tests follow from that. A slot ending in _data supplies the
// rows for the slot of the same name.
class AccountTokensTest : public QObject {
    Q_OBJECT

private slots:
    // Pins the file format from outside: the exact JSON text, the permissions, the length and the
    // lack of line breaks. A change to any of these would affect files that are already stored.
    void the_token_file_decrypts_with_the_openssl_command()
    {
        FakeVendorBackend backend;
        BackendFixture fixture(backend.base_url());
        HttpSession session(program_tls_configuration());
        auto service = service_on(session);
        // The accented letter is there to show that text outside ASCII is written as an escape.
        service->set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"),
                                Json{{"email", "ana@lab.test"}, {"username", "Ána"}});

        const QByteArray expected =
            R"({"jwt_access": "acc-1", "jwt_refresh": "ref-1", "user_info": {"email": "ana@lab.test", )"
            R"("username": "\u00c1na"}, "jwt_expires_at": 1700003500.0})";
        QCOMPARE(decrypt_with_openssl(fixture.token_path(), BackendConfig::kShippedTokenLabel, kDevice), expected);
        const QFileInfo file(fixture.token_path());
        // Qt writes permissions as hexadecimal digits for owner, user, group and other. The mask
        // drops the owner digit, so 0x0600 means that the user may read and write, and nobody else
        // has access.
        QCOMPARE(static_cast<int>(file.permissions() & 0x0777), 0x0600);
        // The folder needs the execute bit as well, since without it the user could not enter it:
        // 7 in place of 6.
        QCOMPARE(static_cast<int>(QFileInfo(file.absolutePath()).permissions() & 0x0777), 0x0700);
        const qsizetype n = expected.size();
        const QByteArray first = read_file(fixture.token_path());
        // Padding always adds 1 to 16 bytes, so n bytes fill n / 16 + 1 blocks, and 16 more bytes
        // stand before them. Base64 then makes 4 characters of every 3 bytes, rounded up. Here n
        // is 143, which gives 144 + 16 = 160 bytes and 4 * 54 = 216 characters.
        QCOMPARE(first.size(), 4 * static_cast<qsizetype>(std::ceil((32 + 16 * (n / 16)) / 3.0)));
        QVERIFY(!first.contains('\n'));
        // A new IV for every save.
        service->set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        QVERIFY(read_file(fixture.token_path()) != first);
    }

    // The expiry in the file decides alone: while it lies ahead, the restarted service takes the
    // tokens as they are and fills TokenStore during construction.
    void a_restart_with_a_valid_token_makes_no_backend_call()
    {
        FakeVendorBackend backend;
        BackendFixture fixture(backend.base_url());
        HttpSession session(program_tls_configuration());
        // The service is a temporary that is gone at the end of the statement, so the file is what
        // carries the tokens to the next one.
        service_on(session)->set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"),
                                            Json{{"email", "ana@lab.test"}});
        fixture.now = fixture.now + 1000;
        // Set up after the first service and before the second, so that the lines checked below
        // come from the restart.
        CapturedLog log;
        auto restarted = service_on(session);
        QCOMPARE(backend.requests().size(), 0);
        QVERIFY(restarted->is_authenticated());
        QCOMPARE(restarted->get_email(), QStringLiteral("ana@lab.test"));
        QCOMPARE(TokenStore::get_access_token(), QStringLiteral("acc-1"));
        // Handed over with what is left of the 3500 seconds, less the store's minute.
        fixture.now = fixture.now + 2439;
        QCOMPARE(TokenStore::get_access_token(), QStringLiteral("acc-1"));
        // TokenStore stops serving a token 60 seconds early. The save lies 1000 + 2439 = 3439
        // seconds back at the check above, still under 3500 - 60 = 3440, and two seconds more make
        // it 3441.
        fixture.now = fixture.now + 2;
        QCOMPARE(TokenStore::get_access_token(), QString());
        QVERIFY(log.text().contains("Loaded Google Sign-In tokens for ana@lab.test"));
        QVERIFY(log.text().contains("JWT auto-injected into API client on load."));
        // Asking the store for a token that has run out does not start a refresh.
        QCOMPARE(backend.requests().size(), 0);
    }

    void an_expired_token_is_refreshed_at_the_restart_data()
    {
        // Empty means that the reply brings no new refresh token, so the old one has to stay in
        // use.
        QTest::addColumn<QByteArray>("rotated");
        QTest::newRow("refresh token kept") << QByteArray();
        QTest::newRow("refresh token rotated") << QByteArray("ref-2");
    }
    void an_expired_token_is_refreshed_at_the_restart()
    {
        QFETCH(QByteArray, rotated);
        FakeVendorBackend backend;
        backend.on_refresh("ref-1", "acc-2", rotated);
        BackendFixture fixture(backend.base_url());
        HttpSession session(program_tls_configuration());
        service_on(session)->set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        // 100 seconds past the expiry of 3500.
        fixture.now = fixture.now + 3600;
        CapturedLog log;
        auto restarted = service_on(session);
        const QString refresh = rotated.isEmpty() ? QStringLiteral("ref-1") : QString::fromUtf8(rotated);
        // The refresh has already happened here, though nothing has been called on the new
        // service: construction does it.
        QCOMPARE(backend.requests_to("POST", "/api/token/refresh/").size(), 1);
        QCOMPARE(TokenStore::get_access_token(), QStringLiteral("acc-2"));
        QCOMPARE(TokenStore::get_refresh_token(), refresh);
        // The new tokens must reach the file too. If they stayed in memory, the next restart would
        // begin again with the expired pair.
        const Json payload = stored_payload(fixture);
        QCOMPARE(payload["jwt_access"], "acc-2");
        QCOMPARE(QString::fromStdString(payload["jwt_refresh"].get<std::string>()), refresh);
        // The new lifetime counts from the refresh and not from the old expiry: 1700003600 + 3500
        // = 1700007100. The clock stands still in between, which makes the exact comparison
        // possible.
        QCOMPARE(payload["jwt_expires_at"].get<double>(), fixture.now.load() + 3500);
        QVERIFY(log.text().contains("Stored JWT expired — attempting auto-refresh on load..."));
        QVERIFY(log.text().contains("JWT auto-refreshed successfully on load."));
        QVERIFY(restarted->is_authenticated());
        // Still the one request from the restart, so is_authenticated was content with the
        // refreshed token.
        QCOMPARE(backend.requests().size(), 1);
    }

    // A backend that is down must not cost the user the account: the tokens stay in memory and in
    // the file, and a later call tries again.
    void a_failed_refresh_at_the_restart_keeps_everything()
    {
        FakeVendorBackend backend;
        backend.route("POST", "/api/token/refresh/", LoopbackHttpServer::json(503, R"({"detail": "down"})"));
        BackendFixture fixture(backend.base_url());
        HttpSession session(program_tls_configuration());
        service_on(session)->set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        const QByteArray file_before = read_file(fixture.token_path());
        fixture.now = fixture.now + 3600;
        CapturedLog log;
        auto restarted = service_on(session);
        QVERIFY(
            log.text().contains("JWT auto-refresh failed on load (network issue?). Will retry on next "
                                "is_authenticated() call."));
        // This warning goes with a 200 reply that holds no usable token, as the rows of
        // refresh_replies_are_read_with_care show. A plain 503 does not raise it.
        QVERIFY(!log.text().contains("JWT refresh failed: "));
        QCOMPARE(TokenStore::get_access_token(), QString());
        // Equal bytes prove that the file was not written again, since even a save of the same
        // tokens would differ by its IV.
        QCOMPARE(read_file(fixture.token_path()), file_before);
        QVERIFY(restarted->has_jwt_tokens());
        QVERIFY(!restarted->is_authenticated());
        // One request came from the restart and one from is_authenticated. has_jwt_tokens just
        // reports that tokens are held and sends nothing.
        QCOMPARE(backend.requests_to("POST", "/api/token/refresh/").size(), 2);
    }

    void little_time_left_is_handed_over_as_it_is_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<bool>("store_has_it");
        QTest::newRow("30.5 seconds") << 30.5 << false;  // 30 handed over, which the store's minute eats
        QTest::newRow("0.4 seconds") << 0.4 << false;
        // 3400 seconds less the store's 60 leave 3340, so the store can serve this one.
        QTest::newRow("an hour") << 3400.0 << true;
    }
    // The service and TokenStore judge a token differently. The service accepts it up to its
    // expiry, while the store gives up a minute earlier, so a nearly spent token is valid for one
    // and absent from the other. That gap alone must not cause a refresh.
    void little_time_left_is_handed_over_as_it_is()
    {
        QFETCH(double, left);
        QFETCH(bool, store_has_it);
        FakeVendorBackend backend;
        BackendFixture fixture(backend.base_url());
        // Written straight to the file, because set_jwt_tokens gives every token the full 3500
        // seconds.
        write_payload(fixture, {{"jwt_access", "acc-1"},
                                {"jwt_refresh", "ref-1"},
                                {"user_info", nullptr},
                                {"jwt_expires_at", fixture.now.load() + left}});
        HttpSession session(program_tls_configuration());
        auto service = service_on(session);
        QCOMPARE(backend.requests().size(), 0);
        QCOMPARE(TokenStore::get_access_token().isEmpty(), !store_has_it);
        QVERIFY(service->is_authenticated());
        QCOMPARE(backend.requests().size(), 0);
    }

    void refresh_replies_are_read_with_care_data()
    {
        // The columns are the reply, then the result of _refresh_jwt, the tokens expected in the
        // file afterwards and whether the failure is logged as a warning.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<bool>("warned");
        // A refusal by the backend is an ordinary answer, so it fails without the warning.
        QTest::newRow("401") << 401 << QByteArray(R"({"detail": "expired"})") << false << "acc-1"
                             << "ref-1" << false;
        // A 200 that lacks an access token is a failure as a whole: the ref-9 it brings is not
        // taken over either.
        QTest::newRow("200 without access") << 200 << QByteArray(R"({"refresh": "ref-9"})") << false << "acc-1"
                                            << "ref-1" << true;
        QTest::newRow("200 not JSON") << 200 << QByteArray("<html/>") << false << "acc-1"
                                      << "ref-1" << true;
        // An empty refresh token counts as none. Storing it would leave nothing to refresh with
        // next time.
        QTest::newRow("200 with an empty refresh")
            << 200 << QByteArray(R"({"access": "acc-2", "refresh": ""})") << true << "acc-2"
            << "ref-1" << false;
        QTest::newRow("200 with a new refresh")
            << 200 << QByteArray(R"({"access": "acc-2", "refresh": "ref-2"})") << true << "acc-2"
            << "ref-2" << false;
    }
    void refresh_replies_are_read_with_care()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, access);
        QFETCH(QString, refresh);
        QFETCH(bool, warned);
        FakeVendorBackend backend;
        backend.route("POST", "/api/token/refresh/", LoopbackHttpServer::json(status, body));
        BackendFixture fixture(backend.base_url());
        HttpSession session(program_tls_configuration());
        auto service = service_on(session);
        service->set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        CapturedLog log;
        // Called directly while acc-1 is still valid, so the outcome depends on the reply and not
        // on the clock.
        QCOMPARE(service->_refresh_jwt(), ok);
        QCOMPARE(log.text().contains("JWT refresh failed: "), warned);
        // Holds for the failing rows too: a failed refresh does not sign the account out.
        QVERIFY(service->has_jwt_tokens());
        const Json payload = stored_payload(fixture);
        QCOMPARE(QString::fromStdString(payload["jwt_access"].get<std::string>()), access);
        QCOMPARE(QString::fromStdString(payload["jwt_refresh"].get<std::string>()), refresh);
    }

    // Signing out has to clear three places: the file, the service's own memory and TokenStore.
    // Each is filled first and then checked.
    void sign_out_forgets_the_account()
    {
        FakeVendorBackend backend;
        BackendFixture fixture(backend.base_url());
        HttpSession session(program_tls_configuration());
        auto service = service_on(session);
        service->set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), Json{{"email", "a@lab.test"}});
        // Needed because set_jwt_tokens does not fill TokenStore; without it the store would be
        // empty before the sign-out as well.
        service->inject_jwt_into_api_client();
        QVERIFY(QFile::exists(fixture.token_path()));
        service->sign_out();
        QVERIFY(!QFile::exists(fixture.token_path()));
        QCOMPARE(TokenStore::get_access_token(), QString());
        QCOMPARE(TokenStore::get_refresh_token(), QString());
        QVERIFY(!service->is_authenticated());
        QCOMPARE(service->get_email(), QString());
        QVERIFY(service->get_user_info().is_null());
        // Signing out again, without a file, is harmless; a restart finds no account.
        TokenStore::set_tokens(QStringLiteral("stray"), QStringLiteral("stray"));
        // The service holds no account by now, yet it still clears the store, so tokens put there
        // by other code do not survive.
        service->sign_out();
        QCOMPARE(TokenStore::get_refresh_token(), QString());
        QVERIFY(!service_on(session)->has_jwt_tokens());
        // Signing out is local and does not tell the backend.
        QCOMPARE(backend.requests().size(), 0);
    }

    // set_jwt_tokens signs the service in and saves the file, but TokenStore gets nothing until
    // inject_jwt_into_api_client is called. At a restart the hand-over comes by itself.
    void tokens_from_elsewhere_wait_for_their_hand_over()
    {
        FakeVendorBackend backend;
        BackendFixture fixture(backend.base_url());
        HttpSession session(program_tls_configuration());
        auto service = service_on(session);
        service->set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        QVERIFY(service->is_authenticated());
        QVERIFY(service->has_jwt_tokens());
        QCOMPARE(service->get_email(), QString());
        QCOMPARE(TokenStore::get_access_token(), QString());
        // Leaving out the user info stores an explicit null.
        QVERIFY(stored_payload(fixture)["user_info"].is_null());
        service->set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), Json{{"username", "lab"}});
        // User info without an e-mail address gives an empty string and no error.
        QCOMPARE(service->get_email(), QString());
        service->inject_jwt_into_api_client();
        QCOMPARE(TokenStore::get_access_token(), QStringLiteral("acc-1"));
        QCOMPARE(backend.requests().size(), 0);
    }

    void stored_payloads_are_read_as_they_come_data()
    {
        QTest::addColumn<QByteArray>("payload");  // JSON text; "NOW" in it stands for the clock
        // account is what has_jwt_tokens must say, and store_has_it whether TokenStore ends up
        // with a token. An empty logged means that the load must say nothing about the tokens.
        QTest::addColumn<bool>("account");
        QTest::addColumn<bool>("store_has_it");
        QTest::addColumn<QString>("logged");
        // Without an expiry, the time of saving plus 3500 seconds takes its place.
        QTest::newRow("saved_at instead of an expiry")
            << QByteArray(R"({"jwt_access": "a", "jwt_refresh": "r", "saved_at": NOW})") << true << true
            << "Loaded Google Sign-In tokens for unknown";
        // An expiry of 0 counts as missing, so saved_at decides here too.
        QTest::newRow("expiry 0 with saved_at")
            << QByteArray(R"({"jwt_access": "a", "jwt_refresh": "r", "jwt_expires_at": 0, "saved_at": NOW})") << true
            << true << "Loaded Google Sign-In tokens for unknown";
        // With nothing to tell its age the token is taken as expired and a refresh is tried. It
        // fails, so the account remains but the store stays empty.
        QTest::newRow("neither: expired")
            << QByteArray(R"({"jwt_access": "a", "jwt_refresh": "r"})") << true << false << "Stored JWT expired";
        // The expiry of 9e12 lies far ahead, so the missing refresh token is all that matters: the
        // load is logged, but the account does not count as held and nothing is handed over.
        QTest::newRow("no refresh token") << QByteArray(R"({"jwt_access": "a", "jwt_expires_at": 9e12})") << false
                                          << false << "Loaded Google Sign-In tokens for unknown";
        QTest::newRow("user info with e-mail")
            << QByteArray(R"({"jwt_access": "a", "jwt_refresh": "r", "jwt_expires_at": 9e12, "user_info": )"
                          R"({"email": "x@lab.test"}})")
            << true << true << "Loaded Google Sign-In tokens for x@lab.test";
        QTest::newRow("empty object") << QByteArray("{}") << false << false << "";
        // Valid JSON of the wrong kind is reported as a failure, unlike the empty object above,
        // which passes in silence.
        QTest::newRow("not an object") << QByteArray("[1, 2]") << false << false
                                       << "Failed to load Google Sign-In tokens: ";
    }
    void stored_payloads_are_read_as_they_come()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, account);
        QFETCH(bool, store_has_it);
        QFETCH(QString, logged);
        FakeVendorBackend backend;
        // Makes the refresh of an expired row fail, so a token in the store can have come from the
        // file alone.
        backend.route("POST", "/api/token/refresh/", LoopbackHttpServer::json(503, "{}"));
        BackendFixture fixture(backend.base_url());
        // saved_at + 3500 lies 500 seconds ahead.
        payload.replace("NOW", QByteArray::number(fixture.now.load() - 3000, 'f', 0));
        write_payload(fixture, Json::parse(payload.toStdString()));
        HttpSession session(program_tls_configuration());
        CapturedLog log;
        auto service = service_on(session);
        QCOMPARE(service->has_jwt_tokens(), account);
        QCOMPARE(!TokenStore::get_access_token().isEmpty(), store_has_it);
        if (logged.isEmpty()) {
            QVERIFY2(!log.text().contains("Google Sign-In tokens"), qPrintable(log.text()));
        } else {
            QVERIFY2(log.text().contains(logged), qPrintable(log.text()));
        }
    }

    void unreadable_files_leave_the_account_signed_out_data()
    {
        // A keyword that the test body turns into one change to the file; the test also expects
        // different results by it.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("logged");
        QTest::newRow("other device") << "device"
                                      << "Failed to decrypt Google Sign-In tokens: ";
        QTest::newRow("zero bytes") << "empty"
                                    << "Failed to decrypt Google Sign-In tokens: ";
        // The text loses 8 characters, two whole groups of Base64, so it still decodes. The 4 to 6
        // bytes gone leave a last block that is not full, and decryption fails.
        QTest::newRow("cut short") << "cut"
                                   << "Failed to decrypt Google Sign-In tokens: ";
        // One "=" too many spoils the Base64 itself, which is reported as a failed load and not as
        // a failed decryption.
        QTest::newRow("wrong padding") << "padding"
                                       << "Failed to load Google Sign-In tokens: ";
        // The one row that loads: a line break at the end, as an editor may add it, is tolerated.
        QTest::newRow("line break after the text") << "newline"
                                                   << "Loaded Google Sign-In tokens for unknown";
    }
    void unreadable_files_leave_the_account_signed_out()
    {
        QFETCH(QString, damage);
        QFETCH(QString, logged);
        FakeVendorBackend backend;
        BackendFixture fixture(backend.base_url());
        const Json payload = {{"jwt_access", "a"}, {"jwt_refresh", "r"}, {"jwt_expires_at", 9e12}};
        // For the "device" row the file is intact, but its key comes from another identifier.
        write_payload(fixture, payload, damage == QLatin1String("device") ? QStringLiteral("another") : kDevice);
        QByteArray text = read_file(fixture.token_path());
        if (damage == QLatin1String("empty")) text.clear();
        if (damage == QLatin1String("cut")) text = text.left(text.size() - 8);
        if (damage == QLatin1String("padding")) text.append("=");
        if (damage == QLatin1String("newline")) text.append("\r\n");
        write_file(fixture.token_path(), text);
        HttpSession session(program_tls_configuration());
        CapturedLog log;
        auto service = service_on(session);
        QVERIFY2(log.text().contains(logged), qPrintable(log.text()));
        QCOMPARE(service->has_jwt_tokens(), damage == QLatin1String("newline"));
        // Loading never deletes or repairs the file.
        QCOMPARE(read_file(fixture.token_path()), text);
    }

    // Without a data folder the service still works for the session: loading, saving and removing
    // each log their failure, and the tokens live in memory alone.
    void a_data_folder_that_cannot_be_made_leaves_the_account_signed_out()
    {
        FakeVendorBackend backend;
        BackendFixture fixture(backend.base_url());
        // A plain file in the folder's place makes creating it fail for any user, even one whom
        // permissions would not stop.
        write_file(QDir(fixture.app_data.appdata()).filePath(QStringLiteral("CorvunV1")), "a file, not a folder");
        HttpSession session(program_tls_configuration());
        CapturedLog log;
        auto service = service_on(session);
        QVERIFY(!service->has_jwt_tokens());
        QVERIFY(log.text().contains("The account stays signed out: Cannot create the folder"));
        service->set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        QVERIFY(log.text().contains("Failed to save Google Sign-In tokens: Cannot create the folder"));
        // The failed save does not undo the sign-in.
        QVERIFY(service->is_authenticated());
        service->sign_out();
        QVERIFY(log.text().contains("The token file cannot be removed"));
        // Checked last, so it covers the messages of all three failures: none may show the token.
        QVERIFY(!log.text().contains("acc-1"));
    }

    // account_sign_in is asked twice, with and without a configured backend, and has to choose
    // anew each time. A choice kept from the first call would fail the second half.
    void the_program_signs_in_through_the_web_service_once_configured()
    {
        FakeVendorBackend backend;
        {
            // The configuration lasts as long as this object, so the end of the block takes it
            // away while the backend lives on.
            BackendFixture fixture(backend.base_url());
            // Compares addresses, as it must be the very same object. The cast gives both pointers
            // the same type.
            QCOMPARE(&program_services().account_sign_in(),
                     static_cast<AccountSignIn*>(&GoogleSignInService::instance()));
        }
        CapturedLog log;
        AccountSignIn& unconfigured = program_services().account_sign_in();
        QVERIFY(&unconfigured != static_cast<AccountSignIn*>(&GoogleSignInService::instance()));
        QVERIFY(!unconfigured.is_authenticated());
        QVERIFY(log.text().contains("Account sign-in not configured."));
    }
};

QTEST_GUILESS_MAIN(AccountTokensTest)
#include "test_account_tokens.moc"
