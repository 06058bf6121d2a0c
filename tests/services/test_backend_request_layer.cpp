// The request layer against the loopback vendor backend: headers, the one refresh-and-retry,
// the result pairs and the online flag, aborts, certificate checks and the internet check.
#include "fakes/fake_vendor_backend.h"
#include "services/backend/api_client.h"
#include "services/backend/google_signin_service.h"
#include "services/backend/http_abort.h"
#include "services/backend/http_session.h"
#include "services/backend/tls_trust.h"
#include "services/backend/token_store.h"
#include "support/backend_fixture.h"
#include "support/captured_log.h"
#include "support/loopback_certificates.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// Every sign-in service built here gets this same fixed id through its device_id callback.
const QString kDevice = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");

// One client of a backend under test, with its own session and sign-in service.
struct Client {
    // The api keeps a callback that captures this, and the service is given the address of
    // session, so a Client has to stay where it was built. A copied or moved one would still point
    // into the old object.
    explicit Client(const QSslConfiguration& tls = program_tls_configuration())
        : session(tls), service([this] {
              // The lambda is called on the spot, because the service takes its options complete
              // at construction and a member initialiser has no room for separate assignments.
              GoogleSignInService::Options options;
              options.session = &session;
              options.device_id = [] { return kDevice; };
              return options;
          }()),
          api(session, [this]() -> TokenRenewal& { return service; })
    {}

    // Members are constructed in the order declared here, whatever the initialiser list says. The
    // session must come first because the other two are built on it, and destruction in reverse
    // order lets it go last.
    HttpSession session;
    GoogleSignInService service;
    APIClient api;
};

// Returns a loopback port on which nothing listens. listen() without a port lets the system pick a
// free one, the number is read while the server is still open, and the destructor then closes it.
// Connecting to it is refused as long as no other program takes the port in between.
quint16 closed_port()
{
    QTcpServer closing;
    closing.listen(QHostAddress::LocalHost);
    return closing.serverPort();
}

// dump() without an indent writes no spaces, so replies can be compared byte for byte: {"a": [1,
// 2.5]} comes out as {"a":[1,2.5]}. The expected strings also rely on keys staying in the order
// they arrived, such as detail before code.
QByteArray compact(const Json& value) { return QByteArray::fromStdString(value.dump()); }

}  // namespace

// The class has no data members: each test builds its servers, settings and client as locals. Qt
// Test calls a slot whose name ends in _data first and then runs the slot of the same name once
// for each row it added.
class BackendRequestLayerTest : public QObject {
    Q_OBJECT

private slots:
    void headers_follow_the_token_store()
    {
        FakeVendorBackend backend;
        backend.set_reply(LoopbackHttpServer::json(200, R"({"ok": true})"));
        // The backend must exist before the fixture, which takes its address, and the client comes
        // last so that it finds the settings in place.
        BackendFixture fixture(backend.base_url());
        Client client;

        // No token has been stored yet, so this call shows what goes out without one: a content
        // type, no authorization header and no body.
        QVERIFY(client.api._request("GET", QStringLiteral("/auth/profile/")).ok);
        // The pair goes straight into the store, past the client, so the next request can carry
        // acc-1 only if the header is worked out anew for each call.
        TokenStore::set_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        // This path has no leading slash, unlike the one above. The target is still expected as
        // /api/software/log-download/, with exactly one slash at the join.
        QVERIFY(client.api._request("POST", QStringLiteral("software/log-download/"), Json{{"a", 1}}).ok);
        // A token with a line break would smuggle headers: it is not sent.
        TokenStore::set_tokens(QStringLiteral("acc\r\nX-Evil: 1"), QStringLiteral("ref-1"));
        QVERIFY(client.api._request("GET", QStringLiteral("/auth/profile/")).ok);

        const QList<LoopbackHttpServer::Request> sent = backend.requests();
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent[0].target, QByteArray("/api/auth/profile/"));
        QCOMPARE(sent[0].headers.value("content-type"), QByteArray("application/json"));
        QVERIFY(!sent[0].headers.contains("authorization"));
        QVERIFY(sent[0].body.isEmpty());
        QCOMPARE(sent[1].target, QByteArray("/api/software/log-download/"));
        QCOMPARE(sent[1].headers.value("authorization"), QByteArray("Bearer acc-1"));
        QCOMPARE(sent[1].body, QByteArray(R"({"a":1})"));
        QVERIFY(!sent[2].headers.contains("authorization"));
        QVERIFY(!sent[2].headers.contains("x-evil"));
    }

    void an_expired_token_is_refreshed_once_and_the_call_repeated()
    {
        FakeVendorBackend backend;
        backend.guarded_route("GET", "/api/auth/profile/", LoopbackHttpServer::json(200, R"({"email": "a@lab.test"})"));
        // With no third argument the refresh reply brings only a new access token. The client then
        // has to keep ref-1, which is checked at the end.
        backend.on_refresh("ref-1", "acc-2");
        BackendFixture fixture(backend.base_url());
        Client client;
        client.service.set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        client.service.inject_jwt_into_api_client();
        fixture.now = fixture.now + 4000;  // the stored access token has expired

        const BackendResult result = client.api.get_profile();
        QVERIFY(result.ok);
        QCOMPARE(result.data["email"], "a@lab.test");
        // Three requests are expected: the profile call without a header, since the expired token
        // is held back, then the refresh, then the profile call again with acc-2.
        const QList<LoopbackHttpServer::Request> sent = backend.requests();
        QCOMPARE(sent.size(), 3);
        QVERIFY(!sent[0].headers.contains("authorization"));
        QCOMPARE(sent[1].target, QByteArray("/api/token/refresh/"));
        QCOMPARE(sent[1].body, QByteArray(R"({"refresh":"ref-1"})"));
        // The refresh authenticates by the token in its body, so no bearer header may go with it.
        QVERIFY(!sent[1].headers.contains("authorization"));
        QCOMPARE(sent[2].headers.value("authorization"), QByteArray("Bearer acc-2"));
        // The refreshed pair is kept by the sign-in service, so a restart has it too.
        QCOMPARE(TokenStore::get_access_token(), QStringLiteral("acc-2"));
        QCOMPARE(TokenStore::get_refresh_token(), QStringLiteral("ref-1"));
        QVERIFY(QFile::exists(fixture.token_path()));
    }

    void a_second_refusal_starts_no_second_refresh()
    {
        FakeVendorBackend backend;
        // The refusal is unconditional, so the repeated call fails too even though it carries the
        // fresh acc-2. A client that answered every 401 with a refresh would go round for ever
        // here; the expected traffic is profile, refresh, profile and then a stop.
        backend.route("GET", "/api/auth/profile/", LoopbackHttpServer::json(401, R"({"detail": "revoked"})"));
        // The third argument makes the refresh hand out a new refresh token as well, which must
        // replace ref-1 even though the repeated call is refused.
        backend.on_refresh("ref-1", "acc-2", "ref-2");
        BackendFixture fixture(backend.base_url());
        Client client;
        client.service.set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        client.service.inject_jwt_into_api_client();

        const BackendResult result = client.api.get_profile();
        QVERIFY(!result.ok);
        QCOMPARE(result.data, Json({{"detail", "revoked"}}));
        QCOMPARE(backend.requests_to("POST", "/api/token/refresh/").size(), 1);
        QCOMPARE(backend.requests_to("GET", "/api/auth/profile/").size(), 2);
        // The rotated refresh token is kept, never lost.
        QCOMPARE(TokenStore::get_refresh_token(), QStringLiteral("ref-2"));
    }

    // Both refusals must end the same way: a 400 from the refresh is no more a reason to drop the
    // stored pair than a 401.
    void a_refused_refresh_keeps_the_old_tokens_data()
    {
        QTest::addColumn<int>("refresh_status");
        QTest::newRow("refresh refused") << 401;
        QTest::newRow("refresh bad request") << 400;
    }
    void a_refused_refresh_keeps_the_old_tokens()
    {
        QFETCH(int, refresh_status);
        FakeVendorBackend backend;
        backend.route("GET", "/api/auth/profile/", LoopbackHttpServer::json(401, R"({"detail": "expired"})"));
        backend.route("POST", "/api/token/refresh/", LoopbackHttpServer::json(refresh_status, R"({"detail": "no"})"));
        BackendFixture fixture(backend.base_url());
        Client client;
        client.service.set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        client.service.inject_jwt_into_api_client();

        const BackendResult result = client.api.get_profile();
        QVERIFY(!result.ok);
        // The caller gets the body of the profile call that was refused, "expired", and not the
        // "no" with which the refresh was turned down.
        QCOMPARE(result.data, Json({{"detail", "expired"}}));
        // One profile call and one refresh: without a new token the profile call is not repeated.
        QCOMPARE(backend.requests().size(), 2);
        QCOMPARE(TokenStore::get_access_token(), QStringLiteral("acc-1"));
        QCOMPARE(TokenStore::get_refresh_token(), QStringLiteral("ref-1"));
    }

    void without_a_refresh_token_a_refusal_is_the_result()
    {
        FakeVendorBackend backend;
        backend.guarded_route("GET", "/api/auth/profile/", LoopbackHttpServer::json(200, "{}"));
        BackendFixture fixture(backend.base_url());
        Client client;
        // No tokens were stored, so there is nothing to refresh with. The refusal goes straight
        // back to the caller, and one request is all the backend sees.
        const BackendResult result = client.api.get_profile();
        QVERIFY(!result.ok);
        QVERIFY(result.data.contains("detail"));
        QCOMPARE(backend.requests().size(), 1);
    }

    void two_threads_meeting_a_refusal_refresh_once()
    {
        FakeVendorBackend backend;
        backend.guarded_route("GET", "/api/auth/profile/", LoopbackHttpServer::json(200, R"({"ok": true})"));
        backend.on_refresh("ref-1", "acc-2", "ref-2");
        BackendFixture fixture(backend.base_url());
        Client client;
        // All threads start with a token the backend refuses. One of them refreshes; the others
        // must find that the token has changed meanwhile and repeat their call with the new one,
        // or the refresh count below would exceed 1.
        client.service.set_jwt_tokens(QStringLiteral("acc-old"), QStringLiteral("ref-1"));
        client.service.inject_jwt_into_api_client();

        constexpr int kThreads = 4;
        // The worker threads only count successes, in an atomic, and leave the checks to the
        // test's own thread.
        std::atomic<int> successes{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&] {
                if (client.api.get_profile().ok) ++successes;
            });
        }
        // Joining comes before the first check, because a failing QCOMPARE returns from the test
        // at once, and destroying a thread that is still joinable ends the whole program.
        for (std::thread& thread : threads) thread.join();
        QCOMPARE(successes.load(), kThreads);
        QCOMPARE(backend.requests_to("POST", "/api/token/refresh/").size(), 1);
        QCOMPARE(TokenStore::get_refresh_token(), QStringLiteral("ref-2"));
    }

    void replies_become_result_pairs_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("content_type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("data");  // compact JSON; "NETWORK" for a network error
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("logged");
        QTest::newRow("200 JSON") << 200 << QByteArray("application/json") << QByteArray(R"({"a": [1, 2.5]})") << false
                                  << true << QByteArray(R"({"a":[1,2.5]})") << true << false;
        QTest::newRow("200 JSON array chunked") << 200 << QByteArray("application/json") << QByteArray("[1, 2]") << true
                                                << true << QByteArray("[1,2]") << true << false;
        // An error reply that is not JSON is wrapped as {"error": text}. The backend did answer,
        // so the client stays online and nothing is logged.
        QTest::newRow("500 text") << 500 << QByteArray("text/plain") << QByteArray("Internal failure") << false << false
                                  << QByteArray(R"({"error":"Internal failure"})") << true << false;
        // An error reply that is JSON is passed through unchanged, with no error key added.
        QTest::newRow("400 JSON of its own")
            << 400 << QByteArray("application/json") << QByteArray(R"({"detail": "bad", "code": 7})") << false << false
            << QByteArray(R"({"detail":"bad","code":7})") << true << false;
        // An empty error body is wrapped as well, so the caller finds an error key holding an
        // empty text.
        QTest::newRow("404 empty") << 404 << QByteArray("text/html") << QByteArray() << false << false
                                   << QByteArray(R"({"error":""})") << true << false;
        // A success status does not help when the body cannot be parsed: an empty 204 counts as a
        // network error, sets the client offline and is logged.
        QTest::newRow("204 empty") << 204 << QByteArray("application/json") << QByteArray() << false << false
                                   << QByteArray("NETWORK") << false << true;
        // A page put in the way by something other than the backend, such as a network's sign-in
        // portal, also comes with status 200. Failing to parse as JSON is what keeps it from
        // passing for a reply.
        QTest::newRow("200 HTML") << 200 << QByteArray("text/html") << QByteArray("<html>portal</html>") << false
                                  << false << QByteArray("NETWORK") << false << true;
    }
    void replies_become_result_pairs()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, content_type);
        QFETCH(QByteArray, body);
        QFETCH(bool, chunked);
        QFETCH(bool, ok);
        QFETCH(QByteArray, data);
        QFETCH(bool, online);
        QFETCH(bool, logged);
        FakeVendorBackend backend;
        // The body is sent in pieces, so the client has to gather all of it before parsing.
        LoopbackHttpServer::Reply reply{status, content_type, LoopbackHttpServer::cut(body, 3), 0, chunked};
        backend.route("GET", "/api/software/latest-version/", reply);
        backend.route("GET", "/api/auth/profile/", LoopbackHttpServer::json(200, "{}"));
        BackendFixture fixture(backend.base_url());
        Client client;
        // A good call first brings the flag to true. A false after the call under test was
        // therefore set by that call and is not just the starting value.
        QVERIFY(client.api.get_profile().ok);
        QVERIFY(client.api.online());
        CapturedLog log;
        const BackendResult result = client.api.get_latest_version();
        QCOMPARE(result.ok, ok);
        // Only the prefix is compared for network errors, as the rest of the text depends on what
        // went wrong.
        if (data == "NETWORK") {
            QVERIFY2(result.error_text().startsWith("Network error: "), qPrintable(result.error_text()));
        } else {
            QCOMPARE(compact(result.data), data);
        }
        QCOMPARE(client.api.online(), online);
        // The comparison works both ways: rows with logged set to false fail if the line does
        // appear.
        QCOMPARE(log.text().contains("API request failed (/software/latest-version/): ["), logged);
    }

    void an_unreachable_backend_is_a_network_error()
    {
        // The settings point at a port nobody listens on, so the connection is refused at once and
        // no timeout has to run out.
        BackendFixture fixture(QStringLiteral("http://127.0.0.1:%1").arg(closed_port()));
        Client client;
        CapturedLog log;
        const BackendResult result = client.api.check_update(200);
        QVERIFY(!result.ok);
        QCOMPARE(result.error_text(), QStringLiteral("Network error: Connection refused"));
        QVERIFY(!client.api.online());
        QVERIFY2(log.text().contains(
                     "API request failed (/software/check-update/): [ConnectionRefusedError] Connection refused | "
                     "cause=[None] None"),
                 qPrintable(log.text()));
        // There is no back-off: the next call tries the network again, and a reply sets online.
        FakeVendorBackend backend;
        backend.set_reply(LoopbackHttpServer::json(200, "{}"));
        // Only the settings file changes, while the client stays the same object. The next call
        // must therefore read the address again and not keep the one it started with.
        fixture.write_config({{"base_url", backend.base_url().toStdString()}});
        QVERIFY(client.api.check_update(200).ok);
        QVERIFY(client.api.online());
        // The argument 200 travels in the query string, which is why the body of this GET stays
        // empty.
        QCOMPARE(backend.requests().first().target, QByteArray("/api/software/check-update/?version_code=200"));
        QVERIFY(backend.requests().first().body.isEmpty());
    }

    void endpoints_build_their_requests()
    {
        FakeVendorBackend backend;
        backend.set_reply(LoopbackHttpServer::json(200, R"({"id": 1})"));
        // The configured prefix takes the place of /api, so every target below starts with /v2.
        BackendFixture fixture(backend.base_url(), {{"api_prefix", "/v2"}});
        Client client;
        QVERIFY(
            client.api.register_account(QStringLiteral("lab"), QStringLiteral("a@lab.test"), QStringLiteral("pw \"1\""))
                .ok);
        // Without device information an empty object is sent; the device_info key is not left out.
        QVERIFY(client.api.log_download(QStringLiteral("v-9")).ok);
        QVERIFY(client.api.log_download(QStringLiteral("v-9"), Json{{"os", "Windows"}}).ok);
        QVERIFY(client.api.get_ai_config().ok);
        QVERIFY(client.api.ai_generate(QStringLiteral("Summarise")).ok);
        const QList<LoopbackHttpServer::Request> sent = backend.requests();
        QCOMPARE(sent[0].target, QByteArray("/v2/auth/register/"));
        // Bytes are compared, so the order of the keys counts, and the two names the caller did
        // not give must be present as empty strings.
        const QByteArray registration =
            "{\"username\":\"lab\",\"email\":\"a@lab.test\",\"password\":\"pw \\\"1\\\"\","
            "\"first_name\":\"\",\"last_name\":\"\"}";
        QCOMPARE(sent[0].body, registration);
        QCOMPARE(sent[1].body, QByteArray(R"({"version_id":"v-9","device_info":{}})"));
        QCOMPARE(sent[2].body, QByteArray(R"({"version_id":"v-9","device_info":{"os":"Windows"}})"));
        QCOMPARE(sent[3].method + ' ' + sent[3].target, QByteArray("GET /v2/ai/config/"));
        // The caller passed only the prompt; the empty context and the limit of 512 are the
        // defaults of ai_generate.
        QCOMPARE(sent[4].body, QByteArray(R"({"prompt":"Summarise","context":"","max_tokens":512})"));
        // A registration without tokens leaves the store as it was.
        QVERIFY(TokenStore::get_refresh_token().isEmpty());
    }

    void password_sign_in_keeps_its_tokens_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("stored");
        QTest::newRow("200 with both") << 200 << QByteArray(R"({"access": "acc-9", "refresh": "ref-9"})") << true
                                       << QByteArray(R"({"access":"acc-9","refresh":"ref-9"})") << true;
        // Sign-in accepts status 200 alone. A 201 with the same two tokens is a failure: its body
        // is handed back, but the tokens are not stored.
        QTest::newRow("201 counts as failure")
            << 201 << QByteArray(R"({"access": "acc-9", "refresh": "ref-9"})") << false
            << QByteArray(R"({"access":"acc-9","refresh":"ref-9"})") << false;
        QTest::newRow("401 JSON") << 401 << QByteArray(R"({"detail": "No active account"})") << false
                                  << QByteArray(R"({"detail":"No active account"})") << false;
        // An unreadable error body gives the fixed text "Login failed" here, whereas the other
        // calls pass the raw text on.
        QTest::newRow("500 HTML") << 500 << QByteArray("<html>oops</html>") << false
                                  << QByteArray(R"({"error":"Login failed"})") << false;
        // One token of the two is not enough, even with status 200. The empty data field tells the
        // test to leave the result's content unchecked.
        QTest::newRow("200 without refresh")
            << 200 << QByteArray(R"({"access": "acc-9"})") << false << QByteArray() << false;
    }
    void password_sign_in_keeps_its_tokens()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QByteArray, data);
        QFETCH(bool, stored);
        FakeVendorBackend backend;
        backend.route("POST", "/api/token/", LoopbackHttpServer::json(status, body));
        BackendFixture fixture(backend.base_url());
        Client client;
        // A pair is already in the store for two reasons: a failed sign-in must leave it alone,
        // and the sign-in request must go out without a bearer header although a token is at hand.
        TokenStore::set_tokens(QStringLiteral("live"), QStringLiteral("ref-0"));
        const BackendResult result = client.api.login(QStringLiteral("lab"), QStringLiteral("secret"));
        QCOMPARE(result.ok, ok);
        if (!data.isEmpty()) QCOMPARE(compact(result.data), data);
        QCOMPARE(TokenStore::get_access_token(), stored ? QStringLiteral("acc-9") : QStringLiteral("live"));
        // The flag starts as false and only a successful sign-in raises it. A refused one leaves
        // it down, although the backend did answer.
        QCOMPARE(client.api.online(), stored);
        const LoopbackHttpServer::Request sent = backend.requests().first();
        QVERIFY(!sent.headers.contains("authorization"));
        QCOMPARE(sent.body, QByteArray(R"({"username":"lab","password":"secret"})"));
        // A 401 here means wrong credentials, not an expired token, so it must not lead to a
        // refresh with ref-0 or to a second attempt.
        QCOMPARE(backend.requests().size(), 1);
    }

    void nothing_is_sent_while_not_configured()
    {
        FakeVendorBackend backend;
        BackendFixture fixture(backend.base_url());
        // An empty object replaces the settings, so there is no base_url any more although the
        // backend is running.
        fixture.write_config(Json::object());
        Client client;
        for (const BackendResult& result :
             {client.api.get_profile(), client.api.login("a", "b"), client.api.ai_extract("image/png", "AAAA")}) {
            QVERIFY(!result.ok);
            QCOMPARE(result.error_text(), kBackendNotConfigured);
        }
        QCOMPARE(backend.requests().size(), 0);
    }

    void certificates_are_checked()
    {
        const LoopbackCertificates trusted;
        // Each object has an authority of its own, so the stranger's authority cannot vouch for
        // the certificate the server presents.
        const LoopbackCertificates stranger;
        FakeVendorBackend backend(LoopbackHttpServer::Tls{trusted.server_certificate(), trusted.server_key()});
        backend.set_reply(LoopbackHttpServer::json(200, R"({"secure": true})"));
        BackendFixture fixture(backend.base_url());
        QVERIFY(backend.base_url().startsWith("https://127.0.0.1:"));

        Client good(program_tls_configuration({trusted.authority()}));
        const BackendResult secure = good.api.get_profile();
        QVERIFY2(secure.ok, qPrintable(secure.error_text()));

        // Same server, same address; only the authority handed to the client differs, so the
        // refusal can come only from the certificate check.
        Client doubtful(program_tls_configuration({stranger.authority()}));
        CapturedLog log;
        const BackendResult refused = doubtful.api.get_profile();
        QVERIFY(!refused.ok);
        QVERIFY2(refused.error_text().startsWith("Network error: "), qPrintable(refused.error_text()));
        QVERIFY2(log.text().contains("cause=[SslError]"), qPrintable(log.text()));
        // The one request is that of the good client. The other fails during the TLS handshake,
        // before any HTTP is sent, so no header or token leaves the program.
        QCOMPARE(backend.requests().size(), 1);
    }

    void an_abort_ends_a_waiting_call()
    {
        FakeVendorBackend backend;
        // The backend holds its reply back for 5000 ms, so the call is surely still waiting when
        // the abort comes.
        backend.set_reply({200, "application/json", {"{}"}, 5000, false});
        BackendFixture fixture(backend.base_url());
        Client client;
        HttpAbort abort;
        // The call blocks this thread until it ends, so the abort has to be triggered from another
        // one.
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            abort.trigger();
        });
        QElapsedTimer waited;
        waited.start();
        const BackendResult result = client.api._request("GET", QStringLiteral("/x/"), {}, {}, &abort);
        stopper.join();
        QVERIFY(!result.ok);
        // The limit lies between the two outcomes: an abort that works ends the call soon after
        // 200 ms, one that is ignored lets it run the full 5000 ms.
        QVERIFY(waited.elapsed() < 4000);
    }

    void the_internet_check_uses_sockets_only_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("a resolver accepts") << true;
        QTest::newRow("no resolver accepts") << false;
    }
    void the_internet_check_uses_sockets_only()
    {
        QFETCH(bool, open);
        QTcpServer resolver;
        // Nothing ever accepts the connection in code. The system completes it for a listening
        // socket by itself, and that is all the check needs.
        resolver.listen(QHostAddress::LocalHost);
        // In the closed row the listening port is simply not passed on, so each address given to
        // the client refuses.
        const quint16 port = open ? resolver.serverPort() : closed_port();
        HttpSession session(program_tls_configuration());
        GoogleSignInService::Options options;
        options.session = &session;
        options.device_id = [] { return kDevice; };
        TempAppData app_data;
        GoogleSignInService service(options);
        APIClient api(session, [&]() -> TokenRenewal& { return service; },
                      {QHostAddress::LocalHost,
                       port,
                       {{QHostAddress::LocalHost, closed_port()}, {QHostAddress::LocalHost, port}},
                       500});
        // The flag is false until something has been tried. is_online() does the probing and also
        // stores what it found, which online() then returns without touching the network.
        QVERIFY(!api.online());
        QCOMPARE(api.is_online(), open);
        QCOMPARE(api.online(), open);
    }
};

QTEST_MAIN(BackendRequestLayerTest)
#include "test_backend_request_layer.moc"
