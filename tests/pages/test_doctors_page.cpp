#include "data/connection.h"
#include "pages/doctors/doctor_cells.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/doctors/doctors_page.h"
#include "support/clinical_rows.h"
#include "support/page_desk.h"
#include "support/toast_texts.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/multi_select_toolbar.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

namespace {

using Desk = PageDesk<DoctorsPage>;
constexpr int kName = 1;
constexpr int kEducation = 2;
constexpr int kHospital = 3;
constexpr int kContact = 4;
constexpr int kEmail = 5;
constexpr int kCommission = 6;
constexpr int kWaitMs = 5000;

void type_into(QLineEdit* input, const QString& text)
{
    input->clear();
    QTest::keyClicks(input, text);
}

void refuse_writes(Desk& desk, const QString& event, const QString& when = {})
{
    desk.conn().execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON doctors %2 BEGIN SELECT RAISE(ABORT, "
                                       "'refused by the test'); END")
                            .arg(event, when));
    desk.conn().commit();
}

QString stored_names(Desk& desk)
{
    QStringList names;
    for (const Record& row : desk.db.other_connection()->query(QStringLiteral("SELECT name FROM doctors ORDER BY id")))
        names << row.value(QStringLiteral("name")).toString();
    return names.join(QLatin1Char('|'));
}

QPushButton* delete_selected_button(const DoctorsPage& page)
{
    for (QPushButton* button : page.ms_toolbar->findChildren<QPushButton*>()) {
        if (button->text().startsWith(QStringLiteral("Delete Selected"))) return button;
    }
    return nullptr;
}

}  // namespace

class DoctorsPageTest : public QObject {
    Q_OBJECT

private slots:
    void cell_texts_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("commission");
        QTest::addColumn<QString>("shown_name");
        QTest::addColumn<QString>("shown_commission");
        QTest::newRow("bare name") << QVariant("Alpha Beta") << QVariant(12.5) << "Dr. Alpha Beta"
                                   << "12.50%";
        QTest::newRow("blanks around") << QVariant("  Alpha Beta  ") << QVariant(33.333) << "Dr. Alpha Beta"
                                       << "33.33%";
        QTest::newRow("prefix without a blank") << QVariant("Dr.Alpha") << QVariant(7) << "Dr.Alpha"
                                                << "7.00%";
        QTest::newRow("prefix after blanks kept as stored") << QVariant("  Dr. Alpha") << QVariant(100) << "  Dr. Alpha"
                                                            << "100.00%";
        QTest::newRow("lower case is no prefix") << QVariant("dr. alpha") << QVariant(0) << "Dr. dr. alpha"
                                                 << "0.00%";
        QTest::newRow("upper case is no prefix") << QVariant("DR. ALPHA") << QVariant() << "Dr. DR. ALPHA"
                                                 << "0.00%";
        QTest::newRow("no dot") << QVariant("Dr Alpha") << QVariant(0.0) << "Dr. Dr Alpha"
                                << "0.00%";
        QTest::newRow("another title") << QVariant("Prof. Alpha") << QVariant(0.005) << "Dr. Prof. Alpha"
                                       << "0.01%";
    }
    void cell_texts()
    {
        QFETCH(QVariant, name);
        QFETCH(QVariant, commission);
        QFETCH(QString, shown_name);
        QFETCH(QString, shown_commission);
        QCOMPARE(doctor_display_name(name), shown_name);
        QCOMPARE(commission_text(commission), shown_commission);
        // The same through the list, from a stored row.
        Desk desk;
        desk.conn().execute(QStringLiteral("INSERT INTO doctors (name, commission_percent) VALUES (?, ?)"),
                            {name, commission});
        desk.conn().commit();
        desk.open();
        QCOMPARE(desk.visible(kName), QStringList{shown_name});
        QCOMPARE(desk.visible(kCommission), QStringList{shown_commission});
    }

    void placeholders_are_muted_and_searchable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("dr. in any case and blanks") << "  DR.  " << QStringList{"Dr. Sen", "Dr. Mehta"};
        QTest::newRow("placeholder") << "not provided" << QStringList{"Dr. Sen"};
        QTest::newRow("no hospital") << "no hospital" << QStringList{"Dr. Sen"};
        QTest::newRow("hospital name") << "city" << QStringList{"Dr. Mehta"};
        QTest::newRow("percent sign") << "%" << QStringList{"Dr. Sen", "Dr. Mehta"};
        QTest::newRow("commission") << "12.50" << QStringList{"Dr. Mehta"};
        QTest::newRow("an id is not searched") << "#id" << QStringList{};
        QTest::newRow("injection text is text") << "' OR 1=1 --" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{"Dr. Sen", "Dr. Mehta"};
    }
    void placeholders_are_muted_and_searchable()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Desk desk;
        const qint64 city = add_clinic(desk.conn(), QStringLiteral("City Care"));
        desk.conn().execute(
            QStringLiteral("INSERT INTO doctors (id, name, education, clinic_id, contact_number, email, "
                           "commission_percent, created_at) VALUES (4444, 'Mehta', 'MBBS', ?, '+91 98450', "
                           "'m@city.in', 12.5, '2026-01-01 10:00:00')"),
            {city});
        desk.conn().commit();
        // A hospital row that no longer exists reads as none.
        desk.conn().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        desk.conn().execute(
            QStringLiteral("INSERT INTO doctors (id, name, clinic_id, created_at) "
                           "VALUES (7777, 'Sen', 999, '2026-01-02 10:00:00')"));
        desk.conn().commit();
        desk.conn().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        desk.open();
        if (text.isEmpty()) {
            QCOMPARE(desk.visible(kHospital), (QStringList{"No Hospital", "City Care"}));
            QCOMPARE(desk.visible(kEducation), (QStringList{"Not Provided", "MBBS"}));
            QCOMPARE(desk.visible(kContact), (QStringList{"Not Provided", "+91 98450"}));
            QCOMPARE(desk.visible(kEmail), (QStringList{"Not Provided", "m@city.in"}));
            const QColor muted(current_theme.text_secondary);
            for (const int column : {kEducation, kHospital, kContact, kEmail}) {
                QCOMPARE(desk.page->table->item(0, column)->foreground().color(), muted);
                QVERIFY(desk.page->table->item(1, column)->foreground().color() != muted);
            }
        }
        desk.search(text == QStringLiteral("#id") ? QStringLiteral("7777") : text);
        QCOMPARE(desk.visible(kName), names);
    }

    void a_reload_keeps_the_search()
    {
        Desk desk;
        add_doctor(desk.conn(), QStringLiteral("Mehta"));
        desk.open();
        desk.search(QStringLiteral("meh"));
        add_doctor(desk.conn(), QStringLiteral("Sen"));
        desk.page->refresh_data();
        desk.page->refresh_data();
        desk.settle();
        QCOMPARE(desk.page->table->rowCount(), 2);
        QCOMPARE(desk.visible(kName), QStringList{"Dr. Mehta"});
    }

    void add_edit_and_delete_as_the_desk_does()
    {
        Desk desk;
        const qint64 city = add_clinic(desk.conn(), QStringLiteral("City Care"));
        add_clinic(desk.conn(), QStringLiteral("Zen Clinic"));
        desk.open();
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        DoctorFormWidget* form = desk.page->form_widget;
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
        QCOMPARE(form->header_label->text(), QStringLiteral("Add New Doctor"));
        QVERIFY(!desk.ribbon.nav_bar->search_input->isVisible());
        QVERIFY(!desk.ribbon_button(QStringLiteral("New")));
        // A new doctor files under no hospital until one is picked.
        QCOMPARE(form->clinic_combo->currentIndex(), 0);
        type_into(form->name_input, QStringLiteral("  Mehta  "));
        form->title_combo->setCurrentIndex(form->title_combo->findText(QStringLiteral("Prof.")));
        form->commission_input->setValue(12.5);
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Doctor added successfully")));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        QVERIFY(desk.ribbon_button(QStringLiteral("New")));
        QCOMPARE(desk.visible(kName), QStringList{"Dr. Mehta"});
        QCOMPARE(desk.visible(kHospital), QStringList{"No Hospital"});
        QCOMPARE(desk.visible(kCommission), QStringList{"12.50%"});
        const std::unique_ptr<Db> other = desk.db.other_connection();
        const Record stored = *other->query_one(QStringLiteral("SELECT * FROM doctors"));
        QCOMPARE(stored.value(QStringLiteral("name")).toString(), QStringLiteral("Mehta"));
        QVERIFY(stored.value(QStringLiteral("clinic_id")).isNull());

        desk.press(0, QStringLiteral("Edit"));
        QCOMPARE(form->header_label->text(), QStringLiteral("Edit Doctor"));
        // The title was never stored.
        QCOMPARE(form->title_combo->currentText(), QStringLiteral("Dr."));
        QCOMPARE(form->commission_input->text(), QStringLiteral("12.50 %"));
        form->clinic_combo->setCurrentIndex(form->clinic_combo->findData(city));
        type_into(form->email_input, QStringLiteral("mehta@city.in"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Doctor updated successfully")));
        QCOMPARE(desk.visible(kHospital), QStringList{"City Care"});
        QCOMPARE(desk.visible(kEmail), QStringList{"mehta@city.in"});

        const qint64 patient = add_patient(desk.conn(), QStringLiteral("Asha"));
        const qint64 report = add_report(desk.conn(), patient, add_test(desk.conn(), QStringLiteral("CBC")),
                                         stored.value(QStringLiteral("id")));
        const auto question = answer_box(QStringLiteral("Yes"));
        desk.press(0, QStringLiteral("Delete"));
        QVERIFY(question->labels.contains(QStringLiteral("Confirm Delete")));
        QCOMPARE(question->message,
                 QStringLiteral("Are you sure you want to delete this doctor?\n\nThis action cannot be undone."));
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Doctor deleted successfully")));
        QCOMPARE(desk.page->table->rowCount(), 0);
        QVERIFY(
            other->scalar(QStringLiteral("SELECT referral_doctor_id FROM reports WHERE id = ?"), {report}).isNull());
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
        add_doctor(desk.conn(), QStringLiteral("Mehta"));
        refuse_writes(desk, editing ? QStringLiteral("UPDATE") : QStringLiteral("INSERT"));
        desk.open();
        if (editing) {
            desk.press(0, QStringLiteral("Edit"));
        } else {
            desk.page->add_doctor();
        }
        DoctorFormWidget* form = desk.page->form_widget;
        type_into(form->name_input, QStringLiteral("Sen"));
        type_into(form->address_input, QStringLiteral("4 Lake View"));
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        QCOMPARE(shown->message, QStringLiteral("Failed to save:\nrefused by the test"));
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(stored_names(desk), QStringLiteral("Mehta"));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 1);
        QCOMPARE(form->name_input->text(), QStringLiteral("Sen"));
        QCOMPARE(form->address_input->text(), QStringLiteral("4 Lake View"));
        QVERIFY(!toast_texts().contains(QStringLiteral("Doctor added successfully")));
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
        const qint64 id = add_doctor(desk.conn(), QStringLiteral("Mehta"));
        desk.open();
        if (action == QStringLiteral("Save")) desk.press(0, QStringLiteral("Edit"));
        auto other = desk.db.other_connection();
        other->execute(QStringLiteral("DELETE FROM doctors WHERE id = ?"), {id});
        other->commit();
        if (action == QStringLiteral("Delete")) answer_box(QStringLiteral("Yes"));
        const auto shown = answer_box();
        if (action == QStringLiteral("Save")) {
            QTest::mouseClick(desk.page->form_widget->btn_save, Qt::LeftButton);
        } else {
            desk.press(0, action);
        }
        QVERIFY(shown->labels.contains(QStringLiteral("Not Found")));
        QCOMPARE(shown->message, QStringLiteral("This doctor was not found. It may have been deleted."));
        QVERIFY(!toast_texts().contains(QStringLiteral("Doctor updated successfully")));
        QVERIFY(!toast_texts().contains(QStringLiteral("Doctor deleted successfully")));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), action == QStringLiteral("Save") ? 1 : 0);
        desk.settle();
        QCOMPARE(desk.page->table->rowCount(), 0);
        QCOMPARE(desk.db.count(QStringLiteral("doctors")), 0);
    }

    void a_failed_delete_rolls_back()
    {
        Desk desk;
        const qint64 doctor = add_doctor(desk.conn(), QStringLiteral("Mehta"));
        const qint64 patient = add_patient(desk.conn(), QStringLiteral("Asha"));
        add_report(desk.conn(), patient, add_test(desk.conn(), QStringLiteral("CBC")), doctor);
        // The doctor goes, then the report's update is refused: neither stays.
        desk.conn().execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON reports BEGIN "
                           "SELECT RAISE(ABORT, 'refused by the test'); END"));
        desk.conn().commit();
        desk.open();
        answer_box(QStringLiteral("Yes"));
        const auto shown = answer_box();
        desk.press(0, QStringLiteral("Delete"));
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        QCOMPARE(shown->message, QStringLiteral("Failed to delete doctor:\nrefused by the test"));
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(desk.db.count(QStringLiteral("doctors")), 1);
        QCOMPARE(desk.conn().scalar(QStringLiteral("SELECT referral_doctor_id FROM reports")).toLongLong(), doctor);
    }

    void bulk_delete_goes_on_past_a_refused_row()
    {
        Desk desk;
        for (const char* name : {"Mehta", "Sen", "Nair"}) add_doctor(desk.conn(), QString::fromLatin1(name));
        refuse_writes(desk, QStringLiteral("DELETE"), QStringLiteral("WHEN OLD.name = 'Sen'"));
        desk.open();
        desk.page->table->select_all_visible();
        const auto question = answer_box(QStringLiteral("Yes"));
        const auto failure = answer_box();
        QTest::mouseClick(delete_selected_button(*desk.page), Qt::LeftButton);
        QVERIFY(question->labels.contains(QStringLiteral("Confirm Bulk Delete")));
        QCOMPARE(question->message, QStringLiteral("Delete 3 selected doctor(s)?\n\nThis cannot be undone."));
        QVERIFY(failure->labels.contains(QStringLiteral("Partial Error")));
        QCOMPARE(failure->message, QStringLiteral("1 deletion(s) failed."));
        desk.settle();
        QCOMPARE(stored_names(desk), QStringLiteral("Sen"));
        QVERIFY(!toast_texts().contains(QStringLiteral("3 doctor(s) deleted")));
    }

    void bulk_delete_of_every_tick()
    {
        Desk desk;
        for (const char* name : {"Mehta", "Sen", "Nair"}) add_doctor(desk.conn(), QString::fromLatin1(name));
        desk.open();
        desk.page->table->select_all_visible();
        answer_box(QStringLiteral("Yes"));
        desk.page->_delete_selected_doctors();
        desk.settle();
        QCOMPARE(desk.db.count(QStringLiteral("doctors")), 0);
        QVERIFY(toast_texts().contains(QStringLiteral("3 doctor(s) deleted")));
    }

    void without_rights_the_desk_only_reads()
    {
        Desk desk(QStringLiteral("staff"), R"({"doctors": ["read"]})");
        add_doctor(desk.conn(), QStringLiteral("Mehta"));
        desk.open();
        QVERIFY(!desk.ribbon_button(QStringLiteral("New")));
        QCOMPARE(desk.tooltips_of(0), QStringList{});
        desk.page->table->select_all_visible();
        const auto denied = answer_box();
        QTest::mouseClick(delete_selected_button(*desk.page), Qt::LeftButton);
        QVERIFY(denied->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(denied->message, QStringLiteral("You don't have local staff permission to delete in Doctors."));
        QCOMPARE(desk.db.count(QStringLiteral("doctors")), 1);
        const auto add_denied = answer_box();
        desk.page->add_doctor();
        QCOMPARE(add_denied->message, QStringLiteral("You don't have local staff permission to add in Doctors."));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
    }

    void each_right_shows_its_button_data()
    {
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<bool>("has_new");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("create") << R"({"doctors": ["read", "create"]})" << true << QStringList{};
        QTest::newRow("update") << R"({"doctors": ["read", "update"]})" << false << QStringList{"Edit"};
        QTest::newRow("delete") << R"({"doctors": ["read", "delete"]})" << false << QStringList{"Delete"};
        QTest::newRow("all") << R"({"doctors": ["read", "create", "update", "delete"]})" << true
                             << QStringList{"Edit", "Delete"};
    }
    void each_right_shows_its_button()
    {
        QFETCH(QString, permissions);
        QFETCH(bool, has_new);
        QFETCH(QStringList, buttons);
        Desk desk(QStringLiteral("staff"), permissions);
        add_doctor(desk.conn(), QStringLiteral("Mehta"));
        desk.open();
        QCOMPARE(desk.ribbon_button(QStringLiteral("New")) != nullptr, has_new);
        QCOMPARE(desk.tooltips_of(0), buttons);
    }

    void more_than_five_hundred_are_searched_in_the_database()
    {
        Desk desk;
        // The oldest first, one second apart.
        desk.conn().execute(
            QStringLiteral("INSERT INTO doctors (name, created_at) VALUES ('Oldest Ojha', "
                           "'2025-01-01 00:00:00')"));
        for (int n = 1; n <= ListPage::LIST_CUT; ++n) {
            desk.conn().execute(QStringLiteral("INSERT INTO doctors (name, created_at) VALUES (?, "
                                               "datetime('2025-01-01 00:00:00', '+' || ? || ' seconds'))"),
                                {QStringLiteral("Doctor %1").arg(n, 3, 10, QLatin1Char('0')), n});
        }
        desk.conn().commit();
        DoctorsPage& page = desk.open();
        QCOMPARE(page.table->rowCount(), ListPage::LIST_CUT);
        QVERIFY(page.cut_notice()->isVisible());
        QCOMPARE(page.cut_notice()->text(), QStringLiteral("Showing the 500 newest \u2014 search to find older ones"));
        QCOMPARE(page.table->item(0, kName)->text(), QStringLiteral("Dr. Doctor 500"));
        QCOMPARE(desk.row_where(kName, QStringLiteral("Dr. Oldest Ojha")), -1);

        desk.search(QStringLiteral("ojha"));
        QTRY_COMPARE_WITH_TIMEOUT(desk.visible(kName), QStringList{"Dr. Oldest Ojha"}, kWaitMs);
        QCOMPARE(page.table->rowCount(), 1);
        QVERIFY(!page.cut_notice()->isVisible());

        desk.press(0, QStringLiteral("Edit"));
        type_into(page.form_widget->education_input, QStringLiteral("MD"));
        QTest::mouseClick(page.form_widget->btn_save, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Doctor updated successfully")));
        QCOMPARE(
            desk.conn().scalar(QStringLiteral("SELECT education FROM doctors WHERE name = 'Oldest Ojha'")).toString(),
            QStringLiteral("MD"));

        // Back on the list the search box is empty: the newest return; the search again finds it.
        QTRY_COMPARE_WITH_TIMEOUT(page.table->rowCount(), ListPage::LIST_CUT, kWaitMs);
        desk.search(QStringLiteral("ojha"));
        QTRY_COMPARE_WITH_TIMEOUT(desk.visible(kName), QStringList{"Dr. Oldest Ojha"}, kWaitMs);
        answer_box(QStringLiteral("Yes"));
        desk.press(0, QStringLiteral("Delete"));
        QVERIFY(toast_texts().contains(QStringLiteral("Doctor deleted successfully")));
        QCOMPARE(desk.db.count(QStringLiteral("doctors")), ListPage::LIST_CUT);
        QTRY_COMPARE_WITH_TIMEOUT(page.table->rowCount(), 0, kWaitMs);
    }
};

QTEST_MAIN(DoctorsPageTest)
#include "test_doctors_page.moc"
