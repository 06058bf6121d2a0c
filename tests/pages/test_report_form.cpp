/*
 * Drives the report form as a user would, against a temporary database holding the built-in test
 * catalogue. ReportDesk prepares the records and opens the form; the helpers pick samples, answer
 * questions and read stored rows. The cases follow the form's own path: a sample brings its
 * centre, doctor and tests, results are typed into cards, and get_data() turns the form into the
 * entry to save. Others cover loading stored reports, adding records in place, and the looks.
 * Theme and program style belong to the whole process, so a test that changes the style must drop
 * it again.
 */
#include "sample_desk.h"

#include "auth/auth_manager.h"
#include "core/isolated_text.h"
#include "data/local_db.h"
#include "data/repositories/report_parameters.h"
#include "operations/reports/stored_test_groups.h"
#include "pages/collection_centers/collection_center_form_widget.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/pathologists/pathologist_form_widget.h"
#include "pages/reports/parameter_result_row.h"
#include "pages/reports/read_only_test_list_widget.h"
#include "pages/reports/report_entry_payload.h"
#include "pages/reports/report_field_highlight.h"
#include "pages/reports/report_form_widget.h"
#include "pages/reports/result_section.h"
#include "pages/reports/select_test_dialog.h"
#include "pages/reports/test_result_card.h"
#include "support/committed.h"
#include "support/known_account.h"
#include "support/program_style.h"
#include "support/screen_process.h"
#include "support/shot_window.h"
#include "support/temp_app_data.h"
#include "support/toast_texts.h"
#include "ui/icon_combo_box.h"
#include "ui/icon_menu_button.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/color_tint.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"

#include <QAction>
#include <QCompleter>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// A stored report as the reports page reads it for the form.
ReportHeader stored_report(const QString& date, const QString& remarks = {}, std::optional<qint64> doctor = {})
{
    ReportHeader report;
    report.report_date = date;
    report.result_text = remarks;
    report.referral_doctor_id = doctor;
    return report;
}

const QString kCbc = QStringLiteral("Complete Blood Count (CBC)");
const QString kPregnancy = QStringLiteral("Urine Pregnancy Test (UPT)");

// Handed to the form as its source of today's date, so expectations such as "2026-03-04" hold on
// whichever day the tests run.
QDate form_today() { return {2026, 3, 4}; }

// The program's own database with its built-in catalogue, a signed-in account, a centre, two
// doctors, two pathologists (one signs by default) and the samples of two patients. Ten newer
// samples of a third patient keep Asha's sample out of the form's first list of ten.
class ReportDesk {
public:
    // The permissions are the account's JSON text. The default empty object is enough for a super
    // admin; other roles need their rights spelled out, as in the test of the plus buttons.
    explicit ReportDesk(const QString& role = QStringLiteral("super_admin"),
                        const QString& permissions = QStringLiteral("{}"))
        : database_(app_.root() + QStringLiteral("/lab.db")), auth_(database_)
    {
        add_known_account(conn(), QStringLiteral("tech"), role, permissions);
        // Ends the run at once. A QVERIFY here would only leave the constructor, and the test
        // would carry on with a half-filled desk.
        if (!auth_.login(QStringLiteral("tech"), kKnownPassword)) qFatal("sign-in refused");
        cbc = test_id(kCbc);
        pregnancy = test_id(kPregnancy);
        center = add_center(conn(), QStringLiteral("North Wing"));
        clinic = add_clinic(conn(), QStringLiteral("City Clinic"));
        mehta = add_doctor(conn(), QStringLiteral("Mehta"), clinic);
        khan = add_doctor(conn(), QStringLiteral("Khan"));
        anil = add_pathologist(conn(), QStringLiteral("Anil"));
        bela = add_pathologist(conn(), QStringLiteral("Bela"));
        // The two creation times are fixed so that the order of the pathologist list is known:
        // Bela, created in February, comes before Anil, created in January. Tests address the
        // entries by position and rely on this.
        conn().execute(QStringLiteral("UPDATE pathologists SET is_default = 1, designation = 'Consultant', "
                                      "created_at = '2026-01-01 08:00:00' WHERE id = ?"),
                       {anil});
        conn().execute(QStringLiteral("UPDATE pathologists SET created_at = '2026-02-01 08:00:00' WHERE id = ?"),
                       {bela});
        asha = add_patient(conn(), QStringLiteral("Asha"), QStringLiteral("Rao"));
        ravi = add_patient(conn(), QStringLiteral("Ravi"), QStringLiteral("Kumar"));
        // Both samples are dated 2025 and the fillers January 2026, so neither is among the ten
        // newest. Tests that pick Asha's or Ravi's sample therefore exercise the search and not
        // just the list already loaded.
        sample_a = add_sample(conn(), asha, QStringLiteral("SMP-0001"), QStringLiteral("2025-03-05"), center);
        order(sample_a, {cbc, pregnancy});
        sample_b = add_sample(conn(), ravi, QStringLiteral("SMP-0002"), QStringLiteral("2025-03-06"));
        order(sample_b, {cbc});
        const qint64 filler = add_patient(conn(), QStringLiteral("Filler"), QStringLiteral("Row"));
        for (int day = 1; day <= 10; ++day) {
            // The day is padded to two digits, so day 1 gives 2026-01-01 and day 10 gives
            // 2026-01-10. The dates then sort correctly as text too.
            add_sample(conn(), filler, QStringLiteral("FIL-%1").arg(day),
                       QStringLiteral("2026-01-%1").arg(day, 2, 10, QLatin1Char('0')));
        }
        conn().commit();
    }

    Db& conn() { return database_.get_connection(); }
    AuthManager* auth() { return &auth_; }

    qint64 test_id(const QString& name)
    {
        return conn().scalar(QStringLiteral("SELECT id FROM diagnostic_tests WHERE name = ?"), {name}).toLongLong();
    }

    // Commits by itself, so a test can order further tests after the constructor has finished.
    void order(qint64 sample, const QList<qint64>& tests)
    {
        for (qint64 test : tests)
            conn().execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (?, ?)"),
                           {sample, test});
        conn().commit();
    }

    // Builds the form the way the tests need it: services first because the form uses them, then
    // the auth manager, then the permissions, which depend on who is signed in. The form is shown
    // and activated because keyboard focus is only given in an active window. The returned
    // reference is valid until the desk goes or open() is called again.
    ReportFormWidget& open()
    {
        services = std::make_unique<Services>(conn());
        form = std::make_unique<ReportFormWidget>(
            *services, [] {}, [] {}, nullptr, &form_today);
        set_auth_manager(form.get(), auth());
        form->update_permissions();
        form->resize(1200, 900);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) qFatal("the form never showed");
        form->activateWindow();
        return *form;
    }

    // Finds the add button beside a chooser by its module key, such as "doctors". It needs an open
    // form, and gives null for a key that no button has.
    QPushButton* plus_of(const QString& module) const
    {
        for (const auto& [button, key] : std::as_const(form->_plus_buttons)) {
            if (key == module) return button;
        }
        return nullptr;
    }

    qint64 center = 0;
    qint64 clinic = 0;
    qint64 mehta = 0;
    qint64 khan = 0;
    qint64 anil = 0;
    qint64 bela = 0;
    qint64 asha = 0;
    qint64 ravi = 0;
    // Asha's sample has the blood count and the pregnancy test ordered; Ravi's below has the blood
    // count alone. Tests count on this difference, for example two result cards against one.
    qint64 sample_a = 0;
    qint64 sample_b = 0;
    qint64 cbc = 0;
    qint64 pregnancy = 0;
    std::unique_ptr<Services> services;
    std::unique_ptr<ReportFormWidget> form;

private:
    // Members are built in this order: the database file lies in the folder app_ provides, and
    // auth_ works on that database. Swapping the declarations would use one before it exists.
    TempAppData app_;
    LocalDatabase database_;
    AuthManager auth_;
};

// Finds a result row by the name the user sees. A custom row is known by what was typed into its
// name field, a catalogue row by its fixed parameter name. Gives null when no row matches, which
// tests also use to show that a row is gone.
ParameterResultRow* row_named(const ReportFormWidget& form, const QString& name)
{
    for (QWidget* entry : form.result_section->parameter_rows()) {
        auto* row = qobject_cast<ParameterResultRow*>(entry);
        if (row && (row->is_custom ? row->name_input->text() : row->param_name) == name) return row;
    }
    return nullptr;
}

// Picks the sample with the keyboard, as the user does: part of the patient's name, the pause,
// the first entry of the type-ahead list.
void pick_sample(ReportFormWidget& form, const QString& typed)
{
    form.sample_combo->lineEdit()->setFocus();
    SampleDesk::pick(form.sample_combo, typed);
}

// Runs `step`, answering with `button` any question it asks; true when it asked one.
bool answering(const QString& button, const std::function<void()>& step)
{
    bool asked = false;
    QTimer watch;
    // The step blocks inside the question's own event loop, so the click cannot simply follow it.
    // The timer keeps firing within that loop and presses the button once the dialog is visible.
    // It goes on until the step returns, so a second question would be answered as well.
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
            asked = true;
            click_button(dialog, button);
        }
    });
    watch.start(5);
    step();
    watch.stop();
    return asked;
}

QList<QVariantList> stored_rows(Db& conn, qint64 report_id)
{
    // The row ids only set the order and are not returned. A save deletes the rows and inserts new
    // ones, so comparing ids would report a difference although the content is the same.
    QList<QVariantList> rows;
    for (const Record& row :
         conn.query(QStringLiteral("SELECT parameter_name, result_value, reference_range, unit, test_id, test_name, "
                                   "parameter_group FROM report_parameters WHERE report_id = ? ORDER BY id"),
                    {report_id})) {
        rows.append({row.value("parameter_name"), row.value("result_value"), row.value("reference_range"),
                     row.value("unit"), row.value("test_id"), row.value("test_name"), row.value("parameter_group")});
    }
    return rows;
}

// What the reports page does with the entry's groups on save: the report's rows replaced.
void save_groups(Db& conn, qint64 report_id, const QList<TestResults>& groups)
{
    delete_all_report_parameters(committed(conn), report_id);
    for (const TestResults& group : groups) {
        for (const ResultRow& param : group.params) {
            // The row's record is completed with the id and name of the test, which are held by
            // the group around it.
            Record data = param.to_record();
            data.insert(QStringLiteral("test_id"), group.test_id);
            data.insert(QStringLiteral("test_name"), group.test_name);
            create_report_parameter(committed(conn), report_id, data);
        }
    }
    conn.commit();
}

}  // namespace

class ReportFormTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so a test that stopped halfway under the
    // dark theme does not pass it on.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void a_sample_typed_by_name_brings_its_tests_centre_and_doctor_data()
    {
        QTest::addColumn<QString>("doctor_source");
        QTest::addColumn<QString>("shown_doctor");
        QTest::newRow("the sample names its doctor") << "sample"
                                                     << "Dr. \u2068Mehta\u2069 (\u2068City Clinic\u2069)";
        QTest::newRow("the patient's last report names one") << "last report"
                                                             << "Dr. \u2068Mehta\u2069 (\u2068City Clinic\u2069)";
        QTest::newRow("a doctor added after the form was built") << "new doctor"
                                                                 << "Dr. \u2068Noor\u2069";
        // A name already stored with "Dr." is shown as it is: no second title is put in front and
        // no isolates are set around it.
        QTest::newRow("a doctor stored with the title") << "titled doctor"
                                                        << "Dr. Farah Khan";
    }

    void a_sample_typed_by_name_brings_its_tests_centre_and_doctor()
    {
        QFETCH(QString, doctor_source);
        QFETCH(QString, shown_doctor);
        ReportDesk desk;
        if (doctor_source == QLatin1String("sample")) {
            desk.conn().execute(QStringLiteral("UPDATE samples SET doctor_id = ? WHERE id = ?"),
                                {desk.mehta, desk.sample_a});
        } else if (doctor_source == QLatin1String("last report")) {
            // Three reports for the same patient: Khan in January 2025, Mehta in February 2025,
            // and one added last without a doctor. Mehta is expected, so the newest report that
            // names a doctor decides; neither the first one found nor the last one stored does.
            const qint64 older = add_report(desk.conn(), desk.asha, desk.cbc, desk.khan);
            const qint64 newer = add_report(desk.conn(), desk.asha, desk.cbc, desk.mehta);
            add_report(desk.conn(), desk.asha, desk.cbc, QVariant());
            desk.conn().execute(QStringLiteral("UPDATE reports SET created_at = '2025-01-01 10:00:00' WHERE id = ?"),
                                {older});
            desk.conn().execute(QStringLiteral("UPDATE reports SET created_at = '2025-02-01 10:00:00' WHERE id = ?"),
                                {newer});
        }
        desk.conn().commit();
        ReportFormWidget& form = desk.open();
        // True for "new doctor" and "titled doctor" only. The doctor is added after the form is
        // open, so the chooser cannot have listed it and the form has to fetch it when the sample
        // is picked.
        if (doctor_source.endsWith(QLatin1String("doctor"))) {
            const qint64 noor = add_doctor(desk.conn(), doctor_source == QLatin1String("new doctor")
                                                            ? QStringLiteral("Noor")
                                                            : QStringLiteral("Dr. Farah Khan"));
            desk.conn().execute(QStringLiteral("UPDATE samples SET doctor_id = ? WHERE id = ?"), {noor, desk.sample_a});
            desk.conn().commit();
        }
        // The chooser holds a blank entry plus the ten newest samples, while the form's own sample
        // list has no blank. The two counts therefore differ by one here.
        QCOMPARE(form.sample_combo->count(), 11);
        QCOMPARE(form._sample_list.size(), 10);

        // Lower case and only part of the name, so the match has to ignore case and accept a
        // fragment.
        pick_sample(form, QStringLiteral("ash"));
        // The search appended the match it did not hold and kept what was typed.
        QCOMPARE(form._sample_list.size(), 11);
        QCOMPARE(form.sample_combo->currentData().toLongLong(), desk.sample_a);
        QCOMPARE(form.sample_combo->currentText(), QStringLiteral("SMP-0001  •  \u2068Asha Rao\u2069  •  05-Mar-2025"));
        QCOMPARE(form.center_combo->currentText(), QStringLiteral("North Wing"));
        QCOMPARE(form.doctor_combo->currentText(), shown_doctor);
        // Both ordered tests arrive with the sample, and the checks below expect the summary and
        // the result cards to agree on the number.
        QCOMPARE(form.test_widget->get_selected_test_ids().size(), 2);
        const QString summary = form.test_widget->summary_label->text();
        QVERIFY(summary.startsWith(QStringLiteral("<b>2 tests selected:</b><br/>")));
        QVERIFY(summary.contains(kCbc.toHtmlEscaped()) && summary.contains(kPregnancy.toHtmlEscaped()));
        QCOMPARE(form.result_section->test_cards().size(), 2);
        QVERIFY(row_named(form, QStringLiteral("Hemoglobin (Hb)")));
        QVERIFY(row_named(form, QStringLiteral("Urine hCG")));
    }

    // A chooser set by the program shows the start of its entry: the doctor's name, with the
    // long hospital name after it cut off at the right, not the other way round.
    void a_chosen_entry_shows_from_its_start_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the sample picked brings its doctor") << "pick";
        QTest::newRow("a stored report is opened") << "stored";
    }

    void a_chosen_entry_shows_from_its_start()
    {
        QFETCH(QString, how);
        ReportDesk desk;
        // The clinic's name is part of the doctor's entry, so lengthening it makes that entry
        // wider than its box.
        desk.conn().execute(
            QStringLiteral("UPDATE clinics SET name = 'City Clinic and Research Hospital of the Northern District' "
                           "WHERE id = ?"),
            {desk.clinic});
        desk.conn().execute(QStringLiteral("UPDATE samples SET doctor_id = ? WHERE id = ?"), {desk.mehta, desk.sample_a});
        desk.conn().commit();
        ReportFormWidget& form = desk.open();
        form.resize(900, 900);
        if (how == QLatin1String("pick")) {
            pick_sample(form, QStringLiteral("Asha"));
        } else {
            // The other way in: here load_data() sets the doctor from the stored report, without a
            // search or a pick by the user.
            form.load_data(stored_report(QStringLiteral("2025-03-07 10:00:00"), {}, desk.mehta), desk.sample_a, {}, {});
        }
        QVERIFY(form.doctor_combo->currentText().startsWith(QStringLiteral("Dr. \u2068Mehta\u2069 (")));
        // Gives events still queued a turn, so the positions read below are the settled ones.
        QTest::qWait(20);
        for (QComboBox* chooser : {static_cast<QComboBox*>(form.sample_combo), static_cast<QComboBox*>(form.center_combo),
                                   static_cast<QComboBox*>(form.doctor_combo)}) {
            QLineEdit* shown = chooser->lineEdit();
            // A box with the focus may have its cursor elsewhere, so only the boxes set by the
            // program are checked.
            if (shown->hasFocus()) continue;
            QVERIFY2(shown->cursorPosition() == 0, qPrintable(shown->text()));
        }
        // The doctor's box is too narrow for the whole entry: what shows is its start.
        QLineEdit* doctor = form.doctor_combo->lineEdit();
        // Establishes that the text really overflows the box. If it fitted, the cursor check below
        // would pass whatever part of the entry was scrolled into view.
        QVERIFY(doctor->fontMetrics().horizontalAdvance(doctor->text()) > doctor->width());
        // With the cursor at position 0, a cursor drawn in the left quarter of the box means the
        // text is scrolled to its start. Had the end been in view, the cursor would lie off to the
        // left or the position would differ.
        QVERIFY(doctor->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < doctor->width() / 4);
    }

    void searching_keeps_the_typed_text_and_appends()
    {
        ReportDesk desk;
        ReportFormWidget& form = desk.open();
        form.sample_combo->lineEdit()->setFocus();
        // The blank at the end is typed on purpose: it must still be in the field after the search
        // has refilled the chooser.
        QAbstractItemView* popup = SampleDesk::type_and_wait(form.sample_combo, QStringLiteral("Rao "));
        QVERIFY(popup);
        QCOMPARE(form.sample_combo->lineEdit()->text(), QStringLiteral("Rao "));
        // The chooser now offers the blank entry and Asha's sample only, while the form's list has
        // grown to eleven. The samples known before are kept although they are not offered.
        QCOMPARE(form.sample_combo->count(), 2);
        // Finding a sample does not choose it: the blank entry stays current, and it carries no
        // data.
        QCOMPARE(form.sample_combo->currentIndex(), 0);
        QVERIFY(form._sample_list.size() == 11);
        QCOMPARE(form.sample_combo->currentData(), QVariant());

        // A text that finds nothing leaves the list and the text as they were.
        form.sample_combo->lineEdit()->setText(QStringLiteral("zz' OR 1=1 --"));
        // Called directly so that the test need not wait for the pause after typing. The text has
        // a quote in it, which must be searched for as plain text.
        form._do_sample_search();
        QCOMPARE(form.sample_combo->count(), 2);
        QCOMPARE(form.sample_combo->lineEdit()->text(), QStringLiteral("zz' OR 1=1 --"));
        QCOMPARE(form._sample_list.size(), 11);

        // Emptying the field shows the ten newest at once.
        form.sample_combo->lineEdit()->selectAll();
        // A real key press on the selected text, because setting the text from the program does
        // not count as an edit by the user.
        QTest::keyClick(form.sample_combo->lineEdit(), Qt::Key_Backspace);
        // Compared without waiting: the blank entry and the ten newest must be back as soon as the
        // key has been handled, with no pause as for a search.
        QCOMPARE(form.sample_combo->count(), 11);
        QTRY_VERIFY(form.sample_combo->completer()->popup()->isVisible());
        QCOMPARE(form.sample_combo->currentIndex(), 0);
        // The blank entry is never offered.
        QCOMPARE(form.sample_combo->completer()->completionModel()->rowCount(), 10);
    }

    // The form focuses its first field once it has settled; a field the user clicked and typed
    // in before then keeps the focus and the typing.
    void a_field_clicked_as_the_form_opens_keeps_the_typing()
    {
        ReportDesk desk;
        ReportFormWidget& form = desk.open();
        QLineEdit* doctor = form.doctor_combo->lineEdit();
        // Clicked right after opening, before the form gives its first field the focus.
        QTest::mouseClick(doctor, Qt::LeftButton);
        QTest::keyClicks(doctor, QStringLiteral("Kh"));
        // Long enough for the form's own delayed focusing to have run, so the check below covers
        // the moment when the focus could have been taken away.
        QTest::qWait(400);
        // The line edit of an editable combo box passes its focus on to the box, so the box is
        // what holds it.
        QVERIFY(form.doctor_combo->hasFocus());
        QCOMPARE(doctor->text(), QStringLiteral("Kh"));

        // The counterpart: a second form that nobody touches does move the focus to its sample
        // field. Without it, a form that never focused anything would pass the part above.
        ReportDesk untouched;
        ReportFormWidget& settled = untouched.open();
        QTRY_VERIFY(settled.sample_combo->hasFocus());
    }

    void pathologists_are_ticked_by_default_and_by_hand()
    {
        ReportDesk desk;
        ReportFormWidget& form = desk.open();
        QCOMPARE(form._pathologist_actions.size(), 2);
        // Bela has no designation, and the dash with its blank stays all the same.
        QCOMPARE(form._pathologist_actions.at(0)->text(), QStringLiteral("\u2068Bela\u2069 \u2014 "));
        QCOMPARE(form._pathologist_actions.at(1)->text(),
                 QStringLiteral("\u2068Anil\u2069 \u2014 \u2068Consultant\u2069"));
        QCOMPARE(form.pathologist_btn->text(), QStringLiteral("Anil"));
        form._pathologist_actions.at(0)->trigger();
        // The names follow the order of the menu and not the order of ticking: Anil was ticked
        // from the start, yet Bela stands first. The ids in the entry come in the same order.
        QCOMPARE(form.pathologist_btn->text(), QStringLiteral("Bela, Anil"));
        QCOMPARE(form.get_data().pathologist_ids, (QList<qint64>{desk.bela, desk.anil}));
        form._pathologist_actions.at(0)->trigger();
        // With the last tick gone the button returns to its prompt, and the entry holds an empty
        // list. The default pathologist is not put back.
        form._pathologist_actions.at(1)->trigger();
        QCOMPARE(form.pathologist_btn->text(), QStringLiteral("Select pathologists\u2026"));
        QCOMPARE(form.get_data().pathologist_ids, QList<qint64>());
    }

    void results_are_typed_with_enter_and_read_back()
    {
        ReportDesk desk;
        ReportFormWidget& form = desk.open();
        pick_sample(form, QStringLiteral("Asha"));
        form.activateWindow();
        // The pathologist button is the header field from which Enter passes into the results, so
        // the walk starts there.
        form.pathologist_btn->setFocus();
        QTRY_VERIFY(form.pathologist_btn->hasFocus());
        QTest::keyClick(form.pathologist_btn, Qt::Key_Return);
        const QList<QWidget*> inputs = form.result_section->editable_inputs();
        QVERIFY(inputs.size() > 2);
        // Retried because the focus may move on a later turn of the event loop.
        QTRY_COMPARE(QApplication::focusWidget(), inputs.at(0));
        QTest::keyClicks(inputs.at(0), QStringLiteral("13.5"));
        QTest::keyClick(inputs.at(0), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), inputs.at(1));
        QTest::keyClicks(inputs.at(1), QStringLiteral("41"));
        // Shift with Enter walks backwards, from the second result to the first.
        QTest::keyClick(inputs.at(1), Qt::Key_Return, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), inputs.at(0));
        // Enter past the last field stays put and never saves.
        QSignalSpy saved(form.save_btn, &QPushButton::clicked);
        inputs.last()->setFocus();
        QTest::keyClick(inputs.last(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), inputs.last());
        QCOMPARE(saved.count(), 0);

        const ReportEntry data = form.get_data();
        QCOMPARE(data.sample_id, std::optional<qint64>(desk.sample_a));
        QCOMPARE(data.patient_id, std::optional<qint64>(desk.asha));
        QCOMPARE(data.report_date, QStringLiteral("2026-03-04"));
        QCOMPARE(signed_in_user_id(&form), desk.auth()->get_current_user()->value("id"));
        // Both ordered tests are reported, but only the blood count has typed values, so there is
        // a single group. Within it only the two filled rows are returned; rows left empty are
        // skipped.
        QCOMPARE(data.test_ids.size(), 2);
        QCOMPARE(data.test_groups.size(), 1);
        const QList<ResultRow> params = data.test_groups.first().params;
        QCOMPARE(params.size(), 2);
        QCOMPARE(params.at(0).result_value, QStringLiteral("13.5"));
        QCOMPARE(params.at(1).result_value, QStringLiteral("41"));
        QCOMPARE(data.referral_doctor_id, std::nullopt);
    }

    // A sample's later cards come on later turns: Enter walks on from the header and within the
    // first card at once, and the field it reaches keeps its mark as the others come.
    void enter_walks_on_while_the_cards_come()
    {
        ReportDesk desk;
        const qint64 meera = add_patient(desk.conn(), QStringLiteral("Meera"), QStringLiteral("Shah"));
        const qint64 panel = add_sample(desk.conn(), meera, QStringLiteral("SMP-0100"), QStringLiteral("2026-03-01"));
        // Six tests give six cards, enough that they are not all built in the first turn.
        QList<qint64> tests{desk.cbc, desk.pregnancy};
        for (const QString& name :
             {QStringLiteral("Urine Routine Examination"), QStringLiteral("Lipid Profile"),
              QStringLiteral("Liver Function Test (LFT)"), QStringLiteral("Widal Test (Typhoid)")})
            tests << desk.test_id(name);
        desk.order(panel, tests);
        ReportFormWidget& form = desk.open();
        form.sample_combo->lineEdit()->setFocus();
        QAbstractItemView* found = SampleDesk::type_and_wait(form.sample_combo, QStringLiteral("Meera"));
        QVERIFY(found);
        // Closes the suggestion list without choosing. The sample found stays in the chooser and
        // is selected by index further down.
        QTest::keyClick(found, Qt::Key_Escape);
        form.activateWindow();
        form.sample_combo->lineEdit()->setFocus();
        QTRY_VERIFY(form.sample_combo->lineEdit()->hasFocus());
        // Picked as a click on its entry does, the focus staying in the box.
        const int entry = form.sample_combo->findData(panel);
        // Proves that the search brought the sample in. With an index of -1 the next line would
        // clear the chooser instead of picking.
        QVERIFY(entry >= 0);
        form.sample_combo->setCurrentIndex(entry);
        QVERIFY(form.add_custom_btn->isVisibleTo(&form));
        // One turn: the first card shows, the others are still to come.
        QCoreApplication::processEvents();
        // Guards the rest of the test: if the cards were already complete, the steps below would
        // not show anything about walking on during the build.
        QVERIFY(form.result_section->is_building());

        QTest::keyClick(form.sample_combo->lineEdit(), Qt::Key_Return);
        // Compared at once and not retried. Waiting would run the event loop and let the remaining
        // cards arrive, so the walk would no longer happen during the build.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.center_combo));
        // Takes the inputs that exist at this moment, since the later cards are still missing.
        const QList<QWidget*> first_card = form.result_section->built_inputs();
        QVERIFY(first_card.size() > 2);
        first_card.at(0)->setFocus();
        QTest::keyClick(first_card.at(0), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), first_card.at(1));
        QWidget* marked = form.last_highlighted_widget();
        // The property is what the highlight's style rule selects on, so it shows that the field
        // is really marked and not merely remembered.
        QVERIFY(marked && marked->property("navFocus").toBool());
        QVERIFY(form.result_section->is_building());

        QTRY_VERIFY(!form.result_section->is_building());
        // The arrival of the other cards must neither move the mark to another field nor clear it.
        QCOMPARE(form.last_highlighted_widget(), marked);
        QVERIFY(marked->property("navFocus").toBool());
        // Five header fields plus the inputs of all cards, counted once the build is over.
        QCOMPARE(form.nav_widgets().size(), 5 + form.result_section->editable_inputs().size());
    }

    void changing_the_sample_asks_before_typed_results_go_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("to_blank");
        QTest::addColumn<QString>("answer");
        QTest::newRow("typed, another sample, yes") << true << false << "Yes";
        QTest::newRow("typed, another sample, no") << true << false << "No";
        QTest::newRow("typed, blank sample, yes") << true << true << "Yes";
        QTest::newRow("typed, blank sample, no") << true << true << "No";
        // With nothing typed no question appears, so the answer in this row is never used.
        QTest::newRow("nothing typed, another sample") << false << false << "Yes";
    }

    void changing_the_sample_asks_before_typed_results_go()
    {
        QFETCH(bool, typed);
        QFETCH(bool, to_blank);
        QFETCH(QString, answer);
        ReportDesk desk;
        ReportFormWidget& form = desk.open();
        pick_sample(form, QStringLiteral("Asha"));
        if (typed) {
            // Typed key by key, as a user would. The custom row after it checks that added rows
            // are lost or kept together with the values.
            QTest::keyClicks(row_named(form, QStringLiteral("Hemoglobin (Hb)"))->result_input, QStringLiteral("13.5"));
            // A custom row has no catalogue name, so it is fetched as the last row and named
            // through its input.
            form.result_section->add_parameter_row({}, true, desk.cbc, kCbc);
            auto* custom = qobject_cast<ParameterResultRow*>(form.result_section->parameter_rows().last());
            custom->name_input->setText(QStringLiteral("Blood Film"));
        }
        const int target = to_blank ? 0 : form.sample_combo->findData(desk.sample_b);
        // Ravi's sample is older than the ten newest and so not in the chooser yet; a search has
        // to bring it in. Its index is looked up again afterwards because it was -1 before. The
        // blank entry is index 0 and needs no search.
        if (target < 0) {
            form.sample_combo->lineEdit()->setFocus();
            QVERIFY(SampleDesk::type_and_wait(form.sample_combo, QStringLiteral("Kumar")));
        }
        const int index = to_blank ? 0 : form.sample_combo->findData(desk.sample_b);
        QVERIFY(index >= 0);
        // Changing the index returns only after the question has been answered, so the state
        // checked below is final.
        const bool asked = answering(answer, [&] { form.sample_combo->setCurrentIndex(index); });
        // The question must come exactly when something was typed, in both directions.
        QCOMPARE(asked, typed);

        const bool kept = answer == QLatin1String("No");
        const QVariant sample = form.sample_combo->currentData();
        // On "No" the chooser goes back to Asha's sample, and both the typed value and the custom
        // row are still there.
        if (kept) {
            QCOMPARE(sample.toLongLong(), desk.sample_a);
            QCOMPARE(row_named(form, QStringLiteral("Hemoglobin (Hb)"))->get_data().result_value,
                     QStringLiteral("13.5"));
            QVERIFY(row_named(form, QStringLiteral("Blood Film")));
            return;
        }
        QVERIFY(!row_named(form, QStringLiteral("Blood Film")));
        // Enter walks the header fields and the new rows' inputs only.
        const QList<QWidget*> inputs = form.result_section->editable_inputs();
        QCOMPARE(form.nav_widgets().size(), 5 + inputs.size());
        // The entries are compared one by one, because a matching count could still hide a
        // reference to an input of the removed cards.
        for (int i = 0; i < inputs.size(); ++i) QCOMPARE(form.nav_widgets().at(5 + i).widget.data(), inputs.at(i));
        if (to_blank) {
            // Choosing the blank entry clears the centre, the tests and the cards as well as the
            // sample.
            QVERIFY(!sample.isValid() || sample.isNull());
            QVERIFY(form.test_widget->get_selected_test_ids().isEmpty());
            QVERIFY(form.result_section->test_cards().isEmpty());
            QCOMPARE(form.center_combo->currentIndex(), 0);
            QCOMPARE(form.test_widget->summary_label->text(), QStringLiteral("No tests selected for this sample."));
            return;
        }
        QCOMPARE(sample.toLongLong(), desk.sample_b);
        QCOMPARE(form.result_section->test_cards().size(), 1);
        // Nothing typed for Asha's sample shows for Ravi's.
        QCOMPARE(row_named(form, QStringLiteral("Hemoglobin (Hb)"))->get_data().result_value,
                 QString());
        QVERIFY(form.get_data().test_groups.isEmpty());
    }

    void quick_adds_put_the_new_record_into_its_chooser()
    {
        ReportDesk desk;
        ReportFormWidget& form = desk.open();
        // Registered before the click, because the click opens a modal dialog and does not return
        // until that is closed. The same order is kept for the dialogs below.
        answer_next_modal([](QDialog* dialog) {
            auto* add = dialog->findChild<DoctorFormWidget*>();
            QVERIFY(add);
            QVERIFY(add->header_label->isHidden());
            // The name has markup in it, so the checks show that the chooser and the message keep
            // it as typed.
            QTest::keyClicks(add->name_input, QStringLiteral("Farah <i>Khan</i>"));
            QTest::mouseClick(add->btn_save, Qt::LeftButton);
        });
        QTest::mouseClick(desk.plus_of(QStringLiteral("doctors")), Qt::LeftButton);
        const qint64 farah =
            desk.conn().scalar(QStringLiteral("SELECT id FROM doctors WHERE name = 'Farah <i>Khan</i>'")).toLongLong();
        QVERIFY(farah > 0);
        QCOMPARE(form.doctor_combo->currentData().toLongLong(), farah);
        QCOMPARE(form.doctor_combo->currentText(), QStringLiteral("Dr. \u2068Farah <i>Khan</i>\u2069"));
        QVERIFY(toast_texts().contains(QStringLiteral("Doctor 'Dr. \u2068Farah <i>Khan</i>\u2069' added")));
        // The new record must be committed by now, with no transaction left open on the connection
        // the form shares.
        QVERIFY(!desk.conn().in_transaction());

        answer_next_modal([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("New Pathologist"));
            auto* add = dialog->findChild<PathologistFormWidget*>();
            QVERIFY(add);
            QVERIFY(add->header_label->isHidden());
            QTest::keyClicks(add->name_input, QStringLiteral("Chitra"));
            QTest::keyClicks(add->designation_input, QStringLiteral("Head"));
            QTest::mouseClick(add->btn_save, Qt::LeftButton);
        });
        // Ticks Bela by hand before the new pathologist is added. Two names are expected
        // afterwards, Chitra and the default Anil, so the tick set by hand is not among them.
        form._pathologist_actions.at(0)->trigger();
        QTest::mouseClick(desk.plus_of(QStringLiteral("pathologists")), Qt::LeftButton);
        QCOMPARE(form._pathologist_actions.size(), 3);
        QCOMPARE(form.pathologist_btn->text().split(QStringLiteral(", ")).size(), 2);
        QVERIFY(form.pathologist_btn->text().contains(QStringLiteral("Chitra")));
        QVERIFY(form.pathologist_btn->text().contains(QStringLiteral("Anil")));

        answer_next_modal([](QDialog* dialog) {
            QVERIFY(read_box(dialog).labels.contains(QStringLiteral("New Collection Center")));
            auto* add = dialog->findChild<CollectionCenterFormWidget*>();
            QVERIFY(add);
            QTest::keyClicks(add->name_input, QStringLiteral("South Wing"));
            QTest::mouseClick(add->btn_save, Qt::LeftButton);
        });
        QTest::mouseClick(desk.plus_of(QStringLiteral("collection_centers")), Qt::LeftButton);
        QCOMPARE(form.center_combo->currentText(), QStringLiteral("South Wing"));
        // The new centre is listed last as well as chosen.
        QCOMPARE(form.center_combo->currentIndex(), form.center_combo->count() - 1);

        // Closing a dialog adds nothing.
        const qint64 doctors = count_rows(desk.conn(), QStringLiteral("doctors"));
        answer_next_modal([](QDialog* dialog) { dialog->reject(); });
        QTest::mouseClick(desk.plus_of(QStringLiteral("doctors")), Qt::LeftButton);
        QCOMPARE(count_rows(desk.conn(), QStringLiteral("doctors")), doctors);
        QCOMPARE(form.doctor_combo->currentData().toLongLong(), farah);
    }

    void a_sample_added_in_place_is_chosen_with_its_tests()
    {
        ReportDesk desk;
        // A sample whose date is not stored in ISO form. The chooser must show such a date as it
        // stands, where an ISO date becomes 05-Mar-2025.
        const qint64 odd_date =
            add_sample(desk.conn(), desk.asha, QStringLiteral("SMP-0009"), QStringLiteral("05/03/2025"));
        desk.conn().commit();
        ReportFormWidget& form = desk.open();
        // A QPointer turns null if the completer is deleted. The comparison near the end therefore
        // shows that refilling the chooser kept the same object and did not build another.
        const QPointer<QCompleter> completion = form.sample_combo->completer();
        QVERIFY(completion);
        answer_next_modal([&desk](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("New Sample"));
            auto* sample_form = dialog->findChild<SampleFormWidget*>();
            QVERIFY(sample_form);
            sample_form->center_combo->setCurrentIndex(sample_form->center_combo->findData(desk.center));
            sample_form->doctor_combo->setCurrentIndex(sample_form->doctor_combo->findData(desk.khan));
            sample_form->patient_combo->setCurrentIndex(sample_form->patient_combo->findData(desk.ravi));
            // This label belongs to Ravi's existing sample, so the first attempt to save must be
            // refused.
            sample_form->sample_id_input->setText(QStringLiteral("SMP-0002"));
            sample_form->test_widget->set_selected_test_ids({desk.pregnancy});
            // A label in use is refused and the dialog stays; a free one is stored once.
            auto refused = answer_box();
            QTest::mouseClick(sample_form->btn_save, Qt::LeftButton);
            QVERIFY(refused->message.contains(QStringLiteral("already exists")));
            sample_form->sample_id_input->setText(QStringLiteral("SMP-0003"));
            QTest::mouseClick(sample_form->btn_save, Qt::LeftButton);
        });
        QTest::mouseClick(desk.plus_of(QStringLiteral("samples")), Qt::LeftButton);
        const qint64 added =
            desk.conn().scalar(QStringLiteral("SELECT id FROM samples WHERE sample_id = 'SMP-0003'")).toLongLong();
        QVERIFY(added > 0);
        // Two in all: the sample he had and the one just added. The refused attempt has stored
        // nothing.
        QCOMPARE(count_rows(desk.conn(), QStringLiteral("samples"), QStringLiteral("patient_id = ?"), {desk.ravi}), 2);
        QCOMPARE(form.sample_combo->currentData().toLongLong(), added);
        // The chooser lists the newest samples afresh after its blank entry, as patient and date.
        QCOMPARE(form.sample_combo->count(), 1 + 14);
        QCOMPARE(form.sample_combo->itemText(0), QString());
        QVERIFY(!form.sample_combo->itemData(0).isValid());
        // The date is the one form_today() gives, and the isolates are stripped so that the text
        // can be compared plainly.
        QCOMPARE(without_isolates(form.sample_combo->currentText()), QStringLiteral("Ravi Kumar | Reg: 04-Mar-2026"));
        QCOMPARE(without_isolates(form.sample_combo->itemText(form.sample_combo->findData(desk.sample_a))),
                 QStringLiteral("Asha Rao | Reg: 05-Mar-2025"));
        QCOMPARE(without_isolates(form.sample_combo->itemText(form.sample_combo->findData(odd_date))),
                 QStringLiteral("Asha Rao | Reg: 05/03/2025"));
        // Newest first: the added sample stands right after the blank entry.
        QCOMPARE(form.sample_combo->itemText(1), form.sample_combo->currentText());
        QCOMPARE(form._sample_list.size(), 14);
        QCOMPARE(form.sample_combo->completer(), completion.data());
        // Chosen as the user would choose it: its centre, doctor and tests come with it.
        QCOMPARE(form.center_combo->currentText(), QStringLiteral("North Wing"));
        QCOMPARE(form.doctor_combo->currentData().toLongLong(), desk.khan);
        QCOMPARE(form.test_widget->get_selected_test_ids(), QList<qint64>{desk.pregnancy});
        QCOMPARE(form.result_section->test_cards().size(), 1);
        QVERIFY(toast_texts().contains(QStringLiteral("Sample added successfully")));
    }

    void popups_are_drawn_in_the_themes_colours_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "dark";
    }
    // A highlight written as the primary colour's hex with two more digits was read as
    // "#AARRGGBB", another colour; the test dialog's fixed white card hid the dark theme's text.
    void popups_are_drawn_in_the_themes_colours()
    {
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        const Theme& t = ThemeManager::current();
        ReportDesk desk;
        desk.open();
        // Reads the background colour of one rule from a style sheet. The rule's selector is
        // matched literally, then the first background or background-color inside its braces is
        // captured up to the semicolon or closing brace. The pattern cannot run past the closing
        // brace into the next rule.
        const auto highlight_in = [](const QString& sheet, const QString& rule) {
            const QRegularExpression pattern(QRegularExpression::escape(rule)
                                             + QStringLiteral(R"(\s*\{[^}]*?background(?:-color)?:\s*([^;}]+))"));
            return style_sheet_color(pattern.match(sheet).captured(1).trimmed());
        };
        const QColor primary(t.primary);
        for (const QColor& highlight :
             {highlight_in(build_global_style_sheet(t), QStringLiteral("QMenu#ReportPathologistMenu::item:selected")),
              highlight_in(build_global_style_sheet(t),
                           QStringLiteral("QAbstractItemView[look=\"report-pick-list\"]::item:hover"))}) {
            QVERIFY(highlight.isValid());
            // The mask leaves out the alpha byte, so only red, green and blue are compared. The
            // following line then requires the highlight to be translucent.
            QCOMPARE(highlight.rgb() & 0xFFFFFF, primary.rgb() & 0xFFFFFF);
            QVERIFY(highlight.alpha() < 255);
        }

        SelectTestDialog dialog({});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage shot = dialog.grab().toImage();
        // A pixel close to the corner, away from the dialog's text and fields, so it shows the
        // plain background.
        QCOMPARE(shot.pixelColor(4, 4).rgb(), QColor(t.bg_surface).rgb());
    }

    void the_new_sample_dialog_keeps_save_in_reach_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
    }
    void the_new_sample_dialog_keeps_save_in_reach()
    {
        QFETCH(QSize, screen);
        QString output;
        // Starts this test program again for the single function named here, on a screen of the
        // given size, such as "1366x768".
        const int code = run_test_on_screen(screen.width(), QStringLiteral("new_sample_on_this_screen"),
                                            QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()), &output,
                                            screen.height());
        QVERIFY2(code == 0, qPrintable(output));
        // A skipped test also ends with exit code 0, so the code alone is not enough: the output
        // must say that the function passed.
        QVERIFY2(output.contains(QStringLiteral("PASS   : ReportFormTest::new_sample_on_this_screen()")),
                 qPrintable(output));
    }

    // Runs in the child processes started above: the sample form fits across its dialog, and its
    // Save, scrolled to as a person would, is what a click at its middle reaches.
    void new_sample_on_this_screen()
    {
        // In an ordinary run the variable is not set and the function is skipped.
        if (qEnvironmentVariable("CORVUN_CHILD_ARGUMENT").isEmpty())
            QSKIP("runs only in a child process with its own screen");
        ReportDesk desk;
        ReportFormWidget& form = desk.open();
        // Set at the very end of the handler. A failed check inside the lambda only leaves the
        // lambda, so this flag tells the outer test whether the handler ran to its end.
        bool reached = false;
        answer_next_modal([&](QDialog* dialog) {
            auto* sample_form = dialog->findChild<SampleFormWidget*>();
            QVERIFY(sample_form);
            QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(dialog->geometry()));
            auto* scroll = dialog->findChild<QScrollArea*>();
            QVERIFY(scroll && scroll->isAncestorOf(sample_form));
            // The form must not be wider than the visible part of its scroll area, or part of it
            // could be reached only by scrolling sideways.
            QVERIFY2(sample_form->width() <= scroll->viewport()->width(),
                     qPrintable(QStringLiteral("%1 in %2").arg(sample_form->width()).arg(scroll->viewport()->width())));
            scroll->ensureWidgetVisible(sample_form->btn_save);
            // Lets the scrolling take effect before the button's position is worked out.
            QApplication::processEvents();
            const QPoint middle = sample_form->btn_save->mapTo(dialog, sample_form->btn_save->rect().center());
            QVERIFY(dialog->rect().contains(middle));
            // Asks which widget lies at that point. Something covering the button, or a button
            // scrolled out of view, would give another widget.
            QCOMPARE(dialog->childAt(middle), sample_form->btn_save);
            sample_form->patient_combo->setCurrentIndex(sample_form->patient_combo->findData(desk.ravi));
            sample_form->sample_id_input->setText(QStringLiteral("SMP-0009"));
            sample_form->test_widget->set_selected_test_ids({desk.pregnancy});
            // Clicks what lies at the point and not the button directly. A click sent straight to
            // the button would succeed even when a user could not reach it.
            QTest::mouseClick(dialog->childAt(middle), Qt::LeftButton);
            reached = true;
        });
        QTest::mouseClick(desk.plus_of(QStringLiteral("samples")), Qt::LeftButton);
        QVERIFY(reached);
        const qint64 added =
            desk.conn().scalar(QStringLiteral("SELECT id FROM samples WHERE sample_id = 'SMP-0009'")).toLongLong();
        QVERIFY(added > 0);
        QCOMPARE(form.sample_combo->currentData().toLongLong(), added);
    }

    void each_plus_follows_its_create_right_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QStringList>("shown");
        const QStringList all = {"samples", "collection_centers", "doctors", "pathologists"};
        // The rights are empty here and all four buttons are still expected, so the role alone is
        // enough.
        QTest::newRow("super admin") << "super_admin"
                                     << "{}" << all;
        // The right to create reports has no button of its own, so only the one for doctors
        // appears.
        QTest::newRow("staff, doctors") << "staff"
                                        << R"({"reports": ["create"], "doctors": ["create"]})"
                                        << QStringList{"doctors"};
        // Extra rights such as reading change nothing, and the order of the names in the list does
        // not matter.
        QTest::newRow("staff, centres and samples")
            << "staff"
            << R"({"collection_centers": ["create"], "samples": ["create", "read"]})"
            << QStringList{"samples", "collection_centers"};
        QTest::newRow("staff, reading only") << "staff"
                                             << R"({"doctors": ["read"], "pathologists": ["read"]})" << QStringList{};
    }

    void each_plus_follows_its_create_right()
    {
        QFETCH(QString, role);
        QFETCH(QString, rights);
        QFETCH(QStringList, shown);
        ReportDesk desk(role, rights);
        desk.open();
        QCOMPARE(desk.form->_plus_buttons.size(), 4);
        for (const auto& [button, module] : std::as_const(desk.form->_plus_buttons))
            QCOMPARE(!button->isHidden(), shown.contains(module));
    }

    void a_stored_report_loads_and_saves_only_its_own_rows()
    {
        ReportDesk desk;
        // Two reports on the same sample and the same test, so a load or save that selected rows
        // by anything but the report would mix them up.
        const qint64 own = add_report(desk.conn(), desk.asha, desk.cbc);
        const qint64 other = add_report(desk.conn(), desk.asha, desk.cbc);
        for (qint64 report : {own, other})
            desk.conn().execute(QStringLiteral("INSERT INTO report_samples (report_id, sample_id) VALUES (?, ?)"),
                                {report, desk.sample_a});
        const auto result = [&desk](qint64 report, const QString& name, const QString& value, const QString& range) {
            create_report_parameter(committed(desk.conn()), report,
                                    {{"parameter_name", name},
                                     {"result_value", value},
                                     {"reference_range", range},
                                     {"unit", "g/dL"},
                                     {"test_id", desk.cbc},
                                     {"test_name", kCbc},
                                     {"parameter_group", "RBC PARAMETERS"}});
        };
        result(own, QStringLiteral("Hemoglobin (Hb)"), QStringLiteral("13.5"), QStringLiteral("12 - 16"));
        // A row with markup in its name and no reference range, to show that both come back from
        // the form unchanged.
        result(own, QStringLiteral("Blood <b>Film</b>"), QStringLiteral("Normocytic"), QString());
        result(other, QStringLiteral("Hemoglobin (Hb)"), QStringLiteral("9.1"), QStringLiteral("12 - 16"));
        // Exists in the other report only, so its appearance in the form would reveal a wrong
        // load.
        result(other, QStringLiteral("Reticulocytes"), QStringLiteral("2"), QString());
        desk.conn().commit();
        // Taken before the form opens, as the measure for both reports after the save.
        const QList<QVariantList> own_before = stored_rows(desk.conn(), own);
        const QList<QVariantList> other_before = stored_rows(desk.conn(), other);

        ReportFormWidget& form = desk.open();
        // The page reopens the form for an edit after the one before.
        pick_sample(form, QStringLiteral("Kumar"));
        // Confirms that the search for Ravi has taken Asha's sample out of the chooser, so
        // load_data() has to bring it back itself.
        QVERIFY(form.sample_combo->findData(desk.sample_a) < 0);
        // The old result rows go first and the choosers are filled next, because load_data()
        // selects entries in them.
        form._clear_parameters();
        form._ensure_combos_loaded();
        form.load_data(stored_report(QStringLiteral("2025-03-07"), QStringLiteral("<p>Seen</p>"), desk.mehta),
                       desk.sample_a, test_results_from_records(stored_test_groups(desk.conn(), own)), {desk.bela});

        QCOMPARE(form.sample_combo->currentData().toLongLong(), desk.sample_a);
        QCOMPARE(form.sample_combo->currentText(), QStringLiteral("SMP-0001  •  \u2068Asha Rao\u2069  •  05-Mar-2025"));
        QCOMPARE(form.doctor_combo->currentText(), QStringLiteral("Dr. \u2068Mehta\u2069 (\u2068City Clinic\u2069)"));
        QCOMPARE(form.date_input->date(), QDate(2025, 3, 7));
        QVERIFY(form.remarks_input->toPlainText().contains(QStringLiteral("Seen")));
        // The stored signer replaces the default: Anil is no longer ticked.
        QCOMPARE(form.pathologist_btn->text(), QStringLiteral("Bela"));
        QCOMPARE(form.test_widget->get_selected_test_ids(), QList<qint64>{desk.cbc});
        QCOMPARE(row_named(form, QStringLiteral("Hemoglobin (Hb)"))->get_data().result_value,
                 QStringLiteral("13.5"));
        QVERIFY(row_named(form, QStringLiteral("Blood <b>Film</b>")));
        QVERIFY(!row_named(form, QStringLiteral("Reticulocytes")));

        const ReportEntry data = form.get_data();
        QCOMPARE(data.patient_id, std::optional<qint64>(desk.asha));
        save_groups(desk.conn(), own, data.test_groups);
        // A full round trip: rows read, shown, collected and stored again must be equal in content
        // and order. The second comparison shows that the other report was left alone.
        QCOMPARE(stored_rows(desk.conn(), own), own_before);
        QCOMPARE(stored_rows(desk.conn(), other), other_before);

        // Loading leaves nothing marked as typed: choosing another sample asks nothing.
        const bool asked = answering(QStringLiteral("Yes"), [&] { form.sample_combo->setCurrentIndex(0); });
        QVERIFY(!asked);
    }

    // Rows an older version stored without their test come as a group without a test id: the
    // report's tests stay a list the save takes, and the rows are kept.
    void rows_stored_without_a_test_leave_the_tests_valid()
    {
        ReportDesk desk;
        ReportFormWidget& form = desk.open();
        form._ensure_combos_loaded();
        // Only a name and a value, as a row with no test, unit or group.
        const QVariantList old_rows{QVariantMap{{"parameter_name", "Hb"}, {"result_value", "13"}}};
        // The first group has a null test id and an empty name; the second has the blood count
        // with no stored rows.
        const Records groups = {{{"test_id", QVariant()}, {"test_name", ""}, {"params", old_rows}},
                                {{"test_id", desk.cbc}, {"test_name", kCbc}, {"params", QVariantList()}}};
        form.load_data(stored_report(QStringLiteral("2026-03-05")), desk.sample_a, test_results_from_records(groups),
                       {});
        const ReportEntry data = form.get_data();
        // Only the real test is listed. The group without an id must not add a zero or an empty
        // entry.
        QCOMPARE(data.test_ids, QList<qint64>{desk.cbc});
        QStringList values;
        for (const TestResults& group : data.test_groups) {
            // Each row is written as name=value, so the old row is found as "Hb=13" whichever
            // group holds it.
            for (const ResultRow& row : group.params) values << row.parameter_name + "=" + row.result_value;
        }
        QVERIFY2(values.contains(QStringLiteral("Hb=13")), qPrintable(values.join(", ")));
    }

    // A stored date in another form, or none the box can show, is neither replaced by the date of
    // the report opened before nor rewritten while the user leaves the box alone.
    void a_stored_date_is_saved_back_as_stored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("shown");
        QTest::newRow("day first") << "20-01-2026" << QDate(2026, 1, 20);
        QTest::newRow("with a time") << "2026-01-20 10:30:00" << QDate(2026, 1, 20);
        // The text cannot be read as a date, so the box shows today, while the entry still returns
        // "soon" as long as nobody changes the box.
        QTest::newRow("no date: today") << "soon" << form_today();
    }
    void a_stored_date_is_saved_back_as_stored()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, shown);
        ReportDesk desk;
        ReportFormWidget& form = desk.open();
        // Loaded first so that the box holds 5 March. If the next load failed to set the date,
        // that day would remain and the comparison would catch it.
        form.load_data(stored_report(QStringLiteral("2026-03-05")), {}, {}, {});
        form.load_data(stored_report(stored), {}, {}, {});
        QCOMPARE(form.date_input->date(), shown);
        QCOMPARE(form.get_data().report_date, stored);
        // A change of the box ends the protection of the stored text: from here on the entry has
        // the box's date in ISO form.
        form.date_input->setDate(QDate(2026, 2, 1));
        QCOMPARE(form.get_data().report_date, QStringLiteral("2026-02-01"));
        // An empty date, as for a new report, drops the stored text and gives today.
        form.show_report_date(QString());
        QCOMPARE(form.get_data().report_date, form_today().toString(Qt::ISODate));
    }

    // A report stores no centre: opened, it shows its sample's, as a pick of the sample does,
    // never the one the form showed for the report before.
    void a_stored_report_shows_its_samples_centre_data()
    {
        QTest::addColumn<QString>("sample_centre");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the sample's centre") << "North Wing"
                                             << "North Wing";
        QTest::newRow("a centre added after the form was built") << "East Wing"
                                                                 << "East Wing";
        QTest::newRow("a sample without a centre") << ""
                                                   << "";
    }
    void a_stored_report_shows_its_samples_centre()
    {
        QFETCH(QString, sample_centre);
        QFETCH(QString, shown);
        ReportDesk desk;
        // The centre of the report opened first. It differs from the expected centre in each row,
        // so one left over would be seen.
        const qint64 south = add_center(desk.conn(), QStringLiteral("South Wing"));
        const qint64 patient = add_patient(desk.conn(), QStringLiteral("Meera"), QStringLiteral("Iyer"));
        const qint64 before =
            add_sample(desk.conn(), patient, QStringLiteral("SMP-0003"), QStringLiteral("2025-03-07"), south);
        ReportFormWidget& form = desk.open();
        const qint64 opened =
            add_sample(desk.conn(), desk.ravi, QStringLiteral("SMP-0004"), QStringLiteral("2025-03-08"),
                       sample_centre == QLatin1String("North Wing") ? QVariant(desk.center)
                       : sample_centre.isEmpty()                    ? QVariant()
                                                                    : QVariant(add_center(desk.conn(), sample_centre)));
        desk.conn().commit();
        // The report edited before was on a sample of another centre.
        form._ensure_combos_loaded();
        form.load_data(stored_report(QStringLiteral("2025-03-07")), before, {}, {});
        QCOMPARE(form.center_combo->currentText(), QStringLiteral("South Wing"));
        form._clear_parameters();
        form.load_data(stored_report(QStringLiteral("2025-03-08")), opened, {}, {});
        QCOMPARE(form.sample_combo->currentData().toLongLong(), opened);
        QCOMPARE(form.center_combo->currentText(), shown);
        // The blank entry has no data, so this tells a truly empty choice from an entry that
        // merely shows no text.
        QCOMPARE(form.center_combo->currentData().isValid(), !shown.isEmpty());
    }

    void a_gone_sample_or_doctor_leaves_its_chooser_blank()
    {
        ReportDesk desk;
        ReportFormWidget& form = desk.open();
        // A sample and a doctor are chosen first, so the blank choosers below have to come from
        // the load and were not blank already.
        pick_sample(form, QStringLiteral("Asha"));
        form.doctor_combo->setCurrentIndex(form.doctor_combo->findData(desk.khan));
        form._clear_parameters();
        // Neither the doctor's id nor the sample's exists in the database. The date is still taken
        // over, so the missing records do not stop the rest of the load.
        form.load_data(stored_report(QStringLiteral("2025-03-07 10:00:00"), {}, 876543), 987654, {}, {});
        QCOMPARE(form.sample_combo->currentIndex(), 0);
        QCOMPARE(form.doctor_combo->currentIndex(), 0);
        QCOMPARE(form.date_input->date(), QDate(2025, 3, 7));
        // The report was loaded with no pathologists, and the default one is not ticked in their
        // place.
        QCOMPARE(form.pathologist_btn->text(), QStringLiteral("Select pathologists\u2026"));
        QCOMPARE(form.test_widget->summary_label->text(), QStringLiteral("No tests selected for this sample."));
        const ReportEntry data = form.get_data();
        QCOMPARE(data.sample_id, std::nullopt);
        QCOMPARE(data.referral_doctor_id, std::nullopt);
        // The patient is taken from the chosen sample, so without a sample there is none.
        QCOMPARE(data.patient_id, std::nullopt);
    }

    void the_test_summary_names_every_selected_test_data()
    {
        QTest::addColumn<QString>("case_name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing selected") << "none"
                                          << "No tests selected for this sample.";
        QTest::newRow("one test") << "one"
                                  << "<b>1 test selected:</b><br/>Alpha";
        // The selection is given as Gamma, Alpha, Beta, Alpha. The summary sorts it into the
        // catalogue's order and counts the repeated Alpha once, which makes three.
        QTest::newRow("catalogue order, a repeat named once") << "three"
                                                              << "<b>3 tests selected:</b><br/>Alpha • Beta • Gamma";
        // An id without a catalogue entry is left out of the count, and a count of 0 takes the
        // singular wording just as 1 does.
        QTest::newRow("an id the catalogue lacks") << "unknown"
                                                   << "<b>0 test selected:</b><br/>";
        QTest::newRow("far down the catalogue") << "far"
                                                << "<b>2 tests selected:</b><br/>Alpha • Far";
        QTest::newRow("markup in a name") << "markup"
                                          << "<b>1 test selected:</b><br/>&lt;b&gt;Bold&lt;/b&gt; &amp; Co";
    }

    void the_test_summary_names_every_selected_test()
    {
        QFETCH(QString, case_name);
        QFETCH(QString, expected);
        RepoDatabase db;
        const qint64 alpha = db.add_test(QStringLiteral("Alpha"), 1);
        const qint64 beta = db.add_test(QStringLiteral("Beta"), 1);
        const qint64 gamma = db.add_test(QStringLiteral("Gamma"), 1);
        // Inserted with its own high id, so that the test lies far beyond the few added above.
        db.conn().execute(QStringLiteral("INSERT INTO diagnostic_tests (id, name, price) VALUES (90001, 'Far', 1)"));
        const qint64 markup = db.add_test(QStringLiteral("<b>Bold</b> & Co"), 1);
        db.conn().commit();
        const QHash<QString, QList<qint64>> selections = {
            {"none", {}},          {"one", {alpha}},        {"three", {gamma, alpha, beta, alpha}},
            {"unknown", {999999}}, {"far", {90001, alpha}}, {"markup", {markup}}};
        const ReportsService reports(db.conn());
        ReadOnlyTestListWidget list(reports);
        // Before a selection has been set the text is shorter; once even an empty one is set, it
        // ends in "for this sample".
        QCOMPARE(list.summary_label->text(), QStringLiteral("No tests selected"));
        QSignalSpy changed(&list, &ReadOnlyTestListWidget::selection_changed);
        list.set_selected_test_ids(selections.value(case_name));
        QCOMPARE(list.summary_label->text(), expected);
        // The ids come back exactly as given, with the repeat and the unknown one. Only the
        // summary leaves them out.
        QCOMPARE(list.get_selected_test_ids(), selections.value(case_name));
        // One signal for each call, also for the empty selection.
        QCOMPARE(changed.count(), 1);
    }

    void the_mark_fits_the_kind_of_field_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("declarations");
        // The opening shared by all the rules, left without its closing brace so that each row can
        // add its own declarations. The placeholder takes the widget's class name.
        const QString rule = QStringLiteral(
            "%1[navFocus=\"true\"] { border: 2px solid #0B5ED7; border-radius: 4px; "
            "background-color: #FFFFFF");
        QTest::newRow("combo 36 px") << "combo 36"
                                     << "\n" + rule.arg("QComboBox") + "; color: #1F2937; font-size: 13px; }\n";
        // One pixel decides: at 36 px the rule has no padding and a 13 px font, at 37 px it has
        // padding and a 14 px font.
        QTest::newRow("combo 37 px") << "combo 37"
                                     << "\n" + rule.arg("QComboBox")
                                            + "; padding: 7px 11px; padding-right: 31px; color: #1F2937; font-size: "
                                              "14px; }\n";
        // An editable combo box gets a second rule for the line edit inside it, which sets the
        // colours of selected text.
        QTest::newRow("editable combo")
            << "editable combo"
            << "\n" + rule.arg("QComboBox") + "; color: #1F2937; font-size: 13px; }\n"
                   + "QComboBox[navFocus=\"true\"] QLineEdit { selection-background-color: #0B5ED7; "
                     "selection-color: #FFFFFF; }\n";
        QTest::newRow("date") << "date"
                              << "\n" + rule.arg("QDateEdit")
                                     + "; padding: 7px 35px 7px 11px; color: #1F2937; font-size: 14px; }\n";
        QTest::newRow("double spin") << "double spin"
                                     << "\n" + rule.arg("QDoubleSpinBox")
                                            + "; padding: 9px 11px; color: #1F2937; font-size: 14px; }\n";
        QTest::newRow("spin") << "spin"
                              << "\n" + rule.arg("QSpinBox")
                                     + "; padding: 9px 11px; color: #1F2937; font-size: 14px; }\n";
        QTest::newRow("line") << "line"
                              << "\n" + rule.arg("QLineEdit")
                                     + "; padding: 7px 11px; color: #1F2937; font-size: 14px; }\n";
        QTest::newRow("pathologist button") << "menu button"
                                            << "\n" + rule.arg("IconMenuButton") + "; color: #1F2937; }\n";
        QTest::newRow("descriptive box") << "text box"
                                         << "\n" + rule.arg("QTextEdit") + "; color: #1F2937; }\n";
    }
    void the_mark_fits_the_kind_of_field()
    {
        QFETCH(QString, kind);
        QFETCH(QString, declarations);
        std::unique_ptr<QWidget> field;
        // The prefix covers both plain sizes; the editable kind begins with another word and is
        // named separately. It is given the 36 px height.
        if (kind.startsWith("combo") || kind == "editable combo") {
            auto* combo = new QComboBox;
            combo->setEditable(kind == "editable combo");
            combo->setFixedHeight(kind == "combo 37" ? 37 : 36);
            field.reset(combo);
        } else if (kind == "date") {
            field = std::make_unique<QDateEdit>();
        } else if (kind == "double spin") {
            field = std::make_unique<QDoubleSpinBox>();
        } else if (kind == "spin") {
            field = std::make_unique<QSpinBox>();
        } else if (kind == "line") {
            field = std::make_unique<QLineEdit>();
        } else if (kind == "menu button") {
            field = std::make_unique<IconMenuButton>();
        } else {
            field = std::make_unique<QTextEdit>();
        }
        // Fixed colours and not the theme's, so the expected text stays the same when a theme
        // changes.
        const NavColors colors{QStringLiteral("#0B5ED7"), QStringLiteral("#FFFFFF"), QStringLiteral("#1F2937")};
        QCOMPARE(report_field_highlight_rule(field.get(), colors), declarations);
    }

    // Enter's mark on the form as the user sees it: the field's own sheet and then the mark in
    // the live theme's colours, a 2 px border of the primary colour on screen, and the sheet put
    // back once the focus leaves the fields.
    void the_field_reached_is_outlined_in_the_theme_data() { add_theme_rows(); }
    void the_field_reached_is_outlined_in_the_theme()
    {
        QFETCH(QString, theme);
        // The program's style is applied as well as the theme, because the checks below read
        // painted pixels.
        style_as_the_program(theme);
        ReportDesk desk;
        ReportFormWidget& form = desk.open();
        pick_sample(form, QStringLiteral("Asha"));
        // Kept from before the mark is set: the mark is added behind this sheet, and it must be
        // restored exactly.
        const QString doctor_sheet = form.doctor_combo->styleSheet();
        form.activateWindow();
        QWidget* date_entry = nullptr;
        for (const NavEntry& entry : form.nav_widgets()) {
            // The entry names the field that gets the mark and, separately, the widget that takes
            // the keyboard focus. For the date the focus has to go to the second one.
            if (entry.widget == form.date_input) date_entry = entry.target;
        }
        QVERIFY(date_entry);
        date_entry->setFocus();
        // Enter on the date leads to the doctor's field, so the mark is set by the form's own walk
        // and not by the test.
        QTest::keyClick(date_entry, Qt::Key_Return);
        QTRY_COMPARE(form.last_highlighted_widget(), form.doctor_combo);
        const NavColors colors = nav_theme_colors();
        QCOMPARE(colors.primary, current_theme.primary);
        QCOMPARE(form.doctor_combo->styleSheet(),
                 doctor_sheet + report_field_highlight_rule(form.doctor_combo, colors));
        QVERIFY(form.doctor_combo->styleSheet().contains(
            QStringLiteral("QComboBox[navFocus=\"true\"] QLineEdit { selection-background-color: %1; "
                           "selection-color: #FFFFFF; }")
                .arg(current_theme.primary)));
        const QImage shot = form.doctor_combo->grab().toImage();
        const int middle = shot.height() / 2;
        // The two leftmost pixels are the border and the third is not, which fixes its width at 2
        // px. They are read at half height, clear of the rounded corners.
        for (int x : {0, 1}) QCOMPARE(shot.pixelColor(x, middle), QColor(current_theme.primary));
        QVERIFY(shot.pixelColor(2, middle) != QColor(current_theme.primary));
        form.form_scroll->ensureWidgetVisible(form.doctor_combo);
        // The geometry is relative to the parent, so the parent is what gets grabbed, with 40 px
        // of surroundings on each side.
        const QRect around = form.doctor_combo->geometry().adjusted(-40, -40, 40, 40);
        QVERIFY(form.doctor_combo->parentWidget()->grab(around).save(
            shot_path(QStringLiteral("report_form_focused_field_") + theme)));

        // The remarks editor is not one of the fields Enter walks through, so moving there removes
        // the mark.
        form.remarks_input->_editor->setFocus();
        QTRY_VERIFY(!form.last_highlighted_widget());
        QCOMPARE(form.doctor_combo->styleSheet(), doctor_sheet);
        ThemeManager::set_theme(QStringLiteral("light"));
        // The style applies to the whole application and init() resets only the theme, so it has
        // to be dropped here.
        drop_program_style();
    }

    // The pathologist field, its menu and the sample, centre and doctor pickers take their looks
    // from the application sheet: a form left open through a switch to the dark theme shows the
    // dark one.
    void the_pickers_follow_a_theme_switch()
    {
        style_as_the_program(QStringLiteral("light"));
        ReportDesk desk;
        ReportFormWidget& form = desk.open();
        // Kept to show below that the colour has really changed.
        const QColor light_text = form.pathologist_btn->palette().color(QPalette::ButtonText);

        style_as_the_program(QStringLiteral("dark"));
        const Theme& dark = ThemeManager::current();
        // The menu has not been opened, so its colours are not set until it is polished. The same
        // holds for the choosers' lists further down.
        form.pathologist_menu->ensurePolished();
        QCOMPARE(form.pathologist_btn->palette().color(QPalette::ButtonText), QColor(dark.text_primary));
        // The comparison with the dark theme's colour would prove nothing about the switch if both
        // themes used the same one.
        QVERIFY(form.pathologist_btn->palette().color(QPalette::ButtonText) != light_text);
        QCOMPARE(form.pathologist_btn->palette().color(QPalette::Button), QColor(dark.input_bg));
        QCOMPARE(form.pathologist_menu->palette().color(QPalette::Window), QColor(dark.bg_surface));
        for (QComboBox* picker :
             {static_cast<QComboBox*>(form.sample_combo), static_cast<QComboBox*>(form.center_combo),
              static_cast<QComboBox*>(form.doctor_combo)}) {
            QCOMPARE(picker->lineEdit()->palette().color(QPalette::Text), QColor(dark.text_primary));
            picker->view()->ensurePolished();
            QCOMPARE(picker->view()->palette().color(QPalette::Base), QColor(dark.bg_surface));
        }
        ThemeManager::set_theme(QStringLiteral("light"));
        drop_program_style();
    }

    void screenshots()
    {
        for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
            style_as_the_program(theme);
            // A new desk for each theme, so that the values typed for the first picture do not
            // appear in the second.
            ReportDesk desk;
            ReportFormWidget& form = desk.open();
            pick_sample(form, QStringLiteral("Asha"));
            QTest::keyClicks(row_named(form, QStringLiteral("Hemoglobin (Hb)"))->result_input, QStringLiteral("13.5"));
            QTest::mouseClick(row_named(form, QStringLiteral("Neutrophils"))->flag_btn, Qt::LeftButton);
            form.resize(1200, 1000);
            // Gives the form time to lay itself out at its new size before it is grabbed.
            QTest::qWait(50);
            QVERIFY(form.grab().save(shot_path(QStringLiteral("report_form_%1").arg(theme))));
            // The second picture shows the lower end of the form, which the first may not reach.
            form.form_scroll->ensureWidgetVisible(form.remarks_input);
            QTest::qWait(20);
            QVERIFY(form.grab().save(shot_path(QStringLiteral("report_form_%1_end").arg(theme))));
        }
        ThemeManager::set_theme(QStringLiteral("light"));
        drop_program_style();
    }
};

QTEST_MAIN(ReportFormTest)
#include "test_report_form.moc"
