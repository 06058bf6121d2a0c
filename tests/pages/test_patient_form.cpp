/*
 * Drives the patient form with real key presses and mouse clicks and checks what it hands to its
 * host. FormDesk supplies a database, a signed-in user and the host widget, and its callbacks
 * record the last saved payload and count the closes. A test adds its collectors, calls open(),
 * fills or loads the form, clicks Save and then reads desk.handed or desk.patient(). Where a
 * message box or dialog is expected, its answer is set up before the click that raises it. Each
 * test builds its own FormDesk, so records do not leak between tests.
 */
#include "data/connection.h"
#include "operations/common/services.h"
#include "pages/forms/patient_form_widget.h"
#include "pages/forms/quick_add_dialogs.h"
#include "permissions/guards.h"
#include "support/clinical_rows.h"
#include "support/modal_answer.h"
#include "support/repo_database.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>

#include <memory>
#include <optional>

namespace {

// One save as the form passed it to its host.
struct Handed {
    PatientRegistration payload;
    // Empty for a new patient, and the loaded patient's id when a record was edited.
    std::optional<qint64> record_id;
};

// The form inside a host widget that carries the signed-in user, as the patients page does.
struct FormDesk {
    // The defaults give a super_admin with no listed permissions; a test of restricted rights
    // passes its own role and permission JSON.
    explicit FormDesk(const QString& role = QStringLiteral("super_admin"),
                      const QString& permissions = QStringLiteral("{}"))
    {
        if (!user.sign_in(QStringLiteral("desk"), role, permissions))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
        // The host gets the user before open() creates the form as its child, so the form can find
        // the rights through its parent.
        set_auth_manager(&host, user.auth());
    }

    // Collectors are read here, so a test adds them before calling open() or calls
    // refresh_collectors() again afterwards. The form starts blank, ready for a new patient. The
    // host owns it and deletes it.
    PatientFormWidget& open()
    {
        form = new PatientFormWidget(
            services,
            [this](const PatientRegistration& payload, std::optional<qint64> id) {
                // A second save replaces the first, so a test that saves twice sees the latest
                // payload.
                handed = Handed{payload, id};
            },
            [this] { ++closed; }, &host);
        form->refresh_collectors();
        form->load_data();
        // The host has no layout, so the form is given the same size by hand.
        host.resize(1100, 600);
        form->resize(1100, 600);
        host.show();
        return *form;
    }

    // Gives an empty draft when nothing was saved, so a comparison with an expected value fails
    // instead of reading an empty optional. A test that expects an empty field has to check handed
    // as well.
    PatientDraft patient() const { return handed ? handed->payload.patient : PatientDraft(); }

    // Member order matters: services is built from db's connection, and destruction runs in
    // reverse, so the host and its form go before the user, the services and the database they
    // use.
    RepoDatabase db;
    Services services{db.conn()};
    SignedInUser user;
    QWidget host;
    PatientFormWidget* form = nullptr;
    std::optional<Handed> handed;
    int closed = 0;
};

// Key clicks for what a keyboard types here; other scripts arrive as an input method hands them over.
void type(QLineEdit* input, const QString& text)
{
    // Clearing first means the text replaces what the form had filled in. Empty text passes the
    // check below and types nothing, which leaves the field blank.
    input->clear();
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        QTest::keyClicks(input, text);
    } else {
        input->insert(text);
    }
}

}  // namespace

class TestPatientForm : public QObject {
    Q_OBJECT

private slots:
    // An empty message marks a row that must save; another value is the exact text of the refusal.
    void the_first_failing_check_is_shown_data()
    {
        QTest::addColumn<QString>("first_name");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        QTest::newRow("all good") << "Asha"
                                  << "42"
                                  << "9845012345"
                                  << "";
        // The first name alone is enough to save, as age and phone may stay blank.
        QTest::newRow("blank everything else") << "Asha"
                                               << ""
                                               << ""
                                               << "";
        // Age and phone are wrong here as well, so the row passes only if the first name is
        // checked before them.
        QTest::newRow("no first name") << ""
                                       << "abc"
                                       << "1"
                                       << "First Name is required.";
        // Spaces count as no name.
        QTest::newRow("blank first name") << "   "
                                          << ""
                                          << ""
                                          << "First Name is required.";
        QTest::newRow("word age") << "Asha"
                                  << "abc"
                                  << ""
                                  << "Age must be a valid number.";
        // Ages are whole numbers, so 12.5 is refused as not a valid number rather than rounded.
        QTest::newRow("fraction age") << "Asha"
                                      << "12.5"
                                      << ""
                                      << "Age must be a valid number.";
        QTest::newRow("too old") << "Asha"
                                 << "151"
                                 << ""
                                 << "Age must be between 0 and 150.";
        // -1 does parse as a number, so it is the range check that refuses it.
        QTest::newRow("negative") << "Asha"
                                  << "-1"
                                  << ""
                                  << "Age must be between 0 and 150.";
        // These two rows sit one digit outside the limits: 6 digits where 7 are needed, and 16
        // where 15 are allowed.
        QTest::newRow("six digits") << "Asha"
                                    << ""
                                    << "984501"
                                    << "Phone number must have at least 7 digits.";
        QTest::newRow("sixteen digits") << "Asha"
                                        << ""
                                        << "1234567890123456"
                                        << "Phone number must have at most 15 digits.";
    }

    void the_first_failing_check_is_shown()
    {
        QFETCH(QString, first_name);
        QFETCH(QString, age);
        QFETCH(QString, phone);
        QFETCH(QString, message);
        FormDesk desk;
        PatientFormWidget& form = desk.open();
        type(form.fname_input, first_name);
        type(form.age_input, age);
        type(form.phone_input, phone);
        std::shared_ptr<ShownBox> shown;
        // Set up before the click, because the click raises the box and the checks right after it
        // read what was recorded.
        if (!message.isEmpty()) shown = answer_box();
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        if (message.isEmpty()) {
            QVERIFY(desk.handed);
            return;
        }
        QVERIFY(!desk.handed);
        QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
        QCOMPARE(shown->message, message);
        // A refused save leaves the input as typed, including the three spaces of the blank name
        // row.
        QCOMPARE(form.fname_input->text(), first_name);
    }

    void the_patient_is_handed_over_as_typed_data()
    {
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QVariant>("stored_age");
        QTest::addColumn<QString>("stored_phone");
        // The spaces around the age are dropped, and the form's preselected code +91 is put before
        // the number with one space.
        QTest::newRow("code joined") << " 42 "
                                     << "9845012345" << QVariant(42) << "+91 9845012345";
        // A number that starts with its own code gets no second one, and age 0 is stored as 0, not
        // as a missing age.
        QTest::newRow("own code kept") << "0"
                                       << "+44 20 7946 0958" << QVariant(0) << "+44 20 7946 0958";
        // A blank phone stays blank instead of becoming a bare +91. The null QVariant stands for
        // no age.
        QTest::newRow("no number, no code") << ""
                                            << "" << QVariant() << "";
        // Ages the check lets through are stored, not dropped.
        QTest::newRow("digits with an underscore") << "4_2"
                                                   << "" << QVariant(42) << "";
        // The two characters are the digits 4 and 2. Being outside ASCII, they reach the field
        // through insert() in type().
        QTest::newRow("Arabic-Indic digits") << "\u0664\u0662"
                                             << "" << QVariant(42) << "";
    }

    void the_patient_is_handed_over_as_typed()
    {
        QFETCH(QString, age);
        QFETCH(QString, phone);
        QFETCH(QVariant, stored_age);
        QFETCH(QString, stored_phone);
        FormDesk desk;
        PatientFormWidget& form = desk.open();
        type(form.fname_input, QStringLiteral("  Asha "));
        type(form.age_input, age);
        type(form.phone_input, phone);
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        QVERIFY(desk.handed);
        const PatientDraft patient = desk.patient();
        QCOMPARE(patient.first_name, QStringLiteral("Asha"));
        // Both sides say whether the age is missing, so the next line reads patient.age only when
        // a value is expected.
        QCOMPARE(!patient.age, stored_age.isNull());
        if (!stored_age.isNull()) QCOMPARE(*patient.age, stored_age.toLongLong());
        QCOMPARE(patient.phone, stored_phone);
        // open() loaded no patient, so the save must count as a new record, with no sample
        // attached.
        QVERIFY(!desk.handed->record_id);
        QCOMPARE(desk.handed->payload.from_wizard(), false);
        QVERIFY(!desk.handed->payload.first_sample);
    }

    // A number the check let through as typed is stored with the dialling code before it; loaded
    // back for an edit, it passes the same check again and is stored as it was.
    void a_number_stored_with_its_code_saves_again_data()
    {
        QTest::addColumn<QString>("stored");
        // The digit limit applies to the number without its code: 14 digits plus the 2 of +91 make
        // 16, which would be over 15 if the code were counted. The +1 row reaches 16 as 15 plus 1.
        QTest::newRow("14 digits after +91") << QStringLiteral("+91 98450123456789");
        QTest::newRow("15 digits after +1") << QStringLiteral("+1 984501234567890");
    }
    void a_number_stored_with_its_code_saves_again()
    {
        QFETCH(QString, stored);
        FormDesk desk;
        PatientFormWidget& form = desk.open();
        Patient asha;
        asha.id = 7;
        asha.first_name = QStringLiteral("Asha");
        asha.phone = stored;
        form.load_data(asha);
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        // A refused save would leave patient() empty, so this also proves that the check let the
        // number through.
        QCOMPARE(desk.patient().phone, stored);
    }

    // A stored title or gender in another letter case shows as the list's entry and, untouched,
    // goes back as stored; picking another entry stores that entry.
    void a_choice_in_another_case_is_that_choice()
    {
        FormDesk desk;
        PatientFormWidget& form = desk.open();
        Patient asha;
        asha.id = 7;
        asha.first_name = QStringLiteral("Asha");
        asha.title = QStringLiteral("MRS.");
        asha.gender = QStringLiteral("female");
        form.load_data(asha);
        QCOMPARE(form.title_combo->currentText(), QStringLiteral("Mrs."));
        QCOMPARE(form.gender_combo->currentText(), QStringLiteral("Female"));
        // Matching "female" to the existing entry must not add a second one to the list.
        QCOMPARE(form.gender_combo->count(), PatientFormWidget::GENDERS.size());
        // The shown text differs from the stored one in case alone, and that must not count as a
        // change by the user.
        QVERIFY(!form.has_unsaved_input());
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        QCOMPARE(desk.patient().title, QStringLiteral("MRS."));
        QCOMPARE(desk.patient().gender, QStringLiteral("female"));

        // A real key press changes the choice as a user would; Down moves from Female to Other,
        // the next entry.
        form.gender_combo->setFocus();
        QTest::keyClick(form.gender_combo, Qt::Key_Down);
        QCOMPARE(form.gender_combo->currentText(), QStringLiteral("Other"));
        QVERIFY(form.has_unsaved_input());
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        QCOMPARE(desk.patient().gender, QStringLiteral("Other"));
        // Changing the gender leaves the untouched title in its stored case.
        QCOMPARE(desk.patient().title, QStringLiteral("MRS."));
    }

    void a_loaded_record_carries_nothing_of_the_previous_one()
    {
        FormDesk desk;
        const qint64 collector = add_collector(desk.db.conn(), QStringLiteral("Ravi"), QStringLiteral("K"));
        PatientFormWidget& form = desk.open();
        form.refresh_collectors();
        Patient asha;
        asha.id = 7;
        asha.title = QStringLiteral("Dr.");
        asha.first_name = QStringLiteral("Asha");
        // Zero tests that a newborn's age is shown as "0" and not taken for a missing one.
        asha.age = 0;
        asha.gender = QStringLiteral("Female");
        asha.phone = QStringLiteral("+91 98450 12345");
        asha.collector_id = collector;
        form.load_data(asha);
        QCOMPARE(form.header_label->text(), QStringLiteral("Edit Patient"));
        QCOMPARE(form.title_combo->currentText(), QStringLiteral("Dr."));
        QCOMPARE(form.gender_combo->currentText(), QStringLiteral("Female"));
        QCOMPARE(form.age_input->text(), QStringLiteral("0"));
        QCOMPARE(form.collector_combo->currentData().toLongLong(), collector);
        // The stored phone is split at its code: +91 goes to the country box and the rest, inner
        // space included, to the input.
        QCOMPARE(form.phone_country_combo->currentData().toString(), QStringLiteral("+91"));
        QCOMPARE(form.phone_input->text(), QStringLiteral("98450 12345"));

        // A title of its own stays; no gender stays none.
        Patient ravi;
        ravi.id = 8;
        ravi.title = QStringLiteral("Baron");
        ravi.first_name = QStringLiteral("Ravi");
        form.load_data(ravi);
        QCOMPARE(form.title_combo->currentText(), QStringLiteral("Baron"));
        QCOMPARE(form.gender_combo->currentText(), QString());
        QCOMPARE(form.age_input->text(), QString());
        // Ravi has no collector, so the box must drop the one chosen for Asha and return to the
        // empty entry at index 0.
        QVERIFY(form.collector_combo->currentData().isNull());
        QCOMPARE(form.collector_combo->currentIndex(), 0);

        // Saved unchanged, the phone and the missing collector come back as they were.
        Patient asha_without_collector;
        asha_without_collector.id = 7;
        asha_without_collector.first_name = QStringLiteral("Asha");
        asha_without_collector.phone = QStringLiteral("+91 98450 12345");
        form.load_data(asha_without_collector);
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        QCOMPARE(desk.patient().phone, QStringLiteral("+91 98450 12345"));
        QVERIFY(!desk.patient().collector_id);
        QCOMPARE(desk.patient().title, QString());
        QCOMPARE(desk.patient().gender, QString());
        // Showing "Baron" for the earlier record must leave no extra entry in the title list.
        QCOMPARE(form.title_combo->count(), PatientFormWidget::TITLES.size());

        // With no patient given, the form returns to the defaults for a new one, Mr. and Male,
        // rather than the blank title and gender just loaded.
        form.load_data();
        QCOMPARE(form.title_combo->currentText(), QStringLiteral("Mr."));
        QCOMPARE(form.gender_combo->currentText(), QStringLiteral("Male"));
        // Loading hands nothing over, so handed still holds the save made above, which carried the
        // id of the edited record.
        QCOMPARE(desk.handed->record_id.value_or(0), qint64(7));

        form.load_data();
        QCOMPARE(form.header_label->text(), QStringLiteral("Add New Patient"));
        QCOMPARE(form.fname_input->text(), QString());
    }

    void collectors_are_listed_with_their_centre_after_an_empty_entry()
    {
        FormDesk desk;
        Db& conn = desk.db.conn();
        add_collector(conn, QStringLiteral("Ravi"), QStringLiteral("Kumar"),
                      add_center(conn, QStringLiteral("North Lab")));
        add_collector(conn, QStringLiteral("Anu"), QVariant());
        PatientFormWidget& form = desk.open();
        QStringList texts;
        for (int i = 0; i < form.collector_combo->count(); ++i) texts << form.collector_combo->itemText(i);
        // Anu comes first although she was added second. U+2068 and U+2069 isolate the text
        // direction of each name, so a right-to-left name cannot reorder the dash or the centre
        // beside it.
        QCOMPARE(texts, (QStringList{QString(), QStringLiteral("\u2068Anu\u2069 — No Center"),
                                     QStringLiteral("\u2068Ravi Kumar\u2069 — \u2068North Lab\u2069")}));
        // Typing finds an entry by any part of it and adds none.
        form.collector_combo->setFocus();
        // The lower-case word matches the centre, not the collector's name. The list keeps its
        // three entries while the completer offers one.
        QTest::keyClicks(form.collector_combo->lineEdit(), QStringLiteral("north"));
        QCOMPARE(form.collector_combo->count(), 3);
        QCOMPARE(form.collector_combo->completer()->completionCount(), 1);
    }

    // Typing only filters the collector list: text that names no collector is refused at Save.
    void the_collector_box_takes_only_a_collector_data()
    {
        // In typed, an empty value leaves the chosen collector alone and "-" empties the box;
        // other text replaces the choice. An empty collector means none is stored.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("collector");
        QTest::addColumn<QString>("refusal");
        const QString none_named =
            QStringLiteral("No collector is named \"%1\". Choose one from the Collected By list, or clear the box.");
        // "Rav" would match while filtering, but a partial name is not a choice and must not be
        // saved as Ravi.
        QTest::newRow("a part of a name") << "Rav"
                                          << "" << none_named.arg("Rav");
        QTest::newRow("typed over the chosen collector") << "Nobody"
                                                         << "" << none_named.arg("Nobody");
        // The whole entry counts even in lower case and without the invisible isolate characters
        // of the listed text.
        QTest::newRow("a whole entry in other case") << "ravi kumar — north lab"
                                                     << "Ravi"
                                                     << "";
        QTest::newRow("the chosen collector") << ""
                                              << "Anu"
                                              << "";
        QTest::newRow("emptied") << "-"
                                 << ""
                                 << "";
    }
    void the_collector_box_takes_only_a_collector()
    {
        QFETCH(QString, typed);
        QFETCH(QString, collector);
        QFETCH(QString, refusal);
        FormDesk desk;
        Db& conn = desk.db.conn();
        add_collector(conn, QStringLiteral("Ravi"), QStringLiteral("Kumar"),
                      add_center(conn, QStringLiteral("North Lab")));
        const qint64 anu = add_collector(conn, QStringLiteral("Anu"), QVariant());
        PatientFormWidget& form = desk.open();
        type(form.fname_input, QStringLiteral("Asha"));
        // Each row starts with Anu chosen, so a form that quietly kept the old choice would fail
        // the rows that replace or clear it.
        form.collector_combo->setCurrentIndex(form.collector_combo->findData(anu));
        if (!typed.isEmpty()) {
            form.collector_combo->lineEdit()->clear();
            if (typed != QLatin1String("-")) form.collector_combo->lineEdit()->insert(typed);
        }
        // A box is awaited only for rows that expect a refusal; the null pointer then selects the
        // branch for a successful save.
        const auto shown = refusal.isEmpty() ? nullptr : answer_box();
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        if (shown) {
            QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
            QCOMPARE(shown->message, refusal);
            QVERIFY(!desk.handed);
            return;
        }
        QVERIFY(desk.handed);
        const std::optional<qint64> stored = desk.patient().collector_id;
        if (collector.isEmpty()) {
            QVERIFY(!stored);
        } else {
            // The expected id is looked up by first name. value_or(0) turns a missing collector
            // into a failed comparison instead of a read of an empty optional.
            QCOMPARE(stored.value_or(0),
                     conn.scalar(QStringLiteral("SELECT id FROM sample_collectors WHERE first_name = ?"), {collector})
                         .toLongLong());
        }
    }

    void close_hands_back_to_the_host()
    {
        FormDesk desk;
        PatientFormWidget& form = desk.open();
        QTest::mouseClick(form.btn_cancel, Qt::LeftButton);
        // Counting the calls shows that one click closes the form once, not twice.
        QCOMPARE(desk.closed, 1);
        QVERIFY(!desk.handed);
    }

    void enter_past_the_collector_saves()
    {
        FormDesk desk;
        PatientFormWidget& form = desk.open();
        type(form.fname_input, QStringLiteral("Asha"));
        form.collector_combo->setFocus();
        // The key goes to the combo box's inner line edit, where a user's typing lands.
        QTest::keyClick(form.collector_combo->lineEdit(), Qt::Key_Return);
        // Polls while events run, so the save need not have finished when the key click returns.
        QTRY_VERIFY(desk.handed);
    }

    void a_collector_added_from_the_form_is_chosen()
    {
        FormDesk desk;
        const qint64 center = add_center(desk.db.conn(), QStringLiteral("North Lab"));
        PatientFormWidget& form = desk.open();
        QVERIFY(form.btn_add_collector->isVisible());
        // Registered before the click below, because the dialog opens during that click and has to
        // be filled in and saved while it is open.
        answer_next_modal([center](QDialog* dialog) {
            auto* quick = qobject_cast<QuickAddCollectorDialog*>(dialog);
            QVERIFY(quick);
            QCOMPARE(quick->windowTitle(), QStringLiteral("Add Sample Collector"));
            // The spaces around the name must be gone in the stored row, checked below as "Ravi".
            // The last name is left blank and must be stored as NULL.
            QTest::keyClicks(quick->fname_input, QStringLiteral(" Ravi "));
            quick->center_combo->setCurrentIndex(quick->center_combo->findData(center));
            click_button(dialog, QStringLiteral("Save"));
        });
        QTest::mouseClick(form.btn_add_collector, Qt::LeftButton);
        // Reading through a second connection shows that the new collector was committed, not
        // merely visible to the connection that wrote it.
        const std::unique_ptr<Db> other = desk.db.other_connection();
        const Record stored = *other->query_one(QStringLiteral("SELECT * FROM sample_collectors"));
        QCOMPARE(stored.value("first_name").toString(), QStringLiteral("Ravi"));
        QVERIFY(stored.value("last_name").isNull());
        QCOMPARE(stored.value("gender").toString(), QStringLiteral("Male"));
        // The form must reload its list and select the new row by id, without a further step by
        // the user.
        QCOMPARE(form.collector_combo->currentData().toLongLong(), stored.value("id").toLongLong());
        QCOMPARE(form.collector_combo->currentText(), QStringLiteral("\u2068Ravi\u2069 — \u2068North Lab\u2069"));
    }

    void without_the_collector_right_there_is_no_plus()
    {
        // The role may create and read patients, but its permissions do not mention collectors.
        FormDesk desk(QStringLiteral("staff"), R"({"patients": ["create", "read"]})");
        PatientFormWidget& form = desk.open();
        // open() has shown the host, so an invisible button here means that it was hidden on
        // purpose.
        QVERIFY(!form.btn_add_collector->isVisible());
        const auto refused = answer_box();
        // Called directly since the button cannot be clicked; the method must check the right
        // itself and not rely on the hidden button.
        form.on_quick_add_collector();
        QVERIFY(refused->labels.contains(QStringLiteral("Access Denied")));
        // The refusal has to come before anything is written, so the table stays empty.
        QCOMPARE(desk.db.count(QStringLiteral("sample_collectors")), 0);
    }
};

QTEST_MAIN(TestPatientForm)
#include "test_patient_form.moc"
