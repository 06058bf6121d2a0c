/*
 * Drives the doctors page through a desk that brings its own database and ribbon, and checks what
 * the list shows, what the form stores and how a long list is searched. A test stores and commits
 * its rows, opens the page, then types, clicks and answers questions as a user would. Results are
 * read from the visible cells, from the toasts and from the database, at times through a second
 * connection that sees committed data only. The slots ending in _data supply the rows for the test
 * of the same name. A question must be given its answer before the click that raises it.
 */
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
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/multi_select_toolbar.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

namespace {

using Desk = PageDesk<DoctorsPage>;
// Column numbers of the doctors list, as passed to visible() and to the model's index(). They have
// to follow the page's column order, or the checks would compare the wrong cells.
constexpr int kName = 1;
constexpr int kEducation = 2;
constexpr int kHospital = 3;
constexpr int kContact = 4;
constexpr int kEmail = 5;
constexpr int kCommission = 6;
// Upper limit for the polling checks. A check ends as soon as its value matches, so the full wait
// is spent only on a failure.
constexpr int kWaitMs = 5000;

// Sends key events after the clear, so the field emits textEdited as it does for a user; setText()
// would not.
void type_into(QLineEdit* input, const QString& text)
{
    input->clear();
    QTest::keyClicks(input, text);
}

}  // namespace

// The tests build a Desk of their own, so no rows or widgets carry over from one to the next.
class DoctorsPageTest : public QObject {
    Q_OBJECT

private slots:
    // An added prefix comes with U+2068 and U+2069 around the name, the Unicode isolate marks that
    // keep a right-to-left name from reordering the text beside it. A name that already starts
    // with "Dr." gets neither the prefix nor the marks.
    void cell_texts_data()
    {
        // QVariant lets a row carry text, a whole number, a fraction or a null, and the same value
        // is later bound to the insert.
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("commission");
        QTest::addColumn<QString>("shown_name");
        QTest::addColumn<QString>("shown_commission");
        QTest::newRow("bare name") << QVariant("Alpha Beta") << QVariant(12.5) << "Dr. \u2068Alpha Beta\u2069"
                                   << "12.50%";
        // The blanks are trimmed before the prefix is added, and 33.333 is rounded to two
        // decimals.
        QTest::newRow("blanks around") << QVariant("  Alpha Beta  ") << QVariant(33.333) << "Dr. \u2068Alpha Beta\u2069"
                                       << "33.33%";
        QTest::newRow("prefix without a blank") << QVariant("Dr.Alpha") << QVariant(7) << "Dr.Alpha"
                                                << "7.00%";
        // Leading blanks are skipped when looking for the prefix, but the name is then shown
        // untouched, so its two blanks stay.
        QTest::newRow("prefix after blanks kept as stored") << QVariant("  Dr. Alpha") << QVariant(100) << "  Dr. Alpha"
                                                            << "100.00%";
        QTest::newRow("lower case is no prefix") << QVariant("dr. alpha") << QVariant(0) << "Dr. \u2068dr. alpha\u2069"
                                                 << "0.00%";
        // A null commission converts to 0.0 and therefore reads 0.00%.
        QTest::newRow("upper case is no prefix") << QVariant("DR. ALPHA") << QVariant() << "Dr. \u2068DR. ALPHA\u2069"
                                                 << "0.00%";
        QTest::newRow("no dot") << QVariant("Dr Alpha") << QVariant(0.0) << "Dr. \u2068Dr Alpha\u2069"
                                << "0.00%";
        QTest::newRow("arabic and emoji")
            << QVariant("أحمد الفارس 🩺") << QVariant(20) << "Dr. \u2068أحمد الفارس 🩺\u2069"
            << "20.00%";
        // "Prof." is treated as part of the name, so the prefix goes in front of it. The double
        // nearest to 0.005 lies slightly above it, so two decimals round up to 0.01.
        QTest::newRow("another title") << QVariant("Prof. Alpha") << QVariant(0.005) << "Dr. \u2068Prof. Alpha\u2069"
                                       << "0.01%";
    }
    void cell_texts()
    {
        QFETCH(QVariant, name);
        QFETCH(QVariant, commission);
        QFETCH(QString, shown_name);
        QFETCH(QString, shown_commission);
        QCOMPARE(doctor_display_name(name.toString()), shown_name);
        QCOMPARE(commission_text(commission.toDouble()), shown_commission);
        // The same through the list, from a stored row.
        Desk desk;
        desk.conn().execute(QStringLiteral("INSERT INTO doctors (name, commission_percent) VALUES (?, ?)"),
                            {name, commission});
        desk.conn().commit();
        desk.open();
        // Comparing with a one-item list also proves that exactly one row is listed.
        QCOMPARE(desk.visible(kName), QStringList{shown_name});
        QCOMPARE(desk.visible(kCommission), QStringList{shown_commission});
    }

    void placeholders_are_muted_and_searchable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // The search text is trimmed and compared without regard to case, and it matches the
        // prefix that is shown but not stored. Sen comes first because the list runs from newest
        // to oldest.
        QTest::newRow("dr. in any case and blanks")
            << "  DR.  " << QStringList{"Dr. \u2068Sen\u2069", "Dr. \u2068Mehta\u2069"};
        // Mehta has every field filled in, so the placeholder text finds Sen alone.
        QTest::newRow("placeholder") << "not provided" << QStringList{"Dr. \u2068Sen\u2069"};
        QTest::newRow("no hospital") << "no hospital" << QStringList{"Dr. \u2068Sen\u2069"};
        QTest::newRow("hospital name") << "city" << QStringList{"Dr. \u2068Mehta\u2069"};
        QTest::newRow("percent sign") << "%" << QStringList{"Dr. \u2068Sen\u2069", "Dr. \u2068Mehta\u2069"};
        // The stored figure is 12.5; the match on 12.50 shows that the formatted cell text is
        // searched.
        QTest::newRow("commission") << "12.50" << QStringList{"Dr. \u2068Mehta\u2069"};
        // The text "#id" is a marker that the test swaps for Sen's id before searching.
        QTest::newRow("an id is not searched") << "#id" << QStringList{};
        // The quote and the SQL words are matched as plain characters, and no cell holds them.
        QTest::newRow("injection text is text") << "' OR 1=1 --" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{"Dr. \u2068Sen\u2069", "Dr. \u2068Mehta\u2069"};
    }
    void placeholders_are_muted_and_searchable()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Desk desk;
        const qint64 city = add_clinic(desk.conn(), QStringLiteral("City Care"));
        // The ids are set by hand so that a search for one of them cannot match a cell by chance.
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
        // The cell checks need both doctors listed, so they run once, for the empty search. Index
        // 0 is Sen, the newer row, with nothing filled in; index 1 is Mehta.
        if (text.isEmpty()) {
            QCOMPARE(desk.visible(kHospital), (QStringList{"No Hospital", "City Care"}));
            QCOMPARE(desk.visible(kEducation), (QStringList{"Not Provided", "MBBS"}));
            QCOMPARE(desk.visible(kContact), (QStringList{"Not Provided", "+91 98450"}));
            QCOMPARE(desk.visible(kEmail), (QStringList{"Not Provided", "m@city.in"}));
            const QColor muted(current_theme.text_secondary);
            const ListTableModel* rows = desk.page->list_table->rows();
            for (const int column : {kEducation, kHospital, kContact, kEmail}) {
                // Muting is decided per cell: the same column is muted in Sen's row and not in
                // Mehta's.
                QCOMPARE(rows->index(0, column).data(Qt::ForegroundRole).value<QBrush>().color(), muted);
                QVERIFY(rows->index(1, column).data(Qt::ForegroundRole).value<QBrush>().color() != muted);
            }
        }
        desk.search(text == QStringLiteral("#id") ? QStringLiteral("7777") : text);
        QCOMPARE(desk.visible(kName), names);
    }

    void add_edit_and_delete_as_the_desk_does()
    {
        Desk desk;
        const qint64 city = add_clinic(desk.conn(), QStringLiteral("City Care"));
        add_clinic(desk.conn(), QStringLiteral("Zen Clinic"));
        desk.open();
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        // The pointer is taken once and used again for the edit below, so the test also relies on
        // the page keeping one form for both.
        DoctorFormWidget* form = desk.page->form_widget;
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
        QCOMPARE(form->header_label->text(), QStringLiteral("Add New Doctor"));
        // While the form is open the ribbon drops the list's tools: the search box is hidden and
        // the New button cannot be found.
        QVERIFY(!desk.ribbon.nav_bar->search_input->isVisible());
        QVERIFY(!desk.ribbon_button(QStringLiteral("New")));
        // A new doctor files under no hospital until one is picked.
        QCOMPARE(form->clinic_combo->currentIndex(), 0);
        // The blanks around the name are expected to be gone from the stored value.
        type_into(form->name_input, QStringLiteral("  Mehta  "));
        // The chosen title has no effect on the outcome: the name is stored as plain "Mehta" and
        // the list still prefixes "Dr.".
        form->title_combo->setCurrentIndex(form->title_combo->findText(QStringLiteral("Prof.")));
        form->commission_input->setValue(12.5);
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Doctor added successfully")));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        QVERIFY(desk.ribbon_button(QStringLiteral("New")));
        QCOMPARE(desk.visible(kName), QStringList{"Dr. \u2068Mehta\u2069"});
        QCOMPARE(desk.visible(kHospital), QStringList{"No Hospital"});
        QCOMPARE(desk.visible(kCommission), QStringList{"12.50%"});
        // A second connection does not see uncommitted changes, so finding the row here proves
        // that the save was committed.
        const std::unique_ptr<Db> other = desk.db.other_connection();
        const Record stored = *other->query_one(QStringLiteral("SELECT * FROM doctors"));
        QCOMPARE(stored.value(QStringLiteral("name")).toString(), QStringLiteral("Mehta"));
        QVERIFY(stored.value(QStringLiteral("clinic_id")).isNull());

        desk.press(0, QStringLiteral("Edit"));
        QCOMPARE(form->header_label->text(), QStringLiteral("Edit Doctor"));
        // The title was never stored.
        QCOMPARE(form->title_combo->currentText(), QStringLiteral("Dr."));
        QCOMPARE(form->commission_input->text(), QStringLiteral("12.50 %"));
        // The combo items carry the clinic's id as their data, so the hospital is picked by id and
        // not by its place in the list.
        form->clinic_combo->setCurrentIndex(form->clinic_combo->findData(city));
        type_into(form->email_input, QStringLiteral("mehta@city.in"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Doctor updated successfully")));
        QCOMPARE(desk.visible(kHospital), QStringList{"City Care"});
        QCOMPARE(desk.visible(kEmail), QStringList{"mehta@city.in"});

        // A report that names this doctor as referrer is stored first, so that the delete has a
        // reference to deal with.
        const qint64 patient = add_patient(desk.conn(), QStringLiteral("Asha"));
        const qint64 report = add_report(desk.conn(), patient, add_test(desk.conn(), QStringLiteral("CBC")),
                                         stored.value(QStringLiteral("id")));
        // Armed before the press, because the question appears during it; the returned object
        // records what was shown.
        const auto question = answer_box(QStringLiteral("Yes"));
        desk.press(0, QStringLiteral("Delete"));
        QVERIFY(question->labels.contains(QStringLiteral("Confirm Delete")));
        QCOMPARE(question->message,
                 QStringLiteral("Are you sure you want to delete this doctor?\n\nThis action cannot be undone."));
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Doctor deleted successfully")));
        QCOMPARE(desk.row_count(), 0);
        // The delete clears the reference in the report to null and is not blocked by it.
        QVERIFY(
            other->scalar(QStringLiteral("SELECT referral_doctor_id FROM reports WHERE id = ?"), {report}).isNull());
    }

    // The box shows two decimals: a percentage stored with more goes back as stored while the box
    // still shows it, through an edit of another field too; a step of the box stores what it shows.
    void a_stored_commission_keeps_its_decimals_data()
    {
        QTest::addColumn<double>("commission");
        QTest::addColumn<bool>("email_typed");
        // The arrow keys pressed in the box: U up, D down.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<double>("written");
        // The box shows 12.345 as 12.35, yet saving without touching it must write 12.345.
        QTest::newRow("three decimals, untouched") << 12.345 << false << "" << 12.345;
        QTest::newRow("a third, another field edited") << 33.333333 << true << "" << 33.333333;
        // The step starts from the shown 12.35 and adds 1, giving 13.35 and not 13.345.
        QTest::newRow("stepped up") << 12.345 << false << "U" << 13.35;
        // Up and down lead back to the shown 12.35, which still stands for the stored figure, so
        // 12.345 is written again.
        QTest::newRow("stepped up and down again") << 12.345 << false << "UD" << 12.345;
        QTest::newRow("two decimals, untouched") << 12.5 << false << "" << 12.5;
        // Outside the box's range the stored figure cannot stand: the save takes what the box shows.
        QTest::newRow("above the range") << 150.0 << false << "" << 100.0;
    }
    void a_stored_commission_keeps_its_decimals()
    {
        QFETCH(double, commission);
        QFETCH(bool, email_typed);
        QFETCH(QString, steps);
        QFETCH(double, written);
        Desk desk;
        // The figure is written with an UPDATE, past the form, so that it can hold more decimals
        // than the box or lie outside its range.
        const qint64 id = add_doctor(desk.conn(), QStringLiteral("Mehta"));
        desk.conn().execute(QStringLiteral("UPDATE doctors SET commission_percent = ? WHERE id = ?"), {commission, id});
        desk.conn().commit();
        desk.open();
        desk.press(0, QStringLiteral("Edit"));
        DoctorFormWidget* form = desk.page->form_widget;
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
        if (email_typed) type_into(form->email_input, QStringLiteral("mehta@city.in"));
        form->commission_input->setFocus();
        // The letters are played in order, one arrow key press for each.
        for (const QChar step : steps)
            QTest::keyClick(form->commission_input, step == QLatin1Char('U') ? Qt::Key_Up : Qt::Key_Down);
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Doctor updated successfully")));
        const double stored = desk.db.other_connection()
                                  ->scalar(QStringLiteral("SELECT commission_percent FROM doctors WHERE id = ?"), {id})
                                  .toDouble();
        // QCOMPARE allows doubles a tiny relative difference, far smaller than the gap between
        // 12.345 and 12.35.
        QCOMPARE(stored, written);
    }

    void more_than_five_hundred_are_searched_in_the_database()
    {
        Desk desk;
        // The oldest first, one second apart.
        desk.conn().execute(
            QStringLiteral("INSERT INTO doctors (name, created_at) VALUES ('Oldest Ojha', "
                           "'2025-01-01 00:00:00')"));
        // Together with the oldest this stores one doctor more than the list shows, so exactly one
        // is cut off.
        for (int n = 1; n <= ListPage::LIST_CUT; ++n) {
            // The number is padded to three digits and also gives the time offset: doctor 500 is
            // dated 500 seconds after the oldest, which makes it the newest and puts it in row 0.
            desk.conn().execute(QStringLiteral("INSERT INTO doctors (name, created_at) VALUES (?, "
                                               "datetime('2025-01-01 00:00:00', '+' || ? || ' seconds'))"),
                                {QStringLiteral("Doctor %1").arg(n, 3, 10, QLatin1Char('0')), n});
        }
        desk.conn().commit();
        DoctorsPage& page = desk.open();
        QCOMPARE(desk.row_count(), ListPage::LIST_CUT);
        QVERIFY(page.cut_notice()->isVisible());
        QCOMPARE(page.cut_notice()->text(), QStringLiteral("Showing the 500 newest \u2014 search to find older ones"));
        QCOMPARE(desk.text(0, kName), QStringLiteral("Dr. \u2068Doctor 500\u2069"));
        QCOMPARE(desk.row_where(kName, QStringLiteral("Dr. \u2068Oldest Ojha\u2069")), -1);

        desk.search(QStringLiteral("ojha"));
        // The answer for a cut list may arrive after the search call returns, so the check polls
        // instead of reading once.
        QTRY_COMPARE_WITH_TIMEOUT(desk.visible(kName), QStringList{"Dr. \u2068Oldest Ojha\u2069"}, kWaitMs);
        QCOMPARE(desk.row_count(), 1);
        // The result is complete, so the notice about older doctors goes away.
        QVERIFY(!page.cut_notice()->isVisible());

        desk.press(0, QStringLiteral("Edit"));
        type_into(page.form_widget->education_input, QStringLiteral("MD"));
        QTest::mouseClick(page.form_widget->btn_save, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Doctor updated successfully")));
        QCOMPARE(
            desk.conn().scalar(QStringLiteral("SELECT education FROM doctors WHERE name = 'Oldest Ojha'")).toString(),
            QStringLiteral("MD"));

        // Back on the list the search box is empty: the newest return; the search again finds it.
        QTRY_COMPARE_WITH_TIMEOUT(desk.row_count(), ListPage::LIST_CUT, kWaitMs);
        desk.search(QStringLiteral("ojha"));
        QTRY_COMPARE_WITH_TIMEOUT(desk.visible(kName), QStringList{"Dr. \u2068Oldest Ojha\u2069"}, kWaitMs);
        answer_box(QStringLiteral("Yes"));
        desk.press(0, QStringLiteral("Delete"));
        QVERIFY(toast_texts().contains(QStringLiteral("Doctor deleted successfully")));
        // 501 doctors were stored and one is gone, which leaves 500.
        QCOMPARE(desk.db.count(QStringLiteral("doctors")), ListPage::LIST_CUT);
        // Unlike a save from the form, a delete leaves the search text in place, so the list ends
        // up empty instead of returning to the newest 500.
        QTRY_COMPARE_WITH_TIMEOUT(desk.row_count(), 0, kWaitMs);
    }
};

// Supplies main() with an application object and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(DoctorsPageTest)
#include "test_doctors_page.moc"
