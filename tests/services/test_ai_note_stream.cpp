/*
 * Drives AiNoteStream against fake servers and checks the request it sends, the text it delivers
 * and the way a run ends. A typical test scripts a reply, attaches a RunWatcher, starts the
 * stream, lets the event loop run until a success or error signal arrives, and then compares the
 * collected Outcome. Custom mode talks to a FakeAiProvider in the wire format of the chosen
 * provider, while built-in mode goes through a FakeVendorBackend that a BackendFixture sets up.
 * Further tests end a run early by cancelling it, starting another or destroying the stream.
 */
#include "fakes/fake_ai_provider.h"
#include "fakes/fake_vendor_backend.h"
#include "services/ai/ai_messages.h"
#include "services/ai/ai_note_request.h"
#include "services/ai/ai_note_stream.h"
#include "services/backend/backend_config.h"
#include "services/backend/token_store.h"
#include "support/backend_fixture.h"
#include "support/temp_app_data.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The default key of custom(). Its fixed value lets the tests look for it where it must not
// appear: in the request address and in error text that repeats the provider's answer.
const QString kKey = QStringLiteral("sk-test-SECRET-4242");
const QString kPrompt = QStringLiteral("Write a short impression.");
// Age and gender travel; the forms never put the patient's name into the context.
const QString kContext =
    QStringLiteral("Age: 42 years, Gender: Female\n\nTest: CBC\n  - Hb: 7.1 g/dL  (Reference: 12-16)");

// An empty model stands for the provider's default, for example gpt-4o-mini with openai. Tests
// that need another mode or key overwrite that field in the returned configuration.
AiConfig custom(const QString& provider, const QString& endpoint, const QString& model = {})
{
    AiConfig config;
    config.mode = QStringLiteral("custom");
    config.provider = provider;
    config.api_key = kKey;
    config.model = model;
    config.endpoint = endpoint;
    return config;
}

// Rows spell provider names in mixed case, so the choice is made on the lower-case name. Anything
// but anthropic and gemini gets the OpenAI form, which covers openrouter as well.
QByteArray stream_for(const QString& provider, const QStringList& pieces)
{
    const QString lower = provider.toLower();
    if (lower == QLatin1String("anthropic")) return FakeAiProvider::anthropic_stream(pieces);
    if (lower == QLatin1String("gemini")) return FakeAiProvider::gemini_stream(pieces);
    return FakeAiProvider::openai_stream(pieces);
}

// What one run delivered, collected on the user-interface thread.
struct Outcome {
    QString text;
    int chunks = 0;
    int successes = 0;
    QStringList errors;
};

// A QSignalSpy records only what is emitted after it was created, so the watcher has to exist
// before start() is called; otherwise an error raised inside start() would be lost and the wait
// would run into its timeout. Declared after the stream, it is also destroyed before it.
class RunWatcher {
public:
    explicit RunWatcher(AiNoteStream& stream)
        : chunks_(&stream, &AiNoteStream::chunk_received), done_(&stream, &AiNoteStream::finished_success),
          failed_(&stream, &AiNoteStream::finished_error)
    {}
    // Either closing signal ends the wait. This alone does not show that a run ended just once,
    // which is why tests compare the success count and the error list as well.
    bool ended() const { return done_.size() + failed_.size() > 0; }
    // Takes a snapshot of the signals so far and joins the chunks in the order they arrived.
    // Errors stay a list, so a second error in the same run makes a comparison with one message
    // fail.
    Outcome outcome() const
    {
        Outcome result;
        for (const QList<QVariant>& chunk : chunks_) result.text += chunk.value(0).toString();
        result.chunks = static_cast<int>(chunks_.size());
        result.successes = static_cast<int>(done_.size());
        for (const QList<QVariant>& error : failed_) result.errors << error.value(0).toString();
        return result;
    }

private:
    QSignalSpy chunks_;
    QSignalSpy done_;
    QSignalSpy failed_;
};

}  // namespace

class AiNoteStreamTest : public QObject {
    Q_OBJECT

    // The built-in mode reads the backend configuration from the data folder: never the real one.
    TempAppData app_data_;

private slots:
    void each_provider_gets_its_own_request_form_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("key_header");
        QTest::addColumn<QByteArray>("key_value");
        QTest::newRow("openai") << "openai"
                                << "gpt-4o"
                                << "/v1/chat/completions" << QByteArray("authorization") << ("Bearer " + kKey).toUtf8();
        // Two things at once: the provider name is matched without regard to case, and the empty
        // model must turn into the default one in the request body.
        QTest::newRow("openrouter in capitals")
            << "OpenRouter"
            << ""
            << "/api/v1/chat/completions" << QByteArray("authorization") << ("Bearer " + kKey).toUtf8();
        QTest::newRow("anthropic") << "anthropic"
                                   << ""
                                   << "/v1/messages" << QByteArray("x-api-key") << kKey.toUtf8();
        // Blanks inside and around the model name are removed, so " gemini 2.0-flash " reaches the
        // path as gemini2.0-flash. The model is part of the address here, and the key travels in a
        // header of its own.
        QTest::newRow("gemini") << "GEMINI"
                                << " gemini 2.0-flash "
                                << "/v1beta/models/gemini2.0-flash:streamGenerateContent?alt=sse"
                                << QByteArray("x-goog-api-key") << kKey.toUtf8();
    }
    void each_provider_gets_its_own_request_form()
    {
        QFETCH(QString, provider);
        QFETCH(QString, model);
        QFETCH(QString, path);
        QFETCH(QByteArray, key_header);
        QFETCH(QByteArray, key_value);
        FakeAiProvider fake;
        fake.set_reply({200, "text/event-stream", {stream_for(provider, {"Anaemia."})}, 0});
        // Recovers the endpoint a user would enter from the full expected path:
        // "/api/v1/chat/completions" gives "/api/v1", and the Gemini path gives "/v1beta". The
        // stream has to append the rest itself, so comparing the whole target below checks that
        // part.
        const QString base_path = path.left(path.indexOf(QRegularExpression("/(chat|messages|models)")));
        AiNoteStream stream;
        RunWatcher watcher(stream);
        stream.start(custom(provider, fake.base_url(base_path), model), kPrompt, kContext);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        QCOMPARE(watcher.outcome().errors, QStringList());
        QCOMPARE(watcher.outcome().text, QStringLiteral("Anaemia."));

        QCOMPARE(fake.requests().size(), 1);
        const FakeAiProvider::Request request = fake.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(QString::fromUtf8(request.target), path);
        // The key belongs in a header only, as addresses easily end up in logs and messages.
        QVERIFY(!request.target.contains(kKey.toUtf8()));
        QCOMPARE(request.headers.value(key_header), key_value);
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        // Compares two truth values, so the header must be present for openrouter and absent for
        // the other providers.
        QCOMPARE(request.headers.contains("http-referer"), provider.toLower() == QLatin1String("openrouter"));

        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        // Custom mode sends one user text: the context first, then an empty line, then the prompt.
        const QString user = kContext + "\n\n" + kPrompt;
        const QString lower = provider.toLower();
        if (lower == QLatin1String("gemini")) {
            // Gemini names its model in the address, so the body must not carry one.
            QVERIFY(!body.contains("model"));
            QCOMPARE(body["contents"][0]["parts"][0]["text"].toString(), user);
            QCOMPARE(body["systemInstruction"]["parts"][0]["text"].toString(), kNoteSystemMessage);
            QCOMPARE(body["generationConfig"]["maxOutputTokens"].toInt(), 600);
        } else {
            const QString expected_model = !model.isEmpty() ? model
                                           : lower == QLatin1String("anthropic")
                                               ? QStringLiteral("claude-3-haiku-20240307")
                                               : QStringLiteral("gpt-4o-mini");
            QCOMPARE(body["model"].toString(), expected_model);
            QCOMPARE(body["max_tokens"].toInt(), 600);
            QCOMPARE(body["stream"].toBool(), true);
            const QJsonArray messages = body["messages"].toArray();
            // The user text is the last message in both remaining forms. The system text differs:
            // Anthropic takes it as a field beside the messages, the OpenAI form as the first
            // message.
            QCOMPARE(messages.last()["content"].toString(), user);
            if (lower == QLatin1String("anthropic"))
                QCOMPARE(body["system"].toString(), kNoteSystemMessage);
            else
                QCOMPARE(messages.first()["content"].toString(), kNoteSystemMessage);
        }
    }

    void the_address_reaches_the_provider_as_meant_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("endpoint_path");  // appended to the fake's address
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("target");
        QTest::newRow("closing slash") << "openai"
                                       << "/v1/"
                                       << ""
                                       << "/v1/chat/completions";
        QTest::newRow("blanks around the endpoint") << "anthropic"
                                                    << "/v1 \t"
                                                    << ""
                                                    << "/v1/messages";
        // Unescaped, the slash would begin another path segment and the hash would begin a
        // fragment, which is not sent to a server. Escaped as %2F and %23, both stay part of the
        // model name.
        QTest::newRow("gemini model with slash and hash")
            << "gemini"
            << "/v1beta"
            << "tuned/model#1"
            << "/v1beta/models/tuned%2Fmodel%231:streamGenerateContent?alt=sse";
    }
    void the_address_reaches_the_provider_as_meant()
    {
        QFETCH(QString, provider);
        QFETCH(QString, endpoint_path);
        QFETCH(QString, model);
        QFETCH(QString, target);
        FakeAiProvider fake;
        fake.set_reply({200, "text/event-stream", {stream_for(provider, {"ok"})}, 0});
        AiNoteStream stream;
        RunWatcher watcher(stream);
        // The two leading blanks make each row check trimming at the front as well, whatever
        // blanks its own path has at the end.
        stream.start(custom(provider, QStringLiteral("  ") + fake.base_url(endpoint_path), model), kPrompt, kContext);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        QCOMPARE(watcher.outcome().errors, QStringList());
        QCOMPARE(fake.requests().size(), 1);
        QCOMPARE(QString::fromUtf8(fake.requests().first().target), target);
    }

    void text_survives_any_cut_of_the_stream_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("cut");
        for (const char* provider : {"openai", "anthropic", "gemini"}) {
            // Cuts of 1, 5 and 7 bytes break the stream inside field names, line ends and
            // characters, while 4096 leaves large blocks that can hold several events.
            for (int cut : {1, 5, 7, 4096}) QTest::addRow("%s by %d", provider, cut) << provider << cut;
        }
    }
    void text_survives_any_cut_of_the_stream()
    {
        QFETCH(QString, provider);
        QFETCH(int, cut);
        // The pieces hold characters of two, three and four bytes in UTF-8: β, the long dash and
        // the blood drop. With a cut of 1 the drop arrives in four parts, so decoding each part by
        // itself would damage it; bytes have to be kept until a character is complete.
        const QStringList pieces{"Severe **microcytic** anaemia ", "(Hb 7.1 g/dL — ", "β-thalassaemia? 🩸)",
                                 "\nRefer."};
        FakeAiProvider fake;
        fake.set_reply(
            {200, "text/event-stream", FakeAiProvider::cut(stream_for(provider, pieces), cut), cut < 5 ? 0 : 1});
        AiNoteStream stream;
        RunWatcher watcher(stream);
        stream.start(custom(provider, fake.base_url("/v1")), kPrompt, kContext);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        const Outcome outcome = watcher.outcome();
        QCOMPARE(outcome.errors, QStringList());
        QCOMPARE(outcome.successes, 1);
        QCOMPARE(outcome.text, pieces.join(QString()));
        // Pieces that one read completes travel together.
        QVERIFY(outcome.chunks >= 1 && outcome.chunks <= pieces.size());
    }

    // Only the provider's end mark makes an answer whole; an answer with no text is no note.
    void a_reply_that_is_no_whole_note_fails_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QByteArray>("content_type");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        const QString cut_off = QStringLiteral("Error generating note: The AI answer was cut off before its end.");
        const QString no_text = QStringLiteral("Error generating note: The AI answer holds no text.");
        const QByteArray sse = "text/event-stream";
        // Both pieces arrive whole and only the [DONE] event is missing. A closed connection must
        // not pass for the end of the answer, since a half-finished note could read like a full
        // one.
        QTest::newRow("openai closed after a piece")
            << "openai" << sse << FakeAiProvider::openai_stream({"Severe ", "anaemia"}).replace("data: [DONE]\n\n", "")
            << cut_off;
        const QByteArray two_pieces = FakeAiProvider::openai_stream({"Severe ", "anaemia"});
        // The cut falls three bytes into the second word, so the last event ends at "ana" without
        // its closing quote or blank line. The first piece was complete, hence the message about a
        // cut-off answer and not the one about missing text.
        QTest::newRow("openrouter closed inside an event")
            << "openrouter" << sse << two_pieces.left(two_pieces.indexOf("anaemia") + 3) << cut_off;
        QTest::newRow("anthropic without message_stop")
            << "anthropic" << sse
            << FakeAiProvider::anthropic_stream({"Severe anaemia"})
                   .replace("event: message_stop\ndata: {\"type\":\"message_stop\"}\n\n", "")
            << cut_off;
        // The Gemini stream has no closing event like [DONE]; the finish reason inside the data is
        // what marks the answer as whole.
        QTest::newRow("gemini without a finish reason")
            << "gemini" << sse
            << FakeAiProvider::gemini_stream({"Severe ", "anaemia"}).replace(",\"finishReason\":\"STOP\"", "")
            << cut_off;
        // This stream ends properly, yet an empty choice list yields no text. The parser must also
        // cope with reading the first choice of a list that has none.
        QTest::newRow("openai empty choice list")
            << "openai" << sse << QByteArray("data: {\"choices\":[]}\n\ndata: [DONE]\n\n") << no_text;
        QTest::newRow("openai 200 with cut-off JSON")
            << "openai" << QByteArray("application/json")
            << QByteArray("{\"choices\": [{\"message\": {\"content\": \"Severe an") << no_text;
        QTest::newRow("anthropic with no text") << "anthropic" << sse << FakeAiProvider::anthropic_stream({}) << no_text;
        QTest::newRow("gemini finished with no text") << "gemini" << sse << FakeAiProvider::gemini_stream({}) << no_text;
        // Neither an end mark nor text arrives here. The expected message shows which finding
        // wins: missing text is reported before a missing end.
        QTest::newRow("empty body") << "openai" << sse << QByteArray() << no_text;
    }
    void a_reply_that_is_no_whole_note_fails()
    {
        QFETCH(QString, provider);
        QFETCH(QByteArray, content_type);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        FakeAiProvider fake;
        fake.set_reply({200, content_type, FakeAiProvider::cut(reply, 16), 1});
        AiNoteStream stream;
        RunWatcher watcher(stream);
        stream.start(custom(provider, fake.base_url("/v1")), kPrompt, kContext);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        QCOMPARE(watcher.outcome().errors, QStringList{message});
        QCOMPARE(watcher.outcome().successes, 0);
    }

    // 20 MB, whether well-formed events, one endless line or the built-in AI's plain text.
    void an_oversized_answer_stops_at_the_limit_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("reply");
        // Takes one line out of a generated stream, the event with the 1000 letters, so that it
        // can be repeated without an end mark. With 20 * 1024 = 20480 copies, the letters alone
        // come to 20,480,000.
        const QByteArray event = FakeAiProvider::openai_stream({QString(1000, QLatin1Char('a'))}).split('\n').at(2);
        QTest::newRow("events") << "custom" << QByteArray(event + "\n\n").repeated(20 * 1024);
        // No line break ever comes, so no event is ever complete. A limit that counted only
        // delivered text would not notice this, and the unfinished line would keep growing in
        // memory.
        QTest::newRow("one line") << "custom" << QByteArray(20 * 1024 * 1024, 'x');
        QTest::newRow("builtin text") << "builtin" << QByteArray(20 * 1024 * 1024, 'y');
    }
    void an_oversized_answer_stops_at_the_limit()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, reply);
        FakeVendorBackend backend;
        // Both servers are given the same oversized reply, and the mode of the row decides which
        // of them is asked. That way one test body covers the custom and the built-in path.
        backend.guarded_route("POST", "/api/ai/generate/", {200, "text/plain", FakeAiProvider::cut(reply, 65536), 0, true});
        backend.accept_access("acc-1");
        BackendFixture fixture(backend.base_url());
        TokenStore::set_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        FakeAiProvider fake;
        fake.set_reply({200, "text/event-stream", FakeAiProvider::cut(reply, 65536), 0, true});
        AiConfig config = custom("openai", fake.base_url("/v1"));
        config.mode = mode;
        AiNoteStream stream;
        RunWatcher watcher(stream);
        stream.start(config, kPrompt, kContext);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 20000);
        const Outcome outcome = watcher.outcome();
        QCOMPARE(outcome.errors, QStringList{"Error generating note: The AI answer is too long for a note."});
        QCOMPARE(outcome.successes, 0);
        // Text may have been delivered before the run was stopped, but never more than the limit;
        // the piece that would pass it has to be held back.
        QVERIFY2(outcome.text.size() <= kNoteTextLimit, qPrintable(QString::number(outcome.text.size())));
    }

    void provider_failures_end_as_errors_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        const QByteArray echoed = "{\"error\": {\"message\": \"Incorrect API key provided: " + kKey.toUtf8() + "\"}}";
        // Some providers repeat the rejected key in their error text. That text is shown to the
        // user, so the key has to be replaced by **** while the rest of the message stays
        // readable.
        QTest::newRow("openai 401 echoing the key")
            << "openai" << 401 << echoed
            << "Error generating note: HTTP 401 Unauthorized: Incorrect API key provided: ****";
        // The body is not JSON, so there is no message to take from it and the error ends after
        // the status line.
        QTest::newRow("gemini 429 plain body")
            << "gemini" << 429 << QByteArray("slow down") << "Error generating note: HTTP 429 Too Many Requests";
        // Two gaps are filled at different times: %1 takes the status while the rows are built,
        // and <elsewhere> is replaced in the test body, because the fake's address is known only
        // once that fake exists.
        const QString redirect = QStringLiteral(
            "Error generating note: HTTP %1: the AI provider redirects to <elsewhere>; check the endpoint address in "
            "Settings → AI Configuration.");
        QTest::newRow("openai 302 redirect") << "openai" << 302 << QByteArray() << redirect.arg(302);
        // The body is a complete answer with text and end mark. It must still not become a note,
        // as the status decides before the body is read as a stream.
        QTest::newRow("anthropic 307 redirect with a body")
            << "anthropic" << 307 << FakeAiProvider::anthropic_stream({"Moved"}) << redirect.arg(307);
        QTest::newRow("gemini 301 redirect") << "gemini" << 301 << QByteArray("moved") << redirect.arg(301);
        // The status was 200 and text has already been delivered when the error arrives. The run
        // must then end as an error, with the provider's own message and no success signal.
        QTest::newRow("openai error event mid-stream")
            << "openai" << 200
            << FakeAiProvider::openai_stream({"Partial"})
                   .replace("data: [DONE]", "data: {\"error\": {\"message\": \"Rate limit reached\"}}")
            << "Error generating note: Rate limit reached";
        QTest::newRow("anthropic error event")
            << "anthropic" << 200
            << FakeAiProvider::anthropic_stream({"Partial"})
                   .replace("event: message_stop\ndata: {\"type\":\"message_stop\"}",
                            "event: error\ndata: "
                            "{\"type\":\"error\",\"error\":{\"type\":\"overloaded_error\",\"message\":\"Overloaded\"}}")
            << "Error generating note: Overloaded";
        // The error follows an event that already carried the finish reason. Having seen the end
        // mark is therefore not enough for success; what comes after it still counts.
        QTest::newRow("gemini error event")
            << "gemini" << 200
            << FakeAiProvider::gemini_stream({"Partial"})
                   + "data: {\"error\": {\"code\": 500, \"message\": \"Internal error\"}}\r\n\r\n"
            << "Error generating note: Internal error";
    }
    void provider_failures_end_as_errors()
    {
        QFETCH(QString, provider);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        FakeAiProvider fake;
        const QString elsewhere = fake.base_url(QStringLiteral("/elsewhere"));
        // The Location header goes out with each status, although only the 3xx rows are expected
        // to react to it. It points back to the same fake, so a followed redirect would show up as
        // a second request.
        fake.set_reply({status, "application/json", {reply}, 0, false, {{"Location", elsewhere.toUtf8()}}});
        AiNoteStream stream;
        RunWatcher watcher(stream);
        stream.start(custom(provider, fake.base_url("/v1")), kPrompt, kContext);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        const Outcome outcome = watcher.outcome();
        QCOMPARE(outcome.successes, 0);
        QCOMPARE(outcome.errors, QStringList{QString(message).replace(QStringLiteral("<elsewhere>"), elsewhere)});
        // Bodies of failed statuses never reach the note, whereas text streamed before an error
        // event stays delivered.
        QCOMPARE(outcome.text, status >= 300 ? QString() : QStringLiteral("Partial"));
        // A redirect is not followed.
        QCOMPARE(fake.requests().size(), 1);
    }

    void a_silent_provider_times_out()
    {
        FakeAiProvider fake;
        fake.set_reply(
            {200, "text/event-stream", FakeAiProvider::cut(FakeAiProvider::openai_stream({"late"}), 4096), 2000});
        // The second argument is the time limit in milliseconds: 300 becomes the "0.3 seconds" of
        // the message. The reply is held back for 2000, so the limit is reached well before any
        // data.
        AiNoteStream stream(nullptr, 300);
        RunWatcher watcher(stream);
        stream.start(custom("openai", fake.base_url("/v1")), kPrompt, kContext);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        QCOMPARE(watcher.outcome().errors,
                 QStringList{"Error generating note: The AI provider did not answer within 0.3 seconds."});
    }

    void a_cancelled_run_delivers_nothing_more()
    {
        FakeAiProvider fake;
        fake.set_reply({200,
                        "text/event-stream",
                        {FakeAiProvider::openai_stream({"first"}), FakeAiProvider::openai_stream({"second"})},
                        300});
        AiNoteStream stream;
        RunWatcher watcher(stream);
        stream.start(custom("openai", fake.base_url("/v1")), kPrompt, kContext);
        // Cancelling only after the request has arrived makes sure that a running request is
        // stopped, not one that was never sent.
        QTRY_COMPARE_WITH_TIMEOUT(fake.requests().size(), 1, 5000);
        stream.cancel();
        // The wait outlasts two pauses of 300 ms, so both scripted blocks would have come in by
        // now. A cancelled run must give neither text nor a success or error signal.
        QTest::qWait(1000);
        QVERIFY(!watcher.ended());
        QCOMPARE(watcher.outcome().chunks, 0);
    }

    void a_superseded_run_never_writes_into_the_next()
    {
        FakeAiProvider slow;
        // Blocks of three bytes with pauses between them keep the first answer on its way while
        // the second run starts and finishes.
        slow.set_reply(
            {200, "text/event-stream", FakeAiProvider::cut(FakeAiProvider::openai_stream({"OLD REPORT"}), 3), 40});
        FakeAiProvider quick;
        quick.set_reply({200, "text/event-stream", {FakeAiProvider::openai_stream({"new report"})}, 0});
        AiNoteStream stream;
        RunWatcher watcher(stream);
        stream.start(custom("openai", slow.base_url("/v1")), kPrompt, kContext);
        QTRY_COMPARE_WITH_TIMEOUT(slow.requests().size(), 1, 5000);
        // The same stream is started again without cancel(), so start() itself has to drop the
        // earlier run. One watcher covers both runs, and any leftover of the first would show in
        // its text or counts.
        stream.start(custom("openai", quick.base_url("/v1")), kPrompt, kContext);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        // The second run is over at this point; the extra time gives late blocks of the first one
        // a chance to arrive before the outcome is read.
        QTest::qWait(500);
        const Outcome outcome = watcher.outcome();
        QCOMPARE(outcome.text, QStringLiteral("new report"));
        QCOMPARE(outcome.successes, 1);
        QCOMPARE(outcome.errors, QStringList());
    }

    void destroying_the_stream_mid_run_stops_it()
    {
        FakeAiProvider fake;
        fake.set_reply({200, "text/event-stream", FakeAiProvider::cut(FakeAiProvider::openai_stream({"text"}), 2), 50});
        auto stream = std::make_unique<AiNoteStream>();
        stream->start(custom("openai", fake.base_url("/v1")), kPrompt, kContext);
        QTRY_COMPARE_WITH_TIMEOUT(fake.requests().size(), 1, 5000);
        // Destroys the stream while blocks are still coming. No comparison follows: the test
        // passes if neither the destructor nor the events handled during the wait crash or hang.
        stream.reset();
        QTest::qWait(100);
    }

    void refusals_send_nothing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("message");
        const QString fake = QStringLiteral("FAKE");
        QTest::newRow("mode none") << "none"
                                   << "openai" << kKey << fake << kAiNotConfiguredMessage;
        QTest::newRow("unknown mode") << ""
                                      << "openai" << kKey << fake << kAiNotConfiguredMessage;
        // Unlike provider names, the mode is matched exactly, so capitals count as not configured.
        QTest::newRow("mode in capitals") << "CUSTOM"
                                          << "openai" << kKey << fake << kAiNotConfiguredMessage;
        // No BackendFixture is created for this row, so the built-in mode finds no server to talk
        // to.
        QTest::newRow("builtin, no server configured")
            << "builtin"
            << "openai" << kKey << fake << "Error generating note: " + kBackendNotConfigured;
        QTest::newRow("no key") << "custom"
                                << "openai"
                                << "" << fake << "Custom AI API key is not set. Go to Settings → AI Configuration.";
        // A line break would end the header that carries the key and turn the rest into a header
        // of its own. Such a key is refused before a request is built.
        QTest::newRow("key with a line break")
            << "custom"
            << "anthropic"
            << "sk-1\r\nX-Injected: 1" << fake
            << "The AI API key holds spaces or line breaks. Please enter it again in "
               "Settings → AI Configuration.";
        // The message carries the lower-case name, which shows that it is normalised before it is
        // looked up.
        QTest::newRow("unknown provider") << "custom"
                                          << "Mistral" << kKey << fake << "Unsupported provider: mistral";
        const QString refused = QStringLiteral(
            "The AI endpoint \"%1\" is not accepted. Please enter an https:// address (http:// only for this computer) "
            "in "
            "Settings → AI Configuration.");
        // Each entry breaks a different rule: plain http to another computer, a scheme other than
        // http or https even on this computer, no scheme at all, a local file, a user name and
        // password in the address, and a query, behind which the provider's path could not be
        // appended.
        for (const char* endpoint :
             {"http://api.example.com/v1", "ftp://127.0.0.1/v1", "api.openai.com/v1", "file:///etc/passwd",
              "https://user:pw@api.example.com/v1", "https://api.example.com/v1?x=1"}) {
            QTest::addRow("endpoint %s", endpoint) << "custom"
                                                   << "openai" << kKey << endpoint << refused.arg(endpoint);
        }
    }
    void refusals_send_nothing()
    {
        QFETCH(QString, mode);
        QFETCH(QString, provider);
        QFETCH(QString, key);
        QFETCH(QString, endpoint);
        QFETCH(QString, message);
        FakeAiProvider fake;
        fake.set_reply({200, "text/event-stream", {FakeAiProvider::openai_stream({"x"})}, 0});
        AiConfig config = custom(provider, endpoint == QLatin1String("FAKE") ? fake.base_url("/v1") : endpoint);
        config.mode = mode;
        config.api_key = key;
        AiNoteStream stream;
        RunWatcher watcher(stream);
        stream.start(config, kPrompt, kContext);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        QCOMPARE(watcher.outcome().errors, QStringList{message});
        QCOMPARE(watcher.outcome().successes, 0);
        QCOMPARE(watcher.outcome().chunks, 0);
        // The error can arrive at once, so a request sent by mistake needs a moment to reach the
        // fake before the count means anything.
        QTest::qWait(50);
        QCOMPARE(fake.requests().size(), 0);
    }

    void the_builtin_mode_streams_through_the_backend()
    {
        FakeVendorBackend backend;
        // The text is sent as it is, not as events, and in blocks of seven bytes. Its characters
        // of several bytes can be split between blocks, so this path needs the same careful
        // decoding as the provider streams.
        const QByteArray note = QStringLiteral("Severe microcytic anaemia — β-thalassaemia trait? 🩸").toUtf8();
        backend.guarded_route("POST", "/api/ai/generate/",
                              {200, "text/plain; charset=utf-8", FakeAiProvider::cut(note, 7), 10, true});
        backend.accept_access("acc-1");
        BackendFixture fixture(backend.base_url());
        // The token has to match the one the backend was told to accept, and it must come back in
        // the authorization header below.
        TokenStore::set_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        AiConfig config;
        // Provider, key and endpoint stay empty, as the built-in mode must work without any of
        // them.
        config.mode = QStringLiteral("builtin");
        AiNoteStream stream;
        RunWatcher watcher(stream);
        stream.start(config, kPrompt, kContext);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        const Outcome outcome = watcher.outcome();
        QCOMPARE(outcome.errors, QStringList());
        QCOMPARE(outcome.successes, 1);
        QCOMPARE(outcome.text, QString::fromUtf8(note));
        const FakeVendorBackend::Request request = backend.requests().first();
        QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer acc-1"));
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        // Prompt and context travel as separate fields here, while custom mode joins them into one
        // user text.
        QCOMPARE(body.value("prompt").toString(), kPrompt);
        QCOMPARE(body.value("context").toString(), kContext);
        QCOMPARE(body.value("max_tokens").toInt(), 600);
        QCOMPARE(body.value("stream").toBool(), true);
    }

    void the_builtin_mode_reports_the_backend_error()
    {
        FakeVendorBackend backend;
        // The message comes from the "error" field of the JSON body, with "API Error: " in front
        // and no status number, unlike the provider errors of custom mode.
        backend.route("POST", "/api/ai/generate/",
                      FakeVendorBackend::json(429, "{\"error\": \"Daily AI limit reached\"}"));
        BackendFixture fixture(backend.base_url());
        AiConfig config;
        config.mode = QStringLiteral("builtin");
        AiNoteStream stream;
        RunWatcher watcher(stream);
        stream.start(config, kPrompt, kContext);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.ended(), 10000);
        QCOMPARE(watcher.outcome().errors, QStringList{"Error generating note: API Error: Daily AI limit reached"});
    }

    void a_builtin_note_stops_at_once_when_the_stream_goes()
    {
        FakeVendorBackend backend;
        // The pause of 3000 ms between blocks is longer than the time allowed at the end, so a
        // destructor that waited for the next block would fail the test.
        backend.route("POST", "/api/ai/generate/", {200, "text/plain", {"one ", "two ", "three"}, 3000, false});
        BackendFixture fixture(backend.base_url());
        AiConfig config;
        config.mode = QStringLiteral("builtin");
        QElapsedTimer waited;
        {
            AiNoteStream stream;
            stream.start(config, kPrompt, kContext);
            QTRY_COMPARE_WITH_TIMEOUT(backend.requests().size(), 1, 5000);
            // Timing starts once the request has arrived. The closing brace then destroys the
            // stream, so the measured time is mostly that of its destructor.
            waited.start();
        }
        QVERIFY2(waited.elapsed() < 2500, qPrintable(QString::number(waited.elapsed())));
    }
};

QTEST_MAIN(AiNoteStreamTest)
#include "test_ai_note_stream.moc"
