/*
 * Drives the "+" buttons beside the sample form's pickers with simulated clicks and typing, and
 * checks both the form and the stored rows afterwards. Tests build their own SampleDesk, open a
 * new or existing sample and hand answer_next_modal a script for the dialog before clicking the
 * plus, because the lines after the click already read the result. The cases cover which rights
 * show a plus, what a quick add stores and selects, what it must leave alone on the form, a reload
 * that fails, and a dialog closed without saving.
 */
#include "sample_desk.h"

#include "core/uploads.h"
#include "pages/collection_centers/collection_center_form_widget.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/forms/patient_form_widget.h"
#include "pages/sample_collectors/collector_form_widget.h"
#include "pages/sample_collectors/upload_choice.h"
#include "support/label_fits.h"
#include "support/picture_bytes.h"
#include "support/program_style.h"
#include "support/scripted_seams.h"
#include "support/shot_path.h"
#include "support/temp_app_data.h"
#include "support/toast_texts.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/inputs.h"

#include <QTextEdit>

namespace {

// A JSON member without its outer braces, so that more members can be appended before the braces
// go on. An extra right therefore has to begin with a comma.
const QString kSampleRights = QStringLiteral(R"("samples": ["create", "read", "update", "delete"])");

// The "+" beside a picker, by the module it creates in.
QPushButton* plus_of(SampleFormWidget& form, const QString& module)
{
    // The pairs hold the button first and the module it creates in second, so this is a search by
    // value and the first match wins.
    for (const auto& [button, key] : std::as_const(form._plus_buttons)) {
        if (key == module) return button;
    }
    // No button carries that module. Callers hand the result straight to QTest::mouseClick, so
    // pass only modules the form has a plus for.
    return nullptr;
}

}  // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the rows
// for the test of the same name. The class has no fields, so nothing is carried from one test to
// the next through it.
class TestSampleQuickAdd : public QObject {
    Q_OBJECT

private slots:
    void each_plus_follows_its_create_right_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("extra_rights");
        QTest::addColumn<QStringList>("shown");
        // The strings are module keys as stored in _plus_buttons, not captions; the test looks
        // each button's key up in this list.
        const QStringList all = {"patients", "doctors", "sample_collectors", "collection_centers"};
        QTest::newRow("super admin") << "super_admin"
                                     << "" << all;
        QTest::newRow("staff, patients only") << "staff"
                                              << R"(, "patients": ["create"])" << QStringList{"patients"};
        QTest::newRow("staff, collectors only")
            << "staff"
            << R"(, "sample_collectors": ["create", "read"])" << QStringList{"sample_collectors"};
        // Read without create must show no plus at all, which is why the expected list is empty
        // although doctors are named in the rights.
        QTest::newRow("staff, reading only") << "staff"
                                             << R"(, "doctors": ["read"])" << QStringList{};
    }

    void each_plus_follows_its_create_right()
    {
        QFETCH(QString, role);
        QFETCH(QString, extra_rights);
        QFETCH(QStringList, shown);
        // For the patients row this joins to {"samples": ["create", "read", "update", "delete"],
        // "patients": ["create"]}.
        SampleDesk desk(role, QStringLiteral("{") + kSampleRights + extra_rights + QStringLiteral("}"));
        desk.open();
        desk.click_new();
        for (const auto& [button, module] : std::as_const(desk.form()._plus_buttons)) {
            // isHidden() tells whether the button itself was hidden, independent of whether its
            // parents are on screen. The comparison works both ways: a button missing from the
            // list must be hidden, one in it must not be.
            QCOMPARE(!button->isHidden(), shown.contains(module));
            QCOMPARE(button->toolTip(), QStringLiteral("Add new"));
        }
    }

    void the_desk_adds_a_collector_and_a_centre_from_the_form()
    {
        SampleDesk desk;
        QTemporaryDir scratch;
        const QString photo = scratch.filePath(QStringLiteral("lata.png"));
        write_file(photo, picture_bytes());
        ScriptedFileDialogs files;
        // Queued before the photo button is clicked inside the collector dialog further down; that
        // click takes its file from here instead of from a user.
        files.file_answers << photo;
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();

        // The script runs while the dialog is open, so its widgets can be used as a user would. A
        // QVERIFY that fails in here returns from the lambda only, not from the test slot.
        answer_next_modal([](QDialog* dialog) {
            QVERIFY(read_box(dialog).labels.contains(QStringLiteral("New Collection Center")));
            auto* add = dialog->findChild<CollectionCenterFormWidget*>();
            QVERIFY(add);
            QVERIFY(add->header_label->isHidden());
            // Typed with blanks at both ends on purpose: the row is looked up below as 'South
            // Wing', so it is found only if the name was trimmed before it was stored.
            QTest::keyClicks(add->name_input, QStringLiteral(" South Wing "));
            QTest::keyClicks(add->address_input, QStringLiteral("2 Hill Road"));
            QTest::mouseClick(add->btn_save, Qt::LeftButton);
        });
        QTest::mouseClick(plus_of(form, QStringLiteral("collection_centers")), Qt::LeftButton);
        // Reading through a second connection shows what the form has committed, not what may
        // still be pending on the connection the form writes with.
        const std::unique_ptr<Db> other = desk.db.other_connection();
        const Record stored_center =
            *other->query_one(QStringLiteral("SELECT * FROM collection_centers WHERE name = 'South Wing'"));
        const qint64 center = stored_center.value(QStringLiteral("id")).toLongLong();
        QCOMPARE(stored_center.value(QStringLiteral("address")).toString(), QStringLiteral("2 Hill Road"));
        // Fields left empty are stored as nothing.
        QVERIFY(stored_center.value(QStringLiteral("phone")).isNull());
        QVERIFY(stored_center.value(QStringLiteral("manager_name")).isNull());
        // The new centre has to be selected in the form by its id, not merely be present in the
        // list.
        QCOMPARE(form.center_combo->currentData().toLongLong(), center);
        // U+2068 and U+2069 are the Unicode isolate marks that keep a name's writing direction
        // from disturbing the text around it. They are invisible but part of the toast, so the
        // expected text needs them too.
        QVERIFY(toast_texts().contains(QStringLiteral("Center '\u2068South Wing\u2069' added")));

        // The centre's id is captured by value, because the collector dialog has to be able to
        // pick the record the first dialog created.
        answer_next_modal([center](QDialog* dialog) {
            QVERIFY(read_box(dialog).labels.contains(QStringLiteral("New Collector")));
            auto* add = dialog->findChild<CollectorFormWidget*>();
            QVERIFY(add);
            QVERIFY(add->header_label->isHidden());
            QTest::keyClicks(add->fname_input, QStringLiteral("Lata"));
            QTest::keyClicks(add->lname_input, QStringLiteral("Iyer"));
            QTest::keyClicks(add->age_input, QStringLiteral("34"));
            QTest::mouseClick(add->photo_choice->button, Qt::LeftButton);
            // The centre just added is offered.
            add->center_combo->setCurrentIndex(add->center_combo->findData(center));
            QTest::mouseClick(add->btn_save, Qt::LeftButton);
        });
        QTest::mouseClick(plus_of(form, QStringLiteral("sample_collectors")), Qt::LeftButton);
        const Record stored_collector =
            *other->query_one(QStringLiteral("SELECT * FROM sample_collectors WHERE first_name = 'Lata'"));
        const qint64 collector = stored_collector.value(QStringLiteral("id")).toLongLong();
        QCOMPARE(form.collector_combo->currentData().toLongLong(), collector);
        // The entry joins the collector's full name and the centre's name with an em dash, so this
        // also shows that the collector was tied to the centre added a moment ago.
        QCOMPARE(form.collector_combo->currentText(), QStringLiteral("Lata Iyer \u2014 South Wing"));
        QVERIFY(toast_texts().contains(QStringLiteral("Collector '\u2068Lata\u2069' added")));
        QCOMPARE(stored_collector.value(QStringLiteral("center_id")).toLongLong(), center);
        QCOMPARE(stored_collector.value(QStringLiteral("age")).toLongLong(), 34);
        const QString stored_photo = stored_collector.value(QStringLiteral("photo_path")).toString();
        // The stored path is a relative one under uploads/collectors with a name of its own, not
        // the picked lata.png. resolve_stored_path turns it into a readable path, and equal bytes
        // show that the picture's content arrived there whole.
        QVERIFY2(stored_photo.startsWith(QStringLiteral("uploads/collectors/photo_")), qPrintable(stored_photo));
        QCOMPARE(read_file(resolve_stored_path(stored_photo)), picture_bytes());

        // The sample goes on with what was added.
        SampleDesk::pick(form.patient_combo, QStringLiteral("Asha"));
        // Both are set after the patient is picked, so the sample is saved with the added records
        // whatever that pick did to these two pickers.
        form.collector_combo->setCurrentIndex(form.collector_combo->findData(collector));
        form.center_combo->setCurrentIndex(form.center_combo->findData(center));
        desk.tick(desk.cbc);
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        const Record sample = *other->query_one(QStringLiteral("SELECT * FROM samples"));
        QCOMPARE(sample.value(QStringLiteral("collector_id")).toLongLong(), collector);
        QCOMPARE(sample.value(QStringLiteral("center_id")).toLongLong(), center);
        // The sample keeps the collector's name as text beside the id, without the centre that the
        // picker's entry appends.
        QCOMPARE(sample.value(QStringLiteral("collected_by")).toString(), QStringLiteral("Lata Iyer"));
    }

    // In the program's look the collector dialog's picture names are cut with "…" where their
    // half of the row is too narrow, and read whole in their tooltips.
    void the_collector_dialog_cuts_picture_names_it_cannot_show_whole()
    {
        // Applied before the desk and its widgets exist, since the width left for the names
        // depends on the style. It is dropped again at the end of the test.
        style_as_the_program(QStringLiteral("light"));
        SampleDesk desk;
        QTemporaryDir scratch;
        const QString photo = scratch.filePath(QStringLiteral("lata_iyer_front_desk_portrait_taken_2026.png"));
        write_file(photo, picture_bytes());
        ScriptedFileDialogs files;
        files.file_answers << photo;
        desk.open();
        desk.click_new();
        answer_next_modal([&photo](QDialog* dialog) {
            auto* add = dialog->findChild<CollectorFormWidget*>();
            QVERIFY(add);
            QTest::mouseClick(add->photo_choice->button, Qt::LeftButton);
            // Gives the event loop a moment to lay the row out again after the file is picked; the
            // picture and the width checks below need the final sizes.
            QTest::qWait(20);
            dialog->grab().save(shot_path(QStringLiteral("collector_quick_add_pictures")));
            // Each label is paired with its full text. No identity card file is picked, so the
            // second label is expected to show its placeholder.
            const QList<std::pair<QLabel*, QString>> names{
                {add->photo_choice->label, QStringLiteral("lata_iyer_front_desk_portrait_taken_2026.png")},
                {add->idcard_choice->label, QStringLiteral("No file selected (Optional)")}};
            for (const auto& [label, full] : names) {
                QVERIFY2(shows_whole_text(label), qPrintable(label->text()));
                QCOMPARE(label->toolTip(), full);
                // A name that fits may stand uncut, so the ellipsis is only required when the text
                // differs. With "lata_iyer…" the last character is the ellipsis, and chopped(1)
                // leaves "lata_iyer", which must be the beginning of the full name. The ellipsis
                // is one character, so three dots would not pass.
                if (label->text() != full) {
                    QVERIFY2(label->text().endsWith(QStringLiteral("\u2026")), qPrintable(label->text()));
                    QVERIFY(full.startsWith(label->text().chopped(1)));
                }
            }
            // Cutting concerns the label only; the choice must still hold the whole path of the
            // file.
            QCOMPARE(add->photo_choice->path(), photo);
            // The script has to close the dialog itself, as this test never saves.
            dialog->reject();
        });
        QTest::mouseClick(plus_of(desk.form(), QStringLiteral("sample_collectors")), Qt::LeftButton);
        drop_program_style();
    }

    void the_desk_adds_a_doctor_through_the_full_form()
    {
        SampleDesk desk;
        const qint64 city = add_clinic(desk.conn(), QStringLiteral("City Care"));
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        answer_next_modal([city](QDialog* dialog) {
            auto* doctor = dialog->findChild<DoctorFormWidget*>();
            QVERIFY(doctor);
            QVERIFY(read_box(dialog).labels.contains(QStringLiteral("New Doctor")));
            QTest::keyClicks(doctor->name_input, QStringLiteral(" Farah Khan "));
            QTest::keyClicks(doctor->education_input, QStringLiteral("MD"));
            // findData gives -1 when the clinic is not offered, and setting that index clears the
            // choice, so a missing clinic shows up in the clinic_id check below.
            doctor->clinic_combo->setCurrentIndex(doctor->clinic_combo->findData(city));
            QTest::mouseClick(doctor->btn_save, Qt::LeftButton);
        });
        QTest::mouseClick(plus_of(form, QStringLiteral("doctors")), Qt::LeftButton);
        const std::unique_ptr<Db> other = desk.db.other_connection();
        // There is no WHERE clause: the test counts on the doctor just added being the row that
        // comes back.
        const Record stored = *other->query_one(QStringLiteral("SELECT * FROM doctors"));
        QCOMPARE(stored.value(QStringLiteral("name")).toString(), QStringLiteral("Farah Khan"));
        QCOMPARE(stored.value(QStringLiteral("education")).toString(), QStringLiteral("MD"));
        QCOMPARE(stored.value(QStringLiteral("clinic_id")).toLongLong(), city);
        QCOMPARE(form.doctor_combo->currentData().toLongLong(), stored.value(QStringLiteral("id")).toLongLong());
        QVERIFY(toast_texts().contains(QStringLiteral("Doctor '\u2068Farah Khan\u2069' added")));
    }

    // After a quick add the sample goes on where it was left: every other picker keeps its choice,
    // one its short list no longer holds (an older patient) included, the ticked tests, the label
    // and the notes stay, and the new record is chosen in its own picker.
    void a_quick_add_keeps_what_was_picked_data()
    {
        // The value serves twice: it finds the plus button and it names the table the new record
        // lands in.
        QTest::addColumn<QString>("module");
        QTest::newRow("a centre") << "collection_centers";
        QTest::newRow("a doctor") << "doctors";
        QTest::newRow("a collector") << "sample_collectors";
        QTest::newRow("a patient") << "patients";
    }
    void a_quick_add_keeps_what_was_picked()
    {
        QFETCH(QString, module);
        SampleDesk desk;
        const qint64 doctor = add_doctor(desk.conn(), QStringLiteral("Mehta"));
        // Ten newer patients push the one picked below out of the picker's list of the newest.
        for (int i = 0; i < 10; ++i) add_patient(desk.conn(), QStringLiteral("Newer %1").arg(i));
        desk.conn().commit();
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        SampleDesk::pick(form.patient_combo, QStringLiteral("Asha"));
        SampleDesk::pick(form.doctor_combo, QStringLiteral("Mehta"));
        // Nothing above chose a collector or a centre. The form already holds the desk's own
        // records in both pickers, and these are the choices that must survive the quick add.
        QCOMPARE(form.collector_combo->currentData().toLongLong(), desk.collector);
        QCOMPARE(form.center_combo->currentData().toLongLong(), desk.center);
        QTest::keyClicks(form.sample_id_input, QStringLiteral("LAB-77"));
        desk.tick(desk.cbc);
        desk.tick(desk.sugar);
        QTest::keyClicks(form.notes_input, QStringLiteral("Fasting since 8 pm"));
        // Ordering by id puts a newly added record last, which the comparison after the quick add
        // relies on. The table name is put in with arg() because SQL parameters can stand for
        // values but not for names.
        const auto rows_of = [&desk](const QString& table) {
            return desk.conn().query(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
        };
        const QStringList kept_tables = {"patients", "doctors", "sample_collectors", "collection_centers"};
        // Whole rows are kept, not just counts, so that a change to any column of an existing
        // record is noticed as well.
        QHash<QString, Records> before;
        for (const QString& table : kept_tables) before.insert(table, rows_of(table));

        answer_next_modal([module, center = desk.center](QDialog* dialog) {
            if (module == QLatin1String("collection_centers")) {
                auto* add = dialog->findChild<CollectionCenterFormWidget*>();
                QVERIFY(add);
                QTest::keyClicks(add->name_input, QStringLiteral("South Wing"));
                QTest::mouseClick(add->btn_save, Qt::LeftButton);
            } else if (module == QLatin1String("doctors")) {
                auto* add = dialog->findChild<DoctorFormWidget*>();
                QVERIFY(add);
                QTest::keyClicks(add->name_input, QStringLiteral("Farah Khan"));
                QTest::mouseClick(add->btn_save, Qt::LeftButton);
            } else if (module == QLatin1String("sample_collectors")) {
                auto* add = dialog->findChild<CollectorFormWidget*>();
                QVERIFY(add);
                QTest::keyClicks(add->fname_input, QStringLiteral("Lata"));
                // The collector gets the desk's own centre, so the centre expected on the form is
                // the same whether or not a new collector brings its centre along.
                add->center_combo->setCurrentIndex(add->center_combo->findData(center));
                QTest::mouseClick(add->btn_save, Qt::LeftButton);
            } else {
                auto* add = dialog->findChild<PatientFormWidget*>();
                QVERIFY(add);
                QTest::keyClicks(add->fname_input, QStringLiteral("Nisha"));
                // No collector: the new patient brings none along.
                add->collector_combo->setCurrentIndex(0);
                QTest::mouseClick(add->btn_save, Qt::LeftButton);
            }
        });
        QTest::mouseClick(plus_of(form, module), Qt::LeftButton);
        // No dialog may be left open at this point, neither the quick add's own nor a message that
        // followed it.
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        // Each module keeps its records in the table of its name.
        const QString& added_table = module;
        // The highest id is taken as the new record's, in line with the order rows_of uses.
        const qint64 added = desk.conn().scalar(QStringLiteral("SELECT MAX(id) FROM %1").arg(added_table)).toLongLong();
        // Picks the id a picker should hold now. For the module "doctors" it gives the new id for
        // the doctors table and the earlier id for the other three.
        const auto expected = [&](const QString& table, qint64 earlier) {
            return table == added_table ? added : earlier;
        };
        QCOMPARE(form.patient_combo->currentData().toLongLong(), expected("patients", desk.patient));
        QCOMPARE(form.doctor_combo->currentData().toLongLong(), expected("doctors", doctor));
        QCOMPARE(form.collector_combo->currentData().toLongLong(), expected("sample_collectors", desk.collector));
        QCOMPARE(form.center_combo->currentData().toLongLong(), expected("collection_centers", desk.center));
        // Lists compare in order, so the ids must come back as cbc, then sugar. The extra
        // parentheses keep the macro from taking the comma inside the braces as the end of an
        // argument.
        QCOMPARE(form.test_widget->get_selected_test_ids(), (QList<qint64>{desk.cbc, desk.sugar}));
        QCOMPARE(form.notes_input->toPlainText(), QStringLiteral("Fasting since 8 pm"));
        QCOMPARE(form.sample_id_input->text(), QStringLiteral("LAB-77"));
        for (const QString& table : kept_tables) {
            Records rows = rows_of(table);
            // Only the table that was added to loses its last row. What remains must equal the
            // rows from before, so exactly one record was added there and no existing record in
            // the four tables was altered.
            if (table == added_table) rows.removeLast();
            QCOMPARE(rows, before.value(table));
        }

        // Saving shows that the ids seen in the pickers are also the ones written, and that the
        // typed label and notes reach the row.
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        const Record sample = *desk.db.other_connection()->query_one(QStringLiteral("SELECT * FROM samples"));
        QCOMPARE(sample.value("patient_id").toLongLong(), expected("patients", desk.patient));
        QCOMPARE(sample.value("doctor_id").toLongLong(), expected("doctors", doctor));
        QCOMPARE(sample.value("collector_id").toLongLong(), expected("sample_collectors", desk.collector));
        QCOMPARE(sample.value("center_id").toLongLong(), expected("collection_centers", desk.center));
        QCOMPARE(sample.value("sample_id").toString(), QStringLiteral("LAB-77"));
        QCOMPARE(sample.value("notes").toString(), QStringLiteral("Fasting since 8 pm"));
    }

    // A collector an older version stored as text alone is no record a reload could pick again:
    // it stays through the quick add of a doctor and is saved as it was.
    void a_collector_stored_as_text_stays_through_a_quick_add()
    {
        SampleDesk desk;
        const qint64 id = add_sample(desk.conn(), desk.patient, QStringLiteral("SMP-OLD"));
        // Only the text is set, so the sample names a collector with no collector record behind
        // it; collector_id is still null at the end.
        desk.conn().execute(QStringLiteral("UPDATE samples SET collected_by = 'Walk-in desk' WHERE id = ?"), {id});
        desk.db.order_test_on_sample(id, desk.cbc);
        desk.open();
        desk.press(id, QStringLiteral("Edit"));
        SampleFormWidget& form = desk.form();
        QCOMPARE(form.collector_combo->currentText(), QStringLiteral("Walk-in desk"));
        answer_next_modal([](QDialog* dialog) {
            auto* add = dialog->findChild<DoctorFormWidget*>();
            QVERIFY(add);
            QTest::keyClicks(add->name_input, QStringLiteral("Farah Khan"));
            QTest::mouseClick(add->btn_save, Qt::LeftButton);
        });
        QTest::mouseClick(plus_of(form, QStringLiteral("doctors")), Qt::LeftButton);
        // The same text must be there after the pickers were refreshed for the new doctor,
        // although no id exists by which it could be selected again.
        QCOMPARE(form.collector_combo->currentText(), QStringLiteral("Walk-in desk"));
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        const Record sample =
            *desk.db.other_connection()->query_one(QStringLiteral("SELECT * FROM samples WHERE id = ?"), {id});
        QCOMPARE(sample.value("collected_by").toString(), QStringLiteral("Walk-in desk"));
        QVERIFY(sample.value("collector_id").isNull());
        // The doctor was chosen by the quick add alone, so a filled doctor_id shows that the save
        // really went through while the collector stayed as it was.
        QVERIFY(!sample.value("doctor_id").isNull());
    }

    void a_reload_that_fails_after_the_add_warns_and_adds_once()
    {
        SampleDesk desk;
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        // Starts as an empty box, so the wait below can read its kind even before the script has
        // put the real one in place. The lambda holds the pointer by reference, and its assignment
        // is therefore seen out here.
        auto warning = std::make_shared<ShownBox>();
        answer_next_modal([&desk, &warning](QDialog* dialog) {
            auto* add = dialog->findChild<CollectionCenterFormWidget*>();
            QVERIFY(add);
            QTest::keyClicks(add->name_input, QStringLiteral("East Wing"));
            // The catalogue cannot be read once the centre is written.
            desk.conn().execute(QStringLiteral("ALTER TABLE diagnostic_tests RENAME TO diagnostic_tests_away"));
            desk.conn().commit();
            // The answer has to be in place before Save is clicked, since that click sets off the
            // warning.
            warning = answer_box();
            QTest::mouseClick(add->btn_save, Qt::LeftButton);
        });
        QTest::mouseClick(plus_of(form, QStringLiteral("collection_centers")), Qt::LeftButton);
        // The warning may come up only after the click on the plus has returned, so its kind is
        // polled for up to three seconds.
        QVERIFY(QTest::qWaitFor([&warning] { return !warning->kind.isEmpty(); }, 3000));
        QCOMPARE(warning->kind, QStringLiteral("warning"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // Two centres are the desk's own and East Wing. A third would mean the failed reload had
        // made the form add it again.
        QCOMPARE(desk.count(QStringLiteral("collection_centers")), 2);
        // The message of success must not appear beside the warning, even though the centre was
        // stored.
        QVERIFY(!toast_texts().contains(QStringLiteral("Center '\u2068East Wing\u2069' added")));
    }

    void a_closed_dialog_adds_nothing_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("table");
        QTest::newRow("centre") << "collection_centers"
                                << "collection_centers";
        QTest::newRow("collector") << "sample_collectors"
                                   << "sample_collectors";
        QTest::newRow("doctor") << "doctors"
                                << "doctors";
        QTest::newRow("patient") << "patients"
                                 << "patients";
    }

    // Opens each of the four dialogs and leaves it with Escape, which a QDialog treats as a
    // rejection. The table must keep its count and the sample form its choices.
    void a_closed_dialog_adds_nothing()
    {
        QFETCH(QString, module);
        QFETCH(QString, table);
        SampleDesk desk;
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        SampleDesk::pick(form.patient_combo, QStringLiteral("Asha"));
        // Counted after the form is open and just before the dialog, so the comparison covers only
        // what the dialog does.
        const qint64 before = desk.count(table);
        answer_next_modal([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QTest::mouseClick(plus_of(form, module), Qt::LeftButton);
        QCOMPARE(desk.count(table), before);
        QCOMPARE(form.patient_combo->currentData().toLongLong(), desk.patient);
        // The collector was never picked in this test; it is the one the form had filled in, and
        // closing a dialog must not clear it.
        QCOMPARE(form.collector_combo->currentData().toLongLong(), desk.collector);
    }
};

QTEST_MAIN(TestSampleQuickAdd)
#include "test_sample_quick_add.moc"
