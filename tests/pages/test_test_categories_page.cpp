/*
 * Drives a category list and its form through clicks, key presses and message boxes, and checks
 * the result in the list columns, the database and the toasts. Rows are seeded before the desk is
 * opened, so the first load finds them. The stacked widget tells which part is showing: index 0 is
 * the list, index 1 the form. Several tests change the table through a second connection after the
 * list has loaded, so that the page acts on stale rows. Boxes block, so their answers are queued
 * before the action that opens them.
 */
#include "data/connection.h"
#include "pages/test_categories/category_form_widget.h"
#include "pages/test_categories/test_categories_page.h"
#include "support/page_desk.h"
#include "support/toast_texts.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/multi_select_toolbar.h"

#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

namespace {

using Desk = PageDesk<TestCategoriesPage>;
// Column numbers of the list model, used for reading visible texts, finding rows and building
// model indexes. They have to follow the page's column order.
constexpr int kName = 1;
constexpr int kDescription = 2;

// The description is a QVariant so that a test can store a null as well as an empty text. The
// insert is committed at once, so no transaction is left open when the page starts.
void add_described(Desk& desk, const QString& name, const QVariant& description)
{
    desk.conn().execute(QStringLiteral("INSERT INTO test_categories (name, description) VALUES (?, ?)"),
                        {name, description});
    desk.conn().commit();
}

// Cleared first, because key clicks add to the text already there. They carry Latin-1 characters
// only, so the texts passed in have to stay within that range.
void type_into(QLineEdit* input, const QString& text)
{
    input->clear();
    QTest::keyClicks(input, text);
}

void choose_template(IconComboBox* combo, const QString& display_name)
{
    const int index = combo->findText(display_name);
    // Rejects both -1, for a name that is not in the combo, and entry 0, which the form treats as
    // no template chosen.
    QVERIFY(index > 0);
    combo->setCurrentIndex(index);
}

}  // namespace

class TestCategoriesPageTest : public QObject {
    Q_OBJECT

private slots:
    void listed_by_name_in_byte_order_with_placeholder()
    {
        Desk desk;
        add_described(desk, QStringLiteral("beta"), QStringLiteral("Lower case"));
        // A null and an empty description are both seeded, since the list has to show the same
        // placeholder for either.
        add_described(desk, QStringLiteral("Zeta"), QVariant());
        add_described(desk, QStringLiteral("Alpha"), QStringLiteral(""));
        desk.open();
        // Byte order puts capitals before small letters: Z is 0x5A and b is 0x62, so Zeta comes
        // before beta. An order that ignored case would swap the two.
        QCOMPARE(desk.visible(kName), (QStringList{"Alpha", "Zeta", "beta"}));
        QCOMPARE(desk.visible(kDescription), (QStringList{"No description", "No description", "Lower case"}));
        // Row 0 is Alpha after sorting, whose description is the empty text.
        const QModelIndex placeholder = desk.page->list_table->rows()->index(0, kDescription);
        QCOMPARE(placeholder.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(current_theme.text_secondary));
        QVERIFY(desk.page->ms_toolbar->isHidden());
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // The blanks around the text are ignored and so is its case.
        QTest::newRow("blanks and case") << "  HAEM  " << QStringList{"Haematology"};
        // The name Urinalysis does not contain "urine", so this match can only come from the
        // description "Urine routine".
        QTest::newRow("description") << "urine" << QStringList{"Urinalysis"};
        // Serology has a null description. It is found by the placeholder the list shows in its
        // place, so the search works on displayed text.
        QTest::newRow("placeholder in any case") << "no DESC" << QStringList{"Serology"};
        QTest::newRow("an id alone finds nothing") << "9" << QStringList{};
        // Taken literally, this occurs in no row. Were the percent sign a wildcard or the quote
        // part of a query, rows would turn up.
        QTest::newRow("quote and percent") << "%' OR 1=1 --" << QStringList{};
        QTest::newRow("empty shows all") << "" << QStringList{"Haematology", "Serology", "Urinalysis"};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Desk desk;
        add_described(desk, QStringLiteral("Haematology"), QStringLiteral("Blood counts"));
        add_described(desk, QStringLiteral("Serology"), QVariant());
        add_described(desk, QStringLiteral("Urinalysis"), QStringLiteral("Urine routine"));
        desk.open();
        desk.search(text);
        QCOMPARE(desk.visible(kName), names);
    }

    void add_from_a_template_through_the_form()
    {
        Desk desk;
        desk.open();
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        CategoryFormWidget* form = desk.page->form_widget;
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
        QVERIFY(!desk.ribbon.nav_bar->search_input->isVisible());
        // Typed first so that the template has something to replace: choosing one overwrites a
        // name that is already there.
        type_into(form->name_input, QStringLiteral("typed"));
        choose_template(form->template_combo, QStringLiteral("URINALYSIS"));
        QCOMPARE(form->name_input->text(), QStringLiteral("URINALYSIS"));
        QCOMPARE(form->desc_input->text(),
                 QStringLiteral("Urine routine, microscopy, culture, and specialized urine tests"));
        // Going back to the first entry must not wipe the fields that the template filled in.
        form->template_combo->setCurrentIndex(0);
        QCOMPARE(form->name_input->text(), QStringLiteral("URINALYSIS"));
        // The outer blanks are trimmed on saving, while the double blank between the words is
        // kept.
        type_into(form->name_input, QStringLiteral("  Urine  Panel  "));
        // Enter in the last field saves.
        QTest::keyClick(form->desc_input, Qt::Key_Return);
        desk.settle();
        // The query needs no condition, since the table was empty before this one save.
        QCOMPARE(desk.conn().scalar(QStringLiteral("SELECT name FROM test_categories")).toString(),
                 QStringLiteral("Urine  Panel"));
        QVERIFY(toast_texts().contains(QStringLiteral("Category added successfully")));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        QCOMPARE(desk.visible(kName), QStringList{"Urine  Panel"});
    }

    void a_blank_name_is_refused()
    {
        Desk desk;
        desk.open();
        desk.page->add_category();
        // Three blanks trim down to nothing, so the name counts as missing. No row is written and
        // the form stays open.
        type_into(desk.page->form_widget->name_input, QStringLiteral("   "));
        const auto shown = answer_box();
        QTest::mouseClick(desk.page->form_widget->btn_save, Qt::LeftButton);
        QCOMPARE(shown->message, QStringLiteral("Category name is required."));
        QCOMPARE(desk.db.count(QStringLiteral("test_categories")), 0);
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 1);
    }

    void a_duplicate_name_leaves_nothing_pending()
    {
        Desk desk;
        desk.db.add_category(QStringLiteral("Serology"));
        desk.open();
        desk.page->add_category();
        CategoryFormWidget* form = desk.page->form_widget;
        type_into(form->name_input, QStringLiteral("Serology"));
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QCOMPARE(shown->message, QStringLiteral("Failed to save:\nA category named 'Serology' already exists."));
        // The refused insert must not leave a transaction open, because later saves use the same
        // connection.
        QVERIFY(!desk.conn().in_transaction());
        // The typed name is kept, so the user can correct it without starting again.
        QCOMPARE(form->name_input->text(), QStringLiteral("Serology"));
        // Names that differ only in case are separate categories. Saving from the same form also
        // shows that it still works after a refusal.
        type_into(form->name_input, QStringLiteral("serology"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QCOMPARE(desk.visible(kName), (QStringList{"Serology", "serology"}));
    }

    void edit_hands_over_the_id_and_updates()
    {
        Desk desk;
        const qint64 id = desk.db.add_category(QStringLiteral("Serology"));
        desk.open();
        desk.press(desk.row_where(kName, QStringLiteral("Serology")), QStringLiteral("Edit"));
        CategoryFormWidget* form = desk.page->form_widget;
        QCOMPARE(form->header_label->text(), QStringLiteral("Edit Category"));
        QVERIFY(form->template_combo->isHidden());
        // The form holds the id of the edited row, which is how a save knows to update that row
        // and not add another.
        QCOMPARE(form->record_id, std::optional<qint64>(id));
        type_into(form->desc_input, QStringLiteral("Antibodies"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QCOMPARE(desk.visible(kDescription), QStringList{"Antibodies"});
        QVERIFY(toast_texts().contains(QStringLiteral("Category updated successfully")));
        // The same form widget serves both uses, so opening it to add must undo what editing set
        // up: the header, the hidden template combo and the filled-in name.
        desk.page->add_category();
        QCOMPARE(form->header_label->text(), QStringLiteral("Add New Category"));
        QVERIFY(!form->template_combo->isHidden());
        QVERIFY(form->name_input->text().isEmpty());
        QCOMPARE(form->template_combo->currentIndex(), 0);
    }

    // The form shows the category as stored, so a save keeps what another desk wrote meanwhile.
    void edit_opens_on_the_stored_category()
    {
        Desk desk;
        const qint64 id = desk.db.add_category(QStringLiteral("Serology"));
        desk.open();
        auto other = desk.db.other_connection();
        // Written after the list was loaded, so the list still holds the old description while the
        // table has the new one.
        other->execute(QStringLiteral("UPDATE test_categories SET description = 'Antibodies' WHERE id = ?"), {id});
        other->commit();
        desk.press(desk.row_where(kName, QStringLiteral("Serology")), QStringLiteral("Edit"));
        CategoryFormWidget* form = desk.page->form_widget;
        QCOMPARE(form->desc_input->text(), QStringLiteral("Antibodies"));
        // Only the name is changed. The save also writes the description the form opened with, so
        // a form filled from the stale list would put the old one back.
        type_into(form->name_input, QStringLiteral("Serology 2"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QCOMPARE(desk.conn().scalar(QStringLiteral("SELECT description FROM test_categories WHERE id = ?"), {id}),
                 QVariant(QStringLiteral("Antibodies")));
    }

    void a_vanished_row_is_not_found_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("edit") << "Edit";
        QTest::newRow("delete") << "Delete";
    }
    void a_vanished_row_is_not_found()
    {
        QFETCH(QString, button);
        Desk desk;
        const qint64 id = desk.db.add_category(QStringLiteral("Serology"));
        desk.open();
        auto other = desk.db.other_connection();
        other->execute(QStringLiteral("DELETE FROM test_categories WHERE id = ?"), {id});
        other->commit();
        // Deleting opens two boxes, the question and then the notice, so two answers are queued in
        // that order. Editing opens the notice alone.
        if (button == QStringLiteral("Delete")) answer_box(QStringLiteral("Yes"));
        const auto shown = answer_box();
        // Row 0 is still in the list although its record is gone, so the button can be pressed.
        desk.press(0, button);
        QCOMPARE(shown->labels.contains(QStringLiteral("Not Found")), true);
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        desk.settle();
        // The list has dropped the row, so the page reloads after finding it gone.
        QCOMPARE(desk.page->list_table->row_count(), 0);
    }

    void a_failed_read_opens_no_form()
    {
        Desk desk;
        const qint64 id = desk.db.add_category(QStringLiteral("Serology"));
        desk.open();
        // The list holds the row, but the table it is read again from is gone.
        desk.conn().execute(QStringLiteral("ALTER TABLE test_categories RENAME TO kept_categories"));
        desk.conn().commit();
        const auto shown = answer_box();
        desk.page->edit_category(id);
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        // Only the start is compared, because the rest of the message is the database's own
        // wording.
        QVERIFY2(shown->message.startsWith(QStringLiteral("Failed to open the category:\n")),
                 qPrintable(shown->message));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
    }

    void a_row_gone_while_its_form_is_open_is_not_found_on_save()
    {
        Desk desk;
        const qint64 id = desk.db.add_category(QStringLiteral("Serology"));
        desk.open();
        desk.press(desk.row_where(kName, QStringLiteral("Serology")), QStringLiteral("Edit"));
        CategoryFormWidget* form = desk.page->form_widget;
        type_into(form->name_input, QStringLiteral("Immunology"));
        // The row is removed after the form has opened, so the read on opening succeeded and the
        // loss can show up only on saving.
        auto other = desk.db.other_connection();
        other->execute(QStringLiteral("DELETE FROM test_categories WHERE id = ?"), {id});
        other->commit();
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QVERIFY(shown->labels.contains(QStringLiteral("Not Found")));
        // An UPDATE that matches no row is no error in SQL, so without a check of its own the page
        // would report success here.
        QVERIFY(!toast_texts().contains(QStringLiteral("Category updated successfully")));
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(desk.db.count(QStringLiteral("test_categories")), 0);
        // The form keeps what was typed.
        QCOMPARE(form->name_input->text(), QStringLiteral("Immunology"));
    }

    void a_deleted_category_leaves_its_tests()
    {
        Desk desk;
        const qint64 id = desk.db.add_category(QStringLiteral("Serology"));
        // A test that points at the category, so that the delete has a link to clear.
        const qint64 test_id = desk.db.add_test(QStringLiteral("Widal"), 150, id);
        desk.open();
        const auto question = answer_box(QStringLiteral("Yes"));
        desk.press(0, QStringLiteral("Delete"));
        QCOMPARE(question->message,
                 QStringLiteral("Are you sure you want to delete this category?\n\nThis action cannot be undone."));
        desk.settle();
        QCOMPARE(desk.page->list_table->row_count(), 0);
        QVERIFY(desk.conn()
                    .scalar(QStringLiteral("SELECT category_id FROM diagnostic_tests WHERE id = ?"), {test_id})
                    .isNull());
        QVERIFY(toast_texts().contains(QStringLiteral("Category deleted successfully")));
    }

    void bulk_delete_with_a_partial_failure()
    {
        Desk desk;
        const qint64 gone = desk.db.add_category(QStringLiteral("Alpha"));
        desk.db.add_category(QStringLiteral("Beta"));
        desk.db.add_category(QStringLiteral("Gamma"));
        desk.open();
        for (int row = 0; row < 3; ++row) desk.page->list_table->set_row_checked(row, true);
        auto other = desk.db.other_connection();
        // Alpha is gone before the bulk delete reaches it, which makes one of the three checked
        // deletions fail.
        other->execute(QStringLiteral("DELETE FROM test_categories WHERE id = ?"), {gone});
        other->commit();
        // Two boxes follow each other: the question, answered with Yes, and then the report of the
        // failure.
        answer_box(QStringLiteral("Yes"));
        const auto failure = answer_box();
        desk.page->_delete_selected_categories();
        QCOMPARE(failure->message, QStringLiteral("1 deletion(s) failed."));
        desk.settle();
        // Beta and Gamma are deleted in spite of the failure, so one missing row does not undo the
        // rest of the selection.
        QCOMPARE(desk.db.count(QStringLiteral("test_categories")), 0);
        // Only two of the three were deleted by this action, so a toast claiming all three would
        // be wrong.
        QVERIFY(!toast_texts().contains(QStringLiteral("3 categories deleted")));
    }
};

QTEST_MAIN(TestCategoriesPageTest)
#include "test_test_categories_page.moc"
