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

#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

namespace {

using Desk = PageDesk<ClinicsPage>;
constexpr int kName = 1;
constexpr int kAddress = 2;
constexpr int kContact = 3;

qint64 add_full_clinic(Desk& desk, const QString& name, const QVariant& address, const QVariant& contact)
{
    desk.conn().execute(QStringLiteral("INSERT INTO clinics (name, address, contact_number) VALUES (?, ?, ?)"),
                        {name, address, contact});
    desk.conn().commit();
    return desk.conn().last_insert_id();
}

void type_into(QLineEdit* input, const QString& text)
{
    input->clear();
    QTest::keyClicks(input, text);
}

void refuse_writes(Desk& desk, const QString& table, const QString& when, const QString& event = "INSERT")
{
    desk.conn().execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 %3 BEGIN SELECT RAISE(ABORT, "
                                       "'refused by the test'); END")
                            .arg(event, table, when));
    desk.conn().commit();
}

QString stored_names(Desk& desk)
{
    QStringList names;
    for (const Record& row : desk.db.other_connection()->query(QStringLiteral("SELECT name FROM clinics ORDER BY id")))
        names << row.value(QStringLiteral("name")).toString();
    return names.join(QLatin1Char('|'));
}

// The selection bar's "Delete Selected (N)".
QPushButton* delete_selected_button(const ClinicsPage& page)
{
    for (QPushButton* button : page.ms_toolbar->findChildren<QPushButton*>()) {
        if (button->text().startsWith(QStringLiteral("Delete Selected"))) return button;
    }
    return nullptr;
}

}  // namespace

class ClinicsPageTest : public QObject {
    Q_OBJECT

private slots:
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
        QCOMPARE(desk.page->table->item(0, kAddress)->foreground().color(), QColor(current_theme.text_secondary));
        QCOMPARE(desk.page->table->horizontalHeaderItem(kContact)->text(), QStringLiteral("Contact Number"));
        QVERIFY(desk.page->ms_toolbar->isHidden());
        QCOMPARE(desk.ribbon.nav_bar->search_input->placeholderText(), QStringLiteral("Search hospitals..."));
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("case and blanks") << "  CITY  " << QStringList{"City Care"};
        QTest::newRow("address") << "ring road" << QStringList{"Apex Care"};
        QTest::newRow("placeholder") << "not provided" << QStringList{"City Care", "Zen Clinic"};
        QTest::newRow("an id is not searched") << "#id" << QStringList{};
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
        desk.conn().execute(
            QStringLiteral("INSERT INTO clinics (id, name, address, contact_number) "
                           "VALUES (7777, 'Zen Clinic', 'Mall Rd', NULL)"));
        desk.conn().commit();
        desk.open();
        desk.search(text == QStringLiteral("#id") ? QStringLiteral("7777") : text);
        QCOMPARE(desk.visible(kName), names);
    }

    void a_reload_keeps_the_search()
    {
        Desk desk;
        add_clinic(desk.conn(), QStringLiteral("Apex Care"));
        desk.open();
        desk.search(QStringLiteral("apex"));
        add_clinic(desk.conn(), QStringLiteral("Zen Clinic"));
        desk.page->refresh_data();
        // Asked for while the first runs: it follows and fills the new row too.
        desk.page->refresh_data();
        desk.settle();
        QCOMPARE(desk.page->table->rowCount(), 2);
        QCOMPARE(desk.visible(kName), QStringList{"Apex Care"});
    }

    void add_edit_and_delete_as_the_desk_does()
    {
        Desk desk;
        desk.open();
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        ClinicFormWidget* form = desk.page->form_widget;
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
        QCOMPARE(form->header_label->text(), QStringLiteral("Add New Hospital"));
        QVERIFY(!desk.ribbon.nav_bar->search_input->isVisible());
        QVERIFY(!desk.ribbon_button(QStringLiteral("New")));
        type_into(form->name_input, QStringLiteral("  City Care  "));
        type_into(form->contact_input, QStringLiteral("98765 43210"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Hospital added successfully")));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        QVERIFY(desk.ribbon_button(QStringLiteral("New")));
        QCOMPARE(desk.visible(kContact), QStringList{"+91 98765 43210"});
        const std::unique_ptr<Db> other = desk.db.other_connection();
        QCOMPARE(other->scalar(QStringLiteral("SELECT address FROM clinics")), QVariant(QString()));

        desk.press(0, QStringLiteral("Edit"));
        QCOMPARE(form->header_label->text(), QStringLiteral("Edit Hospital"));
        QCOMPARE(form->contact_input->text(), QStringLiteral("+91 98765 43210"));
        type_into(form->address_input, QStringLiteral("12 Ring Road"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Hospital updated successfully")));
        QCOMPARE(desk.visible(kAddress), QStringList{"12 Ring Road"});
        QCOMPARE(other->scalar(QStringLiteral("SELECT contact_number FROM clinics")).toString(),
                 QStringLiteral("+91 98765 43210"));

        const qint64 doctor = add_doctor(desk.conn(), QStringLiteral("Mehta"),
                                         desk.conn().scalar(QStringLiteral("SELECT id FROM clinics")));
        const auto question = answer_box(QStringLiteral("Yes"));
        desk.press(0, QStringLiteral("Delete"));
        QVERIFY(question->labels.contains(QStringLiteral("Confirm Delete")));
        QCOMPARE(question->message,
                 QStringLiteral("Are you sure you want to delete this hospital?\n\nThis action cannot be undone."));
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Hospital deleted successfully")));
        QCOMPARE(desk.page->table->rowCount(), 0);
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

    void a_refused_save_changes_nothing_and_keeps_the_form_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("add") << false;
        QTest::newRow("edit") << true;
    }
    void a_refused_save_changes_nothing_and_keeps_the_form()
    {
        QFETCH(bool, editing);
        Desk desk;
        add_full_clinic(desk, QStringLiteral("City Care"), QStringLiteral("Old Road"), QVariant());
        refuse_writes(desk, QStringLiteral("clinics"), QString(), editing ? "UPDATE" : "INSERT");
        desk.open();
        if (editing) {
            desk.press(0, QStringLiteral("Edit"));
        } else {
            desk.page->add_clinic();
        }
        ClinicFormWidget* form = desk.page->form_widget;
        type_into(form->name_input, QStringLiteral("Metro Care"));
        type_into(form->address_input, QStringLiteral("New Road"));
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        QCOMPARE(shown->message, QStringLiteral("Failed to save:\nrefused by the test"));
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(stored_names(desk), QStringLiteral("City Care"));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 1);
        QCOMPARE(form->name_input->text(), QStringLiteral("Metro Care"));
        QCOMPARE(form->address_input->text(), QStringLiteral("New Road"));
    }

    void a_data_layer_refusal_is_a_validation_error_that_stores_nothing()
    {
        Desk desk;
        desk.open();
        desk.page->add_clinic();
        // Written first, then refused: the whole save goes back.
        const auto shown = answer_box();
        desk.page->_save_form_data({{QStringLiteral("address"), QStringLiteral("No name")}}, QVariant());
        QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
        QVERIFY(shown->message.contains(QStringLiteral("name")));
        QCOMPARE(desk.db.count(QStringLiteral("clinics")), 0);
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 1);
    }

    void a_vanished_row_is_not_found_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("edit") << "Edit";
        QTest::newRow("delete") << "Delete";
        QTest::newRow("save of an open edit") << "Save";
    }
    void a_vanished_row_is_not_found()
    {
        QFETCH(QString, action);
        Desk desk;
        const qint64 id = add_clinic(desk.conn(), QStringLiteral("City Care"));
        desk.open();
        if (action == QStringLiteral("Save")) desk.press(0, QStringLiteral("Edit"));
        auto other = desk.db.other_connection();
        other->execute(QStringLiteral("DELETE FROM clinics WHERE id = ?"), {id});
        other->commit();
        if (action == QStringLiteral("Delete")) answer_box(QStringLiteral("Yes"));
        const auto shown = answer_box();
        if (action == QStringLiteral("Save")) {
            QTest::mouseClick(desk.page->form_widget->btn_save, Qt::LeftButton);
        } else {
            desk.press(0, action);
        }
        QVERIFY(shown->labels.contains(QStringLiteral("Not Found")));
        QCOMPARE(shown->message, QStringLiteral("This hospital was not found. It may have been deleted."));
        QVERIFY(!toast_texts().contains(QStringLiteral("Hospital updated successfully")));
        QVERIFY(!toast_texts().contains(QStringLiteral("Hospital deleted successfully")));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), action == QStringLiteral("Save") ? 1 : 0);
        desk.settle();
        QCOMPARE(desk.page->table->rowCount(), 0);
        QCOMPARE(desk.db.count(QStringLiteral("clinics")), 0);
    }

    void a_failed_delete_rolls_back()
    {
        Desk desk;
        add_clinic(desk.conn(), QStringLiteral("City Care"));
        // The clinic goes, then its doctor's update is refused: neither stays.
        add_doctor(desk.conn(), QStringLiteral("Mehta"), desk.conn().scalar(QStringLiteral("SELECT id FROM clinics")));
        refuse_writes(desk, QStringLiteral("doctors"), QString(), "UPDATE");
        desk.open();
        answer_box(QStringLiteral("Yes"));
        const auto shown = answer_box();
        desk.press(0, QStringLiteral("Delete"));
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        QCOMPARE(shown->message, QStringLiteral("Failed to delete clinic:\nrefused by the test"));
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(desk.db.count(QStringLiteral("clinics")), 1);
        QVERIFY(!desk.conn().scalar(QStringLiteral("SELECT clinic_id FROM doctors")).isNull());
    }

    void bulk_delete_goes_on_past_a_refused_row()
    {
        Desk desk;
        for (const char* name : {"Apex Care", "City Care", "Zen Clinic"})
            add_clinic(desk.conn(), QString::fromLatin1(name));
        refuse_writes(desk, QStringLiteral("clinics"), QStringLiteral("WHEN OLD.name = 'City Care'"), "DELETE");
        desk.open();
        desk.page->table->select_all_visible();
        QVERIFY(desk.page->ms_toolbar->isVisible());
        const auto question = answer_box(QStringLiteral("Yes"));
        const auto failure = answer_box();
        QTest::mouseClick(delete_selected_button(*desk.page), Qt::LeftButton);
        QVERIFY(question->labels.contains(QStringLiteral("Confirm Bulk Delete")));
        QCOMPARE(question->message, QStringLiteral("Delete 3 selected hospital(s)?\n\nThis cannot be undone."));
        QVERIFY(failure->labels.contains(QStringLiteral("Partial Error")));
        QCOMPARE(failure->message, QStringLiteral("1 deletion(s) failed."));
        desk.settle();
        QCOMPARE(stored_names(desk), QStringLiteral("City Care"));
        QCOMPARE(desk.visible(kName), QStringList{"City Care"});
        QVERIFY(!toast_texts().contains(QStringLiteral("3 hospital(s) deleted")));
    }

    void bulk_delete_of_visible_ticks()
    {
        Desk desk;
        for (const char* name : {"Apex Care", "City Care", "Zen Clinic"})
            add_clinic(desk.conn(), QString::fromLatin1(name));
        desk.open();
        for (int row = 0; row < 3; ++row) desk.page->table->set_row_checked(row, true);
        desk.search(QStringLiteral("care"));
        const auto question = answer_box(QStringLiteral("Yes"));
        desk.page->_delete_selected_clinics();
        QCOMPARE(question->message, QStringLiteral("Delete 2 selected hospital(s)?\n\nThis cannot be undone."));
        desk.settle();
        QCOMPARE(stored_names(desk), QStringLiteral("Zen Clinic"));
        QVERIFY(toast_texts().contains(QStringLiteral("2 hospital(s) deleted")));
    }

    void rights_data()
    {
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<bool>("has_new");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("read only") << R"({"clinics": ["read"]})" << false << QStringList{};
        QTest::newRow("create") << R"({"clinics": ["read", "create"]})" << true << QStringList{};
        QTest::newRow("update") << R"({"clinics": ["read", "update"]})" << false << QStringList{"Edit"};
        QTest::newRow("delete") << R"({"clinics": ["read", "delete"]})" << false << QStringList{"Delete"};
    }
    void rights()
    {
        QFETCH(QString, permissions);
        QFETCH(bool, has_new);
        QFETCH(QStringList, buttons);
        Desk desk(QStringLiteral("staff"), permissions);
        add_clinic(desk.conn(), QStringLiteral("City Care"));
        desk.open();
        QCOMPARE(desk.ribbon_button(QStringLiteral("New")) != nullptr, has_new);
        QCOMPARE(desk.tooltips_of(0), buttons);
    }

    void refused_rights_show_access_denied_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << "add"
                             << "You don't have local staff permission to add in Clinics.";
        QTest::newRow("bulk delete") << "bulk"
                                     << "You don't have local staff permission to delete in Clinics.";
    }
    void refused_rights_show_access_denied()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        Desk desk(QStringLiteral("staff"), R"({"clinics": ["read"]})");
        add_clinic(desk.conn(), QStringLiteral("City Care"));
        desk.open();
        desk.page->table->set_row_checked(0, true);
        const auto denied = answer_box();
        if (action == QStringLiteral("add")) {
            desk.page->add_clinic();
        } else {
            desk.page->_delete_selected_clinics();
        }
        QVERIFY(denied->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(denied->message, message);
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        QCOMPARE(desk.db.count(QStringLiteral("clinics")), 1);
    }
};

QTEST_MAIN(ClinicsPageTest)
#include "test_clinics_page.moc"
