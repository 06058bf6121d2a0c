// The Drive connection against the loopback backend: the signed authorisation polls, the
// encrypted token row (read back with the openssl command), restarts, disconnecting, refreshes
// through the backend (merged when threads meet), the account's address and the older token
// file.
#include "core/environment.h"
#include "drive_desk.h"
#include "services/drive/drive_token_cipher.h"
#include "support/captured_log.h"
#include "support/openssl_token_text.h"

#include <QMessageAuthenticationCode>
#include <QTcpServer>
#include <QtTest>

#include <thread>

namespace {

QString expected_signature()
{
    return QString::fromLatin1(QMessageAuthenticationCode::hash(DriveDesk::kDevice.toUtf8(),
                                                                BackendFixture::kHmacSecret, QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(32));
}

QByteArray stored_cipher_text(RepoDatabase& db)
{
    const QList<Row> rows = db.other_connection()->rows(QStringLiteral("SELECT encrypted_tokens FROM gdrive_tokens"));
    return rows.isEmpty() ? QByteArray() : rows.first().value(0).toString().toLatin1();
}

QByteArray seed() { return QByteArray(kShippedDriveTokenSeed) + ':' + DriveDesk::kDevice.toUtf8(); }

}  // namespace

class DriveConnectionTest : public QObject {
    Q_OBJECT

private slots:
    void connecting_stores_one_encrypted_row_that_a_restart_reads()
    {
        DriveDesk desk;
        CapturedLog log;
        QCOMPARE(desk.connect().text, QStringLiteral("Google Drive connected successfully."));

        QCOMPARE(desk.browser.opened().size(), 1);
        QCOMPARE(desk.browser.opened().first().toString(),
                 QStringLiteral("https://app.corvun.test/desktop/gdrive?machine_id=") + DriveDesk::kDevice
                     + QStringLiteral("&sig=") + expected_signature());
        const QList<LoopbackHttpServer::Request> polls = desk.backend.requests_to("GET", "/api/gdrive/poll/");
        QCOMPARE(polls.size(), 3);
        QCOMPARE(polls.first().target, "/api/gdrive/poll/?machine_id=" + DriveDesk::kDevice.toUtf8()
                                           + "&sig=" + expected_signature().toUtf8()
                                           + "&machine_id=" + DriveDesk::kDevice.toUtf8());

        QCOMPARE(desk.db.count(QStringLiteral("gdrive_tokens")), 1);
        const double expires_at = BackendFixture::kStart + 600;
        QCOMPARE(openssl_decrypt_token_text(stored_cipher_text(desk.db), seed()),
                 QByteArray(R"({"access_token": "drive-acc-1", "refresh_token": "drive-ref-1", "expires_at": )")
                     + QByteArray::number(expires_at, 'f', 1) + R"(, "account_email": "lab@corvun.test"})");

        desk.make_service();
        desk.backend.route("POST", "/api/gdrive/refresh/", LoopbackHttpServer::json(500, "{}"));
        QVERIFY(desk.service->is_connected());
        QCOMPARE(desk.service->get_account_email(), QStringLiteral("lab@corvun.test"));
        QVERIFY(desk.backend.requests_to("POST", "/api/gdrive/refresh/").isEmpty());

        const QString text = log.text();
        QVERIFY(text.contains("Opened Google Drive connect page in browser (https://app.corvun.test/desktop/gdrive)"));
        for (const QString& secret :
             {DriveDesk::kDevice, expected_signature(), QStringLiteral("drive-acc-1"), QStringLiteral("drive-ref-1")}) {
            QVERIFY2(!text.contains(secret), qPrintable(secret));
        }
    }

    void disconnecting_leaves_no_row_and_a_restart_stays_disconnected()
    {
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        QCOMPARE(desk.service->disconnect().text, QStringLiteral("Google Drive disconnected."));
        QCOMPARE(desk.db.count(QStringLiteral("gdrive_tokens")), 0);
        QVERIFY(!desk.service->is_connected());
        QCOMPARE(desk.service->get_account_email(), QString());
        desk.make_service();
        QVERIFY(!desk.service->is_connected());
        QCOMPARE(desk.service->disconnect().ok, true);
    }

    void sixty_unready_polls_time_out_and_change_nothing()
    {
        DriveDesk desk;
        desk.backend.script_drive_poll(QString::fromLatin1(BackendFixture::kHmacSecret), 1000, "{}");
        const ServiceResult result = desk.service->connect();
        QCOMPARE(result.ok, false);
        QCOMPARE(result.text, QStringLiteral("Authorization timed out. Please try again."));
        QCOMPARE(desk.backend.requests_to("GET", "/api/gdrive/poll/").size(), 60);
        QCOMPARE(desk.db.count(QStringLiteral("gdrive_tokens")), 0);
        QVERIFY(!desk.service->is_connected());
    }

    void a_server_down_for_every_poll_is_named()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString down = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        BackendFixture fixture(down);
        RepoDatabase db;
        HttpSession session{program_tls_configuration()};
        RecordingOpener browser;
        GoogleDriveService::Options options;
        options.session = &session;
        options.device_id = [] { return DriveDesk::kDevice; };
        options.opener = &browser;
        options.poll = {5, 60, 2000};
        GoogleDriveService service(options);
        const ServiceResult result = service.connect();
        QCOMPARE(result.ok, false);
        QCOMPARE(result.text, QStringLiteral("The Corvun server at %1 could not be reached: Connection refused").arg(down));
        QCOMPARE(browser.opened().size(), 1);
        QCOMPARE(db.count(QStringLiteral("gdrive_tokens")), 0);
    }

    void a_page_no_browser_opened_is_handed_on_and_the_polls_go_on()
    {
        DriveDesk desk;
        CapturedLog log;
        desk.browser.set_has_browser(false);
        QList<QUrl> handed;
        desk.backend.script_drive_poll(QString::fromLatin1(BackendFixture::kHmacSecret), 2,
                                       R"({"ready": true, "access_token": "drive-acc-1", "refresh_token": "r",)"
                                       R"( "expires_in": 600})");
        const ServiceResult result = desk.service->connect([&handed](const QUrl& page) { handed << page; });
        QVERIFY(result.ok);
        QCOMPARE(handed, desk.browser.opened());
        QCOMPARE(handed.size(), 1);
        QVERIFY(handed.first().toString().endsWith(QStringLiteral("&sig=") + expected_signature()));
        QVERIFY(!log.text().contains(QStringLiteral("Opened Google Drive connect page")));
        QVERIFY(log.text().contains(QStringLiteral("No browser opened the Google Drive connect page")));
        QVERIFY(!log.text().contains(expected_signature()));
    }

    void a_ready_reply_without_an_access_token_is_a_failed_attempt()
    {
        DriveDesk desk;
        CapturedLog log;
        desk.backend.script_drive_poll(QString::fromLatin1(BackendFixture::kHmacSecret), 0, R"({"ready": true})");
        GoogleDriveService::Options options;
        // Three attempts are enough to see each one fail the same way.
        options.session = &desk.session;
        options.device_id = [] { return DriveDesk::kDevice; };
        options.opener = &desk.browser;
        options.poll = {5, 3, 2000};
        GoogleDriveService short_service(options);
        QCOMPARE(short_service.connect().ok, false);
        QCOMPARE(log.text().count(QStringLiteral("Poll attempt ")), 3);
        QVERIFY(log.text().contains("Poll attempt 3 failed: the ready reply holds no access_token"));
    }

    void without_a_secret_connect_is_not_configured_and_opens_no_browser_data()
    {
        QTest::addColumn<QString>("member");
        QTest::newRow("no hmac_secret") << QStringLiteral("hmac_secret");
        QTest::newRow("no base_url") << QStringLiteral("base_url");
    }
    void without_a_secret_connect_is_not_configured_and_opens_no_browser()
    {
        QFETCH(QString, member);
        DriveDesk desk;
        Json config = {{"base_url", desk.backend.base_url().toStdString()},
                       {"frontend_url", "https://app.corvun.test"},
                       {"hmac_secret", BackendFixture::kHmacSecret}};
        config[member.toStdString()] = "";
        desk.fixture.write_config(config);
        const ServiceResult result = desk.service->connect();
        QCOMPARE(result.ok, false);
        QVERIFY(result.text.contains(QStringLiteral("not configured")));
        QVERIFY(desk.browser.opened().isEmpty());
        QVERIFY(desk.backend.requests().isEmpty());
    }

    void an_expired_token_is_renewed_through_the_backend_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("refresh_after");
        QTest::newRow("rotated") << QByteArray(R"({"access_token": "drive-acc-2", "refresh_token": "drive-ref-2"})")
                                 << QStringLiteral("drive-ref-2");
        QTest::newRow("kept") << QByteArray(R"({"access_token": "drive-acc-2", "expires_in": 60})")
                              << QStringLiteral("drive-ref-1");
    }
    void an_expired_token_is_renewed_through_the_backend()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, refresh_after);
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        desk.backend.on_drive_refresh("drive-ref-1", reply);
        // At the very moment of expiry the token counts as expired.
        desk.fixture.now = BackendFixture::kStart + 600;
        QVERIFY(desk.service->is_connected());
        const QList<LoopbackHttpServer::Request> refreshes = desk.backend.requests_to("POST", "/api/gdrive/refresh/");
        QCOMPARE(refreshes.size(), 1);
        QCOMPARE(refreshes.first().body, QByteArray(R"({"refresh_token":"drive-ref-1"})"));
        const QByteArray stored = openssl_decrypt_token_text(stored_cipher_text(desk.db), seed());
        QVERIFY(stored.contains("\"access_token\": \"drive-acc-2\""));
        QVERIFY(stored.contains("\"refresh_token\": \"" + refresh_after.toUtf8() + '"'));
    }

    void a_refused_refresh_is_false_unlogged_and_leaves_the_row()
    {
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        const QByteArray before = stored_cipher_text(desk.db);
        desk.fixture.now = BackendFixture::kStart + 601;
        CapturedLog log;
        QVERIFY(!desk.service->is_connected());
        QVERIFY(!desk.service->is_connected());
        QCOMPARE(desk.backend.requests_to("POST", "/api/gdrive/refresh/").size(), 2);
        QVERIFY(!log.text().contains(QStringLiteral("refresh")));
        QCOMPARE(stored_cipher_text(desk.db), before);
    }

    void threads_that_meet_an_expired_token_renew_it_once()
    {
        DriveDesk desk;
        QVERIFY(desk.connect().ok);
        desk.backend.on_drive_refresh("drive-ref-1", R"({"access_token": "drive-acc-2"})");
        desk.fixture.now = BackendFixture::kStart + 700;
        std::atomic<int> connected{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 6; ++i) {
            threads.emplace_back([&] { connected += desk.service->is_connected() ? 1 : 0; });
        }
        for (std::thread& thread : threads) thread.join();
        QCOMPARE(connected.load(), 6);
        QCOMPARE(desk.backend.requests_to("POST", "/api/gdrive/refresh/").size(), 1);
    }

    void the_account_address_is_asked_of_google_until_it_is_known()
    {
        DriveDesk desk;
        QVERIFY(desk.connect(R"({"ready": true, "access_token": "drive-acc-1", "expires_in": 600})").ok);
        desk.drive.set_fault(FakeDrive::Fault::UserInfoFails);
        QCOMPARE(desk.service->get_account_email(), QStringLiteral("Connected"));
        desk.drive.set_fault(FakeDrive::Fault::None);
        desk.drive.set_email(QStringLiteral("owner@lab.test"));
        QCOMPARE(desk.service->get_account_email(), QStringLiteral("owner@lab.test"));
        QCOMPARE(desk.service->get_account_email(), QStringLiteral("owner@lab.test"));
        QCOMPARE(desk.drive.requests_to("GET", "/oauth2/v2/userinfo").size(), 2);
        desk.make_service();
        QCOMPARE(desk.service->get_account_email(), QStringLiteral("owner@lab.test"));
    }

    void the_older_token_file_is_imported_once_its_row_is_saved()
    {
        DriveDesk desk;
        const QString legacy = QDir(app_data_dir()).filePath(QStringLiteral("CorvunV1/.gdrive_token"));
        write_file(legacy,
                   encrypt_drive_tokens(R"({"access_token": "old-acc", "refresh_token": "old-ref", "expires_at": 5})",
                                        DriveDesk::kDevice)
                       .toLatin1());
        desk.make_service();
        QVERIFY(!QFile::exists(legacy));
        QCOMPARE(desk.db.count(QStringLiteral("gdrive_tokens")), 1);
        QVERIFY(
            openssl_decrypt_token_text(stored_cipher_text(desk.db), seed()).contains("\"refresh_token\": \"old-ref\""));

        write_file(legacy, encrypt_drive_tokens(R"({"access_token": "a"})", DriveDesk::kDevice).toLatin1());
        desk.service->disconnect();
        desk.make_service();
        QVERIFY(QFile::exists(legacy));
        QCOMPARE(desk.db.count(QStringLiteral("gdrive_tokens")), 0);
    }

    void text_that_is_no_token_record_does_not_decrypt_data()
    {
        QTest::addColumn<QString>("encoded");
        const QString good = encrypt_drive_tokens(QStringLiteral("{}"), DriveDesk::kDevice);
        const QByteArray raw = QByteArray::fromBase64(good.toLatin1());
        QTest::newRow("not base64") << QStringLiteral("***");
        QTest::newRow("wrong padding") << good.left(good.size() - 1);
        QTest::newRow("shorter than two blocks") << QString::fromLatin1(raw.left(24).toBase64());
        QTest::newRow("not whole blocks") << QString::fromLatin1((raw + "x").toBase64());
        QTest::newRow("another device") << encrypt_drive_tokens(QStringLiteral("{}"), QStringLiteral("other"));
    }
    void text_that_is_no_token_record_does_not_decrypt()
    {
        QFETCH(QString, encoded);
        QCOMPARE(decrypt_drive_tokens(encoded, DriveDesk::kDevice), std::nullopt);
    }

    void a_record_with_line_breaks_still_decrypts()
    {
        QString encoded = encrypt_drive_tokens(QStringLiteral("{\"a\": \"\u00e9\"}"), DriveDesk::kDevice);
        encoded.insert(8, QLatin1Char('\n'));
        QCOMPARE(decrypt_drive_tokens(encoded, DriveDesk::kDevice), QStringLiteral("{\"a\": \"\u00e9\"}"));
    }
};

QTEST_GUILESS_MAIN(DriveConnectionTest)
#include "test_drive_connection.moc"
