/*
 * Runs scans of a printed report against local fake servers and checks both the request that goes
 * out and the outcome that comes back. A scan starts from a file path and an AiConfig: the custom
 * mode talks straight to a provider in that provider's own format, while the builtin mode goes
 * through the backend. A ScanWatcher is attached before start(), then the slot runs the event loop
 * until a success or an error signal arrives. One slot skips the network and feeds reply bodies
 * directly to the parser.
 */
#include "fakes/fake_ai_provider.h"
#include "fakes/fake_vendor_backend.h"
#include "services/ai/ai_messages.h"
#include "services/ai/machine_report_extraction.h"
#include "services/ai/machine_report_reply.h"
#include "services/ai/machine_report_request.h"
#include "services/backend/backend_config.h"
#include "services/backend/google_signin_service.h"
#include "support/backend_fixture.h"
#include "support/temp_app_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Used as the configured key, in the expected headers and inside an echoed error body, so that one
// value shows both where the key must appear and where it must be masked.
const QString kKey = QStringLiteral("AIzaSy-LAB-KEY-31337");

// What the model answers for a printed CBC: a fenced JSON object, as models often do anyway.
const QString kModelAnswer = QStringLiteral(
    "```json\n{\"tests\": [{\"test_name\": \"Complete Blood Count\", \"category\": \"HEMATOLOGY\", "
    "\"report_type\": \"reference_range\", \"parameters\": ["
    "{\"parameter_name\": \"Haemoglobin\", \"reference_low\": \"12-16\", \"unit\": \"g/dL\", \"parameter_group\": "
    "\"\"},"
    "{\"parameter_name\": \"Neutrophils\", \"reference_low\": \"40-75\", \"unit\": \"%\", \"parameter_group\": \"WBC "
    "Differential\"}"
    "]}]}\n```");

QByteArray json(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// Wraps the model's text in the reply envelope of one provider: content[0].text for Anthropic,
// candidates[0].content.parts[0].text for Gemini, and choices[0].message.content for any other
// name. The comparison is case-sensitive, so a name such as "Anthropic" has to be lowered first or
// it gets the OpenAI shape.
QByteArray reply_carrying(const QString& provider, const QString& text)
{
    if (provider == QLatin1String("anthropic"))
        return json({{"content", QJsonArray{QJsonObject{{"type", "text"}, {"text", text}}}}});
    if (provider == QLatin1String("gemini") || provider == QLatin1String("google")) {
        const QJsonObject content{{"parts", QJsonArray{QJsonObject{{"text", text}}}}};
        return json({{"candidates", QJsonArray{QJsonObject{{"content", content}}}}});
    }
    return json({{"choices", QJsonArray{QJsonObject{{"message", QJsonObject{{"content", text}}}}}}});
}

AiConfig custom(const QString& provider, const QString& endpoint)
{
    AiConfig config;
    config.mode = QStringLiteral("custom");
    config.provider = provider;
    config.api_key = kKey;
    config.endpoint = endpoint;
    return config;
}

// Records both outcome signals of a scan. The spies connect in the constructor, so it has to exist
// before start() is called or an early outcome would go unseen.
class ScanWatcher {
public:
    explicit ScanWatcher(MachineReportExtraction& scan)
        : done_(&scan, &MachineReportExtraction::finished_success),
          failed_(&scan, &MachineReportExtraction::finished_error)
    {}
    bool ended() const { return done_.size() + failed_.size() > 0; }
    // Counts successes and errors together, so a second outcome of either kind shows up as 2 and a
    // dropped scan as 0.
    int outcomes() const { return static_cast<int>(done_.size() + failed_.size()); }
    QVariantMap tests() const { return done_.isEmpty() ? QVariantMap() : done_.first().value(0).toMap(); }
    QString error() const { return failed_.isEmpty() ? QString() : failed_.first().value(0).toString(); }

private:
    QSignalSpy done_;
    QSignalSpy failed_;
};

}  // namespace

// dir_ and app_data_ live as long as the test object and are shared by the slots, while the
// servers, scans and watchers a slot uses are made afresh in each run.
class MachineReportExtractionTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The built-in mode reads the backend configuration from the data folder: never the real one.
    TempAppData app_data_;

    // Writes the content to a file of that name in the shared folder and returns its path. The
    // name matters as much as the bytes, since the expected MIME type follows the extension;
    // opening with WriteOnly truncates an earlier file of the same name.
    QString file_named(const QString& name, const QByteArray& content = QByteArray("\x89PNG\r\n\x1a\n-printout-", 19))
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(content);
        return path;
    }

private slots:
    // The base address already ends in /v1, so the paths here show what the scan appends to it.
    // The mixed-case provider and extensions check that neither is matched by case, and the header
    // names are in lower case because that is how the fake is asked for them.
    void a_printout_is_read_into_tests_by_every_provider_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("key_header");
        QTest::addColumn<QByteArray>("key_value");
        QTest::addColumn<QString>("mime");
        QTest::newRow("openai") << "openai"
                                << "cbc.JPG"
                                << "/v1/chat/completions" << QByteArray("authorization") << ("Bearer " + kKey).toUtf8()
                                << "image/jpeg";
        QTest::newRow("openrouter") << "OpenRouter"
                                    << "cbc.png"
                                    << "/v1/chat/completions" << QByteArray("authorization")
                                    << ("Bearer " + kKey).toUtf8() << "image/png";
        QTest::newRow("anthropic") << "anthropic"
                                   << "cbc.jpeg"
                                   << "/v1/messages" << QByteArray("x-api-key") << kKey.toUtf8() << "image/jpeg";
        // The .bmp extension is expected to go out as image/png, the same type as .png.
        QTest::newRow("gemini image") << "gemini"
                                      << "cbc.bmp"
                                      << "/v1/models/gemini-2.5-flash:generateContent" << QByteArray("x-goog-api-key")
                                      << kKey.toUtf8() << "image/png";
        // "google" is a second name for the Gemini provider: same path, same key header. A PDF
        // travels the same way as an image, with its own MIME type.
        QTest::newRow("google with a PDF") << "google"
                                           << "cbc.PDF"
                                           << "/v1/models/gemini-2.5-flash:generateContent"
                                           << QByteArray("x-goog-api-key") << kKey.toUtf8() << "application/pdf";
    }
    void a_printout_is_read_into_tests_by_every_provider()
    {
        QFETCH(QString, provider);
        QFETCH(QString, file);
        QFETCH(QString, path);
        QFETCH(QByteArray, key_header);
        QFETCH(QByteArray, key_value);
        QFETCH(QString, mime);
        // The length is given because the bytes hold a zero: without it the array would end after
        // the 8 signature bytes. The zero and the 0xff byte also show that the base64 text is made
        // from the raw file and not from decoded text.
        const QByteArray content("\x89PNG\r\n\x1a\n\x00\x01 printout \xff", 22);
        FakeAiProvider fake;
        fake.set_reply({200, "application/json", {reply_carrying(provider.toLower(), kModelAnswer)}, 0});
        MachineReportExtraction scan;
        ScanWatcher watcher(scan);
        scan.start(file_named(file, content), custom(provider, fake.base_url("/v1")));
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        QCOMPARE(watcher.error(), QString());

        // value() on a missing key or index gives an empty QVariant, so an answer of the wrong
        // shape fails a comparison below instead of reading out of range.
        const QVariantMap test = watcher.tests().value("tests").toList().value(0).toMap();
        QCOMPARE(test.value("test_name").toString(), QStringLiteral("Complete Blood Count"));
        QCOMPARE(test.value("category").toString(), QStringLiteral("HEMATOLOGY"));
        QCOMPARE(test.value("report_type").toString(), QStringLiteral("reference_range"));
        const QVariantList parameters = test.value("parameters").toList();
        QCOMPARE(parameters.size(), 2);
        QCOMPARE(parameters[1].toMap().value("parameter_group").toString(), QStringLiteral("WBC Differential"));
        QCOMPARE(parameters[0].toMap().value("reference_low").toString(), QStringLiteral("12-16"));

        QCOMPARE(fake.requests().size(), 1);
        const FakeAiProvider::Request request = fake.requests().first();
        QCOMPARE(QString::fromUtf8(request.target), path);
        QVERIFY(!request.target.contains(kKey.toUtf8()));
        QCOMPARE(request.headers.value(key_header), key_value);
        // Compares with the spelling of the table, so this is true for the OpenRouter row alone;
        // the other rows must not send the header.
        QCOMPARE(request.headers.contains("http-referer"), provider == QLatin1String("OpenRouter"));
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        const QString data = QString::fromLatin1(content.toBase64());
        const QString lower = provider.toLower();
        // The body differs by provider. Gemini takes the prompt first and then the file as inline
        // base64 with a MIME type; its model is not checked here because it is part of the path.
        // Anthropic has the order reversed, with the file as part 0 and the prompt as part 1.
        if (lower == QLatin1String("gemini") || lower == QLatin1String("google")) {
            const QJsonArray parts = body["contents"][0]["parts"].toArray();
            QCOMPARE(parts[0]["text"].toString(), extraction_prompt());
            QCOMPARE(parts[1]["inline_data"]["mime_type"].toString(), mime);
            QCOMPARE(parts[1]["inline_data"]["data"].toString(), data);
            QCOMPARE(body["generationConfig"]["responseMimeType"].toString(), QStringLiteral("application/json"));
        } else if (lower == QLatin1String("anthropic")) {
            QCOMPARE(body["model"].toString(), QStringLiteral("claude-3-haiku-20240307"));
            QCOMPARE(body["max_tokens"].toInt(), 4096);
            const QJsonArray parts = body["messages"][0]["content"].toArray();
            QCOMPARE(parts[0]["source"]["media_type"].toString(), mime);
            QCOMPARE(parts[0]["source"]["data"].toString(), data);
            QCOMPARE(parts[1]["text"].toString(), extraction_prompt());
        } else {
            // OpenAI and OpenRouter share this shape and the same default model. The file goes in
            // as a data URL, for example data:image/png;base64, followed by the encoded bytes.
            QCOMPARE(body["model"].toString(), QStringLiteral("gpt-4o-mini"));
            const QJsonArray parts = body["messages"][0]["content"].toArray();
            QCOMPARE(parts[0]["text"].toString(), extraction_prompt());
            QCOMPARE(parts[1]["image_url"]["url"].toString(), "data:" + mime + ";base64," + data);
        }
    }

    // These rows go straight to read_extraction_reply(), with no server or scan. They fix how
    // loose a model's answer may be: blanks around the fence, a fence without a tag and a fence
    // never closed all still read as the object inside.
    void replies_are_read_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");  // the decoded map as compact JSON, or "error: ..."
        const QByteArray object = reply_carrying("openai", "{\"tests\": []}");
        QTest::newRow("plain object") << "openai" << object << "{\"tests\":[]}";
        QTest::newRow("untagged fence") << "anthropic" << reply_carrying("anthropic", "  ```\n{\"a\": 1}\n```  ")
                                        << "{\"a\":1}";
        QTest::newRow("unclosed fence") << "openai" << reply_carrying("openai", "```json\n{\"a\": 1}") << "{\"a\":1}";
        // A list without an enclosing object is taken as the parameters and wrapped under that
        // key, so that the result is still a map.
        QTest::newRow("bare list") << "gemini" << reply_carrying("gemini", "[{\"parameter_name\": \"Hb\"}]")
                                   << "{\"parameters\":[{\"parameter_name\":\"Hb\"}]}";
        // For Gemini, a missing candidates key or a candidate without text yields an empty map and
        // no error, while a candidates list that is present but empty is an error.
        QTest::newRow("gemini without candidates") << "gemini" << QByteArray("{}") << "{}";
        QTest::newRow("gemini candidate without text") << "gemini" << QByteArray("{\"candidates\": [{}]}") << "{}";
        const QString unexpected = QStringLiteral("error: The AI provider's answer did not hold the expected fields.");
        QTest::newRow("gemini empty candidates") << "gemini" << QByteArray("{\"candidates\": []}") << unexpected;
        QTest::newRow("openai without choices") << "openai" << QByteArray("{\"id\": 1}") << unexpected;
        QTest::newRow("anthropic without content") << "anthropic" << QByteArray("{\"content\": []}") << unexpected;
        QTest::newRow("body not json") << "openai" << QByteArray("<html>") << unexpected;
        const QString not_json = QStringLiteral("error: The AI answer is not valid JSON.");
        // The fence counts only at the start of the answer. With "Here:" in front, the text is not
        // read as JSON. The tag is matched by case as well, so the capital form in the next row
        // fails the same way.
        QTest::newRow("words before the fence")
            << "openai" << reply_carrying("openai", "Here:\n```json\n{}\n```") << not_json;
        QTest::newRow("fence tag in capitals") << "openai" << reply_carrying("openai", "```JSON\n{}\n```") << not_json;
    }
    void replies_are_read()
    {
        QFETCH(QString, provider);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        const ExtractionReading reading = read_extraction_reply(*provider_from_value(provider), body);
        if (expected.startsWith(QLatin1String("error: "))) {
            QCOMPARE(reading.error, expected.mid(7));
        } else {
            QCOMPARE(reading.error, QString());
            // Both sides are compact JSON, which makes the comparison independent of blanks in the
            // model's text. QJsonObject keeps its keys sorted, so an expected object with several
            // keys has to list them in that order.
            QCOMPARE(QJsonDocument(QJsonObject::fromVariantMap(reading.tests)).toJson(QJsonDocument::Compact),
                     expected.toUtf8());
        }
    }

    // A row gives the provider's status and body, the message the user should get, and whether a
    // request should have reached the server at all. The message prefix depends on the provider:
    // Gemini and Anthropic are named, OpenAI gets the general wording.
    void failures_give_their_messages_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("sent");
        // The provider repeats the key in its error text; the expected message has it replaced by
        // four asterisks.
        const QByteArray echoed = "{\"error\": {\"message\": \"API key not valid: " + kKey.toUtf8() + "\"}}";
        QTest::newRow("gemini 400 echoing the key")
            << "gemini"
            << "a.png" << 400 << echoed << "Gemini API error: API key not valid: ****" << true;
        // 400 characters go in and 300 come out, so a long plain-text body is cut before it is
        // shown.
        const QByteArray long_text(400, 'x');
        QTest::newRow("openai 500 plain text")
            << "openai"
            << "a.png" << 500 << long_text << "AI provider error: " + QString(300, 'x') << true;
        QTest::newRow("anthropic 401") << "anthropic"
                                       << "a.png" << 401
                                       << QByteArray(
                                              "{\"type\":\"error\",\"error\":{\"type\":\"authentication_error\","
                                              "\"message\":\"invalid x-api-key\"}}")
                                       << "Anthropic API error: invalid x-api-key" << true;
        // The error field is a number and has no message to take, so the raw body is shown
        // instead.
        QTest::newRow("error that is not an object")
            << "openai"
            << "a.png" << 400 << QByteArray("{\"error\": 5}") << "AI provider error: {\"error\": 5}" << true;
        QTest::newRow("openai 302 redirect")
            << "openai"
            << "a.png" << 302 << QByteArray()
            << "HTTP 302: the AI provider redirects to <elsewhere>; check the endpoint address in Settings → AI "
               "Configuration."
            << true;
        // The body alone would lead to a different error, yet the redirect is what must be
        // reported: the status is judged before the body.
        QTest::newRow("gemini 308 redirect with a body")
            << "gemini"
            << "a.pdf" << 308 << QByteArray("{\"candidates\": []}")
            << "HTTP 308: the AI provider redirects to <elsewhere>; check the endpoint address in Settings → AI "
               "Configuration."
            << true;
        // Shared ending of the PDF refusals. A known provider is named by its display form, as in
        // "OpenAI" for openai, an unknown one by its lower-cased value, "mistral". The unknown
        // provider gets this text for a PDF and another one for an image, so the PDF check comes
        // first.
        const QString pdf = QStringLiteral(
            " does not support PDF extraction.\n\nPDF extraction is only supported by Google Gemini.\nPlease either:\n"
            "  • Upload an Image (JPG/PNG) instead, or\n  • Switch your Custom AI provider to Gemini in Settings.");
        QTest::newRow("pdf to openai") << "openai"
                                       << "a.pdf" << 200 << QByteArray() << "OpenAI" + pdf << false;
        QTest::newRow("pdf to anthropic") << "Anthropic"
                                          << "a.pdf" << 200 << QByteArray() << "Anthropic" + pdf << false;
        QTest::newRow("pdf to unknown") << "Mistral"
                                        << "a.pdf" << 200 << QByteArray() << "mistral" + pdf << false;
        QTest::newRow("image to unknown")
            << "Mistral"
            << "a.jpg" << 200 << QByteArray() << "Provider 'mistral' is not supported for vision extraction." << false;
    }
    void failures_give_their_messages()
    {
        QFETCH(QString, provider);
        QFETCH(QString, file);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QFETCH(bool, sent);
        FakeAiProvider fake;
        // The address is known only once the server runs, after the table was built, so the table
        // holds a placeholder that is swapped for it in the comparison.
        const QString elsewhere = fake.base_url(QStringLiteral("/elsewhere"));
        fake.set_reply({status, "application/json", {reply}, 0, false, {{"Location", elsewhere.toUtf8()}}});
        MachineReportExtraction scan;
        ScanWatcher watcher(scan);
        scan.start(file_named(file), custom(provider, fake.base_url("/v1")));
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        QCOMPARE(watcher.error(), QString(message).replace(QStringLiteral("<elsewhere>"), elsewhere));
        // For the redirect rows the target is this same server, so a followed redirect would show
        // as a second request. For the refused rows the count of 0 shows that nothing was sent.
        QCOMPARE(fake.requests().size(), sent ? 1 : 0);
    }

    void settings_and_files_are_checked_before_sending_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("file");  // "BIG": just over 20 MB, "MISSING": no such file
        QTest::addColumn<QString>("message");
        QTest::newRow("mode none")
            << "none" << kKey << "a.png"
            << "AI features are currently disabled.\n\nPlease enable Built-in AI or Custom AI in "
               "Settings → AI Configuration.";
        QTest::newRow("empty mode") << "" << kKey << "a.png"
                                    << "Invalid AI Mode.";
        // The key is empty too, yet the missing server is reported: the key check belongs to the
        // custom mode. The temporary data folder keeps a real server configuration from being
        // found.
        QTest::newRow("builtin, no server configured") << "builtin"
                                                       << ""
                                                       << "a.png" << kBackendNotConfigured;
        QTest::newRow("no key") << "custom"
                                << ""
                                << "a.png"
                                << "API Key is missing in AI Configuration. Please configure it in Settings.";
        QTest::newRow("key with a blank") << "custom"
                                          << "AIza key"
                                          << "a.png"
                                          << "The AI API key holds spaces or line breaks. Please enter it again in "
                                             "Settings → AI Configuration.";
        QTest::newRow("over 20 MB") << "custom" << kKey << "BIG"
                                    << "The file is larger than 20 MB. Please choose a smaller image or PDF.";
    }
    void settings_and_files_are_checked_before_sending()
    {
        QFETCH(QString, mode);
        QFETCH(QString, key);
        QFETCH(QString, file);
        QFETCH(QString, message);
        FakeAiProvider fake;
        // The fake would answer a stray request with a valid reply, so a check that let the scan
        // through would show up as a success and not as some network error.
        fake.set_reply({200, "application/json", {reply_carrying("gemini", "{}")}, 0});
        QString path = file_named(QStringLiteral("a.png"));
        if (file == QLatin1String("BIG")) {
            path = dir_.filePath(QStringLiteral("big.png"));
            QFile big(path);
            QVERIFY(big.open(QIODevice::WriteOnly));
            // One byte over the limit. resize() sets the length directly, so no content has to be
            // written.
            QVERIFY(big.resize(kMaxMachineReportBytes + 1));
        }
        AiConfig config = custom(QStringLiteral("gemini"), fake.base_url("/v1"));
        config.mode = mode;
        config.api_key = key;
        MachineReportExtraction scan;
        ScanWatcher watcher(scan);
        scan.start(path, config);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        QCOMPARE(watcher.error(), message);
        // Keeps the event loop running a little longer, so a request sent alongside the error
        // would still arrive and be counted.
        QTest::qWait(50);
        QCOMPARE(fake.requests().size(), 0);
    }

    void a_missing_file_is_reported_by_name()
    {
        MachineReportExtraction scan;
        ScanWatcher watcher(scan);
        const QString path = dir_.filePath(QStringLiteral("gone.png"));
        scan.start(path, custom(QStringLiteral("gemini"), QStringLiteral("https://example.invalid/v1")));
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        // Only the start is compared, because the reason after the colon can vary with the
        // platform.
        QVERIFY2(watcher.error().startsWith("The file \"" + path + "\" cannot be read: "), qPrintable(watcher.error()));
    }

    void only_the_latest_scan_is_delivered()
    {
        FakeAiProvider slow;
        // The old reply arrives in pieces with 60 ms pauses, so it is still under way when the
        // second scan starts.
        slow.set_reply(
            {200, "application/json", FakeAiProvider::cut(reply_carrying("openai", "{\"scan\": \"old\"}"), 4), 60});
        FakeAiProvider quick;
        quick.set_reply({200, "application/json", {reply_carrying("openai", "{\"scan\": \"new\"}")}, 0});
        MachineReportExtraction scan;
        ScanWatcher watcher(scan);
        scan.start(file_named("a.png"), custom("openai", slow.base_url("/v1")));
        // The first request has to be in flight before the second start(), otherwise the test
        // might replace a scan that never went out.
        QTRY_COMPARE_WITH_TIMEOUT(slow.requests().size(), 1, 5000);
        scan.start(file_named("b.png"), custom("openai", quick.base_url("/v1")));
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        // Leaves the old reply time to finish, so a late delivery would raise the count to 2.
        QTest::qWait(1500);
        QCOMPARE(watcher.outcomes(), 1);
        QCOMPARE(watcher.tests().value("scan").toString(), QStringLiteral("new"));
    }

    // A cancelled scan gives neither a success nor an error, so there is no signal to wait for:
    // the test lets a second pass, longer than the reply needs, and then expects 0 outcomes.
    void a_cancelled_scan_is_dropped()
    {
        FakeAiProvider slow;
        slow.set_reply({200, "application/json", FakeAiProvider::cut(reply_carrying("openai", "{}"), 8), 40});
        MachineReportExtraction scan;
        ScanWatcher watcher(scan);
        scan.start(file_named("a.png"), custom("openai", slow.base_url("/v1")));
        QTRY_COMPARE_WITH_TIMEOUT(slow.requests().size(), 1, 5000);
        scan.cancel();
        QTest::qWait(1000);
        QCOMPARE(watcher.outcomes(), 0);
    }

    void the_builtin_mode_extracts_through_the_backend_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("mime_type");
        QTest::newRow("image") << "report.JPG"
                               << "image/jpeg";
        QTest::newRow("pdf, which the backend takes") << "report.pdf"
                                                      << "application/pdf";
    }
    // Follows a scan whose access token has run out: the guarded route turns down acc-1, the
    // refresh token ref-1 is exchanged for acc-2, and the extraction is sent again with it. Hence
    // two extract requests, the last of them with the new token.
    void the_builtin_mode_extracts_through_the_backend()
    {
        QFETCH(QString, file);
        QFETCH(QString, mime_type);
        FakeVendorBackend backend;
        // The answer keeps its code fence inside the result field, so the builtin path has to
        // strip it just as the custom one does.
        backend.guarded_route("POST", "/api/ai/extract/",
                              FakeVendorBackend::json(200, json({{"result", kModelAnswer}})));
        backend.on_refresh("ref-1", "acc-2");
        BackendFixture fixture(backend.base_url());
        // The stored access token is no longer taken: one renewal, then the extraction again.
        GoogleSignInService::instance().set_jwt_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        // Storing the tokens is a separate step from handing them to the API client, so both calls
        // come before start().
        GoogleSignInService::instance().inject_jwt_into_api_client();
        AiConfig config;
        config.mode = QStringLiteral("builtin");
        MachineReportExtraction scan;
        ScanWatcher watcher(scan);
        const QByteArray content("%PDF-1.4 printout", 17);
        scan.start(file_named(file, content), config);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 20000);
        QCOMPARE(watcher.error(), QString());
        const QVariantList tests = watcher.tests().value("tests").toList();
        QCOMPARE(tests.size(), 1);
        QCOMPARE(tests.first().toMap().value("test_name").toString(), QStringLiteral("Complete Blood Count"));
        const QList<LoopbackHttpServer::Request> extracts = backend.requests_to("POST", "/api/ai/extract/");
        QCOMPARE(extracts.size(), 2);
        QCOMPARE(extracts.last().headers.value("authorization"), QByteArray("Bearer acc-2"));
        const QJsonObject body = QJsonDocument::fromJson(extracts.last().body).object();
        QCOMPARE(body.value("mime_type").toString(), mime_type);
        // The backend gets plain base64 and the MIME type in separate fields; decoding it has to
        // give back the file byte for byte.
        QCOMPARE(QByteArray::fromBase64(body.value("data").toString().toLatin1()), content);
        QCOMPARE(body.value("system_prompt").toString(), extraction_prompt());
        // The sign-in service is a singleton that outlives this slot, so its tokens are dropped
        // here before the next row or slot runs.
        GoogleSignInService::instance().sign_out();
    }

    // The backend's own error text is shown when there is one. JSON without an error field and an
    // error that is empty both fall back to the general message.
    void the_builtin_mode_shows_the_backend_error_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("error text") << 400 << QByteArray(R"({"error": "Unsupported file"})")
                                    << QByteArray("application/json") << "Unsupported file";
        QTest::newRow("json without error") << 400 << QByteArray(R"({"detail": "bad"})")
                                            << QByteArray("application/json") << "Failed to connect to Built-in AI.";
        QTest::newRow("empty error") << 500 << QByteArray(R"({"error": ""})") << QByteArray("application/json")
                                     << "Failed to connect to Built-in AI.";
        // A body that is no JSON is the client's error text itself.
        QTest::newRow("plain text body") << 502 << QByteArray("Bad gateway") << QByteArray("text/plain")
                                         << "Bad gateway";
    }

    void the_builtin_mode_shows_the_backend_error()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(QString, expected);
        FakeVendorBackend backend;
        // A plain route, unlike the guarded one above: the extraction gets the row's status
        // straight away, with no sign-in set up first.
        backend.route("POST", "/api/ai/extract/", FakeVendorBackend::text(status, body, type));
        BackendFixture fixture(backend.base_url());
        AiConfig config;
        config.mode = QStringLiteral("builtin");
        MachineReportExtraction scan;
        ScanWatcher watcher(scan);
        scan.start(file_named(QStringLiteral("a.png")), config);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        QCOMPARE(watcher.error(), expected);
    }
};

// The QTRY waits and the scan's signals need an event loop, which this main makes possible through
// a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(MachineReportExtractionTest)
#include "test_machine_report_extraction.moc"
