// The hospital form and the doctor form as the desk uses them: what they hand over, the checks
// they share, and the doctor form's hospital list.
#include "data/connection.h"
#include "operations/common/services.h"
#include "pages/clinics/clinic_form_widget.h"
#include "pages/doctors/doctor_form_widget.h"
#include "support/clinical_rows.h"
#include "support/modal_answer.h"
#include "support/repo_database.h"
#include "support/shown_box.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// What a form handed over: the hospital, or the doctor with its title.
struct Handed {
    // A save through the hospital form fills this one and leaves `doctor` empty; a save through
    // the doctor form does the opposite.
    std::optional<Clinic> clinic;
    std::optional<DoctorDraft> doctor;
    // Empty for a new record, the record's own id when one is being edited. It travels beside the
    // data, so the id inside the handed record is not what tells the two apart.
    std::optional<qint64> id;

    // Reads the doctor whenever `clinic` is empty, so one of the two must be set before this is
    // called. The tests check `handed` first for that reason.
    QString contact_number() const { return clinic ? clinic->contact_number : doctor->doctor.contact_number; }
    QString name() const { return clinic ? clinic->name : doctor->doctor.name; }
};

// One of the two forms in a shown host, with what its callbacks received.
struct FormDesk {
    // Builds the form as a child of `host`, which deletes it. The form starts in its new-record
    // state without a `load_data()` call. The callbacks write into this object, so a desk has to
    // stay where it was made for as long as the form lives.
    void open_clinic_form()
    {
        clinic = new ClinicFormWidget(
            services.settings,
            [this](const Clinic& data, std::optional<qint64> id) {
                handed = Handed{.clinic = data, .doctor = {}, .id = id};
            },
            [this] { ++closed; }, &host);
        show();
    }

    // Unlike the hospital form, this one gets a `load_data()` call before it is shown. Tests that
    // need hospitals in the list add them to the database before they open the form.
    void open_doctor_form()
    {
        doctor = new DoctorFormWidget(
            services,
            [this](const DoctorDraft& data, std::optional<qint64> id) {
                handed = Handed{.clinic = {}, .doctor = data, .id = id};
            },
            [this] { ++closed; }, &host);
        doctor->load_data();
        show();
    }

    // Runs after one of the two form pointers is set, since it sizes whichever exists. The host
    // must be the active window before a test goes on: `QApplication::focusWidget()` and the moves
    // made by Enter depend on it.
    void show()
    {
        host.resize(1100, 500);
        // The cast gives both branches of the conditional a common type, as the two form classes
        // do not convert to each other.
        QWidget* form = clinic ? static_cast<QWidget*>(clinic) : doctor;
        form->resize(1100, 500);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
    }

    // Clicks the real button, so the form's own checks run before any callback does. The outcome
    // shows in `handed`: filled when the save went through, empty when it was refused.
    void press_save() { QTest::mouseClick(clinic ? clinic->btn_save : doctor->btn_save, Qt::LeftButton); }

    // The order of these members matters. They are destroyed from the bottom up, so `host` deletes
    // the form while `services` and `db` are still there, and `services` goes before the
    // connection it was built on.
    RepoDatabase db;
    Services services{db.conn()};
    QWidget host;
    // One desk opens one form, and the other pointer stays null. `show()`, `press_save()` and the
    // tests use that to tell which form they have.
    ClinicFormWidget* clinic = nullptr;
    DoctorFormWidget* doctor = nullptr;
    // Stays empty until a form accepts a save. A test that saves twice on one desk must reset it
    // in between if it wants to see the second save refused.
    std::optional<Handed> handed;
    // Counts calls of the close callback, so a test can tell one call from two.
    int closed = 0;
};

// Replaces the text of a field by key presses, so the input passes through the widget's key
// handling and signals as typing does, which `setText` would skip in part. An empty `text` just
// leaves the field cleared.
void type(QLineEdit* input, const QString& text)
{
    input->clear();
    QTest::keyClicks(input, text);
}

// Gives the texts in list order, with the placeholder entry at index 0 included, so one comparison
// covers content and sorting together.
QStringList entries(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

// The limits count digits only, with the country code included and blanks left out: 7 and 15 are
// the smallest and largest counts that pass.
const QString kTooShort = QStringLiteral("Phone number must have at least 7 digits.");
const QString kTooLong = QStringLiteral("Phone number must have at most 15 digits.");

}  // namespace

// Each test builds its own `FormDesk`, so it starts with a fresh database and an untouched form.
// No test relies on rows or input left by another.
class TestReferralForms : public QObject {
    Q_OBJECT

private slots:
    // Eight rows run for both forms, and two more for the doctor form alone, which has the e-mail
    // field: 18 rows in all.
    void phone_and_checks_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("number");
        // `stored` is compared only when `message` is empty. A filled `message` means the save
        // must be refused, and `stored` then stays blank.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        for (const char* form : {"clinic", "doctor"}) {
            const QString f = QString::fromLatin1(form);
            const QString required = f == "clinic" ? QStringLiteral("Hospital Name is required.")
                                                   : QStringLiteral("Doctor Name is required.");
            // Adds the form's name as the first column and hands the row back, so each call below
            // streams the remaining five values in column order. The prefix keeps the row names of
            // the two forms apart.
            auto row = [&](const char* tag) -> QTestData& {
                return QTest::newRow(qPrintable(f + QStringLiteral(": ") + tag)) << f;
            };
            // Five digits and the two of 91 make seven, the smallest count accepted. The blank
            // inside the number is kept.
            row("code put in front") << "Apex"
                                     << ""
                                     << "98 765"
                                     << "+91 98 765"
                                     << "";
            // Outer blanks go before the code is put in front; otherwise they would end up between
            // "+91" and the number.
            row("blanks around the number") << "Apex"
                                            << ""
                                            << "  98 765  "
                                            << "+91 98 765"
                                            << "";
            // Four digits and the two of the code make six, one below the minimum.
            row("seven digits with the code is too few") << "Apex"
                                                         << ""
                                                         << "98 76"
                                                         << "" << kTooShort;
            // Fourteen digits would pass alone, but the code brings them to 16, one above the
            // maximum. The count is therefore taken after the code is added.
            row("fourteen digits and the code too many") << "Apex"
                                                         << ""
                                                         << "98765432109876"
                                                         << "" << kTooLong;
            // A leading plus means the number brings its own code, so nothing is put in front. Its
            // ten digits lie within the limits.
            row("its own code kept") << "Apex"
                                     << ""
                                     << "+1 555 123 456"
                                     << "+1 555 123 456"
                                     << "";
            // The number is optional: an empty field is accepted and must not be turned into a
            // bare "+91".
            row("empty stays empty") << "Apex"
                                     << ""
                                     << ""
                                     << ""
                                     << "";
            // A name of blanks counts as missing, since the check looks at the trimmed text.
            row("blank name") << "   "
                              << ""
                              << ""
                              << "" << required;
            // Both fields are wrong here: the name is empty and "12" has only four digits with the
            // code. The name's message must win.
            row("name before phone") << ""
                                     << ""
                                     << "12"
                                     << "" << required;
        }
        // Three fields are wrong at once. With the next row this fixes the order of the checks:
        // name, then e-mail, then phone.
        QTest::newRow("doctor: name before e-mail") << "doctor"
                                                    << ""
                                                    << "not-mail"
                                                    << "12"
                                                    << ""
                                                    << "Doctor Name is required.";
        QTest::newRow("doctor: e-mail before phone") << "doctor"
                                                     << "Apex"
                                                     << "not-mail"
                                                     << "12"
                                                     << ""
                                                     << "Invalid email format";
    }

    // Fills the chosen form by typing, then takes one of two ways: a refused save must show the
    // message and hand nothing over, an accepted one must hand over the cleaned values. The e-mail
    // is typed only into the doctor form.
    void phone_and_checks()
    {
        QFETCH(QString, form);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, number);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        FormDesk desk;
        if (form == QStringLiteral("clinic")) {
            desk.open_clinic_form();
            type(desk.clinic->name_input, name);
            type(desk.clinic->contact_input, number);
        } else {
            desk.open_doctor_form();
            type(desk.doctor->name_input, name);
            type(desk.doctor->email_input, email);
            type(desk.doctor->contact_input, number);
        }
        if (!message.isEmpty()) {
            // The answer has to be prepared before the click, because a modal box holds up the
            // click until something closes it.
            const auto box = answer_box();
            desk.press_save();
            QVERIFY(box->labels.contains(QStringLiteral("Validation Error")));
            // Compares only the start, so the box may go on after the expected sentence. On
            // failure the whole text is printed.
            QVERIFY2(box->message.startsWith(message), qPrintable(box->message));
            QVERIFY(!desk.handed);
            // Nothing typed is lost.
            QLineEdit* contact = desk.clinic ? desk.clinic->contact_input : desk.doctor->contact_input;
            // The number must still read as typed, without a code put in front: "98 76" stays "98
            // 76" after the refusal.
            QCOMPARE(contact->text(), number);
            return;
        }
        desk.press_save();
        // Stops the test here if nothing was handed over, as the lines below read through the
        // optional.
        QVERIFY(desk.handed);
        QCOMPARE(desk.handed->contact_number(), stored);
        QCOMPARE(desk.handed->name(), name.trimmed());
        QVERIFY(!desk.handed->id);
    }

    void the_hospital_form_hands_over_trimmed_texts_and_edits_by_id()
    {
        FormDesk desk;
        desk.open_clinic_form();
        ClinicFormWidget& form = *desk.clinic;
        QCOMPARE(form.header_label->text(), QStringLiteral("Add New Hospital"));
        // Loading a record switches the form to editing and keeps its id. The record comes
        // straight from the test; no row with id 7 is added to the database.
        form.load_data(Clinic{.id = 7, .name = "City Care", .address = {}, .contact_number = "987 654"});
        QCOMPARE(form.header_label->text(), QStringLiteral("Edit Hospital"));
        QCOMPARE(form.contact_input->text(), QStringLiteral("987 654"));
        type(form.address_input, QStringLiteral("  12 Ring Road  "));
        // Enter runs name, address, number; Enter on the number saves.
        form.name_input->setFocus();
        // Key presses go to the named widget directly, so the focus checks between them are what
        // prove that Enter moved on.
        QTest::keyClick(form.name_input, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.address_input);
        QTest::keyClick(form.address_input, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.contact_input);
        QTest::keyClick(form.contact_input, Qt::Key_Return);
        QVERIFY(desk.handed);
        QCOMPARE(desk.handed->id, std::optional<qint64>(7));
        // The number comes back as it was loaded. Typed into a new record, "987 654" would have
        // become "+91 987 654", but an untouched one gets no code. The id inside the record is 0,
        // since the real one is handed over separately.
        QCOMPARE(*desk.handed->clinic,
                 (Clinic{.id = 0, .name = "City Care", .address = "12 Ring Road", .contact_number = "987 654"}));

        // Without a record the form returns to its new state. The id has to go as well, or the
        // next save would overwrite hospital 7.
        form.load_data();
        QCOMPARE(form.header_label->text(), QStringLiteral("Add New Hospital"));
        QVERIFY(!form.record_id);
        QVERIFY(form.name_input->text().isEmpty());
        QVERIFY(form.contact_input->text().isEmpty());
        QTest::mouseClick(form.btn_cancel, Qt::LeftButton);
        // Exactly one call also shows that the save above did not call the close callback itself.
        QCOMPARE(desk.closed, 1);
    }

    void a_new_doctor_starts_without_a_hospital_and_finds_one_by_search()
    {
        FormDesk desk;
        // Added out of alphabetical order, so the sorted list below cannot be a matter of
        // insertion order.
        for (const char* name : {"Zen Clinic", "City Care", "Grape Clinic", "Apex Care"})
            add_clinic(desk.db.conn(), QString::fromLatin1(name));
        desk.open_doctor_form();
        DoctorFormWidget& form = *desk.doctor;
        QCOMPARE(form.header_label->text(), QStringLiteral("Add New Doctor"));
        QCOMPARE(form.title_combo->currentText(), QStringLiteral("Dr."));
        QCOMPARE(form.commission_input->text(), QStringLiteral("0.00 %"));
        QCOMPARE(entries(form.clinic_combo),
                 (QStringList{"Select Hospital...", "Apex Care", "City Care", "Grape Clinic", "Zen Clinic"}));
        // The placeholder entry is the current one, yet the edit line is empty and shows the words
        // only as a hint. Typing can therefore start at once, without deleting anything.
        QCOMPARE(form.clinic_combo->currentIndex(), 0);
        QVERIFY(form.clinic_combo->lineEdit()->text().isEmpty());
        QCOMPARE(form.clinic_combo->lineEdit()->placeholderText(), QStringLiteral("Select Hospital..."));
        // The placeholder entry cannot be picked.
        const auto* model = qobject_cast<QStandardItemModel*>(form.clinic_combo->model());
        QVERIFY(!(model->item(0)->flags() & Qt::ItemIsSelectable));

        type(form.name_input, QStringLiteral("Mehta"));
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        QVERIFY(desk.handed);
        // The hospital is optional: with the placeholder entry current the save goes through and
        // hands over no id, not a zero.
        QVERIFY(!desk.handed->doctor->doctor.clinic_id);

        QTest::keyClicks(form.clinic_combo->lineEdit(), QStringLiteral("ap"));
        // Halfway through the pause the list must still hold all five entries, the placeholder and
        // four hospitals. The search waits until typing stops.
        QTest::qWait(DoctorFormWidget::CLINIC_SEARCH_PAUSE_MS / 2);
        QCOMPARE(form.clinic_combo->count(), 5);
        // "ap" is found anywhere in a name and in either case: at the start of "Apex Care" and
        // inside "Grape Clinic". The placeholder stays on top of the filtered list.
        QTRY_COMPARE(entries(form.clinic_combo), (QStringList{"Select Hospital...", "Apex Care", "Grape Clinic"}));
        // Refilling a combo box can change its edit line. The typed text and the cursor behind it
        // must survive, or the next key would land in the wrong place.
        QCOMPARE(form.clinic_combo->lineEdit()->text(), QStringLiteral("ap"));
        QCOMPARE(form.clinic_combo->lineEdit()->cursorPosition(), 2);
        QTRY_VERIFY(form.clinic_combo->completer()->popup()->isVisible());
        // The typed part of a name is no hospital: the save is refused rather than filed under none.
        desk.handed.reset();
        const auto refused = answer_box();
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        QVERIFY(refused->labels.contains(QStringLiteral("Validation Error")));
        QVERIFY(!desk.handed);

        // Picks from the filtered list, where the index differs from that in the full one. The id
        // check below shows that the hospital is resolved by its record and not by its position.
        form.clinic_combo->setCurrentIndex(form.clinic_combo->findText(QStringLiteral("Grape Clinic")));
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        QCOMPARE(
            *desk.handed->doctor->doctor.clinic_id,
            desk.db.conn().scalar(QStringLiteral("SELECT id FROM clinics WHERE name = 'Grape Clinic'")).toLongLong());

        // Emptying the field lists every hospital again at once.
        form.clinic_combo->lineEdit()->selectAll();
        QTest::keyClick(form.clinic_combo->lineEdit(), Qt::Key_Backspace);
        // A plain compare, not a `QTRY_COMPARE`: an emptied field must not wait for the search
        // pause.
        QCOMPARE(form.clinic_combo->count(), 5);
        QCOMPARE(form.clinic_combo->currentIndex(), 0);
    }

    // In `typed`, "-" means that the field is cleared and an empty string that it is left alone. A
    // row expects either a `refusal` or a save; when both `hospital` and `refusal` are empty, the
    // save must go through without a hospital.
    void the_hospital_box_takes_only_a_hospital_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hospital");
        QTest::addColumn<QString>("refusal");
        const QString none_named = QStringLiteral(
            "No hospital is named \"%1\". Choose one from the Hospital list, "
            "or clear the box.");
        QTest::newRow("a number") << ""
                                  << "7.5"
                                  << "" << none_named.arg("7.5");
        // The earlier choice must not slip through: once "7.5" stands in the field, "City Care" no
        // longer counts.
        QTest::newRow("typed over a chosen hospital") << "City Care"
                                                      << "7.5"
                                                      << "" << none_named.arg("7.5");
        // "Cit" finds "City Care" in the search, but a single match is not taken as a choice.
        QTest::newRow("a part of a name") << ""
                                          << "Cit"
                                          << "" << none_named.arg("Cit");
        // Typing the full name is as good as picking it, whatever the case of its letters.
        QTest::newRow("a whole name in other case") << ""
                                                    << "zen clinic"
                                                    << "Zen Clinic"
                                                    << "";
        QTest::newRow("a chosen hospital") << "City Care"
                                           << ""
                                           << "City Care"
                                           << "";
        QTest::newRow("emptied after a choice") << "City Care"
                                                << "-"
                                                << ""
                                                << "";
        // Blanks are treated as an empty box, so there is no refusal and no hospital.
        QTest::newRow("blanks only") << ""
                                     << "   "
                                     << ""
                                     << "";
    }
    void the_hospital_box_takes_only_a_hospital()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(QString, hospital);
        QFETCH(QString, refusal);
        FormDesk desk;
        for (const char* name : {"Zen Clinic", "City Care"}) add_clinic(desk.db.conn(), QString::fromLatin1(name));
        desk.open_doctor_form();
        DoctorFormWidget& form = *desk.doctor;
        type(form.name_input, QStringLiteral("Mehta"));
        // The choice is made first and the typing follows, which is the order the "typed over" and
        // "emptied" rows depend on.
        if (!chosen.isEmpty()) form.clinic_combo->setCurrentIndex(form.clinic_combo->findText(chosen));
        if (typed == QLatin1String("-")) {
            form.clinic_combo->lineEdit()->clear();
        } else if (!typed.isEmpty()) {
            form.clinic_combo->lineEdit()->clear();
            QTest::keyClicks(form.clinic_combo->lineEdit(), typed);
            // Twice the pause lets the search run and refill the list before the save, so the
            // result is that of a settled field.
            QTest::qWait(DoctorFormWidget::CLINIC_SEARCH_PAUSE_MS * 2);
        }

        // An answer is prepared only for rows that expect a box; the null pointer marks the others
        // and selects the checks below.
        const auto box = refusal.isEmpty() ? nullptr : answer_box();
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        if (box) {
            QVERIFY(box->labels.contains(QStringLiteral("Validation Error")));
            QCOMPARE(box->message, refusal);
            QVERIFY(!desk.handed);
            return;
        }
        QVERIFY(desk.handed);
        const std::optional<qint64> clinic = desk.handed->doctor->doctor.clinic_id;
        if (hospital.isEmpty()) {
            QVERIFY(!clinic);
        } else {
            QCOMPARE(*clinic, desk.db.conn()
                                  .scalar(QStringLiteral("SELECT id FROM clinics WHERE name = ?"), {hospital})
                                  .toLongLong());
        }
    }

    // Loads a full record, changes only the title and saves, so every other value must come back
    // as it went in. Then it loads emptier records into the same form to show that nothing of the
    // first stays behind.
    void editing_a_doctor_fills_every_field_and_hands_the_title_over()
    {
        FormDesk desk;
        const qint64 city = add_clinic(desk.db.conn(), QStringLiteral("City Care"));
        add_clinic(desk.db.conn(), QStringLiteral("Zen Clinic"));
        desk.open_doctor_form();
        DoctorFormWidget& form = *desk.doctor;
        // The record carries no title, so the form falls back to "Dr.". Both hospitals are in the
        // database before the form opens, which lets `clinic_id` find its entry in the list.
        form.load_data(doctor_from_record({{"id", 4},
                                           {"name", "Mehta"},
                                           {"education", "MBBS, MD"},
                                           {"clinic_id", city},
                                           {"clinic_name", "City Care"},
                                           {"contact_number", "+91 98765 43210"},
                                           {"email", "mehta@city.in"},
                                           {"address", "4 Lake View"},
                                           {"commission_percent", 12.5}}));
        QCOMPARE(form.header_label->text(), QStringLiteral("Edit Doctor"));
        QCOMPARE(form.title_combo->currentText(), QStringLiteral("Dr."));
        QCOMPARE(form.clinic_combo->currentText(), QStringLiteral("City Care"));
        QCOMPARE(form.commission_input->text(), QStringLiteral("12.50 %"));
        form.title_combo->setCurrentIndex(form.title_combo->findText(QStringLiteral("Prof.")));
        // Enter from the address saves.
        form.address_input->setFocus();
        QTest::keyClick(form.address_input, Qt::Key_Return);
        QVERIFY(desk.handed);
        QCOMPARE(desk.handed->id, std::optional<qint64>(4));
        // The title is handed over beside the doctor and not as part of the name, which stays
        // "Mehta" below.
        QCOMPARE(desk.handed->doctor->title, QStringLiteral("Prof."));
        // The expected doctor leaves its id at the default, because the 4 is handed over
        // separately.
        Doctor handed_doctor;
        handed_doctor.name = QStringLiteral("Mehta");
        handed_doctor.education = QStringLiteral("MBBS, MD");
        handed_doctor.clinic_id = city;
        handed_doctor.contact_number = QStringLiteral("+91 98765 43210");
        handed_doctor.email = QStringLiteral("mehta@city.in");
        handed_doctor.address = QStringLiteral("4 Lake View");
        handed_doctor.commission_percent = 12.5;
        QCOMPARE(desk.handed->doctor->doctor, handed_doctor);

        // A doctor without a hospital shows none; a new one after it starts empty.
        form.load_data(doctor_from_record({{"id", 5}, {"name", "Sen"}, {"clinic_id", QVariant()}}));
        // The form still held "City Care" and 12.5 from the first record. A null `clinic_id` and a
        // missing commission must reset both, not leave them standing.
        QCOMPARE(form.clinic_combo->currentIndex(), 0);
        QVERIFY(!form.get_data().doctor.clinic_id);
        QCOMPARE(form.commission_input->value(), 0.0);
        form.load_data();
        QVERIFY(!form.record_id);
        QVERIFY(form.name_input->text().isEmpty());
        QVERIFY(form.email_input->text().isEmpty());
        QCOMPARE(form.title_combo->currentIndex(), 0);
    }

    // The spin box corrects values without refusing them: 150 becomes 100, -3 becomes 0, and
    // 33.333 is rounded to two decimals, 33.33.
    void the_commission_stays_within_its_bounds()
    {
        FormDesk desk;
        desk.open_doctor_form();
        QDoubleSpinBox* commission = desk.doctor->commission_input;
        commission->setValue(150);
        QCOMPARE(commission->value(), 100.0);
        commission->setValue(-3);
        QCOMPARE(commission->value(), 0.0);
        commission->setValue(33.333);
        QCOMPARE(commission->value(), 33.33);
    }
};

// Supplies `main` with a `QApplication`, which widgets need. The moc file is included below
// because the `Q_OBJECT` class is defined in this source file and not in a header.
QTEST_MAIN(TestReferralForms)
#include "test_referral_forms.moc"
