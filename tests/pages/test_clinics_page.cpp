/*
 * Drives the clinics page against a real database: the list with its placeholders, the search, and
 * adding, editing and deleting through the same buttons a user presses. Each test makes its own
 * Desk, stores rows before open() where it needs them, and calls settle() after a save or delete
 * before it looks at the toasts, the table and the database. Stack index 0 is the list and 1 the
 * form. The screen says "hospital" where the code and the table say "clinic".
 */
#include "data/connection.h"
#include "pages/clinics/clinic_form_widget.h"
#include "pages/clinics/clinics_page.h"
#include "support/clinical_rows.h"
#include "support/page_desk.h"
#include "support/toast_texts.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/multi_select_toolbar.h"

#include <QBrush>
#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

#include <optional>

namespace {

using Desk = PageDesk<ClinicsPage>;
// Column indexes of the page's table; a change in the order of its columns has to be followed
// here.
constexpr int kName = 1;
constexpr int kAddress = 2;
constexpr int kContact = 3;

// Writes the row directly, past the form, so a test can store a NULL or an empty string as it
// likes. An invalid QVariant stands for NULL.
qint64 add_full_clinic(Desk& desk, const QString& name, const QVariant& address, const QVariant& contact)
{
    desk.conn().execute(QStringLiteral("INSERT INTO clinics (name, address, contact_number) VALUES (?, ?, ?)"),
                        {name, address, contact});
    desk.conn().commit();
    return desk.conn().last_insert_id();
}

// Clears first, because a form opened for editing comes with its fields filled and the keys would
// be added to the old text.
void type_into(QLineEdit* input, const QString& text)
{
    input->clear();
    QTest::keyClicks(input, text);
}

}  // namespace

class ClinicsPageTest : public QObject {
    Q_OBJECT

private slots:
    // The rows go in out of order, so the sorting is the page's own. The two equal names keep the
    // order in which they were stored, the one without an address first. A NULL and an empty
    // contact both read "Not Provided".
    void listed_by_name_with_placeholders()
    {
        Desk desk;
        add_full_clinic(desk, QStringLiteral("zeta care"), QStringLiteral("1 Hill Rd"), QStringLiteral("+91 98450"));
        add_full_clinic(desk, QStringLiteral("Apex Care"), QVariant(), QStringLiteral(""));
        add_full_clinic(desk, QStringLiteral("Apex Care"), QStringLiteral("2 Lake Rd"), QVariant());
        desk.open();
        QCOMPARE(desk.visible(kName), (QStringList{"Apex Care", "Apex Care", "zeta care"}));
        QCOMPARE(desk.visible(kAddress), (QStringList{"Not Provided", "2 Lake Rd", "1 Hill Rd"}));
        QCOMPARE(desk.visible(kContact), (QStringList{"Not Provided", "Not Provided", "+91 98450"}));
        const ListTableModel* rows = desk.page->list_table->rows();
        // The placeholder is set apart from real text by the secondary colour.
        QCOMPARE(rows->index(0, kAddress).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(current_theme.text_secondary));
        QCOMPARE(rows->headerData(kContact, Qt::Horizontal).toString(), QStringLiteral("Contact Number"));
        QVERIFY(desk.page->ms_toolbar->isHidden());
        QCOMPARE(desk.ribbon.nav_bar->search_input->placeholderText(), QStringLiteral("Search hospitals..."));
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("case and blanks") << "  CITY  " << QStringList{"City Care"};
        QTest::newRow("address") << "ring road" << QStringList{"Apex Care"};
        // The search goes by what the cells show: City Care has no address and Zen Clinic no
        // contact, so both match the placeholder, while Apex Care has both.
        QTest::newRow("placeholder") << "not provided" << QStringList{"City Care", "Zen Clinic"};
        QTest::newRow("an id is not searched") << "#id" << QStringList{};
        // Taken as part of a query this would match every row; taken as text it matches none.
        QTest::newRow("injection text is text") << "%' OR 1=1 --" << QStringList{};
        QTest::newRow("empty shows all") << "" << QStringList{"Apex Care", "City Care", "Zen Clinic"};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Desk desk;
        add_full_clinic(desk, QStringLiteral("Apex Care"), QStringLiteral("4 Ring Road"), QStringLiteral("+91 98450"));
        add_full_clinic(desk, QStringLiteral("City Care"), QVariant(), QStringLiteral("+91 88888"));
        // The id is set by hand to 7777, a number found in no other field, so a hit on it could
        // only come from the id.
        desk.conn().execute(
            QStringLiteral("INSERT INTO clinics (id, name, address, contact_number) "
                           "VALUES (7777, 'Zen Clinic', 'Mall Rd', NULL)"));
        desk.conn().commit();
        desk.open();
        // "#id" is a marker in the data rows, replaced here by the id stored above.
        desk.search(text == QStringLiteral("#id") ? QStringLiteral("7777") : text);
        QCOMPARE(desk.visible(kName), names);
    }

    // One clinic is followed through its whole life, each step resting on the row the step before
    // left behind. The form pointer taken at the first click is used again for the edit, so the
    // page has to keep one form for both.
    void add_edit_and_delete_as_the_desk_does()
    {
        Desk desk;
        desk.open();
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        ClinicFormWidget* form = desk.page->form_widget;
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
        QCOMPARE(form->header_label->text(), QStringLiteral("Add New Hospital"));
        QVERIFY(!desk.ribbon.nav_bar->search_input->isVisible());
        // With the form open the ribbon has no "New" button to find; it has to be back once the
        // list returns.
        QVERIFY(!desk.ribbon_button(QStringLiteral("New")));
        type_into(form->name_input, QStringLiteral("  City Care  "));
        type_into(form->contact_input, QStringLiteral("98765 43210"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Hospital added successfully")));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        QVERIFY(desk.ribbon_button(QStringLiteral("New")));
        // Typed without a code, the number is stored and shown with +91 in front.
        QCOMPARE(desk.visible(kContact), QStringList{"+91 98765 43210"});
        // A second connection sees what has been committed, so a save left in an open transaction
        // would not pass.
        const std::unique_ptr<Db> other = desk.db.other_connection();
        QCOMPARE(other->scalar(QStringLiteral("SELECT address FROM clinics")), QVariant(QString()));

        desk.press(0, QStringLiteral("Edit"));
        QCOMPARE(form->header_label->text(), QStringLiteral("Edit Hospital"));
        // The stored "+91 98765 43210" is split again into code and number. Only the address is
        // changed, and the contact has to come out as it went in, not with a second +91.
        QCOMPARE(form->phone_country_combo->currentData().toString(), QStringLiteral("+91"));
        QCOMPARE(form->contact_input->text(), QStringLiteral("98765 43210"));
        type_into(form->address_input, QStringLiteral("12 Ring Road"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Hospital updated successfully")));
        QCOMPARE(desk.visible(kAddress), QStringList{"12 Ring Road"});
        QCOMPARE(other->scalar(QStringLiteral("SELECT contact_number FROM clinics")).toString(),
                 QStringLiteral("+91 98765 43210"));

        // Gives the clinic a doctor, so the delete has a row that refers to it.
        const qint64 doctor = add_doctor(desk.conn(), QStringLiteral("Mehta"),
                                         desk.conn().scalar(QStringLiteral("SELECT id FROM clinics")));
        // Set up before the click that raises the question; what the box said is read once the
        // click has returned.
        const auto question = answer_box(QStringLiteral("Yes"));
        desk.press(0, QStringLiteral("Delete"));
        QVERIFY(question->labels.contains(QStringLiteral("Confirm Delete")));
        QCOMPARE(question->message,
                 QStringLiteral("Are you sure you want to delete this hospital?\n\nThis action cannot be undone."));
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Hospital deleted successfully")));
        QCOMPARE(desk.page->list_table->row_count(), 0);
        // Its doctor stays, without a hospital.
        QVERIFY(other->scalar(QStringLiteral("SELECT clinic_id FROM doctors WHERE id = ?"), {doctor}).isNull());
    }

    void a_delete_answered_no_keeps_the_row()
    {
        Desk desk;
        add_clinic(desk.conn(), QStringLiteral("City Care"));
        desk.open();
        answer_box(QStringLiteral("No"));
        desk.press(0, QStringLiteral("Delete"));
        desk.settle();
        QCOMPARE(desk.db.count(QStringLiteral("clinics")), 1);
        QVERIFY(!toast_texts().contains(QStringLiteral("Hospital deleted successfully")));
    }

    // Calls the page's save step directly with an empty name, so the form's own checks play no
    // part and the refusal comes from below.
    void a_data_layer_refusal_is_a_validation_error_that_stores_nothing()
    {
        Desk desk;
        desk.open();
        desk.page->add_clinic();
        // Written first, then refused: the whole save goes back.
        const auto shown = answer_box();
        desk.page->_save_form_data(
            Clinic{.id = 0, .name = {}, .address = QStringLiteral("No name"), .contact_number = {}}, std::nullopt);
        QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
        QVERIFY(shown->message.contains(QStringLiteral("name"), Qt::CaseInsensitive));
        QCOMPARE(desk.db.count(QStringLiteral("clinics")), 0);
        // An open transaction here would mean that the failed save was never rolled back, and
        // later writes would join it.
        QVERIFY(!desk.conn().in_transaction());
        // The form stays open, so what was entered can be corrected.
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 1);
    }
};

QTEST_MAIN(ClinicsPageTest)
#include "test_clinics_page.moc"
