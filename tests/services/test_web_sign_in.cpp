// The web sign-in against the loopback backend: the page the browser is asked to open, the
// signed poll, what a ready reply stores, cancelling, running out of attempts, and a log that
// keeps every secret out.
#include "fakes/fake_vendor_backend.h"
#include "services/backend/google_signin_service.h"
#include "services/backend/http_session.h"
#include "services/backend/tls_trust.h"
#include "services/backend/token_store.h"
#include "services/url_opener.h"
#include "support/backend_fixture.h"
#include "support/captured_log.h"
#include "support/recording_opener.h"

#include <QMessageAuthenticationCode>
#include <QUrlQuery>
#include <QtTest>

#include <mutex>
#include <thread>

namespace {

// One fixed device id for the whole file, so a poll's target and signature can be worked out in
// advance. It also counts as a secret: the log may show it in masked form alone.
const QString kDevice = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");

// Keeps a service together with the session and opener it points to. The service is declared last,
// so it is destroyed first, while both of them still exist.
struct SignInDesk {
    // The second number is how many polls are made before giving up: {5, 3, 2000} further down
    // gives three. The first is the wait, which also comes before the first poll: with 60000, a
    // cancel after 200 ms arrives before any request was sent.
    explicit SignInDesk(PollTiming timing = {5, 60, 2000})
    {
        GoogleSignInService::Options options;
        // The options take the addresses of this desk's own members, so a desk has to stay where
        // it was built for as long as its service lives.
        options.session = &session;
        options.device_id = [] { return kDevice; };
        options.opener = &browser;
        options.poll = timing;
        service = std::make_unique<GoogleSignInService>(options);
    }

    HttpSession session{program_tls_configuration()};
    RecordingOpener browser;
    std::unique_ptr<GoogleSignInService> service;
};

// Works out the signature apart from the service: HMAC-SHA256 with the device id as the message
// and the shared secret as the key. The digest is 32 bytes, or 64 hex digits, and the first 32
// digits are kept, which is half of it.
QString expected_signature()
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(kDevice.toUtf8(), BackendFixture::kHmacSecret, QCryptographicHash::Sha256)
            .toHex()
            .left(32));
}

}  // namespace

class WebSignInTest : public QObject {
    Q_OBJECT

private slots:
    // The whole path in one run: page opened, polls signed, reply stored, log masked. The later
    // tests each change one condition of it.
    void a_finished_web_sign_in_stores_the_account()
    {
        FakeVendorBackend backend;
        // The 2 is the number of polls answered as not ready before this reply is given, hence the
        // three requests counted below.
        backend.script_poll(QString::fromLatin1(BackendFixture::kHmacSecret), 2,
                            R"({"ready": true, "access": "acc-1", "refresh": "ref-1", "email": "ana@lab.test",)"
                            R"( "username": "ana", "expires_in": 10})");
        BackendFixture fixture(backend.base_url());
        SignInDesk desk;
        QStringList statuses;
        // The capture has to exist before the sign-in starts, or the lines about opening the page
        // would be missed.
        CapturedLog log;
        const SignInResult result = desk.service->sign_in([&](const QString& status) { statuses << status; });
        QCOMPARE(result.ok, true);
        QCOMPARE(result.message, QStringLiteral("signed_in:ana@lab.test"));
        QCOMPARE(statuses, (QStringList{"waiting_browser", "tokens_received"}));

        QCOMPARE(desk.browser.opened().size(), 1);
        const QUrl page = desk.browser.opened().first();
        QCOMPARE(page.toString(QUrl::RemoveQuery), QStringLiteral("https://app.corvun.test/desktop/auth"));
        const QUrlQuery query(page);
        // The position matters as well as the value: machine_id has to be the first item of the
        // query.
        QCOMPARE(query.queryItems().first().first, QStringLiteral("machine_id"));
        QCOMPARE(query.queryItemValue("machine_id"), kDevice);
        QVERIFY(query.queryItemValue("device_name").endsWith("-Linux"));

        const QList<LoopbackHttpServer::Request> polls = backend.requests_to("GET", "/api/desktop/poll/");
        QCOMPARE(polls.size(), 3);
        // The whole target is compared as bytes, so the order of the two parameters and the slash
        // before the question mark are part of the contract.
        QCOMPARE(polls.first().target,
                 "/api/desktop/poll/?machine_id=" + kDevice.toUtf8() + "&sig=" + expected_signature().toUtf8());
        // A poll is made before any token exists, so the signature is its sole proof of identity.
        QVERIFY(!polls.first().headers.contains("authorization"));

        // The fixed lifetimes, not the reply's: 3500 s in the service, 3600 s given to the store.
        QCOMPARE(TokenStore::get_access_token(), QStringLiteral("acc-1"));
        // 3539 s lies beyond the reply's 10 s and the service's 3500 s but inside the store's 3600
        // s. Reading the token again shows that the store goes by its own lifetime.
        fixture.now = fixture.now + 3539;
        QCOMPARE(TokenStore::get_access_token(), QStringLiteral("acc-1"));
        QCOMPARE(desk.service->get_user_info(), Json({{"email", "ana@lab.test"}, {"username", "ana"}}));
        QVERIFY(QFile::exists(fixture.token_path()));

        const QString text = log.text();
        QVERIFY(text.contains("Opening webapp desktop auth: https://app.corvun.test/desktop/auth?machine_id=****"));
        QVERIFY(text.contains("Poll success: email=ana@lab.test"));
        // The signature is derived from the secret but is held to the same rule as the tokens. The
        // e-mail address is not in this list, and the log is expected to show it.
        for (const QString& secret : {kDevice, expected_signature(), QStringLiteral("acc-1"), QStringLiteral("ref-1"),
                                      QString::fromLatin1(BackendFixture::kHmacSecret)}) {
            QVERIFY2(!text.contains(secret), qPrintable(secret));
        }
    }

    // A numeric 1 counts as ready, and the missing fields are no error. "Unknown" appears in the
    // message alone; the stored e-mail and user name stay empty.
    void a_reply_without_e_mail_signs_in_as_unknown()
    {
        FakeVendorBackend backend;
        backend.script_poll(QString::fromLatin1(BackendFixture::kHmacSecret), 0,
                            R"({"ready": 1, "access": "acc-1", "refresh": "ref-1"})");
        BackendFixture fixture(backend.base_url());
        SignInDesk desk;
        const SignInResult result = desk.service->sign_in();
        QCOMPARE(result.message, QStringLiteral("signed_in:Unknown"));
        QCOMPARE(desk.service->get_user_info(), Json({{"email", ""}, {"username", ""}}));
        QCOMPARE(desk.service->get_email(), QString());
    }

    // An access token without its refresh token is treated as a failed poll, so the pair held from
    // before must survive intact.
    void a_half_ready_reply_changes_nothing_and_polling_goes_on()
    {
        FakeVendorBackend backend;
        backend.script_poll(QString::fromLatin1(BackendFixture::kHmacSecret), 0,
                            R"({"ready": true, "access": "acc-half"})");
        BackendFixture fixture(backend.base_url());
        SignInDesk desk(PollTiming{5, 3, 2000});
        desk.service->set_jwt_tokens(QStringLiteral("acc-0"), QStringLiteral("ref-0"));
        QStringList statuses;
        CapturedLog log;
        const SignInResult result = desk.service->sign_in([&](const QString& status) { statuses << status; });
        // The text is fixed and does not follow the timing: three very short waits still report 3
        // minutes.
        QCOMPARE(result.message, QStringLiteral("Timeout: Sign-In not completed within 3 minutes."));
        // The status is sent before the reply is checked for completeness, so a listener can hear
        // it once per poll although nothing is stored.
        QCOMPARE(statuses.count("tokens_received"), 3);
        QCOMPARE(log.text().count("error (will retry): the ready reply lacks the refresh token"), 3);
        QVERIFY(!log.text().contains("acc-half"));
        // Hands the service's own pair to the store, so the next line reads what the service still
        // holds after the failed polls.
        desk.service->inject_jwt_into_api_client();
        QCOMPARE(TokenStore::get_access_token(), QStringLiteral("acc-0"));
    }

    void polls_that_never_finish_run_out_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::newRow("not ready") << true;
        QTest::newRow("backend unreachable") << false;
    }
    // A backend that says "not ready" and one that cannot be reached end with the same message.
    // They differ in the log, where a connection failure leaves a line for each attempt and a
    // plain "not ready" leaves none.
    void polls_that_never_finish_run_out()
    {
        QFETCH(bool, reachable);
        FakeVendorBackend backend;
        // 1000 is far above the four attempts allowed, so the ready reply is not reached.
        backend.script_poll(QString::fromLatin1(BackendFixture::kHmacSecret), 1000, "{}");
        BackendFixture fixture(reachable ? backend.base_url() : QStringLiteral("http://127.0.0.1:1"));
        SignInDesk desk(PollTiming{1, 4, 2000});
        CapturedLog log;
        const SignInResult result = desk.service->sign_in();
        QCOMPARE(result.ok, false);
        QCOMPARE(result.message, QStringLiteral("Timeout: Sign-In not completed within 3 minutes."));
        QCOMPARE(backend.requests().size(), reachable ? 4 : 0);
        // Attempts are numbered from 0 in the log, so four polls give #0 to #3.
        for (int attempt = 0; attempt < 4; ++attempt) {
            QCOMPARE(log.text().contains(QStringLiteral("Poll #%1 error (will retry): ").arg(attempt)), !reachable);
        }
        QCOMPARE(TokenStore::get_access_token(), QString());
        QVERIFY(!QFile::exists(fixture.token_path()));
    }

    // The scripted reply is complete and ready at once, so the differing secret is what keeps the
    // sign-in from succeeding. The refusal does not end the polling: both attempts are used up.
    void a_wrong_signature_is_refused_by_the_backend()
    {
        FakeVendorBackend backend;
        backend.script_poll(QStringLiteral("another-secret"), 0, R"({"ready": true, "access": "a", "refresh": "r"})");
        BackendFixture fixture(backend.base_url());
        SignInDesk desk(PollTiming{1, 2, 2000});
        QCOMPARE(desk.service->sign_in().message, QStringLiteral("Timeout: Sign-In not completed within 3 minutes."));
        QCOMPARE(backend.requests().size(), 2);
    }

    void an_early_cancel_sends_no_poll()
    {
        FakeVendorBackend backend;
        BackendFixture fixture(backend.base_url());
        SignInDesk desk;
        // The cancel comes from inside the status callback, on the thread running sign_in, so
        // cancel_sign_in must be callable while the service is in the middle of notifying its
        // listener.
        const SignInResult result = desk.service->sign_in([&](const QString& status) {
            if (status == QLatin1String("waiting_browser")) desk.service->cancel_sign_in();
        });
        QCOMPARE(result.message, QStringLiteral("Sign-In cancelled."));
        QCOMPARE(backend.requests().size(), 0);
        QCOMPARE(desk.browser.opened().size(), 1);
    }

    void a_cancel_from_another_thread_ends_the_wait()
    {
        FakeVendorBackend backend;
        backend.script_poll(QString::fromLatin1(BackendFixture::kHmacSecret), 1000, "{}");
        BackendFixture fixture(backend.base_url());
        SignInDesk desk(PollTiming{60000, 60, 2000});
        // A cancel made before the sign-in starts has no effect on it.
        desk.service->cancel_sign_in();
        // The pause lets sign_in begin first, because a cancel that came earlier would be ignored.
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            desk.service->cancel_sign_in();
        });
        QElapsedTimer waited;
        waited.start();
        const SignInResult result = desk.service->sign_in();
        // Joined before the first check: a failed QCOMPARE returns from the function, and
        // destroying a thread that is still joinable ends the program.
        canceller.join();
        QCOMPARE(result.message, QStringLiteral("Sign-In cancelled."));
        // The lower bound shows that the early cancel did not end the wait; it is below 200
        // because the clock starts after the thread. The upper bound is half of one 60000 ms wait,
        // so the wait was broken off rather than slept through.
        QVERIFY(waited.elapsed() >= 150);
        QVERIFY(waited.elapsed() < 30000);
        QCOMPARE(backend.requests().size(), 0);
    }

    // An exception from the status callback must not leave sign_in or change its result.
    void a_failing_listener_does_not_stop_the_sign_in()
    {
        FakeVendorBackend backend;
        backend.script_poll(QString::fromLatin1(BackendFixture::kHmacSecret), 0,
                            R"({"ready": true, "access": "a", "refresh": "r"})");
        BackendFixture fixture(backend.base_url());
        SignInDesk desk;
        const SignInResult result =
            desk.service->sign_in([](const QString&) { throw std::runtime_error("listener broke"); });
        QCOMPARE(result.ok, true);
    }

    void without_a_complete_configuration_nothing_is_opened_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("web application address") << "frontend_url";
        QTest::newRow("signing key") << "hmac_secret";
    }
    // The configuration is checked before anything is visible outside: no status, no page, no
    // request. Either missing setting gives the same message as a server out of reach.
    void without_a_complete_configuration_nothing_is_opened()
    {
        QFETCH(QString, missing);
        FakeVendorBackend backend;
        BackendFixture fixture(backend.base_url(), {{missing.toStdString(), ""}});
        SignInDesk desk;
        QStringList statuses;
        const SignInResult result = desk.service->sign_in([&](const QString& status) { statuses << status; });
        QCOMPARE(result.ok, false);
        QCOMPARE(result.message, QStringLiteral("Cannot reach Corvun server. Check your internet connection."));
        QVERIFY(statuses.isEmpty());
        QVERIFY(desk.browser.opened().isEmpty());
        QCOMPARE(backend.requests().size(), 0);
    }
};

// No GUI application is needed, since the recording opener takes the place of a real browser.
QTEST_GUILESS_MAIN(WebSignInTest)
#include "test_web_sign_in.moc"
