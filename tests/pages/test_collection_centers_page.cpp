/*
 * Drives the collection centers page against a real database through listing, searching, adding,
 * editing and deleting, and tests the form's checks on a form of its own. Tests that use the page
 * store rows before open() or enter them in the form, and call settle() after a save or delete
 * before they read the toasts, the table or the database. Stored values are read over a separate
 * connection, so they count only once committed. Unlike an absent value on the clinics page, one
 * here shows as an empty cell.
 */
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

#include <optional>

namespace {

using Desk = PageDesk<CollectionCentersPage>;
// Column indexes of the page's table. Column 0 holds the row's id, which the add and edit test
// reads back.
constexpr int kName = 1;
constexpr int kAddress = 2;
constexpr int kPhone = 3;
constexpr int kManager = 4;

// Writes the row directly, past the form, so missing values can be stored as NULL or as an empty
// string. The manager is NULL when left out.
qint64 add_full_center(Desk& desk, const QString& name, const QVariant& address, const QVariant& phone,
                       const QVariant& manager = {})
{
    desk.conn().execute(
        QStringLiteral("INSERT INTO collection_centers (name, address, phone, manager_name) VALUES (?, ?, ?, ?)"),
        {name, address, phone, manager});
    desk.conn().commit();
    return desk.conn().last_insert_id();
}

// The field is emptied first, since an edit form comes filled and the keys would be added to its
// text.
void type_into(QLineEdit* input, const QString& text)
{
    input->clear();
    QTest::keyClicks(input, text);
}

// Opens a new connection for each read, so it returns what is committed at that moment. The result
// is dereferenced unchecked: the id has to belong to a stored row.
Record stored_center(Desk& desk, qint64 id)
{
    return *desk.db.other_connection()->query_one(QStringLiteral("SELECT * FROM collection_centers WHERE id = ?"),
                                                  {id});
}

}  // namespace

class CollectionCentersPageTest : public QObject {
    Q_OBJECT

private slots:
    // West is stored first and listed last, so the order comes from the names. East has a NULL
    // address and an empty phone, and both give an empty cell.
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
        const ListTableModel* rows = desk.page->list_table->rows();
        for (int col = 0; col < rows->columnCount(); ++col) headers << rows->headerData(col, Qt::Horizontal).toString();
        // The first header, that of the id column, is left out of the comparison.
        QCOMPARE(headers.mid(1), (QStringList{"Name", "Address", "Phone", "Manager", "Actions"}));
        QCOMPARE(desk.ribbon.nav_bar->search_input->placeholderText(), QStringLiteral("Search centers..."));
        QVERIFY(desk.page->ms_toolbar->isHidden());
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // The blanks around the word are dropped and case is ignored. North Hub matches by its
        // name, Riverside by its address, "3 north road".
        QTest::newRow("capitals and blanks") << "  NORTH  " << QStringList{"North Hub", "Riverside"};
        QTest::newRow("phone") << "98450" << QStringList{"North Hub"};
        QTest::newRow("manager") << "mira" << QStringList{"Riverside"};
        // A search of blanks alone counts as no search, not as a text to be found.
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
        // 7777 occurs in no other field, so the "#id" row would find this center only if ids were
        // searched.
        desk.conn().execute(QStringLiteral("INSERT INTO collection_centers (id, name) VALUES (7777, 'Zen Point')"));
        desk.conn().commit();
        desk.open();
        desk.search(text == QStringLiteral("#id") ? QStringLiteral("7777") : text);
        QCOMPARE(desk.visible(kName), names);
    }

    // One center goes through adding, two edits and a delete, each step working on the row the
    // last one left. The same form widget serves the add and both edits.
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
        // The only row in the table is the new center; its id is needed to read the stored record
        // and to link other rows to it.
        const qint64 id = desk.page->list_table->text(0, 0).toLongLong();
        Record stored = stored_center(desk, id);
        QCOMPARE(stored.value(QStringLiteral("name")).toString(), QStringLiteral("North Hub"));
        // Fields left alone are stored as NULL, not as empty strings. The phone matters most, as
        // the form has a country code chosen even when no number is typed.
        for (const char* column : {"address", "phone", "email", "manager_name"})
            QVERIFY2(stored.value(QString::fromLatin1(column)).isNull(), column);
        QCOMPARE(desk.visible(kAddress), QStringList{QString()});
        QCOMPARE(desk.visible(kPhone), QStringList{QString()});

        desk.press(0, QStringLiteral("Edit"));
        QCOMPARE(form->header_label->text(), QStringLiteral("Edit Collection Center"));
        type_into(form->phone_input, QStringLiteral("98765 43210"));
        type_into(form->email_input, QStringLiteral("north@lab.in"));
        type_into(form->manager_input, QStringLiteral("Mira"));
        // Return in a text field has to save just as the button does.
        QTest::keyClick(form->manager_input, Qt::Key_Return);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Collection center updated successfully")));
        QCOMPARE(desk.visible(kPhone), QStringList{"+91 98765 43210"});

        // An emptied field is emptied in the row, and the stored phone comes back under its own code.
        desk.press(0, QStringLiteral("Edit"));
        QCOMPARE(form->phone_country_combo->currentData().toString(), QStringLiteral("+91"));
        QCOMPARE(form->phone_input->text(), QStringLiteral("98765 43210"));
        // Only the number is cleared and the country code stays chosen, so a form that joined the
        // two blindly would store a bare "+91" where NULL is expected.
        form->phone_input->clear();
        form->email_input->clear();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        stored = stored_center(desk, id);
        QVERIFY(stored.value(QStringLiteral("phone")).isNull());
        QVERIFY(stored.value(QStringLiteral("email")).isNull());
        // The manager was not touched in this edit, so emptying the other fields must not take it
        // along.
        QCOMPARE(stored.value(QStringLiteral("manager_name")).toString(), QStringLiteral("Mira"));
        QCOMPARE(desk.visible(kPhone), QStringList{QString()});

        // A collector and a sample are tied to the center before it is deleted, to show that the
        // delete unlinks them and does not remove them.
        const qint64 collector = add_collector(desk.conn(), QStringLiteral("Ravi"), QVariant(), id);
        const qint64 sample = add_sample(desk.conn(), add_patient(desk.conn(), QStringLiteral("Asha")),
                                         QStringLiteral("S-1"), QStringLiteral("2024-03-01"), id);
        // Made ready before the click that raises the question; its labels and message are read
        // afterwards.
        const auto question = answer_box(QStringLiteral("Yes"));
        desk.press(0, QStringLiteral("Delete"));
        QVERIFY(question->labels.contains(QStringLiteral("Confirm Delete")));
        QCOMPARE(question->message, QStringLiteral("Are you sure you want to delete this collection center?\n\n"
                                                   "This action cannot be undone."));
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Collection center deleted successfully")));
        QCOMPARE(desk.page->list_table->row_count(), 0);
        // Its collector and sample stay, without a centre.
        const std::unique_ptr<Db> other = desk.db.other_connection();
        QVERIFY(other->scalar(QStringLiteral("SELECT center_id FROM sample_collectors WHERE id = ?"), {collector})
                    .isNull());
        QVERIFY(other->scalar(QStringLiteral("SELECT center_id FROM samples WHERE id = ?"), {sample}).isNull());
    }

    // The expected message decides the case: a text means a refusal, an empty one means that the
    // center is handed over. Rows with two faults fix the order of the checks, name first, then
    // e-mail, then phone.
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
        // The digits of the code count: 91 and 1234 make six, one short of the seven needed.
        QTest::newRow("phone too short with the code") << "North"
                                                       << ""
                                                       << "1234"
                                                       << "Phone number must have at least 7 digits.";
        // Fourteen digits and the two of the code make sixteen, one over the limit of fifteen.
        QTest::newRow("phone too long with the code") << "North"
                                                      << ""
                                                      << "12345678901234"
                                                      << "Phone number must have at most 15 digits.";
        // The lower edge: 91 and 12345 make exactly seven digits.
        QTest::newRow("five digits reach seven with +91") << "North"
                                                          << ""
                                                          << "12345"
                                                          << "";
        // A number that starts with a plus brings its own code and gets no +91.
        QTest::newRow("a number with its own code") << "North"
                                                    << "a@b.co"
                                                    << "+44 20 7946 0000"
                                                    << "";
    }
    // The form is built without the page, so its save callback shows directly whether it let the
    // entry through.
    void the_form_checks_before_it_hands_over()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(QString, message);
        Desk desk;
        desk.open();
        // Stays empty unless the form calls its save callback. It is declared before the form,
        // whose callback holds a reference to it.
        std::optional<CollectionCenter> handed;
        CollectionCenterFormWidget form(
            desk.services.settings,
            [&handed](const CollectionCenter& entered, std::optional<qint64>) { handed = entered; }, [] {});
        form.load_data();
        QTest::keyClicks(form.name_input, name);
        QTest::keyClicks(form.email_input, email);
        QTest::keyClicks(form.phone_input, phone);
        // An answer is prepared only where a refusal is expected; in the other rows no box should
        // appear.
        const auto shown = message.isEmpty() ? nullptr : answer_box();
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        if (shown) {
            QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
            QCOMPARE(shown->message, message);
            // A refused entry must not reach the callback, whatever the message said.
            QVERIFY(!handed);
            return;
        }
        QVERIFY(handed);
        QCOMPARE(handed->name, name);
        // "12345" is handed over as "+91 12345", while "+44 20 7946 0000" arrives as it was typed.
        QCOMPARE(handed->phone, phone.startsWith(QLatin1Char('+')) ? phone : QStringLiteral("+91 ") + phone);
    }
};

QTEST_MAIN(CollectionCentersPageTest)
#include "test_collection_centers_page.moc"
