#include "data/repositories/settings.h"
#include "fakes/fake_ai_provider.h"
#include "fakes/fake_vendor_backend.h"
#include "operations/settings/settings_service.h"
#include "pages/forms/ai_note_controller.h"
#include "services/ai/ai_key_store.h"
#include "services/ai/ai_messages.h"
#include "services/ai/ai_note_block.h"
#include "services/backend/backend_config.h"
#include "services/backend/token_store.h"
#include "support/backend_fixture.h"
#include "support/committed.h"
#include "support/modal_answer.h"
#include "support/program_style.h"
#include "support/repo_database.h"
#include "support/shot_window.h"
#include "support/shown_box.h"
#include "ui/theme_colors.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(LoopbackHttpServer::Reply)

namespace {

const QString kKey = QStringLiteral("sk-ant-LAB-NOTE-KEY-5150");
const QString kErrorTitle = QStringLiteral("AI Note Error");

AiNoteInputs anaemia()
{
    return {{QStringLiteral("42"), QStringLiteral("Female")},
            {{QStringLiteral("CBC"), QStringLiteral("Haemoglobin"), QStringLiteral("7.1"), QStringLiteral("g/dL"),
              QStringLiteral("12-16")}}};
}

QByteArray stream_for(const QString& provider, const QStringList& pieces)
{
    if (provider == QLatin1String("anthropic")) return FakeAiProvider::anthropic_stream(pieces);
    if (provider == QLatin1String("gemini")) return FakeAiProvider::gemini_stream(pieces);
    return FakeAiProvider::openai_stream(pieces);
}

// A form's notes editor with its AI button and status label, as the report form and the wizard
// lay them out.
struct NotesUnderTest {
    explicit NotesUnderTest(RepoDatabase& db) : settings(db.conn())
    {
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(notes = new RichTextEditorWidget({}, nullptr, 180));
        notes->toolbar_layout->addWidget(status = new QLabel);
        notes->toolbar_layout->addWidget(button = new QPushButton(QStringLiteral(" AI Note")));
        controller = new AiNoteController(
            settings, {&host, notes, button, status, kErrorTitle}, [this] { return inputs; }, 2000);
        host.resize(700, 400);
        host.show();
    }

    // The notes as the user reads them; the heading's icon left out.
    QString text() const { return notes->_editor->toPlainText().remove(QChar::ObjectReplacementCharacter); }
    bool idle() const { return button->isEnabled() && !notes->_editor->isReadOnly() && !controller->is_generating(); }

    SettingsService settings;
    QWidget host;
    RichTextEditorWidget* notes = nullptr;
    QLabel* status = nullptr;
    QPushButton* button = nullptr;
    AiNoteController* controller = nullptr;
    AiNoteInputs inputs = anaemia();
};

void configure(RepoDatabase& db, const QString& mode, const QString& provider, const QString& endpoint)
{
    set_setting(committed(db.conn()), QStringLiteral("ai_mode"), mode);
    set_setting(committed(db.conn()), QStringLiteral("ai_custom_provider"), provider);
    set_setting(committed(db.conn()), QStringLiteral("ai_custom_endpoint"), endpoint);
    store_ai_api_key(committed(db.conn()), kKey);
    db.conn().commit();
}

}  // namespace

class AiNoteControllerTest : public QObject {
    Q_OBJECT

private slots:
    // The status is shot in the look the program gives it.
    void initTestCase() { style_as_the_program(ThemeManager::current().name); }

    void form_results_become_context_rows_data()
    {
        QTest::addColumn<QVariantMap>("result");
        QTest::addColumn<QString>("line");  // the row's line in the context
        QTest::newRow("result with range") << QVariantMap{{"parameter_name", "Hb"},
                                                          {"result_value", "7.1"},
                                                          {"unit", "g/dL"},
                                                          {"reference_range", "12-16"}}
                                           << "  - Hb: 7.1 g/dL  (Reference: 12-16)";
        QTest::newRow("range from low and high") << QVariantMap{{"parameter_name", "Na"},
                                                                {"result_value", 131},
                                                                {"unit", "mmol/L"},
                                                                {"reference_low", 135},
                                                                {"reference_high", 145}}
                                                 << "  - Na: 131 mmol/L  (Reference: 135-145)";
        QTest::newRow("empty value keeps the unit")
            << QVariantMap{{"parameter_name", "Hb"}, {"unit", "g/dL"}} << "  - Hb:  g/dL";
    }
    void form_results_become_context_rows()
    {
        QFETCH(QVariantMap, result);
        QFETCH(QString, line);
        QCOMPARE(build_note_context({}, {note_row(QStringLiteral("Panel"), ResultRow::from_record(result))}), "\nTest: Panel\n" + line);
    }

    void age_zero_or_none_is_not_given()
    {
        QCOMPARE(build_note_context(note_patient(0, "Male"), {}), QStringLiteral("Age:  years, Gender: Male"));
        QCOMPARE(build_note_context(note_patient(QVariant(), QVariant()), {}), QString());
        QCOMPARE(build_note_context(note_patient(35, QVariant()), {}), QStringLiteral("Age: 35 years, Gender: "));
    }

    void a_note_streams_into_its_own_block_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("path");
        QTest::newRow("openai") << "openai"
                                << "/v1";
        QTest::newRow("openrouter") << "openrouter"
                                    << "/api/v1";
        QTest::newRow("anthropic") << "anthropic"
                                   << "/v1";
        QTest::newRow("gemini") << "gemini"
                                << "/v1beta";
    }
    void a_note_streams_into_its_own_block()
    {
        QFETCH(QString, provider);
        QFETCH(QString, path);
        RepoDatabase db;
        FakeAiProvider fake;
        const QStringList pieces{"\n Severe **microcytic** anaemia ", "(Hb 7.1 g/dL — β-thal?)", "\n*Refer* <soon>."};
        fake.set_reply({200, "text/event-stream", FakeAiProvider::cut(stream_for(provider, pieces), 3), 15});
        configure(db, "custom", provider, fake.base_url(path));
        NotesUnderTest form(db);
        form.notes->setHtml(QStringLiteral("<p>Sample slightly haemolysed.</p>"));
        QSignalSpy busy(form.controller, &AiNoteController::generating_changed);

        QTest::mouseClick(form.button, Qt::LeftButton);
        QCOMPARE(busy.size(), 1);
        QCOMPARE(busy.first().value(0).toBool(), true);
        QVERIFY(!form.button->isEnabled());
        QVERIFY(form.notes->_editor->isReadOnly());
        QCOMPARE(form.status->text(), QStringLiteral("Generating..."));
        // The status takes its state's colour, not the one it was built with.
        QCOMPARE(form.status->palette().color(QPalette::WindowText), QColor(AI_NOTE_STREAMING));
        QVERIFY(form.text().contains(QStringLiteral("AI Summary")));
        QTRY_VERIFY_WITH_TIMEOUT(form.text().contains(QStringLiteral("(Hb 7.1")) && form.controller->is_generating(),
                                 10000);
        form.host.grab().save(shot_path(QStringLiteral("ai_note_%1_streaming").arg(provider)));

        QTRY_VERIFY_WITH_TIMEOUT(form.idle(), 10000);
        QCOMPARE(busy.last().value(0).toBool(), false);
        QCOMPARE(form.button->text(), QStringLiteral(" Regenerate"));
        QVERIFY(form.status->text().endsWith(QStringLiteral(" Generated")));
        QCOMPARE(form.status->palette().color(QPalette::WindowText), QColor(AI_NOTE_WRITTEN));
        form.host.grab().save(shot_path(QStringLiteral("ai_note_%1_done").arg(provider)));
        QCOMPARE(form.text(), QStringLiteral("Sample slightly haemolysed.\n AI Summary\nSevere microcytic anaemia "
                                             "(Hb 7.1 g/dL — β-thal?)\nRefer <soon>."));
        const QString html = form.notes->toHtml();
        QCOMPARE(html.count(kAiNoteAnchor), 1);
        QVERIFY(html.contains(QRegularExpression(QStringLiteral("font-weight:700;[^>]*>microcytic<"))));
        QVERIFY(html.contains(QRegularExpression(QStringLiteral("font-style:italic;[^>]*>Refer<"))));

        QCOMPARE(fake.requests().size(), 1);
        const FakeAiProvider::Request request = fake.requests().first();
        QVERIFY(!request.target.contains(kKey.toUtf8()));
        const QString body = QString::fromUtf8(request.body);
        QVERIFY(body.contains(QStringLiteral("Age: 42 years, Gender: Female")));
        QVERIFY(body.contains(QStringLiteral("Haemoglobin: 7.1 g/dL  (Reference: 12-16)")));
    }

    void a_note_streams_from_the_builtin_ai()
    {
        RepoDatabase db;
        FakeVendorBackend backend;
        const QByteArray note = QStringLiteral("Severe **microcytic** anaemia (Hb 7.1 g/dL — β-thal?)").toUtf8();
        backend.guarded_route("POST", "/api/ai/generate/", {200, "text/plain", FakeAiProvider::cut(note, 5), 10, true});
        backend.accept_access("acc-1");
        BackendFixture fixture(backend.base_url());
        TokenStore::set_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        configure(db, "builtin", "", "");
        NotesUnderTest form(db);
        QTest::mouseClick(form.button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form.idle(), 10000);
        QCOMPARE(form.button->text(), QStringLiteral(" Regenerate"));
        QCOMPARE(form.text(), QStringLiteral(" AI Summary\nSevere microcytic anaemia (Hb 7.1 g/dL — β-thal?)"));
        form.host.grab().save(shot_path(QStringLiteral("ai_note_builtin_done")));
        const QString body = QString::fromUtf8(backend.requests().first().body);
        QVERIFY(body.contains(QStringLiteral("Age: 42 years, Gender: Female")));
        QVERIFY(!body.contains(kKey));
    }

    // The user's own words stay, wherever they stand and whatever they say.
    void regenerating_replaces_only_the_note_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty notes") << ""
                                     << "";
        QTest::newRow("user text naming the summary") << "<p>AI Summary of my own: check iron.</p>"
                                                      << "";
        QTest::newRow("user text after the note") << "<p>Clotted sample.</p>"
                                                  << "Repeat CBC. --- AI Summary --- kept";
    }
    void regenerating_replaces_only_the_note()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        RepoDatabase db;
        FakeAiProvider fake;
        fake.set_reply({200, "text/event-stream", {FakeAiProvider::openai_stream({"First impression."})}, 0});
        configure(db, "custom", "openai", fake.base_url("/v1"));
        NotesUnderTest form(db);
        form.notes->setHtml(before);
        QTest::mouseClick(form.button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form.idle(), 10000);
        if (!after.isEmpty()) {
            form.notes->_editor->setFocus();
            form.notes->moveCursorToEnd();
            QTest::keyClick(form.notes->_editor, Qt::Key_Return);
            QTest::keyClicks(form.notes->_editor, after);
        }
        const QString user_text_before = QTextDocumentFragment::fromHtml(before).toPlainText();

        fake.set_reply({200, "text/event-stream", {FakeAiProvider::openai_stream({"Second impression."})}, 0});
        QTest::mouseClick(form.button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form.idle(), 10000);
        QCOMPARE(fake.requests().size(), 2);

        const QString text = form.text();
        QVERIFY2(!text.contains(QStringLiteral("First impression.")), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("Second impression.")), 1);
        QCOMPARE(text.count(QStringLiteral(" AI Summary\n")), 1);
        QVERIFY2(text.startsWith(user_text_before), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(" AI Summary\nSecond impression.")
                               + (after.isEmpty() ? QString() : "\n" + after)),
                 qPrintable(text));
        QCOMPARE(form.notes->toHtml().count(kAiNoteAnchor), 1);
    }

    void the_notes_cannot_be_changed_while_a_note_streams()
    {
        RepoDatabase db;
        FakeAiProvider fake;
        fake.set_reply({200, "text/event-stream",
                        FakeAiProvider::cut(FakeAiProvider::openai_stream({"Iron deficiency."}), 8), 80});
        configure(db, "custom", "openai", fake.base_url("/v1"));
        NotesUnderTest form(db);
        form.notes->setHtml(QStringLiteral("<p>Mine.</p>"));
        QTest::mouseClick(form.button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(fake.requests().size(), 1, 5000);
        form.notes->_editor->setFocus();
        QTest::keyClicks(form.notes->_editor, QStringLiteral("typed meanwhile"));
        QVERIFY(!form.notes->btn_bold->isEnabled());
        QVERIFY(form.status->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(form.idle(), 10000);
        QVERIFY(!form.text().contains(QStringLiteral("typed meanwhile")));
        QVERIFY(form.text().startsWith(QStringLiteral("Mine.")));
        QVERIFY(form.text().endsWith(QStringLiteral("Iron deficiency.")));
        QVERIFY(form.notes->btn_bold->isEnabled());
    }

    // Opening another report puts its notes into the editor; hiding the form closes it.
    void a_run_writes_only_into_the_notes_that_started_it_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("other notes loaded") << "other notes";
        QTest::newRow("form hidden") << "hidden";
        QTest::newRow("stopped by the host") << "stop";
    }
    void a_run_writes_only_into_the_notes_that_started_it()
    {
        QFETCH(QString, how);
        RepoDatabase db;
        FakeAiProvider fake;
        fake.set_reply({200, "text/event-stream",
                        FakeAiProvider::cut(FakeAiProvider::openai_stream({"FIRST PATIENT NOTE"}), 4), 40});
        configure(db, "custom", "openai", fake.base_url("/v1"));
        NotesUnderTest form(db);
        QSignalSpy busy(form.controller, &AiNoteController::generating_changed);
        QTest::mouseClick(form.button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(fake.requests().size(), 1, 5000);
        if (how == QLatin1String("other notes")) {
            form.notes->setHtml(QStringLiteral("<p>Second patient's remarks.</p>"));
        } else if (how == QLatin1String("hidden")) {
            form.host.hide();
            form.host.show();
        } else {
            form.controller->stop();
        }
        QVERIFY(form.idle());
        QCOMPARE(busy.last().value(0).toBool(), false);
        QTest::qWait(1500);
        QVERIFY(!form.text().contains(QStringLiteral("NOTE")));
        if (how == QLatin1String("other notes")) QCOMPARE(form.text(), QStringLiteral("Second patient's remarks."));
        QCOMPARE(form.button->text(), QStringLiteral(" AI Note"));
    }

    void refused_clicks_change_nothing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("with_results");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("AI off, nothing filled in") << "none" << false << "AI Not Configured" << kAiNotConfiguredMessage;
        QTest::newRow("unknown mode") << "Custom " << true << "AI Not Configured" << kAiNotConfiguredMessage;
        QTest::newRow("no results, no patient") << "custom" << false << "No Data"
                                                << "Please fill in test parameter values before generating an AI note.";
    }
    void refused_clicks_change_nothing()
    {
        QFETCH(QString, mode);
        QFETCH(bool, with_results);
        QFETCH(QString, title);
        QFETCH(QString, message);
        RepoDatabase db;
        FakeAiProvider fake;
        configure(db, mode, "openai", fake.base_url("/v1"));
        NotesUnderTest form(db);
        if (!with_results) form.inputs = {};
        form.notes->setHtml(QStringLiteral("<p>Kept.</p>"));
        auto shown = answer_box();
        QTest::mouseClick(form.button, Qt::LeftButton);
        QCOMPARE(shown->kind, QStringLiteral("warning"));
        QVERIFY(shown->labels.contains(title));
        QCOMPARE(shown->message, message);
        QVERIFY(form.idle());
        QCOMPARE(form.status->text(), QString());
        QCOMPARE(form.text(), QStringLiteral("Kept."));
        QTest::qWait(50);
        QCOMPARE(fake.requests().size(), 0);
    }

    // Nothing of a failed answer is kept: a first note leaves the notes as they were, a
    // Regenerate keeps the earlier note exactly.
    void a_failed_run_leaves_the_notes_as_they_were_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("regenerate");
        QTest::addColumn<LoopbackHttpServer::Reply>("reply");
        QTest::addColumn<QString>("message");
        const auto sse = [](const QByteArray& body) {
            return LoopbackHttpServer::Reply{200, "text/event-stream", FakeAiProvider::cut(body, 24), 5};
        };
        const QByteArray refused = "{\"error\": {\"message\": \"invalid x-api-key " + kKey.toUtf8() + "\"}}";
        const QByteArray error_after_a_piece = FakeAiProvider::openai_stream({"Partial"}).replace(
            "data: [DONE]", "data: {\"error\": {\"message\": \"Overloaded\"}}");
        const QByteArray cut_off = FakeAiProvider::openai_stream({"Half a ", "note"}).replace("data: [DONE]\n\n", "");
        const QByteArray event = FakeAiProvider::openai_stream({QString(1000, QLatin1Char('z'))}).split('\n').at(2);
        const LoopbackHttpServer::Reply huge{
            200, "text/event-stream", FakeAiProvider::cut(QByteArray(event + "\n\n").repeated(20 * 1024), 65536), 0,
            true};
        const LoopbackHttpServer::Reply silent{200, "text/event-stream", {FakeAiProvider::openai_stream({"late"})}, 5000};
        for (const bool regenerate : {false, true}) {
            const char* run = regenerate ? "regenerate" : "first note";
            QTest::addRow("%s: key refused", run)
                << "custom" << regenerate << LoopbackHttpServer::json(401, refused)
                << "Error generating note: HTTP 401 Unauthorized: invalid x-api-key ****";
            QTest::addRow("%s: server error", run)
                << "custom" << regenerate << LoopbackHttpServer::json(500, "{}")
                << "Error generating note: HTTP 500 Internal Server Error";
            QTest::addRow("%s: error event after a piece", run)
                << "custom" << regenerate << sse(error_after_a_piece) << "Error generating note: Overloaded";
            QTest::addRow("%s: cut off", run) << "custom" << regenerate << sse(cut_off)
                                              << "Error generating note: The AI answer was cut off before its end.";
            QTest::addRow("%s: no text", run) << "custom" << regenerate << sse(FakeAiProvider::openai_stream({}))
                                              << "Error generating note: The AI answer holds no text.";
            QTest::addRow("%s: 20 MB", run) << "custom" << regenerate << huge
                                            << "Error generating note: The AI answer is too long for a note.";
            QTest::addRow("%s: time-out", run)
                << "custom" << regenerate << silent
                << "Error generating note: The AI provider did not answer within 2 seconds.";
        }
        QTest::newRow("builtin, no server configured")
            << "builtin" << false << LoopbackHttpServer::Reply{}
            << "Error generating note: " + kBackendNotConfigured;
    }
    void a_failed_run_leaves_the_notes_as_they_were()
    {
        QFETCH(QString, mode);
        QFETCH(bool, regenerate);
        QFETCH(LoopbackHttpServer::Reply, reply);
        QFETCH(QString, message);
        RepoDatabase db;
        FakeAiProvider fake;
        fake.set_reply({200, "text/event-stream", {FakeAiProvider::openai_stream({"Earlier **good** note."})}, 0});
        configure(db, mode, "openai", fake.base_url("/v1"));
        NotesUnderTest form(db);
        form.notes->setHtml(QStringLiteral("<p>Clotted sample.</p>"));
        if (regenerate) {
            QTest::mouseClick(form.button, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(form.idle(), 10000);
            QCOMPARE(form.text(), QStringLiteral("Clotted sample.\n AI Summary\nEarlier good note."));
        }
        const QString html_before = form.notes->toHtml();
        const QString button_before = form.button->text();

        fake.set_reply(reply);
        auto shown = answer_box();
        QTest::mouseClick(form.button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(shown->kind, QStringLiteral("error"), 20000);
        QVERIFY(shown->labels.contains(kErrorTitle));
        QCOMPARE(shown->message, message);
        QVERIFY(form.idle());
        QCOMPARE(form.notes->toHtml(), html_before);
        QCOMPARE(form.button->text(), button_before);
        QVERIFY(form.status->text().endsWith(QStringLiteral(" Failed")));
        QCOMPARE(form.status->palette().color(QPalette::WindowText), QColor(AI_NOTE_FAILED));
        // Whatever still arrives of the failed answer stays out.
        QTest::qWait(100);
        QCOMPARE(form.notes->toHtml(), html_before);
    }

    // An answer in thousands of small pieces reaches the editor in a few batches.
    void pieces_are_shown_in_batches()
    {
        RepoDatabase db;
        FakeAiProvider fake;
        QStringList pieces;
        for (int i = 0; i < 2000; ++i) pieces << QStringLiteral("w%1 ").arg(i % 10);
        pieces << QStringLiteral("end.");
        fake.set_reply({200, "text/event-stream", FakeAiProvider::cut(FakeAiProvider::openai_stream(pieces), 40), 0});
        configure(db, "custom", "openai", fake.base_url("/v1"));
        NotesUnderTest form(db);
        int changes = 0;
        connect(form.notes->_editor->document(), &QTextDocument::contentsChange, this, [&] { ++changes; });
        QTest::mouseClick(form.button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form.idle(), 20000);
        QCOMPARE(form.text(), QStringLiteral(" AI Summary\n") + pieces.join(QString()));
        QVERIFY2(changes < pieces.size() / 10, qPrintable(QString::number(changes)));
    }
};

QTEST_MAIN(AiNoteControllerTest)
#include "test_ai_note_controller.moc"
