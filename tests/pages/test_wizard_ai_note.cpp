/*
 * Runs the report wizard's AI note button against a local fake provider and checks what is sent,
 * shown and stored. Each test queues a reply, points the settings at the fake's address with
 * configure, opens the wizard and fills it up to the results step before clicking. The note
 * arrives asynchronously, so the tests wait on visible signs: the Finish button coming back, an
 * error box, or the request reaching the fake. The order matters, because the reply and settings
 * must be in place before the click.
 */
#include "wizard_desk.h"

#include "data/repositories/settings.h"
#include "fakes/fake_ai_provider.h"
#include "pages/forms/ai_note_controller.h"
#include "services/ai/ai_key_store.h"
#include "support/committed.h"
#include "support/toast_texts.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"

#include <QLabel>
#include <QTextEdit>

namespace {

// Written to the settings by configure and later searched for in the request's target, where it
// must not appear.
const QString kKey = QStringLiteral("sk-or-v1-WIZARD-KEY-2024");

// Selects the custom mode with the given endpoint, which makes the wizard talk to the fake
// provider. The tests call it before the wizard is opened.
void configure(Db& conn, const QString& endpoint)
{
    set_setting(committed(conn), QStringLiteral("ai_mode"), QStringLiteral("custom"));
    set_setting(committed(conn), QStringLiteral("ai_custom_provider"), QStringLiteral("openrouter"));
    set_setting(committed(conn), QStringLiteral("ai_custom_endpoint"), endpoint);
    store_ai_api_key(committed(conn), kKey);
    conn.commit();
}

// Meera Iyer, 34, female, with a low haemoglobin typed on step 3.
void fill_patient_and_result(WizardDesk& desk)
{
    NewReportWizardForm& form = desk.wizard();
    QTest::keyClicks(form.fname_input, QStringLiteral("Meera"));
    QTest::keyClicks(form.lname_input, QStringLiteral("Iyer"));
    QTest::keyClicks(form.age_input, QStringLiteral("34"));
    // findText gives -1 for an unknown text, which would clear the choice; the check for "Gender:
    // Female" in the request would then fail.
    form.gender_combo->setCurrentIndex(form.gender_combo->findText(QStringLiteral("Female")));
    QTest::mouseClick(form.btn_next, Qt::LeftButton);
    // tick insists that the test's box is visible, so the wizard must already have moved on to the
    // step with the picker.
    desk.tick(kCbc);
    QTest::mouseClick(form.btn_next2, Qt::LeftButton);
    QTest::keyClicks(desk.row_named(QStringLiteral("Hemoglobin (Hb)"))->result_input, QStringLiteral("7.1"));
}

// Plain text shows an embedded object as a replacement character. Dropping it leaves the blank
// that followed, which is why the expected note starts with " AI Summary".
QString notes_text(NewReportWizardForm& form)
{
    return form.report_notes_input->_editor->toPlainText().remove(QChar::ObjectReplacementCharacter);
}

}  // namespace

class WizardAiNoteTest : public QObject {
    Q_OBJECT

private slots:
    void the_note_is_registered_with_the_report()
    {
        WizardDesk desk;
        FakeAiProvider fake;
        fake.set_reply({200, "text/event-stream",
                        FakeAiProvider::cut(FakeAiProvider::openai_stream({"Marked **anaemia**."}), 9), 60});
        configure(desk.conn(), fake.base_url("/api/v1"));
        NewReportWizardForm& form = desk.open();
        fill_patient_and_result(desk);
        QVERIFY(form.btn_ai_note->isVisible());

        QTest::mouseClick(form.btn_ai_note, Qt::LeftButton);
        // While the note streams in, the report cannot be registered and the notes cannot be
        // edited. Finish being enabled again therefore marks the end of the run; it also comes
        // back after a failure, so the text is checked separately.
        QVERIFY(!form.btn_finish->isEnabled());
        QVERIFY(form.report_notes_input->_editor->isReadOnly());
        QTRY_VERIFY_WITH_TIMEOUT(form.btn_finish->isEnabled(), 10000);
        QCOMPARE(form.btn_ai_note->text(), QStringLiteral(" Regenerate"));
        QCOMPARE(notes_text(form), QStringLiteral(" AI Summary\nMarked anaemia."));

        QCOMPARE(fake.requests().size(), 1);
        const FakeAiProvider::Request request = fake.requests().first();
        QCOMPARE(request.target, QByteArray("/api/v1/chat/completions"));
        QVERIFY(!request.target.contains(kKey.toUtf8()));
        QVERIFY(request.headers.contains("http-referer"));
        // Age, gender and the typed result go to the provider, but neither the patient's first
        // name nor the last name does.
        QVERIFY(request.body.contains("Age: 34 years, Gender: Female"));
        QVERIFY(request.body.contains("Hemoglobin (Hb): 7.1"));
        QVERIFY(!request.body.contains("Meera"));
        QVERIFY(!request.body.contains("Iyer"));

        QTest::mouseClick(form.btn_finish, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Patient & Sample created! Redirecting to Reports...")));
        // Read through a second connection, which sees only what the wizard has committed.
        const QString stored =
            desk.db.other_connection()->scalar(QStringLiteral("SELECT result_text FROM reports")).toString();
        QVERIFY(stored.contains(QStringLiteral("AI Summary")));
        // The bold mark of the reply is stored as markup: the word stands alone between two tags,
        // without asterisks.
        QVERIFY(stored.contains(QStringLiteral(">anaemia<")));
    }

    void a_failed_note_is_reported_as_a_failed_generation()
    {
        WizardDesk desk;
        FakeAiProvider fake;
        fake.set_reply({401, "application/json", {"{\"error\": {\"message\": \"No auth credentials found\"}}"}, 0});
        configure(desk.conn(), fake.base_url("/api/v1"));
        NewReportWizardForm& form = desk.open();
        fill_patient_and_result(desk);
        // Set up before the click so that it is in place when the error box opens; its fields are
        // filled in only then, hence the wait on kind.
        auto shown = answer_box();
        QTest::mouseClick(form.btn_ai_note, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(shown->kind, QStringLiteral("error"), 10000);
        QVERIFY(shown->labels.contains(QStringLiteral("AI Generation Failed")));
        // The text joins the HTTP status with the message taken out of the JSON error body.
        QCOMPARE(shown->message,
                 QStringLiteral("Error generating note: HTTP 401 Unauthorized: No auth credentials found"));
        // A failed note does not block registration.
        QVERIFY(form.btn_finish->isEnabled());
        QVERIFY(form.ai_note_status_lbl->text().endsWith(QStringLiteral(" Failed")));
    }

    // The same wizard serves the next patient: a note still streaming must not reach them.
    void the_next_patient_gets_nothing_of_a_running_note()
    {
        WizardDesk desk;
        FakeAiProvider fake;
        fake.set_reply(
            {200, "text/event-stream", FakeAiProvider::cut(FakeAiProvider::openai_stream({"MEERA'S NOTE"}), 4), 60});
        configure(desk.conn(), fake.base_url("/api/v1"));
        NewReportWizardForm& form = desk.open();
        fill_patient_and_result(desk);
        QTest::mouseClick(form.btn_ai_note, Qt::LeftButton);
        // The request must have reached the provider first, so that load_data resets the wizard
        // while a note is really under way.
        QTRY_COMPARE_WITH_TIMEOUT(fake.requests().size(), 1, 5000);
        form.load_data();
        // Checked without waiting: the reset itself must unlock the button and the editor.
        QVERIFY(form.btn_finish->isEnabled());
        QVERIFY(!form.report_notes_input->_editor->isReadOnly());
        // Gives late pieces of the old reply time to arrive; the notes must still be empty
        // afterwards.
        QTest::qWait(1500);
        QCOMPARE(notes_text(form), QString());
    }
};

QTEST_MAIN(WizardAiNoteTest)
#include "test_wizard_ai_note.moc"
