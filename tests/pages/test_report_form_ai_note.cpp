/*
 * Clicks the form's AI note button with a fake provider behind it and checks the remarks, the
 * request sent and the data that Save would take. Each test builds a desk, sets the fake's reply
 * and then calls open() with the fake's base URL, because open() writes the endpoint and key to
 * the settings before it constructs the form. The answer arrives through the event loop, so the
 * tests wait on visible state, such as the save button or the request count, before they compare.
 */
#include "data/repositories/settings.h"
#include "fakes/fake_ai_provider.h"
#include "operations/common/services.h"
#include "pages/forms/ai_note_controller.h"
#include "pages/reports/parameter_result_row.h"
#include "pages/reports/report_form_widget.h"
#include "pages/reports/result_section.h"
#include "pages/samples/sample_combo_box.h"
#include "services/ai/ai_key_store.h"
#include "support/clinical_rows.h"
#include "support/committed.h"
#include "support/modal_answer.h"
#include "support/repo_database.h"
#include "support/shown_box.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"

#include <QLabel>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

ReportHeader another_report()
{
    ReportHeader report;
    report.report_date = QStringLiteral("2026-03-01");
    report.result_text = QStringLiteral("<p>Another report.</p>");
    return report;
}

const QString kKey = QStringLiteral("AIzaSy-REPORT-FORM-KEY-99");

// Handed to the form as a function, so its idea of today does not follow the machine's clock.
QDate form_today() { return {2026, 3, 4}; }

// The report form on the program's database, with Asha Rao's sample for a CBC chosen and her
// haemoglobin typed.
struct ReportFormDesk {
    ReportFormDesk()
    {
        // Looked up by name in the built-in catalogue. A name that is not there would give 0, and
        // the sample would then be linked to no real test.
        const qint64 cbc =
            db.conn()
                .scalar(QStringLiteral("SELECT id FROM diagnostic_tests WHERE name = 'Complete Blood Count (CBC)'"))
                .toLongLong();
        const qint64 asha =
            add_patient(db.conn(), QStringLiteral("Asha"), QStringLiteral("Rao"), QStringLiteral("Mrs."));
        // The first test expects these two values back in the request as "Age: 58 years, Gender:
        // Female".
        db.conn().execute(QStringLiteral("UPDATE patients SET age = 58, gender = 'Female' WHERE id = ?"), {asha});
        sample = add_sample(db.conn(), asha, QStringLiteral("SMP-0001"));
        db.conn().execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (?, ?)"), {sample, cbc});
        db.conn().commit();
    }

    ReportFormWidget& open(const QString& endpoint)
    {
        // The settings go in before the form is built, so it finds them at whatever moment it
        // reads them.
        set_setting(committed(db.conn()), QStringLiteral("ai_mode"), QStringLiteral("custom"));
        set_setting(committed(db.conn()), QStringLiteral("ai_custom_provider"), QStringLiteral("gemini"));
        set_setting(committed(db.conn()), QStringLiteral("ai_custom_endpoint"), endpoint);
        store_ai_api_key(committed(db.conn()), kKey);
        db.conn().commit();
        form = std::make_unique<ReportFormWidget>(
            services, [] {}, [] {}, nullptr, &form_today);
        form->resize(1200, 900);
        form->show();
        form->refresh_samples();
        // The combo has to be filled by refresh_samples() first: findData() returns -1 for an id
        // it does not hold, and that would clear the selection.
        form->sample_combo->setCurrentIndex(form->sample_combo->findData(sample));
        // The rows come as plain widgets and need not be ParameterResultRow, so the cast filters
        // them. The value is typed with key events, which makes the field emit its editing signals
        // as it does for a user.
        for (QWidget* entry : form->result_section->parameter_rows()) {
            auto* row = qobject_cast<ParameterResultRow*>(entry);
            if (row && row->param_name == QLatin1String("Hemoglobin (Hb)"))
                QTest::keyClicks(row->result_input, QStringLiteral("7.1"));
        }
        return *form;
    }

    QString remarks() const
    {
        // toPlainText() gives U+FFFC for an embedded object such as an image. Only that character
        // is removed, so a space next to it stays in the text the tests compare.
        return form->remarks_input->_editor->toPlainText().remove(QChar::ObjectReplacementCharacter);
    }

    // The order of these members matters: services is initialised from db, and the form, declared
    // last, is destroyed first, while the services and the connection it was given still exist.
    RepoDatabase db{Catalogue::BuiltIn};
    Services services{db.conn()};
    qint64 sample = 0;
    std::unique_ptr<ReportFormWidget> form;
};

}  // namespace

class ReportFormAiNoteTest : public QObject {
    Q_OBJECT

private slots:
    void the_note_streams_into_the_remarks_without_the_name()
    {
        ReportFormDesk desk;
        FakeAiProvider fake;
        fake.set_reply({200, "text/event-stream",
                        FakeAiProvider::cut(FakeAiProvider::gemini_stream({"Severe ", "*anaemia*."}), 7), 50});
        // The base URL ends in a slash here and in the other tests it does not. The request target
        // below has a single slash before "models", so the form must join both kinds properly.
        ReportFormWidget& form = desk.open(fake.base_url("/v1beta/"));
        QVERIFY(form.btn_ai_note->isVisible());
        form.remarks_input->setHtml(QStringLiteral("<p>Haemolysed sample.</p>"));

        QTest::mouseClick(form.btn_ai_note, Qt::LeftButton);
        // Checked straight after the click, before the event loop runs again. Without it the wait
        // below could pass at once on a button that was never disabled, and the remarks would be
        // compared too early.
        QVERIFY(!form.save_btn->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(form.save_btn->isEnabled(), 10000);
        QCOMPARE(desk.remarks(), QStringLiteral("Haemolysed sample.\n AI Summary\nSevere anaemia."));
        // The word standing alone between two tags shows that *anaemia* became formatting and was
        // not stored with its asterisks.
        QVERIFY(form.get_data().result_text.contains(QStringLiteral(">anaemia<")));

        QCOMPARE(fake.requests().size(), 1);
        const FakeAiProvider::Request request = fake.requests().first();
        QCOMPARE(request.target, QByteArray("/v1beta/models/gemini-2.5-flash:streamGenerateContent?alt=sse"));
        QCOMPARE(request.headers.value("x-goog-api-key"), kKey.toUtf8());
        QVERIFY(request.body.contains("Age: 58 years, Gender: Female"));
        QVERIFY(request.body.contains("Test: Complete Blood Count (CBC)"));
        QVERIFY(request.body.contains("Hemoglobin (Hb): 7.1"));
        // First name and surname are looked for separately, so either one alone in the body fails
        // the test.
        QVERIFY(!request.body.contains("Asha"));
        QVERIFY(!request.body.contains("Rao"));
    }

    // The reports page reuses one form: a note still streaming must not reach the next report.
    void loading_another_report_stops_the_note()
    {
        ReportFormDesk desk;
        FakeAiProvider fake;
        fake.set_reply(
            {200, "text/event-stream", FakeAiProvider::cut(FakeAiProvider::gemini_stream({"ASHA'S NOTE"}), 4), 60});
        ReportFormWidget& form = desk.open(fake.base_url("/v1beta"));
        QTest::mouseClick(form.btn_ai_note, Qt::LeftButton);
        // Waits until the request has reached the fake, so that the load interrupts a note under
        // way and not one still unsent.
        QTRY_COMPARE_WITH_TIMEOUT(fake.requests().size(), 1, 5000);
        form.load_data(another_report(), {}, {}, {});
        QVERIFY(form.save_btn->isEnabled());
        QVERIFY(form.btn_ai_note->isEnabled());
        // Leaves time for the rest of the stream to arrive. Compared at once, the remarks would
        // look right even if the old note were still on its way.
        QTest::qWait(1500);
        QCOMPARE(desk.remarks(), QStringLiteral("Another report."));
    }

    void a_failure_is_an_ai_note_error()
    {
        ReportFormDesk desk;
        FakeAiProvider fake;
        fake.set_reply(
            {400, "application/json", {"{\"error\": {\"code\": 400, \"message\": \"API key not valid.\"}}"}, 0});
        ReportFormWidget& form = desk.open(fake.base_url("/v1beta"));
        auto shown = std::make_shared<ShownBox>();
        // Armed before the click, since a modal box runs its own event loop until it is answered.
        // The texts are copied because the box is closed when the test reads them, and the shared
        // pointer keeps the copy alive for the callback.
        answer_next_modal([shown](QDialog* dialog) {
            *shown = read_box(dialog);
            click_button(dialog, QStringLiteral("OK"));
        });
        QTest::mouseClick(form.btn_ai_note, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(shown->kind, QStringLiteral("error"), 10000);
        QVERIFY(shown->labels.contains(QStringLiteral("AI Note Error")));
        QCOMPARE(shown->message, QStringLiteral("Error generating note: HTTP 400 Bad Request: API key not valid."));
        QVERIFY(form.save_btn->isEnabled());
    }

    // What Save stores after a failed Regenerate is the report as it was with its earlier note.
    void a_failed_regenerate_keeps_the_note_that_is_saved_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        // All the text arrives with status 200, but without the finish reason. The form has to
        // take that as a failure, not as a short note.
        QTest::newRow("cut off") << 200
                                 << FakeAiProvider::gemini_stream({"A NEWER ", "NOTE"})
                                        .replace(",\"finishReason\":\"STOP\"", "")
                                 << "Error generating note: The AI answer was cut off before its end.";
        QTest::newRow("server error") << 500 << QByteArray("{}")
                                      << "Error generating note: HTTP 500 Internal Server Error";
    }
    void a_failed_regenerate_keeps_the_note_that_is_saved()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        ReportFormDesk desk;
        FakeAiProvider fake;
        fake.set_reply({200, "text/event-stream", {FakeAiProvider::gemini_stream({"Severe ", "*anaemia*."})}, 0});
        ReportFormWidget& form = desk.open(fake.base_url("/v1beta"));
        form.remarks_input->setHtml(QStringLiteral("<p>Haemolysed sample.</p>"));
        QTest::mouseClick(form.btn_ai_note, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form.save_btn->isEnabled(), 10000);
        // Taken after the first note is complete, so the later comparison covers the typed remark
        // and the note together. Comparing the HTML also catches lost formatting, which the plain
        // text would hide.
        const QString saved_before = form.get_data().result_text;
        QVERIFY(saved_before.contains(QStringLiteral(">anaemia<")));

        fake.set_reply({status, "text/event-stream", FakeAiProvider::cut(reply, 9), 5});
        auto shown = answer_box();
        QTest::mouseClick(form.btn_ai_note, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(shown->kind, QStringLiteral("error"), 10000);
        QCOMPARE(shown->message, message);
        QVERIFY(form.save_btn->isEnabled());
        QCOMPARE(form.get_data().result_text, saved_before);
        QCOMPARE(desk.remarks(), QStringLiteral("Haemolysed sample.\n AI Summary\nSevere anaemia."));
    }
};

QTEST_MAIN(ReportFormAiNoteTest)
#include "test_report_form_ai_note.moc"
