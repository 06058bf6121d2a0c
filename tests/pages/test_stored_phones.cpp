// A stored phone through every form that opens one: the patient, doctor, hospital and collection
// centre forms on their pages, over the program's database. The code it was stored with shows in
// the dialling-code list, an untouched save writes back exactly what was stored, a changed code
// or number is written, and a new record starts at the laboratory's default code.
#include "data/connection.h"
#include "pages/clinics/clinic_form_widget.h"
#include "pages/clinics/clinics_page.h"
#include "pages/collection_centers/collection_center_form_widget.h"
#include "pages/collection_centers/collection_centers_page.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/doctors/doctors_page.h"
#include "pages/forms/patient_form_widget.h"
#include "pages/patients/patients_page.h"
#include "support/clinical_rows.h"
#include "support/page_desk.h"
#include "support/toast_texts.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QtTest>

namespace {

// One form as the tests drive it: its page, its table's phone column and its own members.
struct PatientForm {
    using Page = PatientsPage;
    // Table and column are put into the SQL text, since names cannot be bound as values. The noun
    // begins the success toast that the save tests look for, so it has to match the page's
    // wording.
    static constexpr const char* table = "patients";
    static constexpr const char* column = "phone";
    static constexpr const char* noun = "Patient";
    // Gives the id of a new row. The phone under test is written afterwards by PhoneDesk.
    static qint64 add_row(Db& conn) { return add_patient(conn, QStringLiteral("Asha")); }
    static void add(Page& page) { page.add_patient(); }
    static PatientFormWidget* form(Page& page) { return page.registration_form(); }
    static QLineEdit* name_input(PatientFormWidget* form) { return form->fname_input; }
    static QLineEdit* phone_input(PatientFormWidget* form) { return form->phone_input; }
};

// Has the same member names as PatientForm, because one generic test body is compiled against each
// of these structs. Only the types, the names and the field behind phone_input differ.
struct DoctorForm {
    using Page = DoctorsPage;
    static constexpr const char* table = "doctors";
    static constexpr const char* column = "contact_number";
    static constexpr const char* noun = "Doctor";
    static qint64 add_row(Db& conn) { return add_doctor(conn, QStringLiteral("Mehta")); }
    static void add(Page& page) { page.add_doctor(); }
    static DoctorFormWidget* form(Page& page) { return page.form_widget; }
    static QLineEdit* name_input(DoctorFormWidget* form) { return form->name_input; }
    static QLineEdit* phone_input(DoctorFormWidget* form) { return form->contact_input; }
};

// The tests and the toast say hospital, while the table, page and form are named after clinics.
struct HospitalForm {
    using Page = ClinicsPage;
    static constexpr const char* table = "clinics";
    static constexpr const char* column = "contact_number";
    static constexpr const char* noun = "Hospital";
    static qint64 add_row(Db& conn) { return add_clinic(conn, QStringLiteral("City Care")); }
    static void add(Page& page) { page.add_clinic(); }
    static ClinicFormWidget* form(Page& page) { return page.form_widget; }
    static QLineEdit* name_input(ClinicFormWidget* form) { return form->name_input; }
    static QLineEdit* phone_input(ClinicFormWidget* form) { return form->contact_input; }
};

// The row tags say "centre", but the noun keeps the spelling "center" that the toast uses.
struct CentreForm {
    using Page = CollectionCentersPage;
    static constexpr const char* table = "collection_centers";
    static constexpr const char* column = "phone";
    static constexpr const char* noun = "Collection center";
    static qint64 add_row(Db& conn) { return add_center(conn, QStringLiteral("North Hub")); }
    static void add(Page& page) { page.add_collection_center(); }
    static CollectionCenterFormWidget* form(Page& page) { return page.form_widget; }
    static QLineEdit* name_input(CollectionCenterFormWidget* form) { return form->name_input; }
    static QLineEdit* phone_input(CollectionCenterFormWidget* form) { return form->phone_input; }
};

// The data functions make their rows from these names, and with_form needs a branch for each; a
// name without one fails the test.
const QStringList kForms{"patient", "doctor", "hospital", "centre"};

// Runs `body` with the form named `name`.
template <typename Body>
void with_form(const QString& name, Body&& body)
{
    // The empty object passed on carries nothing but its type, from which the generic lambda
    // deduces Form. The body is therefore compiled once for each of the four forms, and the name
    // picks which one runs.
    if (name == QLatin1String("patient")) return body(PatientForm{});
    if (name == QLatin1String("doctor")) return body(DoctorForm{});
    if (name == QLatin1String("hospital")) return body(HospitalForm{});
    if (name == QLatin1String("centre")) return body(CentreForm{});
    QFAIL(qPrintable(QStringLiteral("no form %1").arg(name)));
}

// The page of `Form` over a database whose laboratory dials `lab_code`, with one stored row
// holding `phone`.
template <typename Form>
struct PhoneDesk {
    // The laboratory's code and the row are committed before desk.open(), so the page finds both
    // in the database from the start. Opening it earlier would let it read the state before these
    // changes.
    PhoneDesk(const QString& lab_code, const QVariant& phone)
    {
        desk.conn().execute(QStringLiteral("UPDATE app_settings SET value = ? WHERE key = 'phone_country_code'"),
                            {lab_code});
        desk.conn().commit();
        id = Form::add_row(desk.conn());
        // Writes the column directly and so passes by the form's own check. That is how a text
        // such as "987 654", which the form refuses when typed, gets into the row.
        desk.conn().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?").arg(Form::table, Form::column),
                            {phone, id});
        desk.conn().commit();
        desk.open();
    }

    // The return type is deduced because each form has its own widget class.
    auto* form() { return Form::form(*desk.page); }

    void edit()
    {
        // Row 0 is the row added by the constructor. The tests call edit() only before they add a
        // second record, so the index needs no search.
        desk.press(0, QStringLiteral("Edit"));
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form());
    }

    // Events are settled before returning, so callers can look at the toast and the row at once.
    // If the save is expected to open a message box, answer_box() has to be called first, since
    // the box opens during the click.
    void save()
    {
        QTest::mouseClick(form()->btn_save, Qt::LeftButton);
        desk.settle();
    }

    // The column as the database holds it: its type and its value.
    QString stored(qint64 row)
    {
        // Reads over a second connection, which sees committed data only, so a save left
        // uncommitted would show the old value. typeof and quote make the kind of value and its
        // blanks visible: a text reads text:'+44 1 ', the number 5 integer:5 and a null null:NULL.
        return desk.db.other_connection()
            ->scalar(QStringLiteral("SELECT typeof(%1) || ':' || quote(%1) FROM %2 WHERE id = ?")
                         .arg(Form::column, Form::table),
                     {row})
            .toString();
    }

    QString shown_code() { return form()->phone_country_combo->currentData().toString(); }

    // Picks `code` in the dialling-code list with the arrow keys, as a user does.
    void pick_code(const QString& code)
    {
        QComboBox* list = form()->phone_country_combo;
        const int wanted = list->findData(code);
        // findData gives -1 for a code not in the list. Without this check the loop below would
        // press Up at the first entry without end.
        QVERIFY(wanted >= 0);
        list->setFocus();
        // One key per pass, with the index read again each time: from index 5 to index 3 it sends
        // Up twice.
        while (list->currentIndex() != wanted)
            QTest::keyClick(list, list->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }

    // As a member it is built before the constructor body runs, which already uses its connection.
    PageDesk<typename Form::Page> desk;
    qint64 id = 0;
};

// What stored() returns for a text value. quote() doubles an apostrophe and this does not, so it
// suits phones without one, as here.
QString text_column(const QString& text) { return QStringLiteral("text:'%1'").arg(text); }

// Works through key events, so the field sees a user's edit, which setText() would not report as
// one. The old text is deleted first; an empty `text` leaves the field empty.
void retype(QLineEdit* input, const QString& text)
{
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Delete);
    QTest::keyClicks(input, text);
}

}  // namespace

class StoredPhonesTest : public QObject {
    Q_OBJECT

private slots:
    // The laboratory dials +61, so a list on +91 shows the stored code, not the default.
    void an_untouched_save_keeps_the_stored_phone_data()
    {
        // `phone` is the column as stored; `code` and `number` are what the form must show for it.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        struct Case {
            const char* tag;
            const char* phone;
            const char* code;
            const char* number;
        };
        // A code is split off only if the text begins with a listed code followed by a blank, and
        // just that one blank goes with it: "+91  98450 12345" shows as +91 and " 98450 12345". In
        // the other cases the list shows the laboratory's +61 and the whole text stays in the
        // number field.
        const QList<Case> cases{
            {"Indian number", "+91 9876543210", "+91", "9876543210"},
            {"UK number", "+44 20 7946 0000", "+44", "20 7946 0000"},
            {"three-digit code", "+971 50 123 4567", "+971", "50 123 4567"},
            {"one-digit code", "+1 555 0100", "+1", "555 0100"},
            {"two blanks after the code", "+91  98450 12345", "+91", " 98450 12345"},
            {"blank at the end", "+44 7700 900123 ", "+44", "7700 900123 "},
            {"no code", "9845012345", "+61", "9845012345"},
            {"no code, a blank inside", "080 2222", "+61", "080 2222"},
            {"blank before the code", " +44 7700 900123", "+61", " +44 7700 900123"},
            {"code without a blank", "+9198450 12345", "+61", "+9198450 12345"},
            {"code not listed", "+999 1234567", "+61", "+999 1234567"},
            // Numbers an older version stored, which today's check refuses when typed.
            {"six digits", "987 654", "+61", "987 654"},
            {"seventeen digits", "+91 98765 43210 98765", "+91", "98765 43210 98765"},
        };
        // Each of the 13 cases runs on each of the 4 forms, 52 rows, with tags such as "doctor: UK
        // number".
        for (const QString& form : kForms) {
            for (const Case& row : cases) {
                QTest::newRow(qPrintable(form + QStringLiteral(": ") + QLatin1String(row.tag)))
                    << form << row.phone << row.code << row.number;
            }
        }
    }
    void an_untouched_save_keeps_the_stored_phone()
    {
        QFETCH(QString, form);
        QFETCH(QString, phone);
        QFETCH(QString, code);
        QFETCH(QString, number);
        with_form(form, [&]<typename Form>(Form) {
            PhoneDesk<Form> desk(QStringLiteral("+61"), phone);
            desk.edit();
            // Code and number are checked before saving, because the stored text would come back
            // unchanged even if the form had shown it wrongly split.
            QCOMPARE(desk.shown_code(), code);
            QCOMPARE(Form::phone_input(desk.form())->text(), number);
            desk.save();
            // The toast proves that the save went through. Without this check a refused save would
            // pass too, as the row would still hold its old text.
            QVERIFY(toast_texts().contains(QLatin1String(Form::noun) + QStringLiteral(" updated successfully")));
            // Compared with the stored text, not with code plus number: "9845012345" is shown
            // under +61 but must not become "+61 9845012345".
            QCOMPARE(desk.stored(desk.id), text_column(phone));
        });
    }

    void a_changed_code_or_number_is_stored_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        for (const QString& form : kForms) {
            // Starts a row with its tag and form and returns it, so that each call below streams
            // just the remaining columns. An empty `picked` or `typed` means that the test leaves
            // that part alone.
            const auto row = [&form](const char* tag) -> QTestData& {
                return QTest::newRow(qPrintable(form + QStringLiteral(": ") + QLatin1String(tag))) << form;
            };
            row("+91 made +44") << "+91 9876543210"
                                << "+44" << QString() << "+44 9876543210";
            row("+44 made +91") << "+44 20 7946 0000"
                                << "+91" << QString() << "+91 20 7946 0000";
            row("a code put before a number without one") << "9845012345"
                                                          << "+44" << QString() << "+44 9845012345";
            row("a number retyped under its code") << "+91 9876543210" << QString() << "9000000002"
                                                   << "+91 9000000002";
            row("another code and number") << "+971 50 123 4567"
                                           << "+44"
                                           << "7700 900123"
                                           << "+44 7700 900123";
            // Once the code changes, the phone is put together anew as code, one blank and number,
            // so the extra blank that an untouched save keeps is gone.
            row("another code before two blanks") << "+91  98450 12345"
                                                  << "+44" << QString() << "+44 98450 12345";
        }
    }
    void a_changed_code_or_number_is_stored()
    {
        QFETCH(QString, form);
        QFETCH(QString, phone);
        QFETCH(QString, picked);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        with_form(form, [&]<typename Form>(Form) {
            PhoneDesk<Form> desk(QStringLiteral("+61"), phone);
            desk.edit();
            if (!picked.isEmpty()) desk.pick_code(picked);
            if (!typed.isEmpty()) retype(Form::phone_input(desk.form()), typed);
            desk.save();
            QVERIFY(toast_texts().contains(QLatin1String(Form::noun) + QStringLiteral(" updated successfully")));
            QCOMPARE(desk.stored(desk.id), text_column(written));
        });
    }

    // A number the user retypes is checked again, and a refused one writes nothing.
    void a_retyped_phone_is_checked_data()
    {
        QTest::addColumn<QString>("form");
        for (const QString& form : kForms) QTest::newRow(qPrintable(form)) << form;
    }
    void a_retyped_phone_is_checked()
    {
        QFETCH(QString, form);
        with_form(form, [&]<typename Form>(Form) {
            // This stored text has six digits and is accepted when left untouched, so the refusal
            // below comes from the retyping. "98 7" has three digits, under the minimum of 7.
            PhoneDesk<Form> desk(QStringLiteral("+61"), QStringLiteral("987 654"));
            desk.edit();
            retype(Form::phone_input(desk.form()), QStringLiteral("98 7"));
            // Set up before the save, because the box opens and is answered inside the click; its
            // labels and message can be read afterwards.
            const auto box = answer_box();
            desk.save();
            QVERIFY(box->labels.contains(QStringLiteral("Validation Error")));
            QCOMPARE(box->message, QStringLiteral("Phone number must have at least 7 digits."));
            QCOMPARE(desk.desk.page->stacked_widget->currentWidget(), desk.form());
            QCOMPARE(desk.stored(desk.id), text_column(QStringLiteral("987 654")));
        });
    }

    // A code picked back to the stored one is no change: the stored text, blanks and all.
    void a_code_picked_back_keeps_the_stored_phone_data()
    {
        QTest::addColumn<QString>("form");
        for (const QString& form : kForms) QTest::newRow(qPrintable(form)) << form;
    }
    void a_code_picked_back_keeps_the_stored_phone()
    {
        QFETCH(QString, form);
        with_form(form, [&]<typename Form>(Form) {
            // The two blanks after the code and the one at the end tell the stored text from a
            // rebuilt one: put together anew, it would have a single blank after +91.
            PhoneDesk<Form> desk(QStringLiteral("+91"), QStringLiteral("+91  98450 12345 "));
            desk.edit();
            desk.pick_code(QStringLiteral("+44"));
            desk.pick_code(QStringLiteral("+91"));
            desk.save();
            QCOMPARE(desk.stored(desk.id), text_column(QStringLiteral("+91  98450 12345 ")));
        });
    }

    // After an edit to +44 the stored phone opens on +44, and the next new record starts at the
    // laboratory's code, not at the one the form showed last.
    void a_new_record_starts_at_the_lab_code_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("lab_code");
        // +91 is also the code of the stored phone and +971 is not, so a new record that merely
        // took over the old row's code would fail in the second case.
        for (const QString& form : kForms) {
            for (const char* code : {"+91", "+971"}) {
                QTest::newRow(qPrintable(form + QStringLiteral(" at ") + QLatin1String(code))) << form << code;
            }
        }
    }
    void a_new_record_starts_at_the_lab_code()
    {
        QFETCH(QString, form);
        QFETCH(QString, lab_code);
        with_form(form, [&]<typename Form>(Form) {
            PhoneDesk<Form> desk(lab_code, QStringLiteral("+91 9876543210"));
            desk.edit();
            desk.pick_code(QStringLiteral("+44"));
            desk.save();
            QCOMPARE(desk.stored(desk.id), text_column(QStringLiteral("+44 9876543210")));

            // Opening the row again makes +44 the last code the form showed. It differs from both
            // laboratory codes, so a leftover would be noticed in either row.
            desk.edit();
            QCOMPARE(desk.shown_code(), QStringLiteral("+44"));
            QCOMPARE(Form::phone_input(desk.form())->text(), QStringLiteral("9876543210"));
            QTest::mouseClick(desk.form()->btn_cancel, Qt::LeftButton);

            // The same form widget serves for adding, so its code and number must have been reset
            // by the time it is shown.
            Form::add(*desk.desk.page);
            QCOMPARE(desk.desk.page->stacked_widget->currentWidget(), desk.form());
            QCOMPARE(desk.shown_code(), lab_code);
            QVERIFY(Form::phone_input(desk.form())->text().isEmpty());
            QTest::keyClicks(Form::name_input(desk.form()), QStringLiteral("Second"));
            QTest::keyClicks(Form::phone_input(desk.form()), QStringLiteral("9811122233"));
            desk.save();
            const qint64 added =
                desk.desk.conn().scalar(QStringLiteral("SELECT max(id) FROM %1").arg(Form::table)).toLongLong();
            // If the save had added nothing, max(id) would still be the edited row, and the check
            // below would be looking at the wrong record.
            QVERIFY(added != desk.id);
            // Only the number was typed, so the code comes from the list's starting value: at +971
            // the row holds "+971 9811122233".
            QCOMPARE(desk.stored(added), text_column(lab_code + QStringLiteral(" 9811122233")));
        });
    }
};

QTEST_MAIN(StoredPhonesTest)
#include "test_stored_phones.moc"
