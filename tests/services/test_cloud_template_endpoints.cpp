// The backend's template calls against the loopback backend: the upload and update forms
// (URL-encoded without a thumbnail, multipart with one), their failures, and the queries.
#include "fakes/fake_vendor_backend.h"
#include "services/backend/token_store.h"
#include "services/templates/template_uploads.h"
#include "support/backend_client.h"
#include "support/backend_fixture.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace {

QUrlQuery form_of(const QByteArray& body) { return QUrlQuery(QString::fromUtf8(body)); }

QString form_value(const QByteArray& body, const QString& key)
{
    return form_of(body).queryItemValue(key, QUrl::FullyDecoded);
}

}  // namespace

class CloudTemplateEndpointsTest : public QObject {
    Q_OBJECT

private slots:
    void an_upload_without_a_thumbnail_is_an_url_encoded_form()
    {
        FakeVendorBackend backend;
        backend.route("POST", "/api/templates/upload/", LoopbackHttpServer::json(201, R"({"id": 7})"));
        BackendFixture fixture(backend.base_url());
        TokenStore::set_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        BackendClient client;

        const Json styling = {{"company_name", "Lab & Co = 100% ✓"}, {"show_logo", true}};
        for (const QString& thumbnail : {QString(), QStringLiteral("/no/such/logo.png")}) {
            const BackendResult result =
                upload_template(client.api, QStringLiteral("report"), QStringLiteral("Clinic A4"), styling, thumbnail);
            QVERIFY(result.ok);
            QCOMPARE(result.data["id"], 7);
        }
        const QList<LoopbackHttpServer::Request> sent = backend.requests_to("POST", "/api/templates/upload/");
        QCOMPARE(sent.size(), 2);
        for (const LoopbackHttpServer::Request& request : sent) {
            QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
            QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer acc-1"));
            const QList<QPair<QString, QString>> items = form_of(request.body).queryItems(QUrl::FullyDecoded);
            QCOMPARE(items.size(), 3);
            QCOMPARE(items[0], (QPair<QString, QString>{"name", "Clinic A4"}));
            QCOMPARE(items[1], (QPair<QString, QString>{"template_type", "report"}));
            QCOMPARE(items[2].first, QStringLiteral("settings_json"));
            QCOMPARE(Json::parse(items[2].second.toStdString()), styling);
        }
    }

    void an_upload_with_a_thumbnail_is_multipart_with_the_file_last()
    {
        FakeVendorBackend backend;
        backend.route("POST", "/api/templates/upload/", LoopbackHttpServer::json(200, R"({"ok": true})"));
        BackendFixture fixture(backend.base_url());
        BackendClient client;
        QTemporaryDir dir;
        const QString logo = dir.filePath(QStringLiteral("card logo.png"));
        const QByteArray picture("\x89PNG\r\n\x1a\nnot really a picture", 29);
        write_file(logo, picture);

        QVERIFY(
            upload_template(client.api, QStringLiteral("invoice"), QStringLiteral("Bill"), Json{{"a", 1}}, logo).ok);
        const LoopbackHttpServer::Request request = backend.requests_to("POST", "/api/templates/upload/").value(0);
        const QByteArray type = request.headers.value("content-type");
        QVERIFY2(type.startsWith("multipart/form-data; boundary="), type.constData());
        const QByteArray boundary = type.mid(type.indexOf('=') + 1);
        const QByteArray body = request.body;
        const qsizetype name_at = body.indexOf("name=\"name\"\r\n\r\nBill\r\n");
        const qsizetype type_at = body.indexOf("name=\"template_type\"\r\n\r\ninvoice\r\n");
        const qsizetype settings_at = body.indexOf("name=\"settings_json\"\r\n\r\n{\"a\":1}\r\n");
        const qsizetype file_at =
            body.indexOf("name=\"thumbnail\"; filename=\"card logo.png\"\r\nContent-Type: image/png\r\n\r\n" + picture
                         + "\r\n--" + boundary + "--\r\n");
        QVERIFY(name_at > 0 && type_at > name_at && settings_at > type_at && file_at > settings_at);
        // No bearer is held: none is sent.
        QVERIFY(!request.headers.contains("authorization"));
    }

    void an_update_sends_the_map_in_order_and_leaves_it_unchanged()
    {
        FakeVendorBackend backend;
        backend.set_fallback(
            [](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::json(200, R"({"updated": true})"); });
        BackendFixture fixture(backend.base_url());
        BackendClient client;
        const Json as_object = {{"name", "Renamed"}, {"settings_json", {{"theme", "blue"}}}};
        const Json as_text = {{"settings_json", R"({"theme": "red"})"}, {"name", "Second"}};
        const Json kept = as_object;

        QVERIFY(update_cloud_template(client.api, QStringLiteral("42"), as_object).ok);
        QVERIFY(update_cloud_template(client.api, QStringLiteral("../../auth/profile"), as_text).ok);
        QCOMPARE(as_object, kept);
        const QList<LoopbackHttpServer::Request> sent = backend.requests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].method, QByteArray("PUT"));
        QCOMPARE(sent[0].target, QByteArray("/api/templates/42/update/"));
        QCOMPARE(form_of(sent[0].body).queryItems(QUrl::FullyDecoded),
                 (QList<QPair<QString, QString>>{{"name", "Renamed"}, {"settings_json", R"({"theme":"blue"})"}}));
        // A text is sent as it is; an id cannot walk to another endpoint.
        QCOMPARE(form_value(sent[1].body, QStringLiteral("settings_json")), QStringLiteral(R"({"theme": "red"})"));
        QCOMPARE(sent[1].target, QByteArray("/api/templates/..%2F..%2Fauth%2Fprofile/update/"));
    }

    void failures_carry_the_raw_reply_or_the_network_reason()
    {
        FakeVendorBackend backend;
        backend.route("POST", "/api/templates/upload/",
                      LoopbackHttpServer::text(500, "<html>Server Error</html>", "text/html"));
        backend.route("PUT", "/api/templates/5/update/", LoopbackHttpServer::json(401, R"({"detail": "expired"})"));
        backend.on_refresh("ref-1", "acc-2");
        BackendFixture fixture(backend.base_url());
        TokenStore::set_tokens(QStringLiteral("stale"), QStringLiteral("ref-1"));
        BackendClient client;

        const BackendResult page =
            upload_template(client.api, QStringLiteral("report"), QStringLiteral("A"), Json::object());
        QVERIFY(!page.ok);
        QCOMPARE(page.error_text(), QStringLiteral("<html>Server Error</html>"));
        const BackendResult refused = update_cloud_template(client.api, QStringLiteral("5"), Json{{"name", "B"}});
        QVERIFY(!refused.ok);
        QCOMPARE(refused.error_text(), QStringLiteral(R"({"detail": "expired"})"));
        // A refusal of a write is not followed by a renewal.
        QVERIFY(backend.requests_to("POST", "/api/token/refresh/").isEmpty());

        QTcpServer closing;
        closing.listen(QHostAddress::LocalHost);
        const quint16 port = closing.serverPort();
        closing.close();
        fixture.write_config({{"base_url", QStringLiteral("http://127.0.0.1:%1").arg(port).toStdString()}});
        const BackendResult unreachable =
            upload_template(client.api, QStringLiteral("report"), QStringLiteral("A"), Json::object());
        QVERIFY(!unreachable.ok);
        QVERIFY(!unreachable.error_text().isEmpty());
        QVERIFY(!unreachable.error_text().startsWith(QStringLiteral("Network error: ")));
    }

    void the_queries_name_the_type_only_when_given()
    {
        FakeVendorBackend backend;
        backend.set_reply(LoopbackHttpServer::json(200, R"({"templates": []})"));
        BackendFixture fixture(backend.base_url());
        BackendClient client;

        QVERIFY(client.api.sync_templates().ok);
        QVERIFY(client.api.sync_templates(QStringLiteral("invoice")).ok);
        QVERIFY(client.api.get_my_templates(QStringLiteral("report")).ok);
        QVERIFY(client.api.delete_cloud_template(QStringLiteral("9")).ok);
        const QList<LoopbackHttpServer::Request> sent = backend.requests();
        QCOMPARE(sent[0].target, QByteArray("/api/templates/sync/"));
        QCOMPARE(sent[1].target, QByteArray("/api/templates/sync/?type=invoice"));
        QCOMPARE(sent[2].target, QByteArray("/api/templates/my/?type=report"));
        QCOMPARE(sent[3].method, QByteArray("DELETE"));
        QCOMPARE(sent[3].target, QByteArray("/api/templates/9/delete/"));
    }
};

QTEST_GUILESS_MAIN(CloudTemplateEndpointsTest)
#include "test_cloud_template_endpoints.moc"
