// The direct Google sign-in path: the client credentials from the environment or development
// files, and the two exchanges against a loopback Google token endpoint and backend.
#include "core/environment.h"
#include "fakes/fake_vendor_backend.h"
#include "services/backend/google_credentials.h"
#include "services/backend/google_signin_service.h"
#include "services/backend/http_session.h"
#include "services/backend/tls_trust.h"
#include "support/backend_fixture.h"
#include "support/captured_log.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace {

// Shared by the tests so that they can look for this exact text in logs and error messages, where
// it must not appear.
const QString kSecret = QStringLiteral("GOCSPX-very-secret");

// Holds an environment variable at a given value for the length of a scope. The destructor unsets
// it, whatever it held before, so the next data row starts without it. Copying is deleted because
// a destroyed copy would unset the variable while the original still counts on it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value) : name_(name) { set(value); }
    ~ScopedVariable() { qunsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // A null array means unset, while an empty but non-null one would be set as an empty value.
    // The data rows rely on this: QByteArray() stands for a variable that does not exist.
    void set(const QByteArray& value)
    {
        if (value.isNull()) {
            qunsetenv(name_);
        } else {
            qputenv(name_, value);
        }
    }
    // Only the pointer is kept, so the name must outlive the object. The string literals passed in
    // do.
    const char* name_;
};

// Builds a service that talks to the given token address. The options hold a plain pointer to the
// session, so callers declare the session before the service and it is destroyed after it.
std::unique_ptr<GoogleSignInService> service_with(HttpSession& session, const QString& token_url,
                                                  const GoogleCredentials& credentials)
{
    GoogleSignInService::Options options;
    options.session = &session;
    options.device_id = [] { return QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0"); };
    options.google_token_url = token_url;
    options.credentials = credentials;
    return std::make_unique<GoogleSignInService>(options);
}

}  // namespace

class GoogleSignInPathTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test and every data row, even a failed one. It resets the
    // packaged flag, which would otherwise decide where a later row looks for credentials.
    void cleanup() { set_packaged(false); }

    void env_files_are_read_line_by_line_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // "ABSENT": no such key
        QTest::newRow("plain") << QByteArray("A=1\n") << "A"
                               << "1";
        // Space around the key and the value goes first, then the quotes. The spaces inside the
        // quotes stay, so the result is " x y " and not "x y".
        QTest::newRow("blanks and quotes around") << QByteArray("  A =  \" x y \"  \n") << "A"
                                                  << " x y ";
        // Quotes of both kinds are stripped from the ends until none is left: '"v"' becomes v. The
        // carriage return before the newline is not part of the value.
        QTest::newRow("runs of mixed quotes") << QByteArray("A='\"v\"'\r\n") << "A"
                                              << "v";
        // Nothing is left once the quotes are gone, and a key with an empty value is not stored at
        // all.
        QTest::newRow("quotes only") << QByteArray("A=\"\"\n") << "A"
                                     << "ABSENT";
        QTest::newRow("comment with equals") << QByteArray("  # A=1\n") << "A"
                                             << "ABSENT";
        // The line is split at its first equals sign, and a # after that point is ordinary text.
        // Only a line that begins with #, after any blanks, is a comment.
        QTest::newRow("further equals belong to the value") << QByteArray("A=b=c#d\n") << "A"
                                                            << "b=c#d";
        QTest::newRow("no equals") << QByteArray("A\n") << "A"
                                   << "ABSENT";
        // A lone carriage return also ends a line, so this content holds two settings of A and the
        // second replaces the first.
        QTest::newRow("later line wins") << QByteArray("A=1\rA=2\n") << "A"
                                         << "2";
        QTest::newRow("empty key") << QByteArray("=v\n") << ""
                                   << "v";
        QTest::newRow("export stays part of the key") << QByteArray("export A=1\n") << "export A"
                                                      << "1";
        QTest::newRow("bytes that are not UTF-8 are dropped") << QByteArray("A=x\xff\xfey\n") << "A"
                                                              << "xy";
    }
    void env_files_are_read_line_by_line()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral(".env"));
        write_file(path, content);
        const QMap<QString, QString> settings = _load_env_file(path);
        // Looking up an absent key in a QMap gives an empty string, which would hide the
        // difference between absent and empty. Absence is therefore checked with contains().
        if (value == QLatin1String("ABSENT")) {
            QVERIFY(!settings.contains(key));
        } else {
            QCOMPARE(settings.value(key), value);
        }
        // A file that does not exist gives an empty map, not an error, so callers can try several
        // paths in turn.
        QVERIFY(_load_env_file(dir.filePath(QStringLiteral("missing.env"))).isEmpty());
    }

    // The rows cover the order of the sources: a complete pair in the environment wins even in
    // development, half a pair is not used, and the files count only when the program is not
    // packaged. An empty client_id means that no credentials are found.
    void credentials_come_whole_from_one_place_data()
    {
        QTest::addColumn<QByteArray>("id_variable");  // a null array: unset
        QTest::addColumn<QByteArray>("secret_variable");
        QTest::addColumn<bool>("packaged");
        QTest::addColumn<QString>("client_id");
        QTest::newRow("environment, also in development")
            << QByteArray("env-id") << QByteArray("env-secret") << false << "env-id";
        QTest::newRow("one variable alone, packaged") << QByteArray("env-id") << QByteArray() << true << "";
        QTest::newRow("development files, the first whole pair") << QByteArray() << QByteArray() << false << "local-id";
        QTest::newRow("files are not read when packaged") << QByteArray() << QByteArray() << true << "";
    }
    void credentials_come_whole_from_one_place()
    {
        QFETCH(QByteArray, id_variable);
        QFETCH(QByteArray, secret_variable);
        QFETCH(bool, packaged);
        QFETCH(QString, client_id);
        QTemporaryDir root;
        // The first file has an id but no secret and must be passed over as a whole. If values
        // were mixed across files, the result would be only-id with the secret of another file.
        // The third file has a complete pair, but the second one comes before it.
        write_file(QDir(root.path()).filePath("webapp/backend/.env"), "GOOGLE_CLIENT_ID=only-id\n");
        write_file(QDir(root.path()).filePath("webapp/backend/.env.local"),
                   "GOOGLE_CLIENT_ID=local-id\nGOOGLE_CLIENT_SECRET=" + kSecret.toUtf8() + "\n");
        write_file(QDir(root.path()).filePath(".env"), "GOOGLE_CLIENT_ID=root-id\nGOOGLE_CLIENT_SECRET=root\n");
        // These guards need names: an unnamed temporary would be destroyed at the end of its own
        // statement, and the variable would be gone before the credentials are read.
        const ScopedVariable id("GOOGLE_CLIENT_ID", id_variable);
        const ScopedVariable secret("GOOGLE_CLIENT_SECRET", secret_variable);
        set_packaged(packaged);
        CapturedLog log;
        const GoogleCredentials credentials = _get_google_credentials(root.path());
        QCOMPARE(credentials.client_id, client_id);
        // Id and secret are either both filled or both empty, so no row may return half a pair.
        QCOMPARE(credentials.client_secret.isEmpty(), client_id.isEmpty());
        // The message must appear in the row that takes the pair from .env.local and in no other
        // row, so both sides of the comparison have to agree.
        QCOMPARE(
            log.text().contains("Loaded Google OAuth credentials from " + root.path() + "/webapp/backend/.env.local"),
            client_id == QLatin1String("local-id"));
        QVERIFY(!log.text().contains(kSecret));
    }

    void the_code_exchange_posts_the_form_google_expects()
    {
        LoopbackHttpServer google;
        google.route("POST", "/token",
                     LoopbackHttpServer::json(200, R"({"access_token": "ya29.x", "expires_in": 3599})"));
        FakeVendorBackend backend;
        BackendFixture fixture(backend.base_url());
        HttpSession session(program_tls_configuration());
        auto service = service_with(session, google.base_url("/token"), {"client-1", kSecret});
        // The code contains a slash and an ampersand. Sent unescaped, the ampersand would cut the
        // value to "4/code" and start a new field named "x", which the list of keys below would
        // show.
        const BackendResult result =
            service->_exchange_code(QStringLiteral("4/code&x"), QStringLiteral("http://127.0.0.1:5/cb"));
        QVERIFY(result.ok);
        QCOMPARE(result.data["access_token"], "ya29.x");
        const LoopbackHttpServer::Request sent = google.requests().first();
        QCOMPARE(sent.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        const QUrlQuery form(QString::fromUtf8(sent.body));
        QStringList keys;
        for (const auto& [key, value] : form.queryItems()) keys << key;
        QCOMPARE(keys, (QStringList{"code", "client_id", "client_secret", "redirect_uri", "grant_type"}));
        // Full decoding turns %26 back into the ampersand, so the value can be compared with the
        // code as it was passed in.
        QCOMPARE(form.queryItemValue("code", QUrl::FullyDecoded), QStringLiteral("4/code&x"));
        QCOMPARE(form.queryItemValue("grant_type"), QStringLiteral("authorization_code"));
        QCOMPARE(form.queryItemValue("client_secret"), kSecret);
    }

    void google_endpoints_and_scopes_are_the_published_ones()
    {
        const QUrl auth(GoogleSignInService::GOOGLE_AUTH_URL);
        const QUrl token(GoogleSignInService::GOOGLE_TOKEN_URL);
        QCOMPARE(auth.scheme(), QStringLiteral("https"));
        QCOMPARE(auth.path(), QStringLiteral("/o/oauth2/v2/auth"));
        QCOMPARE(token.scheme(), QStringLiteral("https"));
        QCOMPARE(token.path(), QStringLiteral("/token"));
        // The tests replace the token address with a loopback one, so this makes sure that options
        // left alone still point to the real endpoint.
        QCOMPARE(GoogleSignInService::Options().google_token_url, GoogleSignInService::GOOGLE_TOKEN_URL);
        QCOMPARE(GoogleSignInService::SIGNIN_SCOPES, (QStringList{"openid", "profile", "email"}));
    }

    void a_refused_code_exchange_never_shows_the_secret()
    {
        LoopbackHttpServer google;
        // The reply repeats the client secret, the worst case for a message built from the
        // server's answer.
        google.route(
            "POST", "/token",
            LoopbackHttpServer::json(400, ("{\"error\": \"invalid_client\", \"echo\": \"" + kSecret + "\"}").toUtf8()));
        FakeVendorBackend backend;
        BackendFixture fixture(backend.base_url());
        HttpSession session(program_tls_configuration());
        auto service = service_with(session, google.base_url("/token"), {"client-1", kSecret});
        const BackendResult result = service->_exchange_code(QStringLiteral("c"), QStringLiteral("r"));
        QVERIFY(!result.ok);
        QVERIFY2(result.error_text().startsWith("Token exchange failed: "), qPrintable(result.error_text()));
        // Both checks matter together: the reason given by the endpoint must stay in the message
        // for diagnosis, while the secret in the same reply must be taken out.
        QVERIFY(result.error_text().contains("invalid_client"));
        QVERIFY(!result.error_text().contains(kSecret));
    }

    // The message depends on the shape of the body. An object with an error member gives its text,
    // an object without one gives a general sentence, and anything else gives the status code. The
    // list [1] is valid JSON but not an object, so it falls in the last group with "Backend error:
    // 500".
    void the_backend_exchange_reports_each_failure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("200") << 200 << QByteArray(R"({"access": "a", "refresh": "r"})") << true << "";
        QTest::newRow("error member") << 403 << QByteArray(R"({"error": "Account disabled"})") << false
                                      << "Account disabled";
        QTest::newRow("object without error")
            << 400 << QByteArray(R"({"detail": "x"})") << false << "Authentication failed.";
        QTest::newRow("not JSON") << 502 << QByteArray("<html>bad gateway</html>") << false << "Backend error: 502";
        QTest::newRow("a list") << 500 << QByteArray("[1]") << false << "Backend error: 500";
    }
    void the_backend_exchange_reports_each_failure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        FakeVendorBackend backend;
        backend.route("POST", "/api/auth/google/", LoopbackHttpServer::json(status, body));
        // service_with passes no backend address, so the fixture has to supply it before the
        // service is called.
        BackendFixture fixture(backend.base_url());
        HttpSession session(program_tls_configuration());
        // This exchange goes to the backend alone, so the Google token address and the credentials
        // can stay empty.
        auto service = service_with(session, {}, {});
        const BackendResult result = service->_get_jwt_from_backend(QStringLiteral("ya29.x"));
        QCOMPARE(result.ok, ok);
        // The 200 row has no message to compare, so the text is read only for failures.
        if (!ok) QCOMPARE(result.error_text(), message);
        const LoopbackHttpServer::Request sent = backend.requests().first();
        QCOMPARE(sent.body, QByteArray(R"({"access_token":"ya29.x"})"));
        // The request goes out without an authorization header, because the user has no backend
        // tokens until this very exchange returns them.
        QVERIFY(!sent.headers.contains("authorization"));
        // Nothing is stored: the caller takes the tokens from the reply.
        QVERIFY(!service->has_jwt_tokens());
    }

    void an_unreachable_backend_is_a_network_error()
    {
        // Nothing normally listens on port 1 of the loopback address, so the connection fails at
        // once. With no HTTP status to report, the message must be the network one and not
        // "Backend error".
        BackendFixture fixture(QStringLiteral("http://127.0.0.1:1"));
        HttpSession session(program_tls_configuration());
        auto service = service_with(session, {}, {});
        QVERIFY(service->_get_jwt_from_backend(QStringLiteral("t")).error_text().startsWith("Network error: "));
    }
};

QTEST_GUILESS_MAIN(GoogleSignInPathTest)
#include "test_google_sign_in_path.moc"
