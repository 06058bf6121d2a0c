/*
 * Checks the path from a machine's printed report to a filled-in test form. The functions that
 * read the model's reply and match a category are called directly with small inputs; the rest runs
 * whole scans against fake servers on a test database. Such a test sets the fake's reply, stores
 * the AI settings, builds the form, starts the scan and then waits for the message box that ends
 * it. The settings have to be stored before the scan starts, and a scan that fails or is dropped
 * must leave the name the user typed.
 */
#include "data/repositories/settings.h"
#include "data/repositories/tests.h"
#include "fakes/fake_ai_provider.h"
#include "fakes/fake_vendor_backend.h"
#include "operations/diagnostic_tests/diagnostic_tests_service.h"
#include "pages/diagnostic_tests/extracted_test_setup.h"
#include "pages/diagnostic_tests/machine_report_scan.h"
#include "pages/diagnostic_tests/test_form_widget.h"
#include "services/ai/ai_key_store.h"
#include "services/ai/ai_messages.h"
#include "services/backend/backend_config.h"
#include "services/backend/token_store.h"
#include "support/backend_fixture.h"
#include "support/committed.h"
#include "support/modal_answer.h"
#include "support/repo_database.h"
#include "support/scripted_seams.h"
#include "support/shot_window.h"
#include "support/shown_box.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressDialog>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// Stored by configure() unless a case passes another key. The tests look for this text in the
// request's address, and expect it masked when a provider repeats it in an error.
const QString kKey = QStringLiteral("sk-lab-OWN-KEY-777");

QByteArray compact(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// Text that is not valid JSON gives an empty map rather than a failure, so a typing error in a
// case would look just like the empty reply.
QVariantMap map_of(const char* json) { return QJsonDocument::fromJson(json).object().toVariantMap(); }

// A model's reply to the sample printout: two tests, the first a CBC with a grouped parameter.
const QString kPrintoutAnswer = QStringLiteral(
    "```json\n{\"tests\": [{\"test_name\": \"Zinc Protoporphyrin Screen\", \"category\": \"hematology\", "
    "\"report_type\": \"reference_range\", \"parameters\": ["
    "{\"parameter_name\": \"ZPP\", \"reference_low\": \"<40\", \"unit\": \"µmol/mol\", \"parameter_group\": \"\"},"
    "{\"parameter_name\": \"Neutrophils\", \"reference_low\": \"40-75\", \"unit\": \"%\", \"parameter_group\": \"WBC "
    "Differential\"}]},"
    "{\"test_name\": \"Widal\", \"category\": \"SEROLOGY\", \"report_type\": \"titration\", \"parameters\": "
    "[]}]}\n```");

// Wraps the model's text in the JSON each provider puts around it: content[0].text for anthropic,
// candidates[0].content.parts[0].text for gemini, and choices[0].message.content for any other
// name, which covers both openai and openrouter.
QByteArray reply_carrying(const QString& provider, const QString& text)
{
    if (provider == QLatin1String("anthropic"))
        return compact({{"content", QJsonArray{QJsonObject{{"type", "text"}, {"text", text}}}}});
    if (provider == QLatin1String("gemini")) {
        const QJsonObject content{{"parts", QJsonArray{QJsonObject{{"text", text}}}}};
        return compact({{"candidates", QJsonArray{QJsonObject{{"content", content}}}}});
    }
    return compact({{"choices", QJsonArray{QJsonObject{{"message", QJsonObject{{"content", text}}}}}}});
}

// The catalogue's test form, opened for a new test with a name already typed.
struct FormUnderTest {
    // Both callbacks do nothing, as these tests look at the form's contents and not at what
    // follows from saving or closing it. The name is typed after load_data(), so it stands for
    // input made in a form that is already set up.
    explicit FormUnderTest(RepoDatabase& db)
        : tests(db.conn()), form(
                                tests, [](const TestDraft&, std::optional<qint64>) {}, [] {})
    {
        form.load_data();
        form.name_input->setText(QStringLiteral("typed by the user"));
        form.resize(900, 800);
        form.show();
        scan = form.ai_scan;
    }

    // The parameters the form would save, as "name|range|unit|group".
    QStringList parameters() const
    {
        QStringList rows;
        for (const TestParameterRow& p : form.get_data().parameters) {
            // A missing value becomes an empty part, so each row has three bars: a parameter
            // without a group reads "ZPP|<40|µmol/mol|".
            rows << QStringList{p.parameter_name, p.reference_low.value_or(QString()), p.unit.value_or(QString()),
                                p.parameter_group.value_or(QString())}
                        .join(QLatin1Char('|'));
        }
        return rows;
    }

    // Declared before the form that is built with it, so it is constructed first and destroyed
    // last.
    DiagnosticTestsService tests;
    TestFormWidget form;
    // Borrowed from the form and not owned here; valid as long as the form is.
    MachineReportScan* scan = nullptr;
};

// Writes the four AI settings and commits them, so that other connections can see them too. A test
// may call it again while a scan is running, to send the next scan to another endpoint.
void configure(RepoDatabase& db, const QString& mode, const QString& provider, const QString& endpoint,
               const QString& key = kKey)
{
    set_setting(committed(db.conn()), QStringLiteral("ai_mode"), mode);
    set_setting(committed(db.conn()), QStringLiteral("ai_custom_provider"), provider);
    set_setting(committed(db.conn()), QStringLiteral("ai_custom_endpoint"), endpoint);
    store_ai_api_key(committed(db.conn()), key);
    db.conn().commit();
}

}  // namespace

class MachineReportScanTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Makes a file of zero bytes, so nothing in its content tells an image from a PDF; the name's
    // ending is the one thing that does. The same name gives the same path, and a repeated call
    // empties the file and sizes it anew.
    QString printout(const QString& name = QStringLiteral("printout.jpg"), qint64 size = 64)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.resize(size);
        return path;
    }

    // These names decide whether a scan picks a category or has to add one: "hematology" finds the
    // first, while "Virology" matches none of the three.
    void seed_categories(RepoDatabase& db)
    {
        for (const char* name : {"HEMATOLOGY", "CLINICAL BIOCHEMISTRY", "SEROLOGY & IMMUNOLOGY"}) db.add_category(name);
    }

private slots:
    // Rows that expect no setup leave the remaining columns blank, because the test returns before
    // it compares them.
    void the_first_extracted_test_is_taken_data()
    {
        QTest::addColumn<QVariantMap>("result");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("parameters");
        QTest::addColumn<int>("tests");
        QTest::newRow("empty reply") << QVariantMap() << false << ""
                                     << ""
                                     << "" << 0 << 0;
        QTest::newRow("no tests and no parameters") << map_of(R"({"tests": []})") << false << ""
                                                    << ""
                                                    << "" << 0 << 0;
        QTest::newRow("tests not a list") << map_of(R"({"tests": "CBC"})") << false << ""
                                          << ""
                                          << "" << 0 << 0;
        QTest::newRow("test not an object") << map_of(R"({"tests": [5]})") << false << ""
                                            << ""
                                            << "" << 0 << 0;
        // A reply without a "tests" list but with parameters counts as one nameless test. The
        // entry "junk" is not an object and is dropped, which leaves two parameters, and the
        // missing type becomes reference_range.
        QTest::newRow("bare parameter list")
            << map_of(R"({"parameters": [{"parameter_name": "Hb"}, "junk", {"parameter_name": "PCV"}]})") << true << ""
            << ""
            << "reference_range" << 2 << 1;
        // The name is a known one, so its own category replaces the model's CARDIAC.
        QTest::newRow("template name wins over the model's category") << map_of(
            R"({"tests": [{"test_name": "Lipid Profile", "category": "CARDIAC", "report_type": "reference_range"}]})")
                                                                      << true << "Lipid Profile"
                                                                      << "CLINICAL BIOCHEMISTRY"
                                                                      << "reference_range" << 0 << 1;
        // Part of a known name is enough, in any letter case. The category X gives way to
        // HEMATOLOGY, while the name stays as the model wrote it.
        QTest::newRow("name held by a template's name")
            << map_of(R"({"tests": [{"test_name": "complete blood count", "category": "X"}]})") << true
            << "complete blood count"
            << "HEMATOLOGY"
            << "reference_range" << 0 << 1;
        // An empty name is held in every text, so a plain search by part would hit the first
        // template. It must hit none, which leaves the model's own category and type in place.
        QTest::newRow("no name: the model's category, no template")
            << map_of(R"({"tests": [{"category": "VIROLOGY", "report_type": "pos_neg"}]})") << true << ""
            << "VIROLOGY"
            << "pos_neg" << 0 << 1;
        // These types, the empty one included, are not taken over from a reply: each falls back to
        // reference_range. The name belongs to no template and no category is given, so the
        // category stays empty.
        for (const char* type : {"graded", "panel", "culture_sensitivity", ""}) {
            QTest::addRow("type '%s' loads as reference range", type)
                << QVariantMap{{"tests",
                                QVariantList{QVariantMap{{"test_name", "Rare Marker XQ"}, {"report_type", type}}}}}
                << true << "Rare Marker XQ"
                << ""
                << "reference_range" << 0 << 1;
        }
        // The number 17 is taken as the text "17", but a list is no category and gives an empty
        // one. The two empty objects still count towards the three tests, though the setup comes
        // from the first alone.
        QTest::newRow("three tests, numbers as text")
            << map_of(R"({"tests": [{"test_name": 17, "category": ["A"], "report_type": "titration",
                                      "parameters": [{"parameter_name": "S. Typhi O"}]}, {}, {}]})")
            << true << "17"
            << ""
            << "titration" << 1 << 3;
    }
    void the_first_extracted_test_is_taken()
    {
        QFETCH(QVariantMap, result);
        QFETCH(bool, found);
        const std::optional<ExtractedTestSetup> setup = read_extracted_setup(result);
        QCOMPARE(setup.has_value(), found);
        // Without a setup there are no fields to read below.
        if (!found) return;
        QTEST(setup->name, "name");
        QTEST(setup->category, "category");
        QTEST(setup->report_type, "type");
        // QTEST needs the value to have the column's exact type, and the column is an int.
        QTEST(static_cast<int>(setup->parameters.size()), "parameters");
        QTEST(setup->test_count, "tests");
    }

    void categories_are_matched_in_two_passes_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("index");
        const QStringList items{"", "CLINICAL BIOCHEMISTRY", "BIOCHEMISTRY LAB", "Serology"};
        QTest::newRow("equal ignoring case beats an earlier overlap") << "biochemistry lab" << 2;
        // No item equals it, and both item 1 and item 2 hold it, so the earlier one wins.
        QTest::newRow("held in an item") << "BIOCHEMISTRY" << 1;
        // Here the item "Serology" lies within the category, ignoring case, so the overlap counts
        // in either direction.
        QTest::newRow("holding an item") << "SEROLOGY & IMMUNOLOGY" << 3;
        // The empty first item is held in any text; the result -1 shows that it does not count as
        // a match.
        QTest::newRow("none") << "VIROLOGY" << -1;
    }
    void categories_are_matched_in_two_passes()
    {
        QFETCH(QString, category);
        QFETCH(int, index);
        QCOMPARE(matching_category_index({"", "CLINICAL BIOCHEMISTRY", "BIOCHEMISTRY LAB", "Serology"}, category),
                 index);
    }

    void a_printout_sets_up_the_form_with_every_provider_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("endpoint_path");
        QTest::newRow("openai") << "openai"
                                << "/v1";
        // Ends in a slash, unlike the other paths, so that joining the request path to it could
        // double the slash; the test checks the target for that.
        QTest::newRow("openrouter") << "openrouter"
                                    << "/api/v1/";
        QTest::newRow("anthropic") << "anthropic"
                                   << "/v1";
        QTest::newRow("gemini") << "gemini"
                                << "/v1beta";
    }
    // Follows one scan from the busy dialog to the filled form, and then checks what was left
    // alone: the price, the stored categories and tests, and the request's address.
    void a_printout_sets_up_the_form_with_every_provider()
    {
        QFETCH(QString, provider);
        QFETCH(QString, endpoint_path);
        RepoDatabase db;
        seed_categories(db);
        FakeAiProvider fake;
        fake.set_reply({200, "application/json", {reply_carrying(provider, kPrintoutAnswer)}, 0});
        configure(db, "custom", provider, fake.base_url(endpoint_path));
        FormUnderTest form(db);
        // Counted before the scan, to show afterwards that matching an existing category adds
        // none.
        const qint64 categories = db.count("test_categories");

        form.scan->scan_file(printout());
        // Visible as soon as scan_file() returns, so the call must not wait for the provider's
        // answer.
        QVERIFY(form.scan->progress() && form.scan->progress()->isVisible());
        auto shown = answer_box();
        QCOMPARE(form.scan->progress()->windowTitle(), QStringLiteral("AI Setup"));
        // Keeps a picture of the busy dialog; nothing is compared with it.
        form.scan->progress()->grab().save(shot_path(QStringLiteral("machine_report_scan_busy")));
        QTRY_COMPARE_WITH_TIMEOUT(shown->kind, QStringLiteral("info"), 10000);
        QVERIFY(!form.scan->progress());

        QCOMPARE(form.form.name_input->text(), QStringLiteral("Zinc Protoporphyrin Screen"));
        // The model wrote "hematology" in small letters, and the form selects the seeded category.
        QCOMPARE(form.form.cat_combo->currentText(), QStringLiteral("HEMATOLOGY"));
        QCOMPARE(form.form.current_report_type, QStringLiteral("reference_range"));
        // Ranges are taken as the model wrote them, "<40" as well as "40-75", and the empty group
        // of the first parameter stays empty.
        QCOMPARE(form.parameters(), (QStringList{"ZPP|<40|µmol/mol|", "Neutrophils|40-75|%|WBC Differential"}));
        QVERIFY(form.form.price_input->text().isEmpty());
        QVERIFY(shown->labels.contains(QStringLiteral("Success")));
        // Both tests in the reply are counted, but Widal is not loaded: a form holds one test, so
        // the message asks for another scan.
        QCOMPARE(shown->message,
                 QStringLiteral("AI extracted 2 distinct tests!\n\n'Zinc Protoporphyrin Screen' has been loaded "
                                "into this form.\n\nNote: To add the other tests, please scan the document "
                                "again in a new test form."));
        QCOMPARE(db.count("test_categories"), categories);
        // The scan fills the form and stores no test; saving is left to the user.
        QCOMPARE(db.count("diagnostic_tests"), 0);

        QCOMPARE(fake.requests().size(), 1);
        // Whichever provider is used, the key must not be part of the address, and the endpoint
        // and path must join with a single slash.
        const QByteArray target = fake.requests().first().target;
        QVERIFY(!target.contains(kKey.toUtf8()));
        QVERIFY(!target.contains("//"));
    }

    // The same model text arrives by way of the vendor's server, as the "result" field, and must
    // fill the form just as a custom provider's answer does. Provider, endpoint and key are stored
    // empty, so the scan must not depend on them in this mode.
    void a_printout_sets_up_the_form_through_the_builtin_ai()
    {
        RepoDatabase db;
        seed_categories(db);
        FakeVendorBackend backend;
        backend.guarded_route("POST", "/api/ai/extract/",
                              FakeVendorBackend::json(200, compact({{"result", kPrintoutAnswer}})));
        // The same token is put in the store below, before the scan starts, so that the scan's
        // request can be let in.
        backend.accept_access("acc-1");
        BackendFixture fixture(backend.base_url());
        TokenStore::set_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        configure(db, "builtin", "", "", "");
        FormUnderTest form(db);
        form.scan->scan_file(printout(QStringLiteral("printout.pdf")));
        auto shown = answer_box();
        QTRY_COMPARE_WITH_TIMEOUT(shown->kind, QStringLiteral("info"), 10000);
        QCOMPARE(form.form.name_input->text(), QStringLiteral("Zinc Protoporphyrin Screen"));
        QCOMPARE(form.form.cat_combo->currentText(), QStringLiteral("HEMATOLOGY"));
        QCOMPARE(form.parameters(), (QStringList{"ZPP|<40|µmol/mol|", "Neutrophils|40-75|%|WBC Differential"}));
        const QJsonObject body = QJsonDocument::fromJson(backend.requests().first().body).object();
        // The file holds nothing but zero bytes, so this type can come from the .pdf ending alone.
        QCOMPARE(body.value("mime_type").toString(), QStringLiteral("application/pdf"));
    }

    // Scans the same report twice in one form. The first scan has to add the category, and the
    // second has to find the one just added.
    void a_missing_category_is_created_once()
    {
        RepoDatabase db;
        seed_categories(db);
        FakeAiProvider fake;
        fake.set_reply(
            {200,
             "application/json",
             {reply_carrying("openai", R"({"tests": [{"test_name": "Rare Marker XQ", "category": "Virology"}]})")},
             0});
        configure(db, "custom", "openai", fake.base_url("/v1"));
        FormUnderTest form(db);
        for (int scan = 1; scan <= 2; ++scan) {
            form.scan->scan_file(printout());
            // A new box is awaited in each round, so the second round cannot pass on the first
            // one's message.
            auto shown = answer_box();
            QTRY_COMPARE_WITH_TIMEOUT(shown->kind, QStringLiteral("info"), 10000);
            QCOMPARE(shown->message,
                     QStringLiteral("Test details, category, report design type, and parameters have been "
                                    "auto-configured!"));
            // The model wrote "Virology"; a new category is shown and stored in capitals.
            QCOMPARE(form.form.cat_combo->currentText(), QStringLiteral("VIROLOGY"));
            QCOMPARE(form.form.name_input->text(), QStringLiteral("Rare Marker XQ"));
        }
        // findText() gives the first match, so finding it at the last place also rules out a
        // second entry with this name.
        QCOMPARE(form.form.cat_combo->findText(QStringLiteral("VIROLOGY")), form.form.cat_combo->count() - 1);
        // Another connection sees committed rows alone, so this also shows that the new category
        // was committed.
        const std::unique_ptr<Db> other = db.other_connection();
        const Records stored = other->query("SELECT id, name FROM test_categories WHERE name = 'VIROLOGY'");
        QCOMPARE(stored.size(), 1);
        // The combo entry carries the id of the stored row, not just its name.
        QCOMPARE(form.form.cat_combo->currentData(), stored.first().value("id"));
    }

    void checks_stop_a_scan_before_it_starts_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // A key is stored here, so the mode alone must stop the scan.
        QTest::newRow("AI off") << "none" << kKey << "AI Disabled"
                                << "AI features are currently disabled.\n\nPlease enable Built-in AI or Custom AI in "
                                   "Settings → AI Configuration.";
        QTest::newRow("no key") << "custom"
                                << ""
                                << "API Key Missing"
                                << "Your Custom AI API key is missing. Please configure it in Settings.";
    }
    // Settings that rule out a scan must be reported by scan_file() itself, with no busy dialog,
    // no request and no change to the form.
    void checks_stop_a_scan_before_it_starts()
    {
        QFETCH(QString, mode);
        QFETCH(QString, key);
        RepoDatabase db;
        FakeAiProvider fake;
        configure(db, mode, "openai", fake.base_url("/v1"), key);
        FormUnderTest form(db);
        // Set up before the scan, unlike in the tests that wait for a reply: this box comes up
        // during the scan_file() call, and its content is read as soon as the call returns.
        auto shown = answer_box();
        form.scan->scan_file(printout());
        QCOMPARE(shown->kind, QStringLiteral("error"));
        QFETCH(QString, title);
        QVERIFY2(shown->labels.contains(title), qPrintable(shown->labels.join(" | ")));
        QTEST(shown->message, "message");
        QVERIFY(!form.scan->progress());
        // Time for a stray request to arrive before the requests are counted.
        QTest::qWait(50);
        QCOMPARE(fake.requests().size(), 0);
        QCOMPARE(form.form.name_input->text(), QStringLiteral("typed by the user"));
    }

    // The opening of the message tells how far the scan got: "Could not parse" for one given up
    // before any request, "answered with an error" for an error status, and "could not be used"
    // for a reply with status 200 that holds no usable text.
    void failures_are_shown_and_leave_the_form_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");  // 0: nothing listens at the endpoint
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<qint64>("file_size");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("asked");  // whether the provider heard the request
        const QString prefix = QStringLiteral("Could not parse the report:\n");
        const QString server = QStringLiteral("The AI service answered with an error:\n");
        const QString answer = QStringLiteral("The AI service's answer could not be used:\n");
        // Modes are compared with their letter case: "Custom" is not "custom". It is not "none"
        // either, so the scan gets past the first checks and fails later, still without a request.
        QTest::newRow("unknown mode") << "Custom" << 200 << QByteArray() << qint64(64) << prefix + "Invalid AI Mode."
                                      << false;
        QTest::newRow("builtin, no server configured")
            << "builtin" << 200 << QByteArray() << qint64(64) << prefix + kBackendNotConfigured << false;
        // One byte over the limit: 20 * 1024 * 1024 is 20971520, and the file has 20971521 bytes.
        QTest::newRow("over 20 MB") << "custom" << 200 << QByteArray() << qint64(20 * 1024 * 1024 + 1)
                                    << prefix + "The file is larger than 20 MB. Please choose a smaller image or PDF."
                                    << false;
        // The provider's message repeats the key in full, and the user must see **** in its place.
        QTest::newRow("provider refuses the key")
            << "custom" << 401
            << QByteArray("{\"error\": {\"message\": \"Incorrect API key provided: " + kKey.toUtf8() + "\"}}")
            << qint64(64) << server + "AI provider error: Incorrect API key provided: ****" << true;
        QTest::newRow("server error") << "custom" << 500
                                      << QByteArray("{\"error\": {\"message\": \"The server had an error\"}}")
                                      << qint64(64) << server + "AI provider error: The server had an error" << true;
        QTest::newRow("connection refused") << "custom" << 0 << QByteArray() << qint64(64)
                                            << "Could not get an answer from the AI service:\nConnection refused"
                                            << false;
        const QString unexpected = answer + "The AI provider's answer did not hold the expected fields.";
        QTest::newRow("answer not JSON") << "custom" << 200 << QByteArray("<html>Busy</html>") << qint64(64)
                                         << unexpected << true;
        QTest::newRow("empty answer") << "custom" << 200 << QByteArray() << qint64(64) << unexpected << true;
        // Valid JSON, but the list that should hold the text is empty, so it gets the same message
        // as a reply that is not JSON at all.
        QTest::newRow("answer without its text")
            << "custom" << 200 << QByteArray("{\"choices\": []}") << qint64(64) << unexpected << true;
        // The provider's own JSON is whole here and the model's text inside it breaks off, so the
        // message speaks of the AI answer and not of the expected fields.
        QTest::newRow("answer cut off at its length")
            << "custom" << 200 << reply_carrying("openai", "{\"tests\": [{\"test_name\": \"Complete Blood")
            << qint64(64) << answer + "The AI answer is not valid JSON." << true;
    }
    // Every case must end in an error box with the busy dialog gone and the typed name kept; the
    // count of requests then tells failures before the provider was reached from those after.
    void failures_are_shown_and_leave_the_form()
    {
        QFETCH(QString, mode);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(qint64, file_size);
        RepoDatabase db;
        seed_categories(db);
        FakeAiProvider fake;
        fake.set_reply({status, "application/json", {reply}, 0});
        QString endpoint = fake.base_url("/v1");
        // Listening makes the system hand out a free port. The server is destroyed at the end of
        // this block, so the scan's connection to that port is refused.
        if (status == 0) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            endpoint = QStringLiteral("http://127.0.0.1:%1/v1").arg(closed.serverPort());
        }
        configure(db, mode, "openai", endpoint);
        FormUnderTest form(db);
        // The size matters to the one case over the limit; the others use 64 bytes.
        form.scan->scan_file(printout(QStringLiteral("report.png"), file_size));
        auto shown = answer_box();
        QTRY_COMPARE_WITH_TIMEOUT(shown->kind, QStringLiteral("error"), 10000);
        QVERIFY(shown->labels.contains(QStringLiteral("AI Extraction Failed")));
        QTEST(shown->message, "message");
        QVERIFY(!form.scan->progress());
        QCOMPARE(form.form.name_input->text(), QStringLiteral("typed by the user"));
        QFETCH(bool, asked);
        QCOMPARE(fake.requests().size(), asked ? 1 : 0);
    }

    // A well-formed reply with no tests in it is not a failure: it ends in a warning instead of an
    // error, and the form keeps its name.
    void an_empty_reply_finds_no_data()
    {
        RepoDatabase db;
        FakeAiProvider fake;
        fake.set_reply({200, "application/json", {reply_carrying("gemini", R"({"tests": []})")}, 0});
        configure(db, "custom", "gemini", fake.base_url("/v1beta"));
        FormUnderTest form(db);
        form.scan->scan_file(printout());
        auto shown = answer_box();
        QTRY_COMPARE_WITH_TIMEOUT(shown->kind, QStringLiteral("warning"), 10000);
        QVERIFY(shown->labels.contains(QStringLiteral("No Data Found")));
        QCOMPARE(shown->message, QStringLiteral("AI could not find clear test details in the uploaded document."));
        QCOMPARE(form.form.name_input->text(), QStringLiteral("typed by the user"));
    }

    // AI is switched off on purpose: if the scan went on after the cancel, it would bring up the
    // "AI Disabled" box. That the file dialog appears at all shows that the file is asked for
    // before the mode is checked.
    void a_cancelled_file_choice_does_nothing()
    {
        RepoDatabase db;
        FakeAiProvider fake;
        configure(db, "none", "openai", fake.base_url("/v1"));
        FormUnderTest form(db);
        bool was_file_dialog = false;
        // Set up before scan(), which does not return until the dialog is closed. The flag is
        // captured by reference and read after that return.
        answer_next_modal([&was_file_dialog](QDialog* dialog) {
            was_file_dialog = qobject_cast<QFileDialog*>(dialog) != nullptr;
            dialog->reject();
        });
        form.scan->scan();
        QVERIFY(was_file_dialog);
        QVERIFY(!form.scan->progress());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The file dialog is replaced by a prepared answer, and the title and filter it was asked with
    // are recorded for the comparison below.
    void the_chosen_file_is_scanned()
    {
        RepoDatabase db;
        FakeAiProvider fake;
        configure(db, "none", "openai", fake.base_url("/v1"));
        FormUnderTest form(db);
        ScriptedFileDialogs files;
        // The answer and the box are both prepared before scan(), because the question and the
        // message come up during that call.
        files.file_answers << printout();
        auto shown = answer_box();
        form.scan->scan();
        QCOMPARE(files.questions,
                 (QList<QStringList>{{"Select Machine Report", "Images & PDFs (*.pdf *.png *.jpg *.jpeg)"}}));
        // The scan ran on the chosen file: with AI switched off it stops at its first check.
        QVERIFY2(shown->labels.contains(QStringLiteral("AI Disabled")), qPrintable(shown->labels.join(" | ")));
    }

    // Cancel in the busy dialog, the form moving on to another test, or a newer scan: the
    // earlier scan's answer, however late, must not reach the form.
    void a_dropped_scan_never_reaches_the_form_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << "cancel";
        QTest::newRow("form loaded another test") << "other test";
        QTest::newRow("newer scan") << "newer";
    }
    // Starts a scan with a slow reply, drops it in one of three ways, and then waits long enough
    // for the old reply to arrive before looking at the form.
    void a_dropped_scan_never_reaches_the_form()
    {
        QFETCH(QString, how);
        RepoDatabase db;
        seed_categories(db);
        FakeAiProvider slow;
        slow.set_reply({200, "application/json",
                        FakeAiProvider::cut(reply_carrying("openai", R"({"tests": [{"test_name": "OLD SCAN"}]})"), 6),
                        40});
        configure(db, "custom", "openai", slow.base_url("/v1"));
        FormUnderTest form(db);
        form.scan->scan_file(printout());
        // The request must have reached the provider first; otherwise the scan could be dropped
        // before there was an answer to keep out.
        QTRY_COMPARE_WITH_TIMEOUT(slow.requests().size(), 1, 5000);
        // Stays null unless a newer scan runs, as the other two ways of dropping a scan end
        // without a message to check.
        std::shared_ptr<ShownBox> shown;
        // Declared outside the branch that uses it, so that it is still there to answer while the
        // test waits further down.
        FakeAiProvider quick;
        if (how == QLatin1String("cancel")) {
            // Escape in a QProgressDialog cancels it, just as its button does.
            QTest::keyClick(form.scan->progress(), Qt::Key_Escape);
        } else if (how == QLatin1String("other test")) {
            // Loads the form again while the scan is running, as happens when it moves on to
            // another test; the name is typed afresh afterwards.
            form.form.load_data();
            form.form.name_input->setText(QStringLiteral("typed by the user"));
        } else {
            quick.set_reply(
                {200, "application/json", {reply_carrying("openai", R"({"tests": [{"test_name": "NEW SCAN"}]})")}, 0});
            // The old request has already gone to the slow provider, so the new endpoint serves
            // the newer scan alone.
            configure(db, "custom", "openai", quick.base_url("/v1"));
            form.scan->scan_file(printout());
            shown = answer_box();
        }
        // Holds for all three ways: the dialog of a dropped scan must close, and that of the newer
        // scan closes when its answer is in.
        QTRY_VERIFY(!form.scan->progress());
        // Lets the slow reply come in while events are being handled, so that a scan not really
        // dropped would now put "OLD SCAN" in the form.
        QTest::qWait(1500);
        QCOMPARE(form.form.name_input->text(),
                 how == QLatin1String("newer") ? QStringLiteral("NEW SCAN") : QStringLiteral("typed by the user"));
        if (shown) QCOMPARE(shown->kind, QStringLiteral("info"));
    }
};

QTEST_MAIN(MachineReportScanTest)
#include "test_machine_report_scan.moc"
