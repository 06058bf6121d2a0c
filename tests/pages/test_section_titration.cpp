/*
 * Checks that the titration grid agrees with the two forms it is stored in: a JSON document with
 * the antigens and ticked dilutions, and one parameter for each named antigen at each ticked
 * dilution, holding + or -. The helpers work the section through its own check boxes and combos,
 * save it with store_test and load it back, document first and parameters second. Rows are
 * addressed by index and columns by their text, such as 1/80. Expected results are compared as
 * text, so key order, spacing and numbering all count.
 */
#include "data/json_text.h"
#include "data/repositories/tests.h"
#include "operations/diagnostic_tests/test_store.h"
#include "pages/diagnostic_tests/report_type_sections/titration_section.h"
#include "pages/parameter_row_lines.h"
#include "support/committed.h"
#include "support/repo_database.h"
#include "ui/theme.h"
#include "ui/widgets/inputs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Sets every box, ticked or not, so the result does not depend on earlier ticks. An empty list
// unticks all columns, and a dilution without a box is ignored.
void tick_only(TitrationSection& section, const QStringList& dilutions)
{
    for (const auto& [dilution, box] : section.dilution_checks) box->setChecked(dilutions.contains(dilution));
}

// The row must be a valid index. The result is null when that row has no combo for the dilution.
// Tests look the combo up again after a column change instead of keeping a pointer across it.
QComboBox* cell(const TitrationSection& section, int row, const QString& dilution)
{
    for (const auto& [column, combo] : section._antigen_data[row]->combos) {
        if (column == dilution) return combo;
    }
    return nullptr;
}

// The column must be present in that row, since the combo is used without a null check; tick the
// dilution first.
void set_cell(const TitrationSection& section, int row, const QString& dilution, const QString& value)
{
    cell(section, row, dilution)->setCurrentText(value);
}

// Looks only at widgets placed directly in the grid layout. Items without a widget, such as
// spacers, give null, which the cast passes on and the condition skips. Other labels are collected
// too, so callers ask whether a text is contained and do not compare the whole list.
QStringList hint_texts(const TitrationSection& section)
{
    QStringList texts;
    for (int i = 0; i < section.grid_inner_layout->count(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(section.grid_inner_layout->itemAt(i)->widget())) texts << label->text();
    }
    return texts;
}

// The section saved as the test form saves a test: its document as text and its parameters.
qint64 save_test(Db& conn, const TitrationSection& section, const QString& name)
{
    TestSave save;
    save.test.name = name;
    save.test.price = 450;
    save.test.report_type = QStringLiteral("titration");
    // The document and the parameters are read from the section in the same state, so both
    // describe one grid.
    save.test.report_config = json_dumps(section.get_config());
    save.parameters = section.get_parameters();
    const qint64 id = store_test(committed(conn), save, 0);
    // Committed before the id is handed back; reopen() and stored_lines() then read the test by
    // that id.
    conn.commit();
    return id;
}

// A stored test opened again: its document, then its stored parameters.
void reopen(Db& conn, qint64 id, TitrationSection& section)
{
    // The id must belong to a stored test, because the result is dereferenced at once.
    const Record test = *get_test(conn, id);
    section.clear_all();
    // The document comes first because it sets the columns and the antigens it names. The
    // parameters then fill the cells, and supply the antigens when the document has none.
    section.load_config(json_loads(test.value(QStringLiteral("report_config")).toString()));
    section.load_parameters(stored_test_parameters(conn, id));
}

QStringList stored_lines(Db& conn, qint64 id)
{
    QList<TestParameterRow> rows = stored_test_parameters(conn, id);
    // Two stored tests have different parameter ids. Clearing them in this local list lets the
    // lines of one test be compared with those of another.
    for (TestParameterRow& row : rows) row.id = 0;
    return parameter_lines(rows);
}

// The document of an untouched section. 1/640 also has a check box, at index 5, but it starts
// unticked and is therefore not listed.
const QString kNewConfig = QStringLiteral(
    R"j({"antigens": [], "dilutions": ["1/20", "1/40", "1/80", "1/160", "1/320"], "significant_titre": ""})j");

}  // namespace

// Each test builds its own section, and the two tests that store something also build their own
// database, so no grid or stored state passes from one to the next.
class TitrationSectionTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so the theme is set before a section is
    // built.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void a_new_section_has_five_columns_and_no_antigens()
    {
        TitrationSection section;
        QCOMPARE(json_dumps(section.get_config()), kNewConfig);
        QVERIFY(section.get_parameters().isEmpty());
    }

    // A plus cell is written as row:dilution, with rows counted from 0 and unnamed rows included.
    // In a parameter line the first field is the name, the second the value, the fifth the antigen
    // as group and the sixth the display order.
    void grids_become_parameters_data()
    {
        QTest::addColumn<QStringList>("antigens");
        QTest::addColumn<QStringList>("dilutions");
        QTest::addColumn<QStringList>("plus_cells");
        QTest::addColumn<QString>("config");
        QTest::addColumn<QStringList>("parameters");
        // Numbers run through all dilutions of one antigen before the next: B is row 1 and 1/80 is
        // column 1 of two, so its number is 1 * 2 + 1 = 3.
        QTest::newRow("A and B at 1/20 and 1/80")
            << QStringList{"A", "B"} << QStringList{"1/20", "1/80"} << QStringList{"1:1/80"}
            << R"j({"antigens": ["A", "B"], "dilutions": ["1/20", "1/80"], "significant_titre": ""})j"
            << QStringList{"A (1/20)|-|||A|0", "A (1/80)|-|||A|1", "B (1/20)|-|||B|2", "B (1/80)|+|||B|3"};
        // The blank row stays in the grid but is left out of both stored forms. B is therefore set
        // at grid row 2, while its parameters are numbered 2 and 3, straight after those of A.
        QTest::newRow("an unnamed row takes no numbers")
            << QStringList{"A", "  ", "B"} << QStringList{"1/40", "1/160"} << QStringList{"2:1/160"}
            << R"j({"antigens": ["A", "B"], "dilutions": ["1/40", "1/160"], "significant_titre": ""})j"
            << QStringList{"A (1/40)|-|||A|0", "A (1/160)|-|||A|1", "B (1/40)|-|||B|2", "B (1/160)|+|||B|3"};
        // The raw strings use the delimiter j because this document has a closing parenthesis
        // directly before a quote, which would end a plain raw string early.
        QTest::newRow("blanks trimmed, parentheses kept")
            << QStringList{"  Test (O) "} << QStringList{"1/80"} << QStringList{}
            << R"j({"antigens": ["Test (O)"], "dilutions": ["1/80"], "significant_titre": ""})j"
            << QStringList{"Test (O) (1/80)|-|||Test (O)|0"};
        // Only row 0 is set to +, so the two equal names must keep separate cells: number 0 is +
        // and number 1 is -.
        QTest::newRow("duplicates stay")
            << QStringList{"H", "H"} << QStringList{"1/640"} << QStringList{"0:1/640"}
            << R"j({"antigens": ["H", "H"], "dilutions": ["1/640"], "significant_titre": ""})j"
            << QStringList{"H (1/640)|+|||H|0", "H (1/640)|-|||H|1"};
        // In the raw string the escape stays six plain characters, which is how the document must
        // spell the letter. In the ordinary strings it is the letter itself, as the parameters
        // hold it.
        QTest::newRow("unicode names escaped in the document")
            << QStringList{"Brucella \u00e4"} << QStringList{"1/20"} << QStringList{}
            << R"j({"antigens": ["Brucella \u00e4"], "dilutions": ["1/20"], "significant_titre": ""})j"
            << QStringList{"Brucella \u00e4 (1/20)|-|||Brucella \u00e4|0"};
    }

    void grids_become_parameters()
    {
        QFETCH(QStringList, antigens);
        QFETCH(QStringList, dilutions);
        QFETCH(QStringList, plus_cells);
        QFETCH(QString, config);
        QFETCH(QStringList, parameters);
        TitrationSection section;
        // Antigens first, then columns, then cells: a cell can be set only once its row and column
        // exist. The duplicates row needs this, as 1/640 is not among the starting columns.
        for (const QString& antigen : antigens) section.add_antigen(antigen);
        tick_only(section, dilutions);
        // Splits at the first colon: 2:1/160 gives row 2 and dilution 1/160.
        for (const QString& spot : plus_cells)
            set_cell(section, spot.section(':', 0, 0).toInt(), spot.section(':', 1), "+");
        QCOMPARE(json_dumps(section.get_config()), config);
        QCOMPARE(parameter_lines(section.get_parameters()), parameters);
    }

    void cells_keep_their_values_while_other_columns_change()
    {
        TitrationSection section;
        section.add_antigen(QStringLiteral("Widal O"));
        set_cell(section, 0, QStringLiteral("1/80"), QStringLiteral("+"));
        set_cell(section, 0, QStringLiteral("1/40"), QStringLiteral("+"));
        // Index 5 is the 1/640 box. Adding a column must leave the + at 1/80 alone and start the
        // new cell at -.
        section.dilution_checks[5].second->setChecked(true);
        QCOMPARE(cell(section, 0, QStringLiteral("1/80"))->currentText(), QStringLiteral("+"));
        QCOMPARE(cell(section, 0, QStringLiteral("1/640"))->currentText(), QStringLiteral("-"));
        // Index 1 is the 1/40 box. Its cell was + before, but unticking the column drops the
        // value, so it comes back as -, while 1/80 keeps its +.
        section.dilution_checks[1].second->setChecked(false);
        section.dilution_checks[1].second->setChecked(true);
        QCOMPARE(cell(section, 0, QStringLiteral("1/40"))->currentText(), QStringLiteral("-"));
        QCOMPARE(cell(section, 0, QStringLiteral("1/80"))->currentText(), QStringLiteral("+"));
    }

    // Removing the only column behaves differently from removing one of several: the values
    // survive. B is + at 1/20 before the box is unticked and + again once it is ticked.
    void unticking_the_last_dilution_keeps_the_antigens()
    {
        TitrationSection section;
        section.add_antigen(QStringLiteral("A"));
        section.add_antigen(QStringLiteral("B"));
        tick_only(section, {QStringLiteral("1/20")});
        set_cell(section, 1, QStringLiteral("1/20"), QStringLiteral("+"));
        section.dilution_checks[0].second->setChecked(false);
        // With no columns the grid holds this hint. The antigens must still be in the document,
        // although no parameter can be made from them.
        QVERIFY(hint_texts(section).contains(QStringLiteral("Select at least one dilution column above")));
        QCOMPARE(json_dumps(section.get_config()),
                 QStringLiteral(R"j({"antigens": ["A", "B"], "dilutions": [], "significant_titre": ""})j"));
        QVERIFY(section.get_parameters().isEmpty());
        section.dilution_checks[0].second->setChecked(true);
        QCOMPARE(parameter_lines(section.get_parameters()), (QStringList{"A (1/20)|-|||A|0", "B (1/20)|+|||B|1"}));
    }

    void load_config_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        // A document without a dilutions key leaves the five starting columns ticked, unlike the
        // empty list in the last row, which unticks them all.
        QTest::newRow("empty document") << "{}" << kNewConfig;
        // 1/10 has no check box and is dropped. The other two come out in the order of the boxes,
        // not of the document, and the stored significant titre of 1/160 is written back as an
        // empty text.
        QTest::newRow("dilutions in any order, unknown ones ignored")
            << R"j({"dilutions": ["1/640", "1/20", "1/10"], "antigens": ["Typhi O"], "significant_titre": "1/160"})j"
            << R"j({"antigens": ["Typhi O"], "dilutions": ["1/20", "1/640"], "significant_titre": ""})j";
        QTest::newRow("an empty list unticks every column")
            << R"j({"antigens": ["A"], "dilutions": []})j"
            << R"j({"antigens": ["A"], "dilutions": [], "significant_titre": ""})j";
    }

    void load_config()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        TitrationSection section;
        // This antigen is absent from every expected document, so the test also proves that
        // loading replaces the rows instead of adding to them, even for an empty document.
        section.add_antigen(QStringLiteral("left over"));
        section.load_config(json_loads(stored));
        QCOMPARE(json_dumps(section.get_config()), written);
    }

    // Both rows have the same name, so only the + in row 0 tells them apart. After the click on
    // the button in row 1, that + must still be in row 0; a removal by name could take the wrong
    // row.
    void the_delete_button_removes_exactly_its_row()
    {
        TitrationSection section;
        section.add_antigen(QStringLiteral("H"));
        section.add_antigen(QStringLiteral("H"));
        set_cell(section, 0, QStringLiteral("1/20"), QStringLiteral("+"));
        const auto second = section._antigen_data[1];
        // Takes the first push button found inside the row's widget as its delete button.
        QPushButton* remove = second->widget->findChildren<QPushButton*>().first();
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(section._antigen_data.size(), 1);
        QCOMPARE(cell(section, 0, QStringLiteral("1/20"))->currentText(), QStringLiteral("+"));
    }

    // Only the rows go. The single ticked column, 1/80, is still in the document afterwards, so a
    // caller that wants other columns has to set them, as load_config does in reopen().
    void clear_all_keeps_the_columns()
    {
        TitrationSection section;
        tick_only(section, {QStringLiteral("1/80")});
        section.add_antigen(QStringLiteral("A"));
        section.clear_all();
        QVERIFY(section.get_parameters().isEmpty());
        QCOMPARE(json_dumps(section.get_config()),
                 QStringLiteral(R"j({"antigens": [], "dilutions": ["1/80"], "significant_titre": ""})j"));
    }

    void an_untouched_reopened_test_saves_unchanged()
    {
        // Goes round twice: the grid is saved, reopened, compared with the stored text and the
        // first section, then saved again as a second test that must match the first in document
        // and parameters.
        RepoDatabase db;
        TitrationSection section;
        // Display order differs from the alphabetical order the catalogue lists groups in.
        for (const char* antigen : {"Salmonella Typhi O", "Salmonella Typhi H", "Paratyphi AH", "Brucella"}) {
            section.add_antigen(QString::fromLatin1(antigen));
        }
        tick_only(section, {QStringLiteral("1/80"), QStringLiteral("1/160"), QStringLiteral("1/320")});
        // Row 1 gets no +, so an antigen that is negative throughout has to survive as well. Four
        // antigens at three dilutions make twelve parameters.
        set_cell(section, 0, QStringLiteral("1/160"), QStringLiteral("+"));
        set_cell(section, 2, QStringLiteral("1/80"), QStringLiteral("+"));
        set_cell(section, 3, QStringLiteral("1/320"), QStringLiteral("+"));
        const qint64 id = save_test(db.conn(), section, QStringLiteral("Widal"));
        const QString stored_config = get_test(db.conn(), id)->value(QStringLiteral("report_config")).toString();
        const QStringList stored = stored_lines(db.conn(), id);

        TitrationSection reopened;
        reopen(db.conn(), id, reopened);
        QCOMPARE(json_dumps(reopened.get_config()), stored_config);
        QCOMPARE(parameter_lines(reopened.get_parameters()), parameter_lines(section.get_parameters()));

        const qint64 again = save_test(db.conn(), reopened, QStringLiteral("Widal again"));
        QCOMPARE(get_test(db.conn(), again)->value(QStringLiteral("report_config")).toString(), stored_config);
        QCOMPARE(stored_lines(db.conn(), again), stored);
    }

    void a_test_stored_without_antigens_reopens_from_its_groups()
    {
        RepoDatabase db;
        // Created directly with an empty document, which the section itself would not write, since
        // get_config gives all three keys even for a new section.
        const qint64 id =
            create_test(committed(db.conn()), {{QStringLiteral("name"), QStringLiteral("Widal")},
                                               {QStringLiteral("report_type"), QStringLiteral("titration")},
                                               {QStringLiteral("report_config"), QStringLiteral("{}")}});
        // Test comes before Anti O, the reverse of alphabetical order, so a section that sorted
        // the groups by name would fail the comparisons below.
        const QStringList lines = {"Test (1/20)|-|||Test|0",      "Test (1/40)|+|||Test|1",
                                   "Test (1/80)|+|||Test|2",      "Test (1/160)|-|||Test|3",
                                   "Test (1/320)|-|||Test|4",     "Anti O (1/20)|+|||Anti O|5",
                                   "Anti O (1/40)|-|||Anti O|6",  "Anti O (1/80)|-|||Anti O|7",
                                   "Anti O (1/160)|-|||Anti O|8", "Anti O (1/320)|-|||Anti O|9"};
        for (const QString& line : lines) {
            TestParameterRow parameter = test_parameter_from_line(line);
            // The order is the sixth field of the line, index 5: the first Anti O line gives 5. It
            // is set on the row explicitly before the row is stored.
            parameter.display_order = line.section('|', 5).toInt();
            create_test_parameter(committed(db.conn()), id, test_parameter_row_to_record(parameter));
        }
        db.conn().commit();

        TitrationSection section;
        reopen(db.conn(), id, section);
        // The document named no antigens, so both names here come from the groups of the
        // parameters, in display order.
        QCOMPARE(
            json_dumps(section.get_config()),
            QStringLiteral(
                R"j({"antigens": ["Test", "Anti O"], "dilutions": ["1/20", "1/40", "1/80", "1/160", "1/320"], "significant_titre": ""})j"));
        QCOMPARE(parameter_lines(section.get_parameters()), lines);
    }

    // An antigen without any ticked dilution produces no parameters, so the document is the only
    // place its name is stored. Loading an empty parameter list must therefore leave the rows
    // alone.
    void no_stored_parameters_keep_the_document_antigens()
    {
        TitrationSection section;
        section.load_config(json_loads(QStringLiteral(R"j({"antigens": ["A"], "dilutions": []})j")));
        section.load_parameters({});
        QCOMPARE(json_dumps(section.get_config()),
                 QStringLiteral(R"j({"antigens": ["A"], "dilutions": [], "significant_titre": ""})j"));
    }
};

// The sections are widgets, so the generated main() has to create a QApplication, which it does
// when Qt Widgets is in use.
QTEST_MAIN(TitrationSectionTest)
#include "test_section_titration.moc"
