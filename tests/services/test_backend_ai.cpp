// The built-in AI proxy calls against the loopback backend: the streamed note read as text
// while it arrives, its errors, and the extraction with its one renewal.
#include "fakes/fake_vendor_backend.h"
#include "services/backend/api_client.h"
#include "services/backend/google_signin_service.h"
#include "services/backend/http_abort.h"
#include "services/backend/http_session.h"
#include "services/backend/tls_trust.h"
#include "services/backend/token_store.h"
#include "support/backend_client.h"
#include "support/backend_fixture.h"
#include "support/captured_log.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <thread>

namespace {

struct StreamOutcome {
    QStringList pieces;
    QString error;
};

StreamOutcome read_all(BackendTextStream stream)
{
    StreamOutcome outcome;
    try {
        while (const std::optional<QString> piece = stream.next()) outcome.pieces << *piece;
    } catch (const BackendStreamError& error) {
        outcome.error = error.message();
    }
    return outcome;
}

}  // namespace

class BackendAiTest : public QObject {
    Q_OBJECT

private slots:
    void the_note_streams_as_text_while_it_arrives_data()
    {
        QTest::addColumn<QByteArray>("content_type");
        QTest::addColumn<QByteArray>("encoded");
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("chunked");
        const QString note = QStringLiteral("Microcytic anaemia — β-thalassaemia trait? 🩸 Refer.");
        QTest::newRow("utf-8 split inside a character")
            << QByteArray("text/plain; charset=utf-8") << note.toUtf8() << 14 << false;
        QTest::newRow("one byte at a time, chunked") << QByteArray("text/plain") << note.toUtf8() << 1 << true;
        QTest::newRow("latin-1 declared") << QByteArray("text/plain; charset=ISO-8859-1")
                                          << QStringLiteral("Hb 7.1 g/dL, µ normal").toLatin1() << 5 << false;
        QTest::newRow("longer than a piece") << QByteArray("text/plain") << QByteArray(300, 'x') << 300 << false;
    }
    void the_note_streams_as_text_while_it_arrives()
    {
        QFETCH(QByteArray, content_type);
        QFETCH(QByteArray, encoded);
        QFETCH(int, cut);
        QFETCH(bool, chunked);
        FakeVendorBackend backend;
        backend.route("POST", "/api/ai/generate/",
                      LoopbackHttpServer::Reply{200, content_type, LoopbackHttpServer::cut(encoded, cut), 5, chunked});
        BackendFixture fixture(backend.base_url());
        BackendClient client;
        TokenStore::set_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        const StreamOutcome outcome = read_all(client.api.ai_generate_stream(QStringLiteral("Summarise"), {}, 600));
        QCOMPARE(outcome.error, QString());
        const QString whole = outcome.pieces.join(QString());
        const bool latin = content_type.contains("8859");
        QCOMPARE(whole, latin ? QString::fromLatin1(encoded) : QString::fromUtf8(encoded));
        for (const QString& piece : outcome.pieces) {
            QVERIFY(!piece.isEmpty());
            QVERIFY(!piece.contains(QChar::ReplacementCharacter));
            QVERIFY(piece.toUtf8().size() <= 128 * 4);
        }
        QVERIFY(outcome.pieces.size() >= (encoded.size() + 127) / 128);
        const LoopbackHttpServer::Request sent = backend.requests().first();
        QCOMPARE(sent.headers.value("authorization"), QByteArray("Bearer acc-1"));
        QCOMPARE(sent.body, QByteArray(R"({"prompt":"Summarise","context":"","max_tokens":600,"stream":true})"));
    }

    void nothing_is_sent_before_the_first_piece_is_asked_for()
    {
        FakeVendorBackend backend;
        backend.route("POST", "/api/ai/generate/", LoopbackHttpServer::text(200, "note"));
        BackendFixture fixture(backend.base_url());
        BackendClient client;
        {
            BackendTextStream unread = client.api.ai_generate_stream(QStringLiteral("p"));
            QTest::qWait(100);
        }
        QCOMPARE(backend.requests().size(), 0);
    }

    void stream_errors_are_raised_while_reading_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("content_type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");  // a leading "~" asks only for the start
        QTest::newRow("error member") << 429 << QByteArray("application/json")
                                      << QByteArray(R"({"error": "Daily AI limit reached"})")
                                      << "API Error: Daily AI limit reached";
        QTest::newRow("JSON without error member")
            << 400 << QByteArray("application/json") << QByteArray(R"({"detail": "bad"})")
            << "API Error: {\"detail\": \"bad\"}";
        QTest::newRow("refused token, no refresh")
            << 401 << QByteArray("application/json") << QByteArray(R"({"error": "Unauthorized"})")
            << "API Error: Unauthorized";
        QTest::newRow("not JSON") << 502 << QByteArray("text/html") << QByteArray("<html>gateway</html>")
                                  << "~502 Server Error for url: http://127.0.0.1:";
    }
    void stream_errors_are_raised_while_reading()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, content_type);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        FakeVendorBackend backend;
        backend.route("POST", "/api/ai/generate/", LoopbackHttpServer::Reply{status, content_type, {body}, 0, false});
        backend.on_refresh("ref-1", "acc-2");
        BackendFixture fixture(backend.base_url());
        BackendClient client;
        client.service.set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        client.service.inject_jwt_into_api_client();
        const StreamOutcome outcome = read_all(client.api.ai_generate_stream(QStringLiteral("p")));
        QVERIFY(outcome.pieces.isEmpty());
        if (error.startsWith('~')) {
            QVERIFY2(outcome.error.startsWith(error.mid(1)), qPrintable(outcome.error));
        } else {
            QCOMPARE(outcome.error, error);
        }
        QCOMPARE(backend.requests().size(), 1);
        QVERIFY(!client.api.online());
    }

    void a_stream_that_breaks_keeps_what_arrived()
    {
        FakeVendorBackend backend;
        backend.route("POST", "/api/ai/generate/",
                      LoopbackHttpServer::Reply{200, "text/plain", {"Part one. ", "never"}, 1500, false});
        BackendFixture fixture(backend.base_url());
        BackendClient client;
        HttpAbort abort;
        BackendTextStream stream = client.api.ai_generate_stream(QStringLiteral("p"), {}, 512, &abort);
        QCOMPARE(stream.next(), std::optional<QString>(QStringLiteral("Part one. ")));
        abort.trigger();
        QVERIFY_THROWS_EXCEPTION(BackendStreamError, stream.next());
    }

    void the_extraction_renews_once_after_a_refusal_data()
    {
        QTest::addColumn<bool>("refresh_works");
        QTest::addColumn<int>("requests");
        QTest::newRow("refresh works") << true << 2;
        QTest::newRow("refresh refused") << false << 1;
    }
    void the_extraction_renews_once_after_a_refusal()
    {
        QFETCH(bool, refresh_works);
        QFETCH(int, requests);
        FakeVendorBackend backend;
        backend.guarded_route("POST", "/api/ai/extract/",
                              LoopbackHttpServer::json(200, R"({"result": "{\"tests\": []}"})"));
        backend.on_refresh(refresh_works ? "ref-1" : "other", "acc-2");
        BackendFixture fixture(backend.base_url());
        BackendClient client;
        client.service.set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        client.service.inject_jwt_into_api_client();
        const BackendResult result = client.api.ai_extract(QStringLiteral("image/png"), "iVBORw0KGgo=");
        QCOMPARE(result.ok, refresh_works);
        if (refresh_works) {
            QCOMPARE(result.data["result"], "{\"tests\": []}");
        } else {
            QCOMPARE(result.error_text(), QStringLiteral(R"({"detail":"Given token not valid for any token type"})"));
        }
        const QList<LoopbackHttpServer::Request> extracts = backend.requests_to("POST", "/api/ai/extract/");
        QCOMPARE(extracts.size(), requests);
        QCOMPARE(extracts.first().body, QByteArray(R"({"mime_type":"image/png","data":"iVBORw0KGgo="})"));
        QCOMPARE(extracts.last().headers.value("authorization"),
                 refresh_works ? QByteArray("Bearer acc-2") : QByteArray("Bearer acc-1"));
        QVERIFY(client.api.online());
    }

    void the_extraction_sends_the_instructions_when_given()
    {
        FakeVendorBackend backend;
        backend.route("POST", "/api/ai/extract/", LoopbackHttpServer::json(200, R"({"result": "{}"})"));
        BackendFixture fixture(backend.base_url());
        BackendClient client;
        QVERIFY(client.api.ai_extract(QStringLiteral("application/pdf"), "JVBERi0=", QStringLiteral("Read it.")).ok);
        const QJsonObject body = QJsonDocument::fromJson(backend.requests().first().body).object();
        QCOMPARE(body.value("system_prompt").toString(), QStringLiteral("Read it."));
        QCOMPARE(body.value("mime_type").toString(), QStringLiteral("application/pdf"));
    }

    void an_extraction_without_network_says_so()
    {
        BackendFixture fixture(QStringLiteral("http://127.0.0.1:1"));
        BackendClient client;
        CapturedLog log;
        const BackendResult result = client.api.ai_extract(QStringLiteral("image/png"), "AAAA");
        QVERIFY(!result.ok);
        QVERIFY(result.error_text().startsWith("Network error: "));
        QVERIFY(!client.api.online());
        QVERIFY(log.text().contains("[WARNING ] src.services.api_client: AI extract request failed: "));
    }
};

QTEST_MAIN(BackendAiTest)
#include "test_backend_ai.moc"
