#include "data/connection.h"
#include "pages/collection_centers/collection_center_form_widget.h"
#include "pages/collection_centers/collection_centers_page.h"
#include "support/clinical_rows.h"
#include "support/page_desk.h"
#include "support/toast_texts.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/multi_select_toolbar.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

namespace {

using Desk = PageDesk<CollectionCentersPage>;
constexpr int kName = 1;
constexpr int kAddress = 2;
constexpr int kPhone = 3;
constexpr int kManager = 4;

qint64 add_full_center(Desk& desk, const QString& name, const QVariant& address, const QVariant& phone,
                       const QVariant& manager = {})
{
    desk.conn().execute(
        QStringLiteral("INSERT INTO collection_centers (name, address, phone, manager_name) VALUES (?, ?, ?, ?)"),
        {name, address, phone, manager});
    desk.conn().commit();
    return desk.conn().last_insert_id();
}

void type_into(QLineEdit* input, const QString& text)
{
    input->clear();
    QTest::keyClicks(input, text);
}

// A trigger that makes the database refuse `event` on `table` (when `when` holds).
void refuse(Desk& desk, const QString& table, const QString& event, const QString& when = {})
{
    desk.conn().execute(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %1 ON %2 %3 BEGIN SELECT RAISE(ABORT, "
                                       "'refused by the test'); END")
                            .arg(event, table, when));
    desk.conn().commit();
}

Record stored_center(Desk& desk, qint64 id)
{
    return *desk.db.other_connection()->query_one(QStringLiteral("SELECT * FROM collection_centers WHERE id = ?"),
                                                  {id});
}

QPushButton* delete_selected_button(const CollectionCentersPage& page)
{
    for (QPushButton* button : page.ms_toolbar->findChildren<QPushButton*>()) {
        if (button->text().startsWith(QStringLiteral("Delete Selected"))) return button;
    }
    return nullptr;
}

}  // namespace

class CollectionCentersPageTest : public QObject {
    Q_OBJECT

private slots:
    void listed_by_name_with_empty_cells_for_what_is_missing()
    {
        Desk desk;
        add_full_center(desk, QStringLiteral("West"), QStringLiteral("1 Hill Rd"), QStringLiteral("+91 98450"),
                        QStringLiteral("Mira"));
        add_full_center(desk, QStringLiteral("East"), QVariant(), QStringLiteral(""));
        desk.open();
        QCOMPARE(desk.visible(kName), (QStringList{"East", "West"}));
        QCOMPARE(desk.visible(kAddress), (QStringList{"", "1 Hill Rd"}));
        QCOMPARE(desk.visible(kPhone), (QStringList{"", "+91 98450"}));
        QCOMPARE(desk.visible(kManager), (QStringList{"", "Mira"}));
        QStringList headers;
        for (int col = 0; col < desk.page->table->columnCount(); ++col)
            headers << desk.page->table->horizontalHeaderItem(col)->text();
        QCOMPARE(headers.mid(1), (QStringList{"Name", "Address", "Phone", "Manager", "Actions"}));
        QCOMPARE(desk.ribbon.nav_bar->search_input->placeholderText(), QStringLiteral("Search centers..."));
        QVERIFY(desk.page->ms_toolbar->isHidden());
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("capitals and blanks") << "  NORTH  " << QStringList{"North Hub", "Riverside"};
        QTest::newRow("phone") << "98450" << QStringList{"North Hub"};
        QTest::newRow("manager") << "mira" << QStringList{"Riverside"};
        QTest::newRow("blanks only show all") << "   " << QStringList{"North Hub", "Riverside", "Zen Point"};
        QTest::newRow("an id is not searched") << "#id" << QStringList{};
        QTest::newRow("injection text is text") << "%' OR 1=1 --" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Desk desk;
        add_full_center(desk, QStringLiteral("North Hub"), QVariant(), QStringLiteral("+91 98450"));
        add_full_center(desk, QStringLiteral("Riverside"), QStringLiteral("3 north road"), QVariant(),
                        QStringLiteral("Mira"));
        desk.conn().execute(QStringLiteral("INSERT INTO collection_centers (id, name) VALUES (7777, 'Zen Point')"));
        desk.conn().commit();
        desk.open();
        desk.search(text == QStringLiteral("#id") ? QStringLiteral("7777") : text);
        QCOMPARE(desk.visible(kName), names);
    }

    void a_reload_keeps_the_search()
    {
        Desk desk;
        add_center(desk.conn(), QStringLiteral("North Hub"));
        desk.open();
        desk.search(QStringLiteral("north"));
        add_center(desk.conn(), QStringLiteral("South Hub"));
        desk.page->refresh_data();
        // Asked for while the first runs: it follows and brings the new row too.
        desk.page->refresh_data();
        desk.settle();
        QCOMPARE(desk.page->table->rowCount(), 2);
        QCOMPARE(desk.visible(kName), QStringList{"North Hub"});
    }

    void add_edit_empty_a_field_and_delete()
    {
        Desk desk;
        desk.open();
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        CollectionCenterFormWidget* form = desk.page->form_widget;
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
        QCOMPARE(form->header_label->text(), QStringLiteral("Add New Collection Center"));
        QVERIFY(!desk.ribbon.nav_bar->search_input->isVisible());
        QVERIFY(!desk.ribbon_button(QStringLiteral("New")));
        type_into(form->name_input, QStringLiteral("  North Hub  "));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Collection center created successfully")));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        QVERIFY(desk.ribbon_button(QStringLiteral("New")));
        const qint64 id = desk.page->table->item(0, 0)->text().toLongLong();
        Record stored = stored_center(desk, id);
        QCOMPARE(stored.value(QStringLiteral("name")).toString(), QStringLiteral("North Hub"));
        for (const char* column : {"address", "phone", "email", "manager_name"})
            QVERIFY2(stored.value(QString::fromLatin1(column)).isNull(), column);
        QCOMPARE(desk.visible(kAddress), QStringList{QString()});
        QCOMPARE(desk.visible(kPhone), QStringList{QString()});

        desk.press(0, QStringLiteral("Edit"));
        QCOMPARE(form->header_label->text(), QStringLiteral("Edit Collection Center"));
        type_into(form->phone_input, QStringLiteral("98765 43210"));
        type_into(form->email_input, QStringLiteral("north@lab.in"));
        type_into(form->manager_input, QStringLiteral("Mira"));
        QTest::keyClick(form->manager_input, Qt::Key_Return);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Collection center updated successfully")));
        QCOMPARE(desk.visible(kPhone), QStringList{"+91 98765 43210"});

        // An emptied field is emptied in the row, and the stored phone comes back whole.
        desk.press(0, QStringLiteral("Edit"));
        QCOMPARE(form->phone_input->text(), QStringLiteral("+91 98765 43210"));
        form->phone_input->clear();
        form->email_input->clear();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        stored = stored_center(desk, id);
        QVERIFY(stored.value(QStringLiteral("phone")).isNull());
        QVERIFY(stored.value(QStringLiteral("email")).isNull());
        QCOMPARE(stored.value(QStringLiteral("manager_name")).toString(), QStringLiteral("Mira"));
        QCOMPARE(desk.visible(kPhone), QStringList{QString()});

        const qint64 collector = add_collector(desk.conn(), QStringLiteral("Ravi"), QVariant(), id);
        const qint64 sample = add_sample(desk.conn(), add_patient(desk.conn(), QStringLiteral("Asha")),
                                         QStringLiteral("S-1"), QStringLiteral("2024-03-01"), id);
        const auto question = answer_box(QStringLiteral("Yes"));
        desk.press(0, QStringLiteral("Delete"));
        QVERIFY(question->labels.contains(QStringLiteral("Confirm Delete")));
        QCOMPARE(question->message, QStringLiteral("Are you sure you want to delete this collection center?\n\n"
                                                   "This action cannot be undone."));
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Collection center deleted successfully")));
        QCOMPARE(desk.page->table->rowCount(), 0);
        // Its collector and sample stay, without a centre.
        const std::unique_ptr<Db> other = desk.db.other_connection();
        QVERIFY(other->scalar(QStringLiteral("SELECT center_id FROM sample_collectors WHERE id = ?"), {collector})
                    .isNull());
        QVERIFY(other->scalar(QStringLiteral("SELECT center_id FROM samples WHERE id = ?"), {sample}).isNull());
    }

    void the_form_checks_before_it_hands_over_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name before a bad e-mail") << "  "
                                                     << "bad@"
                                                     << ""
                                                     << "Center Name is required.";
        QTest::newRow("e-mail before a short phone") << "North"
                                                     << "bad@"
                                                     << "12"
                                                     << "Invalid email format (e.g. name@example.com).";
        QTest::newRow("phone too short with the code") << "North"
                                                       << ""
                                                       << "1234"
                                                       << "Phone number must have at least 7 digits.";
        QTest::newRow("phone too long with the code") << "North"
                                                      << ""
                                                      << "12345678901234"
                                                      << "Phone number must have at most 15 digits.";
        QTest::newRow("five digits reach seven with +91") << "North"
                                                          << ""
                                                          << "12345"
                                                          << "";
        QTest::newRow("a number with its own code") << "North"
                                                    << "a@b.co"
                                                    << "+44 20 7946 0000"
                                                    << "";
    }
    void the_form_checks_before_it_hands_over()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(QString, message);
        Desk desk;
        desk.open();
        QVariantMap handed;
        CollectionCenterFormWidget form(
            desk.conn(), [&handed](const QVariantMap& values, const QVariant&) { handed = values; }, [] {});
        form.load_data();
        QTest::keyClicks(form.name_input, name);
        QTest::keyClicks(form.email_input, email);
        QTest::keyClicks(form.phone_input, phone);
        const auto shown = message.isEmpty() ? nullptr : answer_box();
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        if (shown) {
            QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
            QCOMPARE(shown->message, message);
            QVERIFY(handed.isEmpty());
            return;
        }
        QCOMPARE(handed.value(QStringLiteral("name")).toString(), name);
        QCOMPARE(handed.value(QStringLiteral("phone")).toString(),
                 phone.startsWith(QLatin1Char('+')) ? phone : QStringLiteral("+91 ") + phone);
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
        const qint64 id = add_full_center(desk, QStringLiteral("North"), QStringLiteral("Old Road"), QVariant());
        refuse(desk, QStringLiteral("collection_centers"),
               editing ? QStringLiteral("UPDATE") : QStringLiteral("INSERT"));
        desk.open();
        if (editing) {
            desk.press(0, QStringLiteral("Edit"));
        } else {
            desk.page->add_collection_center();
        }
        CollectionCenterFormWidget* form = desk.page->form_widget;
        type_into(form->name_input, QStringLiteral("South"));
        form->address_input->clear();
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        QCOMPARE(shown->message, QStringLiteral("Failed to save:\nrefused by the test"));
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(desk.db.count(QStringLiteral("collection_centers")), 1);
        QCOMPARE(stored_center(desk, id).value(QStringLiteral("address")).toString(), QStringLiteral("Old Road"));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 1);
        QCOMPARE(form->name_input->text(), QStringLiteral("South"));
    }

    void a_failed_delete_rolls_back()
    {
        Desk desk;
        const qint64 id = add_center(desk.conn(), QStringLiteral("North"));
        // The centre goes, then its collector's update is refused: neither change stays.
        add_collector(desk.conn(), QStringLiteral("Ravi"), QVariant(), id);
        refuse(desk, QStringLiteral("sample_collectors"), QStringLiteral("UPDATE"));
        desk.open();
        answer_box(QStringLiteral("Yes"));
        const auto shown = answer_box();
        desk.press(0, QStringLiteral("Delete"));
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        QCOMPARE(shown->message, QStringLiteral("Failed to delete collection center:\nrefused by the test"));
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(desk.db.count(QStringLiteral("collection_centers")), 1);
        QCOMPARE(desk.conn().scalar(QStringLiteral("SELECT center_id FROM sample_collectors")).toLongLong(), id);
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
        const qint64 id = add_center(desk.conn(), QStringLiteral("North"));
        desk.open();
        if (action == QStringLiteral("Save")) desk.press(0, QStringLiteral("Edit"));
        auto other = desk.db.other_connection();
        other->execute(QStringLiteral("DELETE FROM collection_centers WHERE id = ?"), {id});
        other->commit();
        if (action == QStringLiteral("Delete")) answer_box(QStringLiteral("Yes"));
        const auto shown = answer_box();
        if (action == QStringLiteral("Save")) {
            QTest::mouseClick(desk.page->form_widget->btn_save, Qt::LeftButton);
        } else {
            desk.press(0, action);
        }
        QVERIFY(shown->labels.contains(QStringLiteral("Not Found")));
        QCOMPARE(shown->message, QStringLiteral("This collection center was not found. It may have been deleted."));
        QVERIFY(!toast_texts().contains(QStringLiteral("Collection center updated successfully")));
        QVERIFY(!toast_texts().contains(QStringLiteral("Collection center deleted successfully")));
        desk.settle();
        QCOMPARE(desk.page->table->rowCount(), 0);
        QCOMPARE(desk.db.count(QStringLiteral("collection_centers")), 0);
    }

    void bulk_delete_goes_on_past_a_refused_row()
    {
        Desk desk;
        for (const char* name : {"East", "North", "West"}) add_center(desk.conn(), QString::fromLatin1(name));
        refuse(desk, QStringLiteral("collection_centers"), QStringLiteral("DELETE"),
               QStringLiteral("WHEN OLD.name = 'North'"));
        desk.open();
        desk.page->table->select_all_visible();
        QVERIFY(desk.page->ms_toolbar->isVisible());
        const auto question = answer_box(QStringLiteral("Yes"));
        const auto failure = answer_box();
        QTest::mouseClick(delete_selected_button(*desk.page), Qt::LeftButton);
        QVERIFY(question->labels.contains(QStringLiteral("Confirm Bulk Delete")));
        QCOMPARE(question->message, QStringLiteral("Delete 3 selected center(s)?\n\nThis cannot be undone."));
        QVERIFY(failure->labels.contains(QStringLiteral("Partial Error")));
        QCOMPARE(failure->message, QStringLiteral("1 deletion(s) failed."));
        desk.settle();
        QCOMPARE(desk.visible(kName), QStringList{"North"});
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(desk.db.other_connection()->scalar(QStringLiteral("SELECT COUNT(*) FROM collection_centers")).toInt(),
                 1);
    }

    void bulk_delete_takes_the_ticked_rows_the_search_shows()
    {
        Desk desk;
        for (const char* name : {"East Hub", "North Hub", "West Point"})
            add_center(desk.conn(), QString::fromLatin1(name));
        desk.open();
        for (int row = 0; row < 3; ++row) desk.page->table->set_row_checked(row, true);
        desk.search(QStringLiteral("hub"));
        const auto question = answer_box(QStringLiteral("Yes"));
        desk.page->_delete_selected_centers();
        QCOMPARE(question->message, QStringLiteral("Delete 2 selected center(s)?\n\nThis cannot be undone."));
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("2 center(s) deleted")));
        QCOMPARE(desk.page->table->rowCount(), 1);
        QCOMPARE(desk.page->table->item(0, kName)->text(), QStringLiteral("West Point"));
    }

    void rights_data()
    {
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<bool>("has_new");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("read only") << R"({"collection_centers": ["read"]})" << false << QStringList{};
        QTest::newRow("create") << R"({"collection_centers": ["read", "create"]})" << true << QStringList{};
        QTest::newRow("update") << R"({"collection_centers": ["read", "update"]})" << false << QStringList{"Edit"};
        QTest::newRow("delete") << R"({"collection_centers": ["read", "delete"]})" << false << QStringList{"Delete"};
    }
    void rights()
    {
        QFETCH(QString, permissions);
        QFETCH(bool, has_new);
        QFETCH(QStringList, buttons);
        Desk desk(QStringLiteral("staff"), permissions);
        add_center(desk.conn(), QStringLiteral("North"));
        desk.open();
        QCOMPARE(desk.ribbon_button(QStringLiteral("New")) != nullptr, has_new);
        QCOMPARE(desk.tooltips_of(0), buttons);
    }

    // Each action asks for its right where it runs, whatever button led to it.
    void refused_rights_show_access_denied_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("verb");
        QTest::newRow("add") << "add"
                             << "add";
        QTest::newRow("edit") << "edit"
                              << "edit";
        QTest::newRow("delete") << "delete"
                                << "delete";
        QTest::newRow("bulk delete") << "bulk"
                                     << "delete";
    }
    void refused_rights_show_access_denied()
    {
        QFETCH(QString, action);
        QFETCH(QString, verb);
        Desk desk(QStringLiteral("staff"), R"({"collection_centers": ["read"]})");
        const qint64 id = add_center(desk.conn(), QStringLiteral("North"));
        desk.open();
        desk.page->table->set_row_checked(0, true);
        const auto denied = answer_box();
        if (action == QStringLiteral("add")) desk.page->add_collection_center();
        if (action == QStringLiteral("edit")) desk.page->edit_collection_center({{QStringLiteral("id"), id}});
        if (action == QStringLiteral("delete")) desk.page->delete_collection_center(id);
        if (action == QStringLiteral("bulk")) desk.page->_delete_selected_centers();
        QVERIFY(denied->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(denied->message,
                 QStringLiteral("You don't have local staff permission to %1 in Collection Centers.").arg(verb));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        QCOMPARE(desk.db.count(QStringLiteral("collection_centers")), 1);
    }
};

QTEST_MAIN(CollectionCentersPageTest)
#include "test_collection_centers_page.moc"
