/*
 * Works the AI settings card as a user would and checks what it stores, sends and shows. Saved
 * values are read back from the desk's database. Connection tests go to a FakeAiProvider and
 * status checks to a FakeVendorBackend, both given their reply before the click that asks for it.
 * Answers arrive through the event loop, so tests poll a label with a time limit and look at
 * recorded requests only after that. The same API key text is used in most tests, which lets them
 * search the log, the request target and the database for it.
 */
#include "data/repositories/settings.h"
#include "fakes/fake_ai_provider.h"
#include "fakes/fake_vendor_backend.h"
#include "services/ai/ai_key_store.h"
#include "settings_desk.h"
#include "support/backend_fixture.h"
#include "support/captured_log.h"
#include "support/program_style.h"
#include "support/shown_box.h"
#include "support/shown_colour.h"
#include "support/toast_texts.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/inputs.h"

#include <QFrame>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

namespace {

// A text distinctive enough that finding it in a log or a file means the key got there. The
// refused-test row that echoes the key spells it out again in its body, so the two have to change
// together.
const QString kKey = QStringLiteral("sk-lab-SECRET-4242");

// Comparing parsed documents ignores key order and spacing in a request body. Text that is not
// valid JSON gives a null document, which does not equal a valid expected body.
QJsonDocument json_of(const QByteArray& text) { return QJsonDocument::fromJson(text); }

// A small successful answer in the chat completion shape. It serves the OpenAI and OpenRouter
// rows, and also stands as the wrong kind of answer for Anthropic.
const QByteArray kOpenAiAnswer =
    R"({"id":"chatcmpl-1","object":"chat.completion","choices":[{"index":0,"message":{"role":"assistant",)"
    R"("content":"ok"},"finish_reason":"stop"}]})";
const QByteArray kAnthropicAnswer =
    R"({"id":"msg_1","type":"message","role":"assistant","content":[{"type":"text","text":"ok"}],)"
    R"("stop_reason":"end_turn"})";
const QByteArray kGeminiAnswer =
    R"({"candidates":[{"content":{"parts":[{"text":"ok"}],"role":"model"},"finishReason":"STOP"}]})";

// Picks an item by its exact text, case included. An unknown text marks the test failed but ends
// only this helper; the calling test runs on with the combo unchanged.
void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    if (index < 0) return QTest::qFail(qPrintable(QStringLiteral("no item %1").arg(text)), __FILE__, __LINE__);
    combo->setCurrentIndex(index);
}

// The custom card filled for a test against `endpoint`.
void fill_custom(AiSettingsCard& card, const QString& provider, const QString& model, const QString& endpoint,
                 const QString& key = kKey)
{
    // The mode comes first, then the provider, and the model after both: a provider change refills
    // the model list and puts a default into an empty field, so a model typed earlier might not be
    // the one tested.
    choose(card.ai_mode_combo, QStringLiteral("Custom AI (My API Key)"));
    choose(card.ai_provider_combo, provider);
    card.ai_model_input->setCurrentText(model);
    card.ai_endpoint_input->setText(endpoint);
    card.ai_api_key_input->setText(key);
}

}  // namespace

// Each test opens its own SettingsDesk, so settings saved by one are not found by another.
class SettingsAiCardTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the program's style is in place before any card is built
    // and its label colours are read.
    void initTestCase() { style_as_the_program(QStringLiteral("light")); }

    // A trailing note in parentheses is cut off, and blanks and tabs are removed inside the name
    // too: gpt 4o, a tab and mini become gpt4omini. A text that is only a note leaves an empty
    // model.
    void the_model_is_stored_without_its_note_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("note") << "gemini-2.5-flash (Fast & Free)"
                              << "gemini-2.5-flash";
        QTest::newRow("cheap") << "openai/gpt-4o-mini (Cheap)"
                               << "openai/gpt-4o-mini";
        QTest::newRow("blanks inside") << " gpt 4o\tmini "
                                       << "gpt4omini";
        QTest::newRow("only a note") << " (Beta)"
                                     << "";
        QTest::newRow("plain") << "o1-mini"
                               << "o1-mini";
    }

    void the_model_is_stored_without_its_note()
    {
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        SettingsDesk desk;
        desk.open();
        desk.ai().ai_model_input->setCurrentText(shown);
        desk.click(QStringLiteral("Save AI Settings"));
        QCOMPARE(desk.setting(QStringLiteral("ai_custom_model")), stored);
        // Expected for every row, so an empty model is saved with the same success message as a
        // full one.
        QVERIFY(toast_texts().contains(QStringLiteral("AI settings saved!")));
    }

    void the_five_keys_are_saved_and_read_back()
    {
        SettingsDesk desk;
        desk.open();
        // The endpoint and the key are entered with blanks around them, and the model with a note,
        // to show that all three are cleaned on the way to the database.
        fill_custom(desk.ai(), QStringLiteral("Other (OpenAI-compatible)"), QStringLiteral("gpt-4o (x)"),
                    QStringLiteral("  https://llm.example.org/v1  "),
                    QStringLiteral("  ") + kKey + QStringLiteral(" "));
        desk.click(QStringLiteral("Save AI Settings"));
        QCOMPARE(desk.setting(QStringLiteral("ai_mode")), QStringLiteral("custom"));
        // The provider is stored as a short value, not as the text shown. Other
        // (OpenAI-compatible) shares the value openai with OpenAI (ChatGPT), which is why the
        // reopened card below shows the latter.
        QCOMPARE(desk.setting(QStringLiteral("ai_custom_provider")), QStringLiteral("openai"));
        QCOMPARE(desk.setting(QStringLiteral("ai_custom_model")), QStringLiteral("gpt-4o"));
        QCOMPARE(desk.setting(QStringLiteral("ai_custom_endpoint")), QStringLiteral("https://llm.example.org/v1"));
        // The stored setting must differ from the key as typed, and load_ai_api_key must still
        // give back exactly that key.
        QVERIFY(desk.setting(QStringLiteral("ai_custom_api_key")) != kKey);
        QCOMPARE(load_ai_api_key(desk.conn()).key, kKey);

        // Opened a second time so that the fields are filled from the stored settings. The card is
        // fetched after this call, not before it.
        desk.open();
        AiSettingsCard& card = desk.ai();
        QCOMPARE(card.ai_mode_combo->currentData().toString(), QStringLiteral("custom"));
        QCOMPARE(card.ai_provider_combo->currentText(), QStringLiteral("OpenAI (ChatGPT)"));
        QCOMPARE(card.ai_model_input->currentText(), QStringLiteral("gpt-4o"));
        QCOMPARE(card.ai_api_key_input->text(), kKey);
        QCOMPARE(card.ai_api_key_input->echoMode(), QLineEdit::Password);
        // isVisibleTo asks whether the card would be visible if the page were, so the answer does
        // not depend on the page being on screen or on its tab being in front.
        QVERIFY(card.ai_custom_card->isVisibleTo(desk.page.get()));
        QVERIFY(!card.ai_builtin_info_card->isVisibleTo(desk.page.get()));
    }

    void a_fresh_database_loads_the_defaults()
    {
        SettingsDesk desk;
        desk.open();
        AiSettingsCard& card = desk.ai();
        QCOMPARE(card.ai_mode_combo->currentIndex(), 0);
        QCOMPARE(card.ai_provider_combo->currentText(), QStringLiteral("OpenRouter"));
        // The seeded empty model is a value: the default applies only without a row.
        QCOMPARE(card.ai_model_input->currentText(), QString());
        // isHidden reports that the card itself was hidden, which a page that is merely not shown
        // would not cause. With the first mode selected neither card may show.
        QVERIFY(card.ai_custom_card->isHidden());
        QVERIFY(card.ai_builtin_info_card->isHidden());
    }

    // The provider's default model goes in only when the field is empty; typed text stays, even a
    // name that belongs to another provider. The list is replaced in both cases, as the entry
    // count of 5 in both Gemini rows shows.
    void a_provider_change_refills_the_models_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("model");
        QTest::newRow("empty to Gemini") << ""
                                         << "Google Gemini" << 5 << "gemini-2.5-flash";
        QTest::newRow("typed stays") << "gpt-4o"
                                     << "Google Gemini" << 5 << "gpt-4o";
        QTest::newRow("empty to Claude") << ""
                                         << "Anthropic (Claude)" << 2 << "claude-3-haiku-20240307";
        QTest::newRow("empty to other") << ""
                                        << "Other (OpenAI-compatible)" << 3 << "gpt-4o-mini";
    }

    void a_provider_change_refills_the_models()
    {
        QFETCH(QString, typed);
        QFETCH(QString, provider);
        QFETCH(int, entries);
        QFETCH(QString, model);
        SettingsDesk desk;
        desk.open();
        AiSettingsCard& card = desk.ai();
        // A fresh card starts on OpenRouter, so every provider in the rows is a real change of
        // selection and triggers the refill.
        card.ai_model_input->setCurrentText(typed);
        choose(card.ai_provider_combo, provider);
        QCOMPARE(card.ai_model_input->count(), entries);
        QCOMPARE(card.ai_model_input->currentText(), model);
    }

    // The three flags are: the built-in info card is visible, the custom card is visible, and
    // choosing the mode starts a status check. Only the built-in mode does the last.
    void the_mode_shows_its_card_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("info");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<bool>("checks");
        QTest::newRow("none") << "None (AI Disabled)" << false << false << false;
        QTest::newRow("built-in") << "Built-in AI (Platform)" << true << false << true;
        QTest::newRow("custom") << "Custom AI (My API Key)" << false << true << false;
    }

    void the_mode_shows_its_card()
    {
        QFETCH(QString, mode);
        QFETCH(bool, info);
        QFETCH(bool, custom);
        QFETCH(bool, checks);
        SettingsDesk desk;
        desk.open();
        AiSettingsCard& card = desk.ai();
        // Goes to Custom and back to None first, so that hiding is tested after a card has been
        // visible. For the None row the final choice changes nothing, and the step before it is
        // what hides the card.
        choose(card.ai_mode_combo, QStringLiteral("Custom AI (My API Key)"));
        // A marker text, so that Checking... can only have been written by a choice made after
        // this line.
        card.ai_builtin_status_label->setText(QStringLiteral("before"));
        choose(card.ai_mode_combo, QStringLiteral("None (AI Disabled)"));
        choose(card.ai_mode_combo, mode);
        QCOMPARE(card.ai_builtin_info_card->isVisibleTo(desk.page.get()), info);
        QCOMPARE(card.ai_custom_card->isVisibleTo(desk.page.get()), custom);
        // Compares two truth values, so the label must read Checking... in the built-in row and
        // must not read it in the other two.
        QCOMPARE(card.ai_builtin_status_label->text() == QLatin1String("Checking..."), checks);
    }

    void the_eye_shows_the_key_only_while_on()
    {
        SettingsDesk desk;
        desk.open();
        AiSettingsCard& card = desk.ai();
        choose(card.ai_mode_combo, QStringLiteral("Custom AI (My API Key)"));
        QCOMPARE(card.ai_api_key_input->echoMode(), QLineEdit::Password);
        // The button is a toggle: the first click shows the key in clear, the second masks it
        // again.
        QTest::mouseClick(card.btn_toggle_key_vis, Qt::LeftButton);
        QCOMPARE(card.ai_api_key_input->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(card.btn_toggle_key_vis, Qt::LeftButton);
        QCOMPARE(card.ai_api_key_input->echoMode(), QLineEdit::Password);
    }

    // Each provider has its own path, body and headers, but in all four rows the key travels in a
    // header. The model is given with a note in two rows and must be sent without it.
    void the_test_sends_the_provider_request_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("OpenAI")
            << "OpenAI (ChatGPT)"
            << "gpt-4o-mini (Cheap)" << QByteArray("/v1/chat/completions")
            << QByteArray(R"({"model":"gpt-4o-mini","messages":[{"role":"user","content":"Say 'ok'"}],"max_tokens":5})")
            << QStringList{"authorization: Bearer " + kKey} << kOpenAiAnswer;
        // Same request shape as OpenAI, with one header more. The slash in the model name is
        // harmless because the model is sent in the body.
        QTest::newRow("OpenRouter")
            << "OpenRouter"
            << "openai/gpt-4o" << QByteArray("/v1/chat/completions")
            << QByteArray(
                   R"({"model":"openai/gpt-4o","messages":[{"role":"user","content":"Say 'ok'"}],"max_tokens":5})")
            << QStringList{"authorization: Bearer " + kKey, "http-referer: https://corvun.app"} << kOpenAiAnswer;
        QTest::newRow("Anthropic")
            << "Anthropic (Claude)"
            << "claude-3-haiku-20240307" << QByteArray("/v1/messages")
            << QByteArray(
                   R"({"model":"claude-3-haiku-20240307","max_tokens":5,"messages":[{"role":"user","content":"Say ok"}]})")
            << QStringList{"x-api-key: " + kKey, "anthropic-version: 2023-06-01"} << kAnthropicAnswer;
        // Here the model is part of the path and the body does not name it, so a note left on the
        // model would show up in the request target.
        QTest::newRow("Gemini")
            << "Google Gemini"
            << "gemini-2.5-flash (Fast & Free)" << QByteArray("/v1/models/gemini-2.5-flash:generateContent")
            << QByteArray(R"({"contents":[{"parts":[{"text":"Say ok"}]}],"generationConfig":{"maxOutputTokens":5}})")
            << QStringList{"x-goog-api-key: " + kKey} << kGeminiAnswer;
    }

    void the_test_sends_the_provider_request()
    {
        QFETCH(QString, provider);
        QFETCH(QString, model);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, headers);
        QFETCH(QByteArray, answer);
        FakeAiProvider fake;
        // The reply has to be ready before the click, since the request goes out as soon as events
        // are processed.
        fake.set_reply(FakeAiProvider::json(200, answer));
        SettingsDesk desk;
        desk.open();
        AiSettingsCard& card = desk.ai();
        // The endpoint ends in a slash on purpose: the expected paths have a single slash after
        // v1, so the card must join the two parts without doubling it.
        fill_custom(card, provider, model, fake.base_url(QStringLiteral("/v1/")));
        CapturedLog log;
        desk.click(QStringLiteral("Test Connection"));
        // Readable straight after the click, because no answer can be handled until the event loop
        // runs again in the wait below.
        QCOMPARE(card.ai_test_result_label->text(), QStringLiteral("Testing..."));
        QTRY_COMPARE_WITH_TIMEOUT(card.ai_test_result_label->text(), QStringLiteral("✅  Connection successful!"),
                                  10000);
        QCOMPARE(text_colour_of(card.ai_test_result_label), QStringLiteral("#22c55e"));
        // Exactly one request: a successful test must not repeat itself or ask a second address on
        // the same server.
        QCOMPARE(fake.requests().size(), 1);
        const LoopbackHttpServer::Request sent = fake.requests().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.target, path);
        QCOMPARE(json_of(sent.body), json_of(body));
        // Each expected header is split at its first colon and blank, so the rest stays whole even
        // if it contains another one. The names in the rows are lower case and are used as they
        // are to look up the received header.
        for (const QString& header : headers) {
            const QString name = header.section(QStringLiteral(": "), 0, 0);
            QCOMPARE(QString::fromUtf8(sent.headers.value(name.toUtf8())), header.section(QStringLiteral(": "), 1));
        }
        // Holds for Gemini too, where the target is built from user input: the key must not be
        // part of it, nor appear in anything logged since the capture began.
        QVERIFY(!QString::fromUtf8(sent.target).contains(kKey));
        QVERIFY(!log.text().contains(kKey));
        // Testing does not save. The key typed into the card is still absent from the settings
        // afterwards.
        QCOMPARE(desk.setting(QStringLiteral("ai_custom_api_key")), QString());
    }

    // A 200 passes only when it carries the provider's answer.
    void an_answer_not_from_a_provider_fails_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QByteArray>("content_type");
        QTest::addColumn<QByteArray>("body");
        // 20 * 1024 * 1024 is 20,971,520 bytes of one character, so a large body that cannot be
        // parsed must also end in the ordinary message.
        QTest::newRow("20 MB that is no JSON") << "OpenAI (ChatGPT)" << QByteArray("text/html")
                                               << QByteArray(20 * 1024 * 1024, '<');
        QTest::newRow("empty choice list") << "OpenAI (ChatGPT)" << QByteArray("application/json")
                                           << QByteArray(R"({"choices": []})");
        // The status says success, but the body has an error text and no choices, so the body
        // decides.
        QTest::newRow("an error text at 200") << "OpenRouter" << QByteArray("application/json")
                                              << QByteArray(R"({"error": "a 200 that says no"})");
        // A complete and valid answer, only in the shape of another provider. The check must
        // therefore depend on the provider chosen.
        QTest::newRow("another provider's answer") << "Anthropic (Claude)" << QByteArray("application/json")
                                                   << kOpenAiAnswer;
        QTest::newRow("no candidates") << "Google Gemini" << QByteArray("application/json")
                                       << QByteArray(R"({"candidates": [], "promptFeedback": {}})");
        QTest::newRow("empty body") << "Google Gemini" << QByteArray("application/json") << QByteArray();
    }
    void an_answer_not_from_a_provider_fails()
    {
        QFETCH(QString, provider);
        QFETCH(QByteArray, content_type);
        QFETCH(QByteArray, body);
        FakeAiProvider fake;
        fake.set_reply(FakeAiProvider::text(200, body, content_type));
        SettingsDesk desk;
        desk.open();
        AiSettingsCard& card = desk.ai();
        fill_custom(card, provider, QStringLiteral("some-model"), fake.base_url(QStringLiteral("/v1")));
        desk.click(QStringLiteral("Test Connection"));
        // Waits for any text other than Testing..., so a wrong result is reported by the
        // comparison below with the text shown, instead of as a timeout. The limit is higher than
        // in the other connection tests; one row transfers 20 MB.
        QTRY_VERIFY_WITH_TIMEOUT(card.ai_test_result_label->text() != QLatin1String("Testing..."), 15000);
        QCOMPARE(card.ai_test_result_label->text(),
                 QStringLiteral("❌  The endpoint answered, but not as an AI provider does. Please check the endpoint "
                                "address."));
        QCOMPARE(text_colour_of(card.ai_test_result_label), QStringLiteral("#ef4444"));
    }

    // The message inside the error object is preferred. If the server repeats the key in it, the
    // key is replaced by four asterisks. A body that is not JSON is shown as text, cut to 150
    // characters.
    void a_refused_test_shows_why_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("content_type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        // 12 characters of opening tags, 200 of filler and 14 of closing tags make 226, so the cut
        // at 150 falls inside the filler and keeps 138 of it.
        const QByteArray html = "<html><body>" + QByteArray(200, 'x') + "</body></html>";
        QTest::newRow("401 with a message") << 401 << QByteArray("application/json")
                                            << QByteArray(R"({"error":{"message":"bad key"}})") << "❌  bad key";
        QTest::newRow("the key echoed") << 403 << QByteArray("application/json")
                                        << QByteArray(R"({"error":{"message":"key sk-lab-SECRET-4242 revoked"}})")
                                        << "❌  key **** revoked";
        QTest::newRow("500 with a page") << 500 << QByteArray("text/html") << html
                                         << "❌  " + QString::fromLatin1(html.left(150));
    }

    void a_refused_test_shows_why()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, content_type);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        FakeAiProvider fake;
        fake.set_reply(FakeAiProvider::text(status, body, content_type));
        SettingsDesk desk;
        desk.open();
        AiSettingsCard& card = desk.ai();
        fill_custom(card, QStringLiteral("Google Gemini"), QStringLiteral("gemini-2.5-pro"), fake.base_url());
        desk.click(QStringLiteral("Test Connection"));
        // Waits for the failure mark and not for the full text, so the comparison below can print
        // what was really shown.
        QTRY_VERIFY_WITH_TIMEOUT(card.ai_test_result_label->text().startsWith(QStringLiteral("❌")), 10000);
        QCOMPARE(card.ai_test_result_label->text(), shown);
        QCOMPARE(text_colour_of(card.ai_test_result_label), QStringLiteral("#ef4444"));
    }

    // The error field is a plain string here, not an object with a message. Its text is not shown;
    // the user sees a description from the client side in its place.
    void an_error_that_is_text_shows_the_client_description()
    {
        FakeAiProvider fake;
        fake.set_reply(FakeAiProvider::json(401, R"({"error":"nope"})"));
        SettingsDesk desk;
        desk.open();
        AiSettingsCard& card = desk.ai();
        fill_custom(card, QStringLiteral("OpenAI (ChatGPT)"), QStringLiteral("gpt-4o"), fake.base_url());
        desk.click(QStringLiteral("Test Connection"));
        QTRY_VERIFY_WITH_TIMEOUT(card.ai_test_result_label->text().startsWith(QStringLiteral("❌")), 10000);
        QVERIFY(!card.ai_test_result_label->text().contains(QStringLiteral("nope")));
        // The mark is one UTF-16 unit and two blanks follow it, which makes 3. More than 4 means
        // that there is real text after them.
        QVERIFY(card.ai_test_result_label->text().size() > 4);
    }

    // The key is checked before the model, so the first row, where both are empty, complains about
    // the key. A key of blanks and a model that is only a note count as empty. The two complaints
    // also differ in colour.
    void incomplete_input_sends_nothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("colour");
        QTest::newRow("no key, no model") << ""
                                          << ""
                                          << "API key is required."
                                          << "#ef4444";
        QTest::newRow("blank key") << "   "
                                   << "gpt-4o"
                                   << "API key is required."
                                   << "#ef4444";
        QTest::newRow("no model") << kKey << ""
                                  << "Please enter a model name."
                                  << "#f59e0b";
        QTest::newRow("a note only") << kKey << " (Cheap)"
                                     << "Please enter a model name."
                                     << "#f59e0b";
    }

    void incomplete_input_sends_nothing()
    {
        QFETCH(QString, key);
        QFETCH(QString, model);
        QFETCH(QString, shown);
        QFETCH(QString, colour);
        FakeAiProvider fake;
        SettingsDesk desk;
        desk.open();
        AiSettingsCard& card = desk.ai();
        fill_custom(card, QStringLiteral("OpenAI (ChatGPT)"), model, fake.base_url(), key);
        card.ai_model_input->setCurrentText(model);
        desk.click(QStringLiteral("Test Connection"));
        // Read without waiting: the input is judged during the click itself, before anything could
        // be sent.
        QCOMPARE(card.ai_test_result_label->text(), shown);
        QCOMPARE(text_colour_of(card.ai_test_result_label), colour);
        // Gives the event loop time to deliver a request that was sent after all; without the
        // wait, the empty list below would prove little.
        QTest::qWait(200);
        QVERIFY(fake.requests().isEmpty());
    }

    // The address is plain http on a host that is not this computer. No fake server is running, so
    // the result has to come from the check of the address, and only the start of its message is
    // compared.
    void a_plain_endpoint_is_refused_before_anything_is_sent()
    {
        SettingsDesk desk;
        desk.open();
        AiSettingsCard& card = desk.ai();
        fill_custom(card, QStringLiteral("OpenAI (ChatGPT)"), QStringLiteral("gpt-4o"),
                    QStringLiteral("http://llm.example.org/v1"));
        desk.click(QStringLiteral("Test Connection"));
        QTRY_VERIFY(card.ai_test_result_label->text().startsWith(QStringLiteral("❌  The AI endpoint")));
    }

    void the_saved_key_leaves_no_clear_bytes_in_the_database()
    {
        SettingsDesk desk;
        desk.open();
        fill_custom(desk.ai(), QStringLiteral("OpenRouter"), QStringLiteral("openai/gpt-4o"), QString());
        CapturedLog log;
        desk.click(QStringLiteral("Save AI Settings"));
        // Needs the sqlite3 command line program on the path. If it cannot be started,
        // waitForFinished returns false and the test fails here.
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {desk.db.path(), QStringLiteral(".dump")});
        QVERIFY(sqlite.waitForFinished(10000));
        const QByteArray dump = sqlite.readAllStandardOutput();
        // Finding the setting's name proves that the dump worked and contains the saved row;
        // otherwise the search for the key could pass on empty output.
        QVERIFY(dump.contains("ai_custom_api_key"));
        QVERIFY(!dump.contains(kKey.toUtf8()));
        // The raw files are searched as well, because they can hold bytes that a dump does not
        // print. The -wal file matters since SQLite in write-ahead mode keeps recent pages there
        // before they reach the main file.
        for (const QString& file : {desk.db.path(), desk.db.path() + QStringLiteral("-wal")}) {
            QVERIFY2(!read_file(file).contains(kKey.toUtf8()), qPrintable(file));
        }
        QVERIFY(!log.text().contains(kKey));
    }

    // Green is expected only when the server sends a configuration. The other two outcomes share a
    // neutral colour, and the error text of the 503 body is not shown to the user.
    void the_status_check_tells_what_the_server_says_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("colour");
        QTest::newRow("available") << 200 << QByteArray(R"({"builtin_provider":"gemini","builtin_model":"x"})")
                                   << "Built-in AI is available."
                                   << "#22c55e";
        QTest::newRow("refused") << 503 << QByteArray(R"({"error":"down"})")
                                 << "Could not reach server to check AI status. Check your connection."
                                 << "#94a3b8";
        // The body is valid JSON, but an array. Parsing it succeeds, so the card must also check
        // that it is an object.
        QTest::newRow("not a configuration") << 200 << QByteArray("[1, 2]")
                                             << "Status check failed: the server's AI configuration is not a JSON "
                                                "object."
                                             << "#94a3b8";
    }

    void the_status_check_tells_what_the_server_says()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, line);
        QFETCH(QString, colour);
        FakeVendorBackend backend;
        // The route and the fixture with the server's address are set up before the desk is built.
        // Locals are destroyed in reverse order, so the desk goes first and the server last.
        backend.route("GET", "/api/ai/config/", FakeVendorBackend::json(status, body));
        BackendFixture fixture(backend.base_url());
        SettingsDesk desk;
        desk.open();
        AiSettingsCard& card = desk.ai();
        // Remembered to tell afterwards whether the check rewrote the detail line.
        const QString detail = card.ai_builtin_detail_label->text();
        QTest::mouseClick(desk.button(QStringLiteral("Check Status")), Qt::LeftButton);
        QCOMPARE(card.ai_builtin_status_label->text(), QStringLiteral("Checking..."));
        QTRY_COMPARE_WITH_TIMEOUT(card.ai_builtin_status_label->text(), line, 10000);
        QCOMPARE(text_colour_of(card.ai_builtin_status_icon), colour);
        // Both sides are truth values: the detail must change when the outcome is the green one
        // and must stay as it was for the other two.
        QCOMPARE(card.ai_builtin_detail_label->text() != detail, colour == QLatin1String("#22c55e"));
    }

    // No backend fixture is set up here and no button is clicked. The message must come from the
    // card's own delayed check, and the limit of 5 seconds leaves room for its 2 second delay.
    void without_a_server_the_status_says_not_configured()
    {
        SettingsDesk desk;
        desk.open();
        AiSettingsCard& card = desk.ai();
        // The card checks on its own two seconds after it is built.
        QTRY_COMPARE_WITH_TIMEOUT(card.ai_builtin_status_label->text(),
                                  QStringLiteral("Built-in AI is not configured on this computer."), 5000);
    }
};

// The generated main() runs the tests in the order of the private slots and pairs each slot ending
// in _data with the test of the same name.
QTEST_MAIN(SettingsAiCardTest)
#include "test_settings_ai_card.moc"
