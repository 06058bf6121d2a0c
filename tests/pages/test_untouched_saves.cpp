// A stored record opened with Edit and saved through the doctor, hospital, collection centre,
// patient and sample forms, over the program's database: every column the user did not change
// stays exactly as stored (NULL, empty and blank-padded texts alike), and a field the user
// changes is stored trimmed.
#include "data/connection.h"
#include "pages/clinics/clinic_form_widget.h"
#include "pages/clinics/clinics_page.h"
#include "pages/collection_centers/collection_center_form_widget.h"
#include "pages/collection_centers/collection_centers_page.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/doctors/doctors_page.h"
#include "pages/forms/patient_form_widget.h"
#include "pages/patients/patients_page.h"
#include "sample_desk.h"
#include "support/clinical_rows.h"
#include "support/page_desk.h"
#include "support/toast_texts.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QStackedWidget>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <type_traits>

namespace {

// Every column of one row as the database holds it, each as its type and its quoted value.
QStringList row_of(Db& conn, const QString& table, qint64 id)
{
    QStringList columns;
    // Asking the schema for the column names brings a column added to the table later into the
    // comparison without a change here. The names come back in table order, so two readings of the
    // same row line up entry by entry.
    for (const Record& column : conn.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table})) {
        const QString name = column.value(QStringLiteral("name")).toString();
        // typeof() and quote() keep apart values that would read the same as plain text: NULL
        // gives "address = null:NULL", an empty text "address = text:''" and a padded one "address
        // = text:' 1 Ring Rd '". A column name cannot be bound as a parameter, so it goes into the
        // statement in double quotes, while the id is bound.
        columns << name + QStringLiteral(" = ")
                       + conn.scalar(
                                 QStringLiteral("SELECT typeof(\"%1\") || ':' || quote(\"%1\") FROM %2 WHERE id = ?")
                                     .arg(name, table),
                                 {id})
                             .toString();
    }
    return columns;
}

// A list page of `Page` with one stored row, its form opened with Edit.
template <typename Page>
struct ListDesk {
    // `add_row` gets the desk's connection and returns the id of the row it stored. `desk` is
    // declared before the other members, so it is built by the time the body calls `add_row`.
    template <typename AddRow>
    ListDesk(const char* table_name, AddRow&& add_row) : table(QLatin1String(table_name))
    {
        id = add_row(desk.conn());
    }

    // Kept apart from the constructor so that a test can still rewrite the stored row; the form
    // then loads the values the test has put there.
    void open()
    {
        desk.open();
        desk.press(0, QStringLiteral("Edit"));
    }

    Db& conn() { return desk.conn(); }
    // Reads through other_connection() and not through conn(). A second SQLite connection sees
    // committed data only, so set-up has to be committed before this is called, and a save that
    // was left uncommitted does not count as stored.
    QStringList stored() { return row_of(*desk.db.other_connection(), table, id); }

    PageDesk<Page> desk;
    QString table;
    qint64 id = 0;
};

// The five form structs share no virtual interface. The test's template body uses the same names
// on each of them (desk, table, id, conn(), open(), stored(), form(), field(), saved), so a new
// form has to offer all of these.
struct DoctorForm : ListDesk<DoctorsPage> {
    DoctorForm() : ListDesk("doctors", [](Db& conn) { return add_doctor(conn, QStringLiteral("Mehta")); }) {}
    DoctorFormWidget* form() { return desk.page->form_widget; }
    // Turns a database column name into the widget that edits it. QHash::value() gives a null
    // pointer for a column that is not listed, which the test reports with the column's name
    // before it types anything.
    QWidget* field(const QString& column)
    {
        const QHash<QString, QWidget*> fields{{QStringLiteral("name"), form()->name_input},
                                              {QStringLiteral("education"), form()->education_input},
                                              {QStringLiteral("email"), form()->email_input},
                                              {QStringLiteral("address"), form()->address_input}};
        return fields.value(column);
    }
    // The toast that proves the save went through. Being static, it can be read as Form::saved
    // inside a lambda that captures nothing.
    static constexpr const char* saved = "Doctor updated successfully";
};

// The table is called "clinics" although the data rows and the toast say hospital; stored() needs
// the table's name.
struct HospitalForm : ListDesk<ClinicsPage> {
    HospitalForm() : ListDesk("clinics", [](Db& conn) { return add_clinic(conn, QStringLiteral("City Care")); }) {}
    ClinicFormWidget* form() { return desk.page->form_widget; }
    QWidget* field(const QString& column)
    {
        const QHash<QString, QWidget*> fields{{QStringLiteral("name"), form()->name_input},
                                              {QStringLiteral("address"), form()->address_input}};
        return fields.value(column);
    }
    static constexpr const char* saved = "Hospital updated successfully";
};

struct CentreForm : ListDesk<CollectionCentersPage> {
    CentreForm() : ListDesk("collection_centers", [](Db& conn) { return add_center(conn, QStringLiteral("North")); }) {}
    CollectionCenterFormWidget* form() { return desk.page->form_widget; }
    QWidget* field(const QString& column)
    {
        const QHash<QString, QWidget*> fields{{QStringLiteral("name"), form()->name_input},
                                              {QStringLiteral("address"), form()->address_input},
                                              {QStringLiteral("email"), form()->email_input},
                                              {QStringLiteral("manager_name"), form()->manager_input}};
        return fields.value(column);
    }
    static constexpr const char* saved = "Collection center updated successfully";
};

// Differs from the three structs above in how it reaches its form: through registration_form() and
// not through a form_widget member.
struct PatientForm : ListDesk<PatientsPage> {
    PatientForm() : ListDesk("patients", [](Db& conn) { return add_patient(conn, QStringLiteral("Asha")); }) {}
    PatientFormWidget* form() { return desk.page->registration_form(); }
    QWidget* field(const QString& column)
    {
        const QHash<QString, QWidget*> fields{{QStringLiteral("first_name"), form()->fname_input},
                                              {QStringLiteral("last_name"), form()->lname_input},
                                              {QStringLiteral("address"), form()->address_input}};
        return fields.value(column);
    }
    static constexpr const char* saved = "Patient updated successfully";
};

// The samples page with one sample of the desk's patient, collected by its listed collector.
struct SampleForm {
    // A sample needs a patient, a collector, a centre and a test around it, which SampleDesk
    // supplies. The sample goes in first because both statements after it use its id, and the
    // commit makes all of it visible to the second connection that stored() reads from.
    SampleForm()
    {
        id = add_sample(conn(), desk.patient, QStringLiteral("SMP-KEEP"));
        conn().execute(QStringLiteral("UPDATE samples SET collector_id = ?, center_id = ? WHERE id = ?"),
                       {desk.collector, desk.center, id});
        conn().execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (?, ?)"), {id, desk.cbc});
        conn().commit();
    }

    void open()
    {
        desk.open();
        // SampleDesk finds the row by the sample's id, where ListDesk passes 0 to its own desk.
        desk.press(id, QStringLiteral("Edit"));
    }

    Db& conn() { return desk.conn(); }
    QStringList stored() { return row_of(*desk.db.other_connection(), table, id); }
    // The address is taken so that the test body can write form()-> here as it does for the other
    // forms.
    SampleFormWidget* form() { return &desk.form(); }
    QWidget* field(const QString& column)
    {
        const QHash<QString, QWidget*> fields{{QStringLiteral("sample_id"), form()->sample_id_input},
                                              {QStringLiteral("notes"), form()->notes_input}};
        return fields.value(column);
    }
    static constexpr const char* saved = "Sample updated successfully";

    SampleDesk desk;
    QString table = QStringLiteral("samples");
    qint64 id = 0;
};

// Runs `body` with the form named `name`.
template <typename Body>
void with_form(const QString& name, Body&& body)
{
    // Turns a name known at run time into a type known at compile time. type_identity is an empty
    // tag, so no database or page is built here; that happens when `body` declares its own Form.
    if (name == QLatin1String("doctor")) return body(std::type_identity<DoctorForm>{});
    if (name == QLatin1String("hospital")) return body(std::type_identity<HospitalForm>{});
    if (name == QLatin1String("centre")) return body(std::type_identity<CentreForm>{});
    if (name == QLatin1String("patient")) return body(std::type_identity<PatientForm>{});
    if (name == QLatin1String("sample")) return body(std::type_identity<SampleForm>{});
    // A misspelt form name in the data fails the row, which would otherwise pass without having
    // checked anything.
    QFAIL(qPrintable(QStringLiteral("no form %1").arg(name)));
}

// Types `text` over what the field shows, as a user does.
void retype(QWidget* field, const QString& text)
{
    // Goes through key events on a plain QWidget, so the same steps serve a single-line input and
    // a multi-line text box, and the form sees the edit as it would see a user's.
    field->setFocus();
    QTest::keySequence(field, QKeySequence::SelectAll);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

}  // namespace

class UntouchedSavesTest : public QObject {
    Q_OBJECT

private slots:
    void only_the_changed_field_is_rewritten_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("stored");  // the row's columns as the test sets them
        QTest::addColumn<QString>("column");  // the field retyped, none for an untouched save
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");  // the retyped column as the database then holds it

        // `stored` is the text of an SQL SET clause. A row that leaves out the last three
        // arguments is an untouched save: with an empty `column` nothing is typed and the expected
        // row stays the stored one.
        const auto row = [](const char* tag, const char* form, const char* stored, const char* column = "",
                            const char* typed = "", const char* written = "") {
            // Several forms share a tag such as "blank-padded texts", so the form's name is put in
            // front to tell them apart: "doctor: blank-padded texts", "centre: blank-padded
            // texts".
            QTest::newRow(qPrintable(QLatin1String(form) + QStringLiteral(": ") + QLatin1String(tag)))
                << form << stored << column << typed << written;
        };

        row("blank-padded texts", "doctor",
            "name = '  Mehta  ', education = ' MBBS ', email = ' a@b.in ', address = ' 1 Ring Rd '");
        // commission_percent is stored as NULL as well: a save that wrote 0 in its place would
        // change the type part of the entry and fail the comparison.
        row("null texts and commission", "doctor",
            "education = NULL, contact_number = NULL, email = NULL, address = NULL, commission_percent = NULL");
        row("empty texts", "doctor", "education = '', email = '', address = ''");
        // The stored address has no @ sign, yet the save has to go through without a box because
        // the user did not touch it.
        row("an email today's check refuses", "doctor", "email = 'mehta at clinic'");
        // The typed blanks are cut from the address, while the blanks around the name and the NULL
        // education next to it have to survive the same save.
        row("the address retyped beside padded texts", "doctor", "name = ' Mehta ', education = NULL", "address",
            "  2 Hill St  ", "text:'2 Hill St'");

        row("blank-padded texts", "hospital", "name = ' City Care ', address = '  MG Road '");
        row("null texts", "hospital", "address = NULL, contact_number = NULL");
        row("the name retyped beside a null address", "hospital", "address = NULL, contact_number = NULL", "name",
            " City Care West ", "text:'City Care West'");

        row("blank-padded texts", "centre",
            "name = ' North ', address = ' Lane 2 ', email = ' n@hub.in ', manager_name = ' Ravi '");
        row("null texts", "centre", "address = NULL, phone = NULL, email = NULL, manager_name = NULL");
        row("an email today's check refuses", "centre", "email = 'north hub'");
        row("the manager retyped beside padded texts", "centre", "name = ' North ', address = NULL", "manager_name",
            " Meena ", "text:'Meena'");

        row("blank-padded texts", "patient", "first_name = ' Asha ', last_name = '  Rao', address = 'Pune  '");
        row("null texts", "patient", "last_name = '', address = NULL, phone = NULL");
        row("the address retyped beside a padded name", "patient", "first_name = ' Asha ', address = NULL", "address",
            " Pune ", "text:'Pune'");

        row("blank-padded notes", "sample", "notes = '  fasting  '");
        // collected_by is emptied although collector_id points to the desk's collector, so a save
        // that filled in that collector's name by itself is caught.
        row("null notes, empty collector name", "sample", "notes = NULL, collected_by = ''");
        row("null status", "sample", "status = NULL");
        row("the notes retyped beside an empty collector name", "sample", "collected_by = ''", "notes",
            "  haemolysed  ", "text:'haemolysed'");
    }
    void only_the_changed_field_is_rewritten()
    {
        QFETCH(QString, form);
        QFETCH(QString, stored);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // QCOMPARE and QVERIFY leave the function they stand in, here the lambda and not the test
        // method, so every step that depends on an earlier check is kept inside the lambda.
        with_form(form, [&]<typename Form>(std::type_identity<Form>) {
            Form desk;
            desk.conn().execute(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(desk.table, stored), {desk.id});
            desk.conn().commit();
            // Taken before the form opens, so that a change made by merely opening it would show
            // up too. For a retyped field one entry of this list is replaced below.
            QStringList expected = desk.stored();
            desk.open();
            QCOMPARE(desk.desk.page->stacked_widget->currentWidget(), desk.form());
            if (!column.isEmpty()) {
                QWidget* field = desk.field(column);
                QVERIFY2(field, qPrintable(column));
                retype(field, typed);
                // The " = " belongs to the search: "name = " cannot match a column whose name
                // merely begins with "name".
                const QString named = column + QStringLiteral(" = ");
                const auto at = std::find_if(expected.begin(), expected.end(),
                                             [&named](const QString& shown) { return shown.startsWith(named); });
                QVERIFY(at != expected.end());
                *at = named + written;
            }
            // Set up before the click, because a modal box would hold the click in its own event
            // loop until it is answered. If no box opens, its labels stay empty, which is what the
            // next check asks for.
            const auto box = answer_box();
            QTest::mouseClick(desk.form()->btn_save, Qt::LeftButton);
            QVERIFY2(box->labels.isEmpty(), qPrintable(box->labels.join(QLatin1Char('|'))));
            // Without this wait an untouched row would compare equal even if the save had never
            // run. The toast shows that it did, and is given up to three seconds to appear.
            QVERIFY(QTest::qWaitFor([] { return toast_texts().contains(QLatin1String(Form::saved)); }, 3000));
            QCOMPARE(desk.stored(), expected);
        });
    }
};

QTEST_MAIN(UntouchedSavesTest)
#include "test_untouched_saves.moc"
