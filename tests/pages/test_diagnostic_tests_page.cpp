/*
 * Drives the diagnostic tests page through its own widgets against a database and checks both what
 * the screen shows and what the tables hold. A typical test seeds rows through a Desk, opens the
 * page, presses a list or ribbon button, fills the form and saves, then compares the stored rows.
 * The helpers at the top type, click and choose as a user would, and stored() turns one test and
 * its parameters into text lines, so that a before and after comparison is one QCOMPARE. Seeding
 * comes before desk.open() where the list has to show the rows.
 */
#include "data/connection.h"
#include "pages/diagnostic_tests/diagnostic_tests_page.h"
#include "pages/diagnostic_tests/extracted_test_setup.h"
#include "pages/diagnostic_tests/group_widget.h"
#include "pages/diagnostic_tests/parameter_input_row.h"
#include "pages/diagnostic_tests/report_type_sections/pos_neg_row.h"
#include "pages/diagnostic_tests/report_type_sections/pos_neg_section.h"
#include "pages/diagnostic_tests/report_type_sections/titration_section.h"
#include "pages/diagnostic_tests/test_form_widget.h"
#include "support/page_desk.h"
#include "support/toast_texts.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/date_filter_widget.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/multi_select_toolbar.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

#include <functional>

using FormFill = std::function<void(TestFormWidget*)>;
// QTest::addColumn and QFETCH carry values through QVariant, which needs the type registered as a
// metatype. The macro has to stand outside any namespace, which is why the alias is declared above
// the anonymous one.
Q_DECLARE_METATYPE(FormFill)

namespace {

using Desk = PageDesk<DiagnosticTestsPage>;
// Column positions in the list table. The type, price and parameter count follow in columns 3 to
// 5, and a click in column 0 ticks the row.
constexpr int kCategory = 1;
constexpr int kName = 2;

// Typed key by key; a character the test keyboard has no key for arrives as the text of a key
// press, as an input method hands it over.
void type_into(QLineEdit* input, const QString& text)
{
    // Earlier text goes first, so the typed text replaces the field's content instead of being
    // added to it. Passing an empty string therefore just empties the field.
    input->clear();
    for (const QChar c : text) {
        // QTest::keyClick takes a plain char, which covers the ASCII range only. A letter such as
        // ರ goes through sendKeyEvent instead, with an unknown key and the character as the
        // event's text. The loop runs over UTF-16 units, so a character outside the basic plane
        // would arrive as two separate events.
        if (c.unicode() < 0x80) {
            QTest::keyClick(input, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Presses the first button under root whose text matches exactly. A narrow root matters where
// captions repeat: both group widgets have a "+ Parameter" button, so the group itself is passed
// in. isHidden() is true only for a widget that is itself hidden, so a button on a page that is
// not shown still matches.
void click(QWidget* root, const QString& text)
{
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == text && !button->isHidden()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    // qFail records the failure but does not leave the calling test function, which goes on with
    // its next statement after click() returns.
    QTest::qFail(qPrintable(QStringLiteral("no button \"%1\"").arg(text)), __FILE__, __LINE__);
}

// Selects by the visible text. If the text is absent, findText gives -1 and QVERIFY2 returns from
// this helper only. Without that check, setCurrentIndex(-1) would quietly clear the selection.
void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
}

// Passing an empty QString for a field clears it, so a row can be given a range or unit while its
// name stays blank.
void fill_row(ParameterInputRow* row, const QString& name, const QString& range, const QString& unit)
{
    type_into(row->name_input, name);
    type_into(row->ref_range_input, range);
    type_into(row->unit_input, unit);
}

// What a save wrote of one test, as the database holds it: the test row, then each parameter
// row (new ids and times aside) in id order.
QStringList stored(Db& conn, qint64 test_id)
{
    QStringList lines;
    // Each cell carries its type name along with its value, so a change of type shows up even if
    // the text is the same. A NULL becomes "NULL" while stored empty text becomes "QString:", and
    // a price of 450.5 becomes "double:450.5".
    const auto line = [](const Record& row, const QStringList& columns) {
        QStringList cells;
        for (const QString& column : columns) {
            const QVariant value = row.value(column);
            cells << (value.isNull()
                          ? QStringLiteral("NULL")
                          : QStringLiteral("%1:%2").arg(QString::fromLatin1(value.typeName()), value.toString()));
        }
        return cells.join(QLatin1Char('|'));
    };
    for (const Record& row : conn.query(QStringLiteral("SELECT * FROM diagnostic_tests WHERE id = ?"), {test_id})) {
        lines << line(row, {"category_id", "name", "price", "report_type", "report_config"});
    }
    // Sorting by id and not by display_order keeps a line tied to its database row. A renumbering
    // then appears as a changed value within a line, not as lines that swapped places.
    for (const Record& row :
         conn.query(QStringLiteral("SELECT * FROM test_parameters WHERE test_id = ? ORDER BY id"), {test_id})) {
        lines << line(
            row, {"parameter_name", "reference_low", "reference_high", "unit", "display_order", "parameter_group"});
    }
    return lines;
}

// The newest test is taken to be the one with the highest id, so this has to be called right after
// the save in question. On an empty table MAX(id) is NULL and the result is 0.
qint64 last_test_id(Db& conn)
{
    return conn.scalar(QStringLiteral("SELECT MAX(id) FROM diagnostic_tests")).toLongLong();
}

// No bound is stored as empty text, as the form and the seeding write it.
void add_parameter(Db& conn, qint64 test_id, const QString& name, const QString& low, const QString& high,
                   const QString& group, int order)
{
    // The unit is fixed to mg/dL, which is why that unit turns up in the expected lines of tests
    // that never mention it. The order argument is stored as given, so callers choose the display
    // order independently of the insertion order.
    conn.execute(
        QStringLiteral("INSERT INTO test_parameters (test_id, parameter_name, reference_low, reference_high, unit, "
                       "display_order, parameter_group) VALUES (?, ?, ?, ?, 'mg/dL', ?, ?)"),
        {test_id, name, low, high, order, group});
    conn.commit();
}

void set_design(Db& conn, qint64 test_id, const QString& report_type, const QString& config)
{
    // Rewrites both design columns together, since the type decides how the configuration is read.
    // The configuration is stored as the exact text given, which lets later comparisons notice any
    // reformatting.
    conn.execute(QStringLiteral("UPDATE diagnostic_tests SET report_type = ?, report_config = ? WHERE id = ?"),
                 {report_type, config, test_id});
    conn.commit();
}

// A test of its category stored with that design, without parameters.
qint64 add_designed_test(Desk& desk, const QString& report_type, const QString& config)
{
    // The category is needed because the form refuses to save without one. With it in place,
    // callers can open the test and press Save straight away.
    const qint64 category = desk.db.add_category(QStringLiteral("Microbiology"));
    const qint64 id = desk.db.add_test(QStringLiteral("Stored design"), 700, category);
    set_design(desk.conn(), id, report_type, config);
    return id;
}

// Gives four named parameters: one ungrouped, two in the first group and one in the second. The
// fifth row has a range and a unit but no name, so it is not counted. A new form already has its
// first ungrouped row, which is why no button is pressed before parameter_rows.at(0) is used.
void fill_reference_range(TestFormWidget* form)
{
    fill_row(form->parameter_rows.at(0), QStringLiteral("Haemoglobin"), QStringLiteral("13.0 - 17.0"),
             QStringLiteral("g/dL"));
    click(form->ref_range_widget, QStringLiteral("+ Add Group"));
    click(form->ref_range_widget, QStringLiteral("+ Add Group"));
    GroupWidget* first = form->group_widgets.at(0);
    GroupWidget* second = form->group_widgets.at(1);
    // The surrounding spaces are deliberate input. The group name as first saved must come back
    // from the form and be saved again as the same text.
    type_into(first->name_input, QStringLiteral("  Absolute Counts "));
    type_into(second->name_input, QStringLiteral("Differential Count"));
    for (GroupWidget* group : {first, second}) {
        click(group, QStringLiteral("+ Parameter"));
        click(group, QStringLiteral("+ Parameter"));
    }
    fill_row(first->parameter_rows.at(0), QStringLiteral("Neutrophils"), QStringLiteral("2000-7000"),
             QStringLiteral("/cumm"));
    fill_row(first->parameter_rows.at(1), QStringLiteral("Lymphocytes"), QStringLiteral("<3000"),
             QStringLiteral("/cumm"));
    fill_row(second->parameter_rows.at(0), QStringLiteral("Neutrophils %"), QStringLiteral("40-75"),
             QStringLiteral("%"));
    // A row left without a name is no parameter.
    fill_row(second->parameter_rows.at(1), QString(), QStringLiteral("1-6"), QStringLiteral("%"));
}

// Leaves the second row's expected result and method untouched, so the defaults have to survive
// the round trip as well as the chosen values do. The name with a dash and a Kannada letter checks
// that text beyond ASCII is kept.
void fill_pos_neg(TestFormWidget* form)
{
    click(form->type_tabs, QStringLiteral("Pos / Neg"));
    PosNegSection* section = form->pos_neg_widget;
    click(section, QStringLiteral("+ Add Parameter"));
    click(section, QStringLiteral("+ Add Parameter"));
    type_into(section->rows.at(0)->name_input, QStringLiteral("HBsAg"));
    section->rows.at(0)->expected_combo->setCurrentIndex(1);
    type_into(section->rows.at(0)->method_input, QStringLiteral("Card test"));
    type_into(section->rows.at(1)->name_input, QStringLiteral("Anti-HCV — ರ"));
}

// Two antigen rows are filled and only one cell of the second is changed, yet the save is expected
// to write ten parameters: the rows stored come from the grid of cells, not from the number of
// antigens typed.
void fill_titration(TestFormWidget* form)
{
    click(form->type_tabs, QStringLiteral("Titration"));
    TitrationSection* section = form->titration_widget;
    click(section, QStringLiteral("+ Add Antigen Row"));
    click(section, QStringLiteral("+ Add Antigen Row"));
    type_into(section->_antigen_data.at(0)->name_input, QStringLiteral("S. Typhi O"));
    type_into(section->_antigen_data.at(1)->name_input, QStringLiteral("S. Typhi H"));
    // Each entry of combos is a pair whose second member is the combo box. Index 2 is the third
    // cell of the second antigen's row.
    QComboBox* cell = section->_antigen_data.at(1)->combos.at(2).second;
    cell->setCurrentIndex(cell->findText(QStringLiteral("+")));
}

}  // namespace

class DiagnosticTestsPageTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and after each of its data rows. A dialog that
    // was left open is thereby reported against the test that caused it, instead of disturbing a
    // later one.
    void cleanup() { QVERIFY(QApplication::activeModalWidget() == nullptr); }

    void cells_show_the_catalogue_as_stored()
    {
        Desk desk;
        const qint64 category = desk.db.add_category(QStringLiteral("Serology"));
        const qint64 one = desk.db.add_test(QStringLiteral("Widal"), -5, category);
        // One bound of "<1:80" is enough for a parameter to count, so this test shows "1
        // Parameter" while the other, with none, shows "No Parameters".
        add_parameter(desk.conn(), one, QStringLiteral("O"), QStringLiteral("<1:80"), QString(), QString(), 0);
        const qint64 graded = desk.db.add_test(QStringLiteral("Biopsy grade"), 12.5);
        set_design(desk.conn(), graded, QStringLiteral("graded"), QStringLiteral("{}"));
        desk.open();
        QCOMPARE(desk.row_count(), 2);
        const auto row_texts = [&desk](int row) {
            QStringList texts;
            // Starts at 1 because column 0 holds the tick box and has no text to compare.
            for (int col = 1; col <= 5; ++col) texts << desk.text(row, col);
            return texts;
        };
        QCOMPARE(row_texts(0), (QStringList{"Serology", "Widal", "Ref. Range", "₹-5.00", "1 Parameter"}));
        QCOMPARE(row_texts(1), (QStringList{"—", "Biopsy grade", "Graded", "₹12.50", "No Parameters"}));
        QCOMPARE(desk.page->list_table->rowHeight(0), 60);
        QVERIFY(desk.page->ms_toolbar->isHidden());
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // Three tests are listed in the search: two keep the reference range type and Widal is a
        // titration. "REF" is found in the displayed text "Ref. Range", so Widal drops out. The
        // spaces around the term must not take part in the match.
        QTest::newRow("trimmed, any case") << "  REF " << QStringList{"Lipid Profile", "Thyroid"};
        // Matches the displayed "No Parameters". Lipid Profile has one parameter and shows "1
        // Parameter", so it is left out.
        QTest::newRow("shown texts only") << "no param" << QStringList{"Thyroid", "Widal"};
        // The price was given as 450; only the formatted cell text contains "450.00".
        QTest::newRow("price as shown") << "450.00" << QStringList{"Lipid Profile"};
        // The quote and the percent sign are matched as ordinary characters. No cell contains this
        // text, so the list is empty, whereas treating it as a query condition would list the
        // tests.
        QTest::newRow("hostile text") << "%' OR 1=1 --" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Desk desk;
        const qint64 lipid = desk.db.add_test(QStringLiteral("Lipid Profile"), 450);
        add_parameter(desk.conn(), lipid, QStringLiteral("HDL"), QStringLiteral(">40"), QString(), QString(), 0);
        desk.db.add_test(QStringLiteral("Thyroid"), 300);
        const qint64 widal = desk.db.add_test(QStringLiteral("Widal"), 150);
        set_design(desk.conn(), widal, QStringLiteral("titration"), QStringLiteral("{}"));
        desk.open();
        desk.search(text);
        QCOMPARE(desk.visible(kName), names);
        // A reload keeps what the user is looking for.
        desk.page->refresh_data();
        desk.settle();
        QCOMPARE(desk.visible(kName), names);
    }

    // The ribbon can offer a date filter for pages that have one. Here the pointer must stay null,
    // while the search box and the New button are still present.
    void no_date_filter_on_the_ribbon()
    {
        Desk desk;
        desk.open();
        QVERIFY(!desk.page->date_filter);
        QCOMPARE(desk.ribbon.nav_bar->search_input->placeholderText(), QStringLiteral("Search tests..."));
        QVERIFY(desk.ribbon_button(QStringLiteral("New")));
    }

    void an_untouched_save_stores_the_same_rows_data()
    {
        QTest::addColumn<FormFill>("fill");
        QTest::addColumn<QString>("report_type");
        QTest::addColumn<int>("parameters");
        // The last column is the number of parameter rows expected in the database: 1 ungrouped +
        // 2 + 1 in the groups = 4, the nameless row being dropped.
        QTest::newRow("reference range with two groups") << FormFill(fill_reference_range) << "reference_range" << 4;
        QTest::newRow("positive / negative") << FormFill(fill_pos_neg) << "pos_neg" << 2;
        QTest::newRow("titration") << FormFill(fill_titration) << "titration" << 10;
    }
    // Saves the same test twice: once as a new entry filled by the helper, then again through Edit
    // with nothing touched. Whatever loading the form loses or rewrites would make the second set
    // of stored lines differ from the first.
    void an_untouched_save_stores_the_same_rows()
    {
        QFETCH(FormFill, fill);
        QFETCH(QString, report_type);
        QFETCH(int, parameters);
        Desk desk;
        desk.db.add_category(QStringLiteral("Serology"));
        desk.db.add_category(QStringLiteral("Haematology"));
        desk.open();
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        TestFormWidget* form = desk.page->form_widget();
        // While the form is in front, the search box is not visible, as it belongs to the list.
        // Index 0 of the stacked widget is the list, to which a successful save returns.
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
        QVERIFY(!desk.ribbon.nav_bar->search_input->isVisible());
        choose(form->cat_combo, QStringLiteral("Serology"));
        type_into(form->name_input, QStringLiteral("  Panel — ಪರೀಕ್ಷೆ "));
        type_into(form->price_input, QStringLiteral("450.50"));
        fill(form);
        // The click starts the save, and settle() lets the page finish its work before the list,
        // the toasts and the tables are examined.
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        QVERIFY(toast_texts().contains(QStringLiteral("Diagnostic test added successfully")));
        const qint64 id = last_test_id(desk.conn());
        const QStringList first = stored(desk.conn(), id);
        // One line for the test plus one for each parameter. This also catches a parameter that
        // was stored without a name or was written twice.
        QCOMPARE(first.size(), 1 + parameters);
        // The separators on both sides make the search match a whole cell, so "pos_neg" cannot be
        // found as part of a longer value.
        QVERIFY2(first.at(0).contains(QStringLiteral("|QString:") + report_type + QLatin1Char('|')),
                 qPrintable(first.at(0)));
        // The typed name had leading and trailing spaces, which are gone in the database, while
        // the dash and the Kannada text are unchanged. "450.50" is stored as a number, hence
        // double:450.5.
        QVERIFY2(first.at(0).contains(QStringLiteral("QString:Panel — ಪರೀಕ್ಷೆ|double:450.5|")), qPrintable(first.at(0)));

        desk.press(desk.row_where(kName, QStringLiteral("Panel — ಪರೀಕ್ಷೆ")), QStringLiteral("Edit"));
        QCOMPARE(form->header_label->text(), QStringLiteral("Edit Diagnostic Test"));
        // Templates are offered for a new test only; when an existing one is edited, applying one
        // would overwrite it. The price comes back from the stored number, so the field reads
        // 450.5 and not the 450.50 that was typed.
        QVERIFY(form->template_wrapper_widget->isHidden());
        QCOMPARE(form->price_input->text(), QStringLiteral("450.5"));
        QCOMPARE(form->cat_combo->currentText(), QStringLiteral("Serology"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Diagnostic test updated successfully")));
        QCOMPARE(stored(desk.conn(), id), first);
    }

    void long_category_and_template_names_keep_save_on_the_page()
    {
        Desk desk;
        // A name of 150 wide letters would stretch the combo box, and with it the form, if the box
        // took its minimum width from its longest entry. That would push Save beyond the page's
        // right edge.
        const qint64 category = desk.db.add_category(QString(150, QLatin1Char('C')));
        desk.db.add_test(QStringLiteral("Short"), 10, category);
        desk.open();
        desk.press(0, QStringLiteral("Edit"));
        TestFormWidget* form = desk.page->form_widget();
        // Layouts are applied through the event loop, so positions read immediately after opening
        // the form could still be the old ones.
        QTest::qWait(50);
        // The button's corner is translated into the page's coordinates, and QRect::contains then
        // requires the whole button to lie inside the page, not only a part of it.
        const QRect save(form->btn_save->mapTo(desk.page.get(), QPoint(0, 0)), form->btn_save->size());
        QVERIFY2(desk.page->rect().contains(save), qPrintable(QStringLiteral("Save at x=%1").arg(save.x())));
    }

    // A stored name, range or unit longer than its field opens with its start in view.
    void long_parameter_texts_open_at_their_start()
    {
        Desk desk;
        const qint64 lipid = desk.db.add_test(QStringLiteral("Lipid Profile"), 600);
        add_parameter(desk.conn(), lipid, QStringLiteral("Total Cholesterol / HDL Cholesterol Ratio"),
                      QStringLiteral("Men: 3.5 and below, Women: 3.0 and below"), QString(), QString(), 1);
        desk.open();
        desk.press(0, QStringLiteral("Edit"));
        TestFormWidget* form = desk.page->form_widget();
        // Searches the whole form, so the single stored parameter must produce a single row
        // wherever it sits, with no blank extra row beside it.
        const QList<ParameterInputRow*> rows = form->findChildren<ParameterInputRow*>();
        QCOMPARE(rows.size(), 1);
        for (QLineEdit* field :
             {static_cast<QLineEdit*>(rows[0]->name_input), static_cast<QLineEdit*>(rows[0]->ref_range_input)}) {
            // Guards the check that follows: if the text fitted the field, its start would be in
            // view wherever the cursor stood. A line edit scrolls to its cursor, so position 0
            // means the beginning is displayed.
            QVERIFY(field->fontMetrics().horizontalAdvance(field->text()) > field->width());
            QCOMPARE(field->cursorPosition(), 0);
        }
    }

    void groups_come_back_after_the_ungrouped_rows_in_their_order()
    {
        // The three parameters are stored as Zeta/WBC at 0, ungrouped Hb at 1 and Alpha/RBC at 2.
        // Zeta comes first by display order but last by name, so the expected group order shows
        // which of the two is used.
        Desk desk;
        const qint64 category = desk.db.add_category(QStringLiteral("Haematology"));
        const qint64 id = desk.db.add_test(QStringLiteral("CBC"), 300, category);
        add_parameter(desk.conn(), id, QStringLiteral("WBC"), QStringLiteral("4-11"), QString(), QStringLiteral("Zeta"),
                      0);
        add_parameter(desk.conn(), id, QStringLiteral("Hb"), QStringLiteral("13-17"), QString(), QString(), 1);
        add_parameter(desk.conn(), id, QStringLiteral("RBC"), QStringLiteral("4.5-5.5"), QString(),
                      QStringLiteral("Alpha"), 2);
        desk.open();
        desk.press(0, QStringLiteral("Edit"));
        TestFormWidget* form = desk.page->form_widget();
        QCOMPARE(form->parameter_rows.size(), 1);
        QCOMPARE(form->parameter_rows.at(0)->name_input->text(), QStringLiteral("Hb"));
        QCOMPARE(form->group_widgets.size(), 2);
        QCOMPARE(form->group_widgets.at(0)->group_name, QStringLiteral("Zeta"));
        QCOMPARE(form->group_widgets.at(1)->group_name, QStringLiteral("Alpha"));
        // The heading over the ungrouped rows is needed only while groups exist beside them, so it
        // disappears once the last group has been removed.
        QVERIFY(form->ref_ungrouped_label->isVisible());
        // Removing a group keeps its rows, ungrouped, after the others.
        QTest::mouseClick(form->group_widgets.at(0)->remove_group_btn, Qt::LeftButton);
        QCOMPARE(form->parameter_rows.size(), 2);
        QCOMPARE(form->parameter_rows.at(1)->name_input->text(), QStringLiteral("WBC"));
        // Index 0 again, because removing Zeta moved Alpha to the front of the list. Its row RBC
        // joins the ungrouped ones after Hb and WBC.
        QTest::mouseClick(form->group_widgets.at(0)->remove_group_btn, Qt::LeftButton);
        QVERIFY(!form->ref_ungrouped_label->isVisible());
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        // On the form the rows now read Hb, WBC, RBC and are numbered 1, 2, 3, since Hb keeps its
        // 1. stored() sorts by id, so WBC, which was inserted first, leads the expected lines
        // although its number is 2.
        desk.settle();
        // Hb stays where it was, under its number; the rows that left their groups follow it.
        QCOMPARE(
            stored(desk.conn(), id),
            (QStringList{
                QStringLiteral("qlonglong:%1|QString:CBC|double:300|QString:reference_range|QString:{}").arg(category),
                "QString:WBC|QString:4-11|QString:|QString:mg/dL|qlonglong:2|QString:",
                "QString:Hb|QString:13-17|QString:|QString:mg/dL|qlonglong:1|QString:",
                "QString:RBC|QString:4.5-5.5|QString:|QString:mg/dL|qlonglong:3|QString:"}));
    }

    // A catalogue test opened and saved unchanged keeps its groups in their printed order, not
    // by name, and every parameter keeps its id and its place.
    void an_unchanged_save_keeps_the_parameters_order_and_ids()
    {
        Desk desk;
        const qint64 category = desk.db.add_category(QStringLiteral("Haematology"));
        const qint64 id = desk.db.add_test(QStringLiteral("CBC"), 300, category);
        // Numbers the six parameters 0 to 5 in the sequence given. Sorted by name the groups would
        // be Differential, Platelets, RBC, WBC, so a form that sorted them would be noticed.
        int order = 0;
        for (const auto& [name, group] : QList<std::pair<QString, QString>>{{"Hb", "RBC"},
                                                                            {"PCV", "RBC"},
                                                                            {"TLC", "WBC"},
                                                                            {"Neutrophils", "Differential"},
                                                                            {"Lymphocytes", "Differential"},
                                                                            {"Platelet count", "Platelets"}}) {
            add_parameter(desk.conn(), id, name, QStringLiteral("1"), QStringLiteral("9"), group, order++);
        }
        // Used instead of stored() because the ids matter here: a save that deleted the rows and
        // inserted them anew could leave equal values under new ids. Each line combines id, name,
        // group and number, for example a line ending in "Hb RBC 0".
        const auto rows = [&] {
            QStringList out;
            for (const Record& row :
                 desk.conn().query(QStringLiteral("SELECT id, parameter_name, parameter_group, display_order "
                                                  "FROM test_parameters WHERE test_id = ? ORDER BY display_order"),
                                   {id})) {
                out << QStringLiteral("%1 %2 %3 %4")
                           .arg(row.value("id").toString(), row.value("parameter_name").toString(),
                                row.value("parameter_group").toString(), row.value("display_order").toString());
            }
            return out;
        };
        const QStringList before = rows();
        desk.open();
        desk.press(0, QStringLiteral("Edit"));
        TestFormWidget* form = desk.page->form_widget();
        QStringList groups;
        for (const GroupWidget* group : form->group_widgets) groups << group->group_name;
        QCOMPARE(groups, (QStringList{"RBC", "WBC", "Differential", "Platelets"}));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Diagnostic test updated successfully")));
        QCOMPARE(rows(), before);
    }

    void a_new_test_starts_on_its_name()
    {
        Desk desk;
        desk.open();
        // QApplication::focusWidget() reports a widget only while a window of the application is
        // active, so activation has to be waited for before the form is opened.
        desk.page->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(desk.page->window()));
        desk.page->add_test();
        // Polls instead of comparing once, as the focus may be set a little after add_test() has
        // returned.
        QTRY_COMPARE(QApplication::focusWidget(), desk.page->form_widget()->name_input);
    }

    void a_built_in_template_fills_the_form()
    {
        Desk desk;
        // A laboratory category matches the built-in one whatever its letter case.
        desk.db.add_category(QStringLiteral("Hematology"));
        desk.open();
        desk.page->add_test();
        TestFormWidget* form = desk.page->form_widget();
        // With no template chosen the box must be blank. If the first entry were preselected, the
        // form would seem to be based on a template that was never applied.
        QCOMPARE(form->test_template_combo->currentIndex(), -1);
        QVERIFY(form->test_template_combo->currentText().isEmpty());
        // Something typed beforehand shows that a template replaces the parameter rows: further
        // down parameter_rows is empty, so "typed" has gone.
        fill_row(form->parameter_rows.at(0), QStringLiteral("typed"), QString(), QString());
        // Looks the entry up by its data key, since the visible text also contains the category in
        // brackets.
        const int cbc = form->test_template_combo->findData(QStringLiteral("cbc"));
        QVERIFY(cbc >= 0);
        QCOMPARE(form->test_template_combo->itemText(cbc), QStringLiteral("Complete Blood Count (CBC) (HEMATOLOGY)"));
        form->test_template_combo->setCurrentIndex(cbc);
        QCOMPARE(form->name_input->text(), QStringLiteral("Complete Blood Count (CBC)"));
        QCOMPARE(form->price_input->text(), QStringLiteral("300"));
        QCOMPARE(form->current_report_type, QStringLiteral("reference_range"));
        QVERIFY(form->parameter_rows.isEmpty());
        QStringList groups;
        int rows = 0;
        // The template places its parameters in groups only, so adding up the rows of the groups
        // gives the full number. The same 14 must then be found in test_parameters after saving.
        for (const GroupWidget* group : form->group_widgets) {
            groups << group->group_name;
            rows += static_cast<int>(group->parameter_rows.size());
        }
        QCOMPARE(groups, (QStringList{"RBC PARAMETERS", "WBC PARAMETERS", "DIFFERENTIAL COUNT", "PLATELETS"}));
        QCOMPARE(rows, 14);
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QCOMPARE(desk.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM test_parameters")).toInt(), 14);
        // The template names its category HEMATOLOGY, the laboratory has Hematology. The saved
        // test shows the laboratory's spelling, so the existing category was used.
        QCOMPARE(desk.visible(kCategory), QStringList{"Hematology"});
    }

    void each_design_page_keeps_its_rows_and_the_one_shown_is_saved()
    {
        Desk desk;
        desk.db.add_category(QStringLiteral("Serology"));
        desk.open();
        desk.page->add_test();
        TestFormWidget* form = desk.page->form_widget();
        QVERIFY(form->btn_ai_scan->isVisible());
        type_into(form->name_input, QStringLiteral("HIV"));
        // Fills a reference range row that will not be saved. It is there to show that switching
        // designs hides rows without discarding them, and that the hidden ones stay out of the
        // database.
        fill_row(form->parameter_rows.at(0), QStringLiteral("Urea"), QStringLiteral("15-40"), QStringLiteral("mg/dL"));
        click(form->type_tabs, QStringLiteral("Pos / Neg"));
        click(form->pos_neg_widget, QStringLiteral("+ Add Parameter"));
        type_into(form->pos_neg_widget->rows.at(0)->name_input, QStringLiteral("HIV I & II"));
        click(form->type_tabs, QStringLiteral("Ref. Range"));
        QCOMPARE(form->parameter_rows.at(0)->name_input->text(), QStringLiteral("Urea"));
        // The button already checked stays checked.
        click(form->type_tabs, QStringLiteral("Ref. Range"));
        QVERIFY(form->type_buttons.value(QStringLiteral("reference_range"))->isChecked());
        click(form->type_tabs, QStringLiteral("Pos / Neg"));
        // Switching to Ref. Range and back has kept the positive / negative row and added no
        // other.
        QCOMPARE(form->pos_neg_widget->rows.size(), 1);
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        const QStringList saved = stored(desk.conn(), last_test_id(desk.conn()));
        // The test line and one parameter. Had the hidden reference range page been saved too,
        // Urea would make it three.
        QCOMPARE(saved.size(), 2);
        QVERIFY2(saved.at(0).contains(QStringLiteral("|QString:pos_neg|")), qPrintable(saved.at(0)));
        QVERIFY2(saved.at(1).startsWith(QStringLiteral("QString:HIV I & II|")), qPrintable(saved.at(1)));
    }

    void typing_in_the_template_box_offers_names_containing_it()
    {
        Desk desk;
        desk.db.add_category(QStringLiteral("HEMATOLOGY"));
        desk.open();
        desk.page->add_test();
        IconComboBox* combo = desk.page->form_widget()->test_template_combo;
        // Remembered in order to show that typing in an editable combo box does not leave the
        // typed text behind as a new entry.
        const int items = combo->count();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("blood count"));
        // The typed words stand in the middle of "Complete Blood Count (CBC)", so a completer that
        // matched only the beginning of an entry would offer nothing for them.
        QVERIFY(combo->completer()->completionCount() > 0);
        QVERIFY(combo->completer()->currentCompletion().contains(QStringLiteral("Blood Count"), Qt::CaseInsensitive));
        // Appended to the earlier words, this makes a text that names no template. Escape then
        // abandons it, and the number of entries must be as before.
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("zzz"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
        QCOMPARE(combo->count(), items);
    }

    void a_test_read_off_a_machine_report_fills_the_form()
    {
        Desk desk;
        desk.db.add_category(QStringLiteral("Serology"));
        desk.open();
        desk.page->add_test();
        TestFormWidget* form = desk.page->form_widget();
        type_into(form->name_input, QStringLiteral("Typed"));
        type_into(form->price_input, QStringLiteral("99"));
        // The first parameter has no group and becomes an ungrouped row; the second names
        // "Indices" and gets a group widget of its own. Members left out of the designated
        // initialisers take their defaults.
        const QList<TestParameterRow> parameters{
            {.parameter_name = "Hb", .reference_low = "13-17", .unit = "g/dL"},
            {.parameter_name = "MCV", .reference_low = "80-100", .parameter_group = "Indices"}};
        // An empty name must not wipe out what has been typed, and the typed price stays as well.
        // The report type given is one for which the form has no page, and the result is the
        // reference range design, with the parameters placed there.
        form->load_extracted_test({.name = QString(),
                                   .category = QString(),
                                   .report_type = QStringLiteral("culture_sensitivity"),
                                   .parameters = parameters});
        QCOMPARE(form->name_input->text(), QStringLiteral("Typed"));
        QCOMPARE(form->price_input->text(), QStringLiteral("99"));
        QCOMPARE(form->current_report_type, QStringLiteral("reference_range"));
        QCOMPARE(form->parameter_rows.size(), 1);
        QCOMPARE(form->group_widgets.size(), 1);
        QCOMPARE(form->group_widgets.at(0)->parameter_rows.at(0)->ref_range_input->text(), QStringLiteral("80-100"));
    }

    void the_form_checks_before_it_hands_over_data()
    {
        QTest::addColumn<bool>("with_category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        // Name and price are empty here as well, so the expected message fixes the order of the
        // checks: the category is reported before the name.
        QTest::newRow("category first") << false << ""
                                        << ""
                                        << "Category is required.";
        QTest::newRow("blank name") << true << "   "
                                    << ""
                                    << "Test Name is required.";
        QTest::newRow("price not a number") << true << "CBC"
                                            << "12abc"
                                            << "Price must be a valid number.";
        QTest::newRow("price infinite") << true << "CBC"
                                        << "inf"
                                        << "Price must be a valid number.";
    }
    void the_form_checks_before_it_hands_over()
    {
        QFETCH(bool, with_category);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, message);
        Desk desk;
        if (with_category) desk.db.add_category(QStringLiteral("Serology"));
        desk.open();
        desk.page->add_test();
        TestFormWidget* form = desk.page->form_widget();
        type_into(form->name_input, name);
        type_into(form->price_input, price);
        fill_row(form->parameter_rows.at(0), QStringLiteral("Hb"), QString(), QString());
        // Arranged before the click because the message box opens, and has to be answered, while
        // the click is still being handled. The message can be read as soon as mouseClick returns.
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QCOMPARE(shown->message, message);
        // A refused save writes nothing, and the form keeps the text so that the user can correct
        // it. The name is compared as typed, spaces included.
        QCOMPARE(desk.db.count(QStringLiteral("diagnostic_tests")), 0);
        QCOMPARE(form->name_input->text(), name);
    }

    void the_page_checks_what_the_form_hands_over()
    {
        Desk desk;
        desk.db.add_category(QStringLiteral("Serology"));
        desk.open();
        desk.page->add_test();
        TestFormWidget* form = desk.page->form_widget();
        // The price is left empty, and the first complaint is nevertheless about the parameters,
        // so an empty price gets past the form's own checks. The blank row a new form starts with
        // does not count as a parameter.
        type_into(form->name_input, QStringLiteral("Empty"));
        auto shown = answer_box();
        // Enter in the price field saves as Save does.
        QTest::keyClick(form->price_input, Qt::Key_Return);
        QCOMPARE(shown->message, QStringLiteral("At least one parameter is required"));
        fill_row(form->parameter_rows.at(0), QStringLiteral("Hb"), QString(), QString());
        // A negative price is accepted and stored: -5 appears in the list as ₹-5.00.
        type_into(form->price_input, QStringLiteral("-5"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QCOMPARE(desk.visible(4), QStringList{"₹-5.00"});
    }

    void a_failed_save_leaves_nothing_pending()
    {
        Desk desk;
        const qint64 category = desk.db.add_category(QStringLiteral("Serology"));
        const qint64 id = desk.db.add_test(QStringLiteral("Widal"), 150, category);
        add_parameter(desk.conn(), id, QStringLiteral("O"), QStringLiteral("<1:80"), QString(), QString(), 0);
        // Taken before the form is opened, as the state the database must be back in once the save
        // has failed.
        const QStringList before = stored(desk.conn(), id);
        desk.open();
        desk.press(0, QStringLiteral("Edit"));
        TestFormWidget* form = desk.page->form_widget();
        type_into(form->name_input, QStringLiteral("Renamed"));
        // The second parameter breaks the table's rules after the first writes went through.
        desk.conn().execute(
            QStringLiteral("CREATE TRIGGER refuse_h BEFORE INSERT ON test_parameters "
                           "WHEN NEW.parameter_name = 'H' BEGIN SELECT RAISE(ABORT, 'refused H'); END"));
        // Committed separately, so that undoing the failed save cannot remove the trigger with it,
        // and so that a transaction found open below could not come from this setup.
        desk.conn().commit();
        ParameterInputRow* row = form->add_parameter_row();
        fill_row(row, QStringLiteral("H"), QString(), QString());
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QVERIFY2(shown->message.startsWith(QStringLiteral("Failed to save test:\n")), qPrintable(shown->message));
        QVERIFY(shown->message.contains(QStringLiteral("refused H")));
        // An open transaction would leave the renamed test pending, to be written by whatever
        // commits next on this connection. The stored name is the old one, while the form stays in
        // front with "Renamed" still typed.
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(stored(desk.conn(), id), before);
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
        QCOMPARE(form->name_input->text(), QStringLiteral("Renamed"));
    }

    void a_design_the_form_cannot_show_is_kept_data()
    {
        QTest::addColumn<QString>("report_type");
        QTest::addColumn<QString>("config");
        QTest::newRow("panel") << "panel"
                               << R"({"sections": ["LFT", "KFT"]})";
        QTest::newRow("graded") << "graded"
                                << R"({"grades": ["1+", "2+", "3+"], "note": "Grade \u2265 2"})";
        // The 17.0 serves the same purpose: a JSON round trip could shorten it to 17, so only the
        // untouched text compares equal.
        QTest::newRow("culture") << "culture_sensitivity"
                                 << R"({"antibiotics": [{"name": "Amikacin", "zone": 17.0}], "colony_count": true})";
    }
    void a_design_the_form_cannot_show_is_kept()
    {
        QFETCH(QString, report_type);
        QFETCH(QString, config);
        Desk desk;
        const qint64 id = add_designed_test(desk, report_type, config);
        add_parameter(desk.conn(), id, QStringLiteral("Organism"), QStringLiteral("Nil"), QString(), QString(), 0);
        add_parameter(desk.conn(), id, QStringLiteral("Amikacin"), QStringLiteral("S"), QString(),
                      QStringLiteral("Antibiotics"), 1);
        const QStringList before = stored(desk.conn(), id);
        desk.open();
        desk.press(0, QStringLiteral("Edit"));
        TestFormWidget* form = desk.page->form_widget();
        // The notice tells the user that the stored design is being kept. No type button may be
        // checked, since a checked one would claim a design that the test does not have.
        QVERIFY(form->kept_type_notice->isVisible());
        for (const QPushButton* button : std::as_const(form->type_buttons)) QVERIFY(!button->isChecked());
        // One ungrouped row for Organism and one group widget for Antibiotics make 2. The
        // parameters are thus editable even though the design itself is not shown.
        QCOMPARE(form->parameter_rows.size() + form->group_widgets.size(), 2);
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QCOMPARE(stored(desk.conn(), id), before);

        // Choosing a design replaces the kept one.
        desk.press(0, QStringLiteral("Edit"));
        // Pressing a type button is what gives up the kept design. On the next save both columns
        // change: the type becomes reference_range and the old configuration gives way to {}.
        click(form->type_tabs, QStringLiteral("Ref. Range"));
        QVERIFY(!form->kept_type_notice->isVisible());
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QCOMPARE(desk.conn()
                     .scalar(QStringLiteral("SELECT report_type || ' ' || report_config FROM diagnostic_tests"))
                     .toString(),
                 QStringLiteral("reference_range {}"));
    }

    // A stored test of each design, opened from the list and saved untouched, stays as stored:
    // its columns, and its parameter rows under their ids, NULL cells, groups and order included.
    void every_design_saved_untouched_stays_as_stored_data()
    {
        QTest::addColumn<QString>("report_type");
        QTest::addColumn<QString>("config");
        QTest::newRow("reference range") << "reference_range"
                                         << "{}";
        QTest::newRow("pos / neg") << "pos_neg"
                                   << R"({"result_options": ["positive_negative"]})";
        // The two adjacent raw literals are joined into one JSON text; the split only keeps the
        // source lines short.
        QTest::newRow("titration") << "titration"
                                   << R"({"antigens": ["S. Typhi O", "S. Typhi H"], "dilutions": ["1/20", "1/40"],)"
                                      R"( "significant_titre": "\u2265 1:80"})";
        QTest::newRow("descriptive") << "descriptive"
                                     << R"({"sections": ["final_impression"], "signature_type": "name_designation"})";
        QTest::newRow("graded") << "graded"
                                << R"({"grades": ["1+", "2+"]})";
        QTest::newRow("culture") << "culture_sensitivity"
                                 << R"({"sample_type": "Urine", "antibiotics": ["Amikacin"]})";
    }
    void every_design_saved_untouched_stays_as_stored()
    {
        QFETCH(QString, report_type);
        QFETCH(QString, config);
        Desk desk;
        const qint64 id = add_designed_test(desk, report_type, config);
        // An invalid QVariant is bound as NULL. add_parameter() stores empty text instead, so
        // these rows are inserted by hand to cover the NULL case.
        const QVariant none;
        // The values follow the order of the INSERT's columns after test_id. The first row has a
        // NULL upper bound and unit and no group; the second has both bounds, a unit and a group.
        const QList<QVariantList> rows{
            {QStringLiteral("S. Typhi O"), QStringLiteral("<1:80"), none, none, 0, QString()},
            {QStringLiteral("S. Typhi H"), QStringLiteral("1.5"), QStringLiteral("4"), QStringLiteral("mg/dL"), 1,
             QStringLiteral("Group A")},
        };
        for (const QVariantList& row : rows) {
            desk.conn().execute(QStringLiteral("INSERT INTO test_parameters (test_id, parameter_name, reference_low, "
                                               "reference_high, unit, display_order, parameter_group) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                QVariantList{id} + row);
        }
        desk.conn().commit();
        // stored() leaves the ids out, so they are collected separately. Rows deleted and inserted
        // again with equal values would pass that comparison but fail this one.
        const auto ids = [&desk, id] {
            QStringList texts;
            for (const Record& row : desk.conn().query(
                     QStringLiteral("SELECT id FROM test_parameters WHERE test_id = ? ORDER BY id"), {id}))
                texts << row.value(QStringLiteral("id")).toString();
            return texts;
        };
        const QStringList before = stored(desk.conn(), id);
        const QStringList ids_before = ids();
        // Confirms that the setup really stored NULLs, as the test would otherwise prove nothing
        // about them. Index 1 is the first parameter, whose upper bound and unit stand side by
        // side.
        QVERIFY2(before.at(1).contains(QStringLiteral("|NULL|NULL|")), qPrintable(before.at(1)));
        desk.open();
        desk.press(0, QStringLiteral("Edit"));
        QTest::mouseClick(desk.page->form_widget()->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Diagnostic test updated successfully")));
        QCOMPARE(stored(desk.conn(), id), before);
        QCOMPARE(ids(), ids_before);
    }

    void a_split_range_is_shown_whole_and_kept()
    {
        Desk desk;
        const qint64 category = desk.db.add_category(QStringLiteral("Biochemistry"));
        const qint64 id = desk.db.add_test(QStringLiteral("KFT"), 500, category);
        // Three ways of storing a range are covered by this file's tests: the whole text in the
        // lower bound, both bounds apart, as for 15 and 40 here, and only an upper bound, as for
        // 7.2 below.
        add_parameter(desk.conn(), id, QStringLiteral("Urea"), QStringLiteral("15"), QStringLiteral("40"), QString(),
                      0);
        add_parameter(desk.conn(), id, QStringLiteral("Uric acid"), QString(), QStringLiteral("7.2"), QString(), 1);
        add_parameter(desk.conn(), id, QStringLiteral("Creatinine"), QStringLiteral("0.6"), QStringLiteral("1.2"),
                      QString(), 2);
        const QStringList before = stored(desk.conn(), id);
        desk.open();
        desk.press(0, QStringLiteral("Edit"));
        TestFormWidget* form = desk.page->form_widget();
        // The two bounds are joined for display, and a lone upper bound gets a ≤ sign. Saving
        // without an edit must not write these display texts back: the row stays 15 and 40.
        QCOMPARE(form->parameter_rows.at(0)->ref_range_input->text(), QStringLiteral("15 - 40"));
        QCOMPARE(form->parameter_rows.at(1)->ref_range_input->text(), QStringLiteral("≤ 7.2"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QCOMPARE(stored(desk.conn(), id), before);

        desk.press(0, QStringLiteral("Edit"));
        // Once edited, the range is stored as typed: the whole "0.7 - 1.3" goes into the lower
        // bound and the upper one becomes empty text, replacing 0.6 and 1.2.
        type_into(form->parameter_rows.at(2)->ref_range_input, QStringLiteral("0.7 - 1.3"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        const QStringList after = stored(desk.conn(), id);
        QCOMPARE(after.at(3),
                 QStringLiteral("QString:Creatinine|QString:0.7 - 1.3|QString:|QString:mg/dL|qlonglong:2|QString:"));
        QCOMPARE(after.mid(0, 3), before.mid(0, 3));
    }

    void a_deleted_category_must_be_chosen_again()
    {
        Desk desk;
        const qint64 gone = desk.db.add_category(QStringLiteral("Old"));
        desk.db.add_category(QStringLiteral("Serology"));
        const qint64 id = desk.db.add_test(QStringLiteral("Widal"), 150, gone);
        add_parameter(desk.conn(), id, QStringLiteral("O"), QStringLiteral("<1:80"), QString(), QString(), 0);
        // Removes the category directly in the table, which leaves the test pointing to an id that
        // no longer exists.
        desk.conn().execute(QStringLiteral("DELETE FROM test_categories WHERE id = ?"), {gone});
        desk.conn().commit();
        desk.open();
        desk.press(0, QStringLiteral("Edit"));
        TestFormWidget* form = desk.page->form_widget();
        // Nothing is selected, although another category is available. Falling back to the first
        // entry would move the test to Serology without the user noticing; instead Save is refused
        // until a choice is made.
        QCOMPARE(form->cat_combo->currentIndex(), -1);
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QCOMPARE(shown->message, QStringLiteral("Category is required."));
        choose(form->cat_combo, QStringLiteral("Serology"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QCOMPARE(desk.visible(kCategory), QStringList{"Serology"});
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
        const qint64 id = desk.db.add_test(QStringLiteral("CBC"), 100);
        desk.open();
        // Deletes through a second connection after the list has been loaded, as another
        // workstation might. The page still shows the row and learns of the loss only when the
        // button is pressed.
        auto other = desk.db.other_connection();
        other->execute(QStringLiteral("DELETE FROM diagnostic_tests WHERE id = ?"), {id});
        other->commit();
        const auto shown = answer_box();
        desk.press(0, button);
        // Edit must not open an empty form and Delete must not report success. In both cases the
        // list stays in front and, after settling, no longer contains the row.
        QVERIFY(shown->labels.contains(QStringLiteral("Not Found")));
        QVERIFY(!toast_texts().contains(QStringLiteral("Diagnostic test deleted successfully")));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        desk.settle();
        QCOMPARE(desk.row_count(), 0);
    }

    void a_test_in_use_is_never_deleted_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("reports");
        QTest::addColumn<QString>("message");
        // The end of the message is the same for each data row. Only the counts vary, with the
        // singular for 1 and the plural for 0 and 2.
        const QString tail = QStringLiteral(
            ", so it cannot be deleted.\n\nSamples and reports keep the tests they name; "
            "remove it from them first.");
        QTest::newRow("samples") << 2 << 0 << QStringLiteral("This test is used by 2 samples and 0 reports") + tail;
        QTest::newRow("report") << 0 << 1 << QStringLiteral("This test is used by 0 samples and 1 report") + tail;
        QTest::newRow("both") << 1 << 2 << QStringLiteral("This test is used by 1 sample and 2 reports") + tail;
    }
    void a_test_in_use_is_never_deleted()
    {
        QFETCH(int, samples);
        QFETCH(int, reports);
        QFETCH(QString, message);
        Desk desk;
        const qint64 used = desk.db.add_test(QStringLiteral("CBC"), 100);
        const qint64 other = desk.db.add_test(QStringLiteral("ESR"), 50);
        const qint64 patient = desk.db.add_patient();
        // Creates a new sample for each round, so the number in the message is the number of
        // samples that use the test.
        for (int i = 0; i < samples; ++i) desk.db.order_test_on_sample(desk.db.add_sample(patient), used);
        // A report names the test as one of its tests, not only as its first one.
        for (int i = 0; i < reports; ++i) desk.db.link_report_test(desk.db.add_report(patient, other), used);
        desk.open();
        // The expected box is the refusal itself; its message is compared directly after the
        // press, with no confirmation question before it.
        const auto shown = answer_box();
        desk.press(desk.row_where(kName, QStringLiteral("CBC")), QStringLiteral("Delete"));
        QCOMPARE(shown->message, message);
        // The tests, the sample links and the report links are counted separately, since a
        // deletion that was only partly prevented could keep the test but lose its links.
        QCOMPARE(desk.db.count(QStringLiteral("diagnostic_tests")), 2);
        QCOMPARE(desk.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM sample_tests")).toInt(), samples);
        QCOMPARE(
            desk.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM report_tests WHERE test_id = ?"), {used}).toInt(),
            reports);
    }

    void an_unused_test_is_deleted_after_the_question()
    {
        Desk desk;
        const qint64 id = desk.db.add_test(QStringLiteral("CBC"), 100);
        add_parameter(desk.conn(), id, QStringLiteral("Hb"), QStringLiteral("13-17"), QString(), QString(), 0);
        desk.open();
        // The question is answered with Yes while the press is being handled, so the deletion has
        // been requested by the time its wording is compared.
        const auto question = answer_box(QStringLiteral("Yes"));
        desk.press(0, QStringLiteral("Delete"));
        QCOMPARE(question->message,
                 QStringLiteral("Are you sure you want to delete this test?\n\nThis will also delete all "
                                "its parameters.\n\nThis action cannot be undone."));
        desk.settle();
        QCOMPARE(desk.row_count(), 0);
        // The parameters go along with the test, as the question announced. Rows left behind would
        // refer to a test that no longer exists.
        QCOMPARE(desk.db.count(QStringLiteral("test_parameters")), 0);
        QVERIFY(toast_texts().contains(QStringLiteral("Diagnostic test deleted successfully")));
    }

    void bulk_delete_with_a_partial_failure()
    {
        Desk desk;
        for (const char* name : {"Test CBC", "Test ESR", "Test LFT", "KFT"})
            desk.db.add_test(QString::fromLatin1(name), 100);
        // Test ESR is ordered on a sample and so cannot be deleted, which makes it the one failure
        // among the three visible tests.
        const qint64 used =
            desk.conn().scalar(QStringLiteral("SELECT id FROM diagnostic_tests WHERE name = 'Test ESR'")).toLongLong();
        desk.db.order_test_on_sample(desk.db.add_sample(desk.db.add_patient()), used);
        desk.open();
        ListTable* table = desk.page->list_table;
        for (int row = 0; row < 4; ++row) {
            // The tick is set by a click in the middle of column 0, given in viewport coordinates
            // because the viewport is the widget that receives the table's mouse events.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualRect(table->model()->index(row, 0)).center());
        }
        QTRY_VERIFY(desk.page->ms_toolbar->isVisible());
        // A ticked row the search hides is left alone.
        desk.search(QStringLiteral("test"));
        // One click leads to two boxes in turn, the question and then the report of the failure,
        // so both answers have to be arranged before it.
        const auto question = answer_box(QStringLiteral("Yes"));
        const auto failure = answer_box();
        // The button still counts the four ticked rows, while the question counts the three that
        // the search leaves visible. KFT is ticked but hidden and is not touched.
        click(desk.page->ms_toolbar, QStringLiteral("Delete Selected (4)"));
        QCOMPARE(question->message,
                 QStringLiteral("Delete 3 selected test(s)?\n\nThis will also delete all parameters.\n\n"
                                "This cannot be undone."));
        QCOMPARE(failure->message,
                 QStringLiteral("1 deletion(s) failed.\n\n1 test is used by stored samples or reports and kept."));
        QVERIFY(failure->labels.contains(QStringLiteral("Partial Error")));
        QVERIFY(!desk.conn().in_transaction());
        desk.settle();
        QStringList left;
        // Goes through the table's rows and not the visible ones, so KFT is found although the
        // search still hides it. Test CBC and Test LFT are gone: a failure for one test does not
        // undo the deletion of the others.
        for (int row = 0; row < desk.row_count(); ++row) left << desk.text(row, kName);
        QCOMPARE(left, (QStringList{"Test ESR", "KFT"}));
        QVERIFY(!toast_texts().contains(QStringLiteral("3 test(s) deleted")));
    }

    void rights_data()
    {
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<bool>("has_new");
        QTest::addColumn<QStringList>("buttons");
        // Reading alone gives neither a New button nor row buttons. The rows after it add one
        // right at a time, so each button can be traced to its own right.
        QTest::newRow("read only") << R"({"diagnostic_tests": ["read"]})" << false << QStringList{};
        QTest::newRow("create") << R"({"diagnostic_tests": ["read", "create"]})" << true << QStringList{};
        QTest::newRow("update") << R"({"diagnostic_tests": ["read", "update"]})" << false << QStringList{"Edit"};
        QTest::newRow("delete") << R"({"diagnostic_tests": ["read", "delete"]})" << false << QStringList{"Delete"};
        // Full rights on categories give nothing here, as the rights are looked up under the
        // page's own module name.
        QTest::newRow("another module's rights")
            << R"({"test_categories": ["read", "create", "update", "delete"]})" << false << QStringList{};
    }
    void rights()
    {
        QFETCH(QString, permissions);
        QFETCH(bool, has_new);
        QFETCH(QStringList, buttons);
        Desk desk(QStringLiteral("staff"), permissions);
        desk.db.add_test(QStringLiteral("CBC"), 100);
        desk.open();
        QCOMPARE(desk.ribbon_button(QStringLiteral("New")) != nullptr, has_new);
        // The row's buttons are identified by their tooltips, so the expected list names exactly
        // those present, and an extra button would fail the comparison too.
        QCOMPARE(desk.tooltips_of(0), buttons);
    }

    void actions_without_the_right_are_denied()
    {
        Desk desk(QStringLiteral("staff"), R"({"diagnostic_tests": ["read"]})");
        desk.db.add_test(QStringLiteral("CBC"), 100);
        desk.open();
        // With a row ticked, the bulk deletion has something to work on, so an empty selection
        // cannot be the reason why nothing is deleted.
        desk.page->list_table->set_row_checked(0, true);
        // The page's methods are called directly, since a user with only the read right has no
        // buttons to press. Hiding the buttons is therefore not enough: each action has to check
        // the right itself.
        for (const auto& action :
             QList<std::function<void()>>{[&desk] { desk.page->_delete_selected_tests(); },
                                          [&desk] { desk.page->add_test(); }, [&desk] { desk.page->delete_test(1); }}) {
            // Arranged anew in each round, so every action must produce its own "Access Denied"
            // box and cannot pass on the one before.
            const auto denied = answer_box();
            action();
            QVERIFY(denied->labels.contains(QStringLiteral("Access Denied")));
        }
        QCOMPARE(desk.db.count(QStringLiteral("diagnostic_tests")), 1);
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
    }
};

QTEST_MAIN(DiagnosticTestsPageTest)
#include "test_diagnostic_tests_page.moc"
