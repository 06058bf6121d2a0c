/*
 * Drives the test form as a user would, against the built-in catalogue, and checks what a save
 * leaves in the database. CatalogueDesk joins a database, the service and a form whose save
 * callback writes through that service. The edits are functions held in data rows; a test reads
 * the stored rows, opens the form, applies the edit, presses Save and reads again. Rows are
 * compared by id as well as by content, so rewriting a row as a new one counts as a change unless
 * the data row expects it.
 */
#include "data/connection.h"
#include "data/repositories/tests.h"
#include "operations/diagnostic_tests/diagnostic_tests_service.h"
#include "pages/diagnostic_tests/group_widget.h"
#include "pages/diagnostic_tests/parameter_input_row.h"
#include "pages/diagnostic_tests/report_type_sections/descriptive_section.h"
#include "pages/diagnostic_tests/report_type_sections/pos_neg_section.h"
#include "pages/diagnostic_tests/report_type_sections/titration_section.h"
#include "pages/diagnostic_tests/test_form_widget.h"
#include "pages/reports/result_key.h"
#include "support/committed.h"
#include "support/repo_database.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using FormEdit = std::function<void(TestFormWidget*)>;
// Lets QTest keep a function in a data column and hand it back through QFETCH. The macro has to
// stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(FormEdit)

namespace {

// One stored parameter: its id, then every column a save writes but the order, NULL told apart,
// and its display_order.
struct StoredRow {
    qint64 id = 0;
    QString line;
    qint64 order = 0;
};

// A null QVariant turns into an empty string by itself, which would make NULL and '' look alike in
// the compared lines.
QString cell(const QVariant& value) { return value.isNull() ? QStringLiteral("NULL") : value.toString(); }

// A test's parameters in their order. A reference range's groups stand together, as its form
// shows them: each group where its first row stands, its rows in their order.
QList<StoredRow> stored_rows(Db& conn, qint64 test_id)
{
    // The sort key is the lowest display_order in the row's group. With the stored order pH, pCO2,
    // pO2, Bicarbonate, Oxygen Saturation, Base Excess, the group of pH comes first with its four
    // rows, then pO2 and Oxygen Saturation. For other report types the CASE has no ELSE and gives
    // NULL, so display_order alone decides. A NULL group also gets a NULL key, which SQLite sorts
    // first.
    const QString groups_first = QStringLiteral(
        "CASE WHEN (SELECT report_type FROM diagnostic_tests WHERE id = p.test_id) = 'reference_range' "
        "THEN (SELECT MIN(g.display_order) FROM test_parameters g WHERE g.test_id = p.test_id "
        "AND TRIM(g.parameter_group) = TRIM(p.parameter_group)) END");
    QList<StoredRow> rows;
    for (const Record& row : conn.query(QStringLiteral("SELECT p.* FROM test_parameters p WHERE p.test_id = ? "
                                                       "ORDER BY %1, p.display_order, p.id")
                                            .arg(groups_first),
                                        {test_id})) {
        // The five cells always stand in this order, so a line reads name|low|high|unit|group. The
        // expected lines in the data rows below are written in the same form.
        QStringList cells;
        for (const char* column : {"parameter_name", "reference_low", "reference_high", "unit", "parameter_group"})
            cells << cell(row.value(QString::fromLatin1(column)));
        rows.append({row.value(QStringLiteral("id")).toLongLong(), cells.join(u'|'),
                     row.value(QStringLiteral("display_order")).toLongLong()});
    }
    return rows;
}

// The test's own row as a save writes it.
QString stored_test(Db& conn, qint64 test_id)
{
    // The result is dereferenced unchecked, so the id must belong to a stored test.
    const Record test = *get_test(conn, test_id);
    QStringList cells;
    for (const char* column : {"category_id", "name", "price", "report_type", "report_config"})
        cells << cell(test.value(QString::fromLatin1(column)));
    return cells.join(u'|');
}

// Rows as "id line", ids written as the stored row they are (`#3` for the fourth row of
// `before`) or "new"; with `numbered`, the display_order follows after " @".
QStringList named_rows(const QList<StoredRow>& rows, const QList<StoredRow>& before, bool numbered = false)
{
    // Matching goes by id and not by content. If `before` holds ids 7, 8 and 9 and the rows now
    // have 7, 9 and 12, the names are #0, #2 and new. Passing the same list twice names the rows
    // #0, #1 and so on, which gives the untouched form to compare with.
    QStringList lines;
    for (const StoredRow& row : rows) {
        QString name = QStringLiteral("new");
        for (int i = 0; i < before.size(); ++i) {
            if (before[i].id == row.id) name = QStringLiteral("#%1").arg(i);
        }
        lines << name + u' ' + row.line + (numbered ? QStringLiteral(" @%1").arg(row.order) : QString());
    }
    return lines;
}

// `before` with `changes` applied: "=N:line" row N keeps its id and reads `line`, "-N" row N is
// gone, "+N:line" a new row stands at place N of the result (applied last, in order).
QStringList expected_rows(const QList<StoredRow>& before, const QStringList& changes)
{
    // An empty name marks a removed row. The row stays in the list until all changes are read, so
    // that every N still means the place in `before`. From rows A, B, C the changes "-1" and
    // "+2:D" give "#0 A", "#2 C", "new D".
    QList<std::pair<QString, QString>> rows;
    for (int i = 0; i < before.size(); ++i) rows.append({QStringLiteral("#%1").arg(i), before[i].line});
    QStringList inserts;
    for (const QString& change : changes) {
        const QString rest = change.mid(1);
        const int row = rest.section(u':', 0, 0).toInt();
        // Everything after the first colon belongs to the line, so a line may hold colons itself.
        // A "-N" change has no colon and leaves this empty.
        const QString line = rest.section(u':', 1);
        if (change.startsWith(u'=')) rows[row].second = line;
        if (change.startsWith(u'-')) rows[row].first.clear();
        if (change.startsWith(u'+')) inserts << change;
    }
    rows.removeIf([](const auto& row) { return row.first.isEmpty(); });
    // Places count in the list after removals and after earlier inserts. They may be at most the
    // current length, so several new rows must be listed from the lowest place up.
    for (const QString& change : std::as_const(inserts)) {
        const QString rest = change.mid(1);
        rows.insert(rest.section(u':', 0, 0).toInt(), {QStringLiteral("new"), rest.section(u':', 1)});
    }
    QStringList lines;
    for (const auto& [name, line] : rows) lines << name + u' ' + line;
    return lines;
}

// The changes that write a grid whole as new rows from the first place: each antigen at each
// dilution, "-" but for the cells named in `plus`.
QStringList new_grid(const QStringList& antigens, const QStringList& dilutions, const QStringList& plus = {})
{
    // The number of changes collected so far is the place of the next row, so the result fits only
    // a list whose old rows are all removed. With four antigens and five dilutions, the second
    // antigen's third cell gets place 1 * 5 + 2 = 7: "+7:S. Typhi H (1/80)|+|||S. Typhi H" when it
    // is named in `plus`.
    QStringList changes;
    for (const QString& antigen : antigens) {
        for (const QString& dilution : dilutions) {
            const QString name = QStringLiteral("%1 (%2)").arg(antigen, dilution);
            changes << QStringLiteral("+%1:%2|%3|||%4")
                           .arg(changes.size())
                           .arg(name, plus.contains(name) ? QStringLiteral("+") : QStringLiteral("-"), antigen);
        }
    }
    return changes;
}

// Key events make the line edit emit textEdited for the typed characters, which setText() does not
// do. The clearing comes first because typing would otherwise add to the text already there.
void type_into(QLineEdit* input, const QString& text)
{
    input->clear();
    QTest::keyClicks(input, text);
}

// The search covers all descendants of `root` and takes the first exact match, so a caller passes
// the narrowest widget that holds its button, such as one group for "+ Parameter". When nothing
// matches, the failure is recorded but the caller goes on.
void click(QWidget* root, const QString& text)
{
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no button \"%1\"").arg(text)), __FILE__, __LINE__);
}

// findText() gives -1 for a missing entry, and setting that index would clear the selection. The
// check leaves this helper before that happens, though not the function that called it.
void pick(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
}

// The antigen is given by its place in the grid and the dilution by its column text. A dilution
// without a column gives nullptr, which pick() does not check, so callers name a dilution the grid
// has.
QComboBox* titration_cell(TitrationSection* section, int antigen, const QString& dilution)
{
    for (const auto& [column, combo] : section->_antigen_data.at(antigen)->combos) {
        if (column == dilution) return combo;
    }
    return nullptr;
}

// The seeded catalogue in the program's database file, edited in the test form and stored as
// the catalogue page stores a save: the whole draft in one write of the catalogue's service.
struct CatalogueDesk {
    // The callback keeps a pointer to this desk, so a desk has to stay where it was built for as
    // long as its form can save.
    CatalogueDesk()
        : form(
            tests, [this](const TestDraft& draft, std::optional<qint64> id) { store(draft, id); }, [] {})
    {
        form.resize(1100, 900);
    }

    void store(const TestDraft& draft, std::optional<qint64> id)
    {
        // A draft for a new test carries no id, and the service is given 0 in its place. The count
        // goes up only after the check has passed, since a failed QVERIFY returns from here.
        QVERIFY(tests.save(test_save_from_draft(draft), id.value_or(0)));
        ++saves;
    }

    // A null result becomes 0 through toLongLong(), so the order and edit tests check the id
    // before they open the test.
    qint64 test_named(const QString& name)
    {
        return db.conn().scalar(QStringLiteral("SELECT id FROM diagnostic_tests WHERE name = ?"), {name}).toLongLong();
    }

    void open(qint64 test_id) { form.load_data(tests.test(test_id)); }

    void save()
    {
        // The comparison is with the count before the click, so one desk can save many times, as
        // the test over the whole catalogue does. A click that does not lead to a stored save, or
        // leads to two, fails here.
        const int before = saves;
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        QCOMPARE(saves, before + 1);
    }

    // Members are built from top to bottom and destroyed in reverse. The service takes the
    // database's connection and the form takes the service, so this order must stay.
    RepoDatabase db{Catalogue::BuiltIn};
    DiagnosticTestsService tests{db.conn()};
    TestFormWidget form;
    int saves = 0;
};

// A titration test stored as the form's grid writes it, as a laboratory's own test is, with a
// method the grid does not show.
qint64 add_grid_titration(Db& conn)
{
    const QVariant category = conn.scalar(QStringLiteral("SELECT MIN(id) FROM test_categories"));
    const qint64 id =
        create_test(committed(conn),
                    {{QStringLiteral("category_id"), category},
                     {QStringLiteral("name"), QStringLiteral("Brucella titre")},
                     {QStringLiteral("price"), 400},
                     {QStringLiteral("report_type"), QStringLiteral("titration")},
                     {QStringLiteral("report_config"), QStringLiteral(R"j({"antigens": ["Abortus", "Melitensis"], )j"
                                                                      R"j("dilutions": ["1/40", "1/80"], )j"
                                                                      R"j("significant_titre": "1/160 or above"})j")}});
    // The order runs through all dilutions of one antigen before the next: rows 0 and 1 are
    // Abortus at 1/40 and 1/80, rows 2 and 3 Melitensis at the same two. The "=N" and "-N" changes
    // for this test rely on these places.
    int order = 0;
    for (const char* antigen : {"Abortus", "Melitensis"}) {
        for (const char* dilution : {"1/40", "1/80"}) {
            create_test_parameter(committed(conn), id,
                                  {{QStringLiteral("parameter_name"),
                                    QStringLiteral("%1 (%2)").arg(QLatin1String(antigen), QLatin1String(dilution))},
                                   {QStringLiteral("reference_low"), QStringLiteral("-")},
                                   {QStringLiteral("unit"), QStringLiteral("tube")},
                                   {QStringLiteral("parameter_group"), QString::fromLatin1(antigen)},
                                   {QStringLiteral("display_order"), order++}});
        }
    }
    // The rows are committed before the form opens the test, so its save starts from stored data
    // and not from an insert still in progress.
    conn.commit();
    return id;
}

}  // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// The data-driven tests build a CatalogueDesk inside the slot, so an edit in one row cannot reach
// another.
class TestFormSavesTest : public QObject {
    Q_OBJECT

private slots:
    // Every built-in test, whatever its design, opened and saved untouched stays as stored: the
    // same parameter rows under the same ids, in the same order under the same numbers, and the
    // same document.
    void every_built_in_test_saved_untouched_stays_as_stored()
    {
        // One desk and one form serve the whole loop, so this also covers loading a test into a
        // form that has just held another.
        CatalogueDesk catalogue;
        QStringList changed;
        const Records tests = list_tests(catalogue.db.conn());
        // An empty or nearly empty catalogue would pass the loop without checking anything.
        QVERIFY(tests.size() > 100);
        for (const Record& test : tests) {
            const qint64 id = test.value(QStringLiteral("id")).toLongLong();
            const QString test_before = stored_test(catalogue.db.conn(), id);
            const QList<StoredRow> before = stored_rows(catalogue.db.conn(), id);
            catalogue.open(id);
            catalogue.save();
            // Each test that changed, with what it was and what it became.
            const QStringList was = QStringList{test_before} + named_rows(before, before, true);
            const QStringList became = QStringList{stored_test(catalogue.db.conn(), id)}
                                       + named_rows(stored_rows(catalogue.db.conn(), id), before, true);
            // Differences are collected instead of ending the loop at the first, so a single run
            // reports all the tests that changed. The comparison after the loop prints them, as it
            // expects an empty string.
            if (became != was) changed << was.join(u'\n') + QStringLiteral("\n  became\n") + became.join(u'\n');
        }
        QCOMPARE(changed.join(QStringLiteral("\n\n")), QString());
    }

    // Arterial Blood Gas mixes its two groups; the form stands them apart, and a save keeps the
    // stored order of every row the user did not move.
    void a_save_keeps_the_stored_order_of_mixed_groups_data()
    {
        QTest::addColumn<FormEdit>("edit");
        QTest::addColumn<QStringList>("order");
        // The second group is pO2 and Oxygen Saturation; the other four rows form the first. The
        // form therefore shows pO2 after Base Excess, and a save that numbered the rows as
        // displayed would not give this list.
        const QStringList stored = {"pH",         "pCO2", "pO2", "Bicarbonate (HCO3)", "Oxygen Saturation (SaO2)",
                                    "Base Excess"};
        QTest::newRow("untouched") << FormEdit([](TestFormWidget*) {}) << stored;
        QTest::newRow("a range edited") << FormEdit([](TestFormWidget* form) {
            type_into(form->group_widgets.at(1)->parameter_rows.at(0)->ref_range_input, QStringLiteral("75 - 100"));
        }) << stored;
        // Only parameter names are compared, so the new group name does not show in the expected
        // list; the row checks that renaming does not move anything.
        QTest::newRow("a group renamed") << FormEdit([](TestFormWidget* form) {
            type_into(form->group_widgets.at(0)->name_input, QStringLiteral("ACID BASE"));
        }) << stored;
        // Row 0 of the second group is pO2, so exactly that name drops out and the rest close up.
        QTest::newRow("one removed") << FormEdit([](TestFormWidget* form) {
            QTest::mouseClick(form->group_widgets.at(1)->parameter_rows.at(0)->remove_btn, Qt::LeftButton);
        }) << QStringList{"pH", "pCO2", "Bicarbonate (HCO3)", "Oxygen Saturation (SaO2)", "Base Excess"};
        // The first group ends with Base Excess, which is also the last row overall. The new row
        // follows it there and does not push pO2 or Oxygen Saturation along, although the form
        // shows those below the new row.
        QTest::newRow("one added to a group") << FormEdit([](TestFormWidget* form) {
            GroupWidget* acid_base = form->group_widgets.at(0);
            click(acid_base, QStringLiteral("+ Parameter"));
            type_into(acid_base->parameter_rows.last()->name_input, QStringLiteral("Anion Gap"));
        }) << stored + QStringList{"Anion Gap"};
        // Rows moved out of their group stand where the form now shows them: first.
        QTest::newRow("a group removed") << FormEdit([](TestFormWidget* form) {
            QTest::mouseClick(form->group_widgets.at(1)->remove_group_btn, Qt::LeftButton);
        }) << QStringList{"pO2", "Oxygen Saturation (SaO2)", "pH", "pCO2", "Bicarbonate (HCO3)", "Base Excess"};
    }
    void a_save_keeps_the_stored_order_of_mixed_groups()
    {
        QFETCH(FormEdit, edit);
        QFETCH(QStringList, order);
        CatalogueDesk catalogue;
        const qint64 abg = catalogue.test_named(QStringLiteral("Arterial Blood Gas (ABG)"));
        QVERIFY(abg > 0);
        // This sorts by plain display_order, unlike stored_rows(), which would gather the groups
        // and hide the mixed order under test. It reads through other_connection() and not through
        // the connection the save used. Being a lambda, it runs its query when called, after the
        // save.
        const auto names = [&catalogue, abg] {
            QStringList listed;
            for (const Record& row : catalogue.db.other_connection()->query(
                     QStringLiteral("SELECT parameter_name FROM test_parameters WHERE test_id = ? "
                                    "ORDER BY display_order, id"),
                     {abg}))
                listed << row.value(QStringLiteral("parameter_name")).toString();
            return listed;
        };
        catalogue.open(abg);
        // The edits reach for groups 0 and 1 by index, so both must exist before one runs.
        QCOMPARE(catalogue.form.group_widgets.size(), 2);
        edit(&catalogue.form);
        catalogue.save();
        QCOMPARE(names(), order);
    }

    void an_edit_rewrites_only_what_the_user_changed_data()
    {
        // `changes` uses the notation of expected_rows(). An empty `config` means that
        // report_config must keep its stored text exactly; otherwise it is the full text expected.
        QTest::addColumn<QString>("test");
        QTest::addColumn<FormEdit>("edit");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("config");

        const QString cbc = QStringLiteral("Complete Blood Count (CBC)");
        // A range is stored whole in reference_low, with reference_high left empty, which is why
        // two separators follow "11 - 15".
        QTest::newRow("CBC: one range") << cbc << FormEdit([](TestFormWidget* form) {
            type_into(form->group_widgets.at(0)->parameter_rows.at(0)->ref_range_input, QStringLiteral("11 - 15"));
        }) << QStringList{"=0:Hemoglobin (Hb)|11 - 15||g/dL|RBC PARAMETERS"}
                                        << QString();
        // Place 13 is counted after row 1 has gone. Old row 13 then stands at place 12, and the
        // new row comes directly after it.
        QTest::newRow("CBC: one removed, one added") << cbc << FormEdit([](TestFormWidget* form) {
            QTest::mouseClick(form->group_widgets.at(0)->parameter_rows.at(1)->remove_btn, Qt::LeftButton);
            GroupWidget* platelets = form->group_widgets.last();
            click(platelets, QStringLiteral("+ Parameter"));
            ParameterInputRow* row = platelets->parameter_rows.last();
            type_into(row->name_input, QStringLiteral("MPV"));
            type_into(row->ref_range_input, QStringLiteral("7.5 - 11.5"));
            type_into(row->unit_input, QStringLiteral("fL"));
        }) << QStringList{"-1", "+13:MPV|7.5 - 11.5||fL|PLATELETS"}
                                                     << QString();

        const QString smear = QStringLiteral("Peripheral Blood Smear Examination");
        // A picked value is written to reference_low and reference_high becomes empty. The next
        // row shows the other case: there the expected normal is not touched and stays in
        // reference_high, where it was stored.
        QTest::newRow("smear: one expected normal") << smear << FormEdit([](TestFormWidget* form) {
            pick(form->pos_neg_widget->rows.at(0)->expected_combo, QStringLiteral("Abnormal"));
        }) << QStringList{"=0:RBC Morphology|Abnormal|||"}
                                                    << QString();
        QTest::newRow("smear: one renamed keeps its expected normal") << smear << FormEdit([](TestFormWidget* form) {
            type_into(form->pos_neg_widget->rows.at(1)->name_input, QStringLiteral("WBC Series"));
        }) << QStringList{"=1:WBC Series||Normal||"} << QString();
        // With row 2 gone, old row 3 moves to place 2 and the new row takes place 3. Its picked
        // value goes to reference_low, as for an edited row.
        QTest::newRow("smear: one removed, one added") << smear << FormEdit([](TestFormWidget* form) {
            QTest::mouseClick(form->pos_neg_widget->rows.at(2)->remove_btn, Qt::LeftButton);
            click(form->pos_neg_widget, QStringLiteral("+ Add Parameter"));
            PosNegRow* row = form->pos_neg_widget->rows.last();
            type_into(row->name_input, QStringLiteral("Parasites"));
            pick(row->expected_combo, QStringLiteral("Negative"));
        }) << QStringList{"-2", "+3:Parasites|Negative|||"}
                                                       << QString();
        // An empty change list still checks the rows: all of them must keep their ids and texts
        // while the document alone is rewritten.
        QTest::newRow("smear: a column switch writes the document")
            << smear << FormEdit([](TestFormWidget* form) { form->pos_neg_widget->chk_method->setChecked(false); })
            << QStringList{}
            << R"({"result_options": ["positive_negative", "reactive_nonreactive"], "show_expected": true, "show_method": false})";

        // The edit types a name and nothing else, yet the whole line is compared, so the stored
        // "-" in reference_high and the group DENGUE must both survive.
        QTest::newRow("dengue: a rename keeps the group")
            << "Dengue Profile (NS1, IgM, IgG)" << FormEdit([](TestFormWidget* form) {
                   type_into(form->pos_neg_widget->rows.at(0)->name_input, QStringLiteral("NS1 Antigen"));
               })
            << QStringList{"=0:NS1 Antigen||-||DENGUE"} << QString();

        const QString pap = QStringLiteral("Pap Smear (Cervical Cytology)");
        // A default text is stored in reference_low. The group CYTOLOGY has to come through the
        // save along with it.
        QTest::newRow("pap smear: one default text, the groups kept") << pap << FormEdit([](TestFormWidget* form) {
            type_into(form->descriptive_widget->rows.at(1)->default_input, QStringLiteral("LSIL"));
        }) << QStringList{"=1:Bethesda Category|LSIL|||CYTOLOGY"} << QString();
        // The added row gets an empty group, while the rows that were there keep theirs. The four
        // separators stand for four empty columns and not for NULL.
        QTest::newRow("pap smear: one removed, one added") << pap << FormEdit([](TestFormWidget* form) {
            QTest::mouseClick(form->descriptive_widget->rows.at(2)->remove_btn, Qt::LeftButton);
            click(form->descriptive_widget, QStringLiteral("+ Add Parameter"));
            type_into(form->descriptive_widget->rows.last()->name_input, QStringLiteral("Organisms"));
        }) << QStringList{"-2", "+3:Organisms||||"} << QString();

        // The built-in Widal keeps one row per antigen; once its grid is edited, it is written whole
        // as grid cells.
        const QStringList typhi = {"S. Typhi O", "S. Typhi H", "S. Paratyphi AH", "S. Paratyphi BH"};
        const QStringList five = {"1/20", "1/40", "1/80", "1/160", "1/320"};
        // All four stored rows go. new_grid() then counts its places from 0 in the emptied list.
        const QStringList widal_rows = {"-0", "-1", "-2", "-3"};
        // One changed cell turns four rows into 4 * 5 = 20 new ones, of which only "S. Typhi H
        // (1/80)" reads "+". The antigens and dilutions stay the same, so the document does too.
        QTest::newRow("widal: one antigen's cell") << "Widal Test (Typhoid)" << FormEdit([](TestFormWidget* form) {
            pick(titration_cell(form->titration_widget, 1, QStringLiteral("1/80")), QStringLiteral("+"));
        }) << widal_rows + new_grid(typhi, five, {"S. Typhi H (1/80)"})
                                                   << QString();
        QTest::newRow("widal: a dilution column keeps the significant titre")
            << "Widal Test (Typhoid)" << FormEdit([](TestFormWidget* form) {
                   form->titration_widget->dilution_checks.last().second->setChecked(true);
               })
            << widal_rows + new_grid(typhi, five + QStringList{"1/640"})
            << QStringLiteral(
                   "{\"antigens\": [\"S. Typhi O\", \"S. Typhi H\", \"S. Paratyphi AH\", \"S. Paratyphi BH\"], "
                   "\"dilutions\": [\"1/20\", \"1/40\", \"1/80\", \"1/160\", \"1/320\", \"1/640\"], "
                   "\"significant_titre\": \"\\u2265 1:80 \\u2014 clinically significant\"}");
        // Removing an antigen does not write the grid: row 1 disappears, and the other three keep
        // their ids and their one-row form. The document changes because it lists the antigens.
        QTest::newRow("widal: an antigen removed, the others kept")
            << "Widal Test (Typhoid)" << FormEdit([](TestFormWidget* form) {
                   // The entry's last push button is the one that removes it, so this depends on
                   // the order in which the entry's buttons are created.
                   const auto entry = form->titration_widget->_antigen_data.at(1);
                   QTest::mouseClick(entry->widget->findChildren<QPushButton*>().last(), Qt::LeftButton);
               })
            << QStringList{"-1"}
            << QStringLiteral(
                   "{\"antigens\": [\"S. Typhi O\", \"S. Paratyphi AH\", \"S. Paratyphi BH\"], "
                   "\"dilutions\": [\"1/20\", \"1/40\", \"1/80\", \"1/160\", \"1/320\"], "
                   "\"significant_titre\": \"\\u2265 1:80 \\u2014 clinically significant\"}");
        // The added antigen leads to the whole grid being written, 5 * 5 = 25 new rows, the last
        // five for Brucella. Its name also joins the end of the document's antigen list.
        QTest::newRow("widal: an antigen added")
            << "Widal Test (Typhoid)" << FormEdit([](TestFormWidget* form) {
                   click(form->titration_widget, QStringLiteral("+ Add Antigen Row"));
                   type_into(form->titration_widget->_antigen_data.last()->name_input, QStringLiteral("Brucella"));
               })
            << widal_rows + new_grid(typhi + QStringList{"Brucella"}, five)
            << QStringLiteral(
                   "{\"antigens\": [\"S. Typhi O\", \"S. Typhi H\", \"S. Paratyphi AH\", \"S. Paratyphi BH\", "
                   "\"Brucella\"], \"dilutions\": [\"1/20\", \"1/40\", \"1/80\", \"1/160\", \"1/320\"], "
                   "\"significant_titre\": \"\\u2265 1:80 \\u2014 clinically significant\"}");

        const QString brucella = QStringLiteral("Brucella titre");
        // This test already has one row per cell, so the edit changes a row in place: antigen 1,
        // second of two dilutions, is row 1 * 2 + 1 = 3. It keeps its id and the unit "tube".
        QTest::newRow("grid titration: one cell") << brucella << FormEdit([](TestFormWidget* form) {
            pick(titration_cell(form->titration_widget, 1, QStringLiteral("1/80")), QStringLiteral("+"));
        }) << QStringList{"=3:Melitensis (1/80)|+||tube|Melitensis"}
                                                  << QString();
        // The new name goes into both the parameter name and the group of rows 0 and 1, which keep
        // their ids and "tube". The added antigen gets one row per dilution at places 4 and 5,
        // with "-" and an empty unit.
        QTest::newRow("grid titration: an antigen renamed, one added")
            << brucella << FormEdit([](TestFormWidget* form) {
                   type_into(form->titration_widget->_antigen_data.at(0)->name_input, QStringLiteral("B. abortus"));
                   click(form->titration_widget, QStringLiteral("+ Add Antigen Row"));
                   type_into(form->titration_widget->_antigen_data.last()->name_input, QStringLiteral("Suis"));
               })
            << QStringList{"=0:B. abortus (1/40)|-||tube|B. abortus", "=1:B. abortus (1/80)|-||tube|B. abortus",
                           "+4:Suis (1/40)|-|||Suis", "+5:Suis (1/80)|-|||Suis"}
            << QStringLiteral(
                   R"j({"antigens": ["B. abortus", "Melitensis", "Suis"], "dilutions": ["1/40", "1/80"], "significant_titre": "1/160 or above"})j");
        // Rows 0 and 1 are the two cells of antigen 0. The Melitensis rows must stay untouched
        // although they move up to the front.
        QTest::newRow("grid titration: an antigen removed")
            << brucella << FormEdit([](TestFormWidget* form) {
                   const auto entry = form->titration_widget->_antigen_data.at(0);
                   QTest::mouseClick(entry->widget->findChildren<QPushButton*>().last(), Qt::LeftButton);
               })
            << QStringList{"-0", "-1"}
            << QStringLiteral(
                   R"j({"antigens": ["Melitensis"], "dilutions": ["1/40", "1/80"], "significant_titre": "1/160 or above"})j");
    }
    void an_edit_rewrites_only_what_the_user_changed()
    {
        QFETCH(QString, test);
        QFETCH(FormEdit, edit);
        QFETCH(QStringList, changes);
        QFETCH(QString, config);
        CatalogueDesk catalogue;
        // The built-in catalogue is not relied on for this test; it is added in each run and has
        // to be there before the lookup by name below.
        add_grid_titration(catalogue.db.conn());
        const qint64 id = catalogue.test_named(test);
        QVERIFY(id != 0);
        // The document and the rows are read before the form opens, since the save overwrites them
        // and the comparisons need the earlier state.
        const QString config_before =
            get_test(catalogue.db.conn(), id)->value(QStringLiteral("report_config")).toString();
        const QList<StoredRow> before = stored_rows(catalogue.db.conn(), id);
        catalogue.open(id);
        edit(&catalogue.form);
        catalogue.save();
        // Names from `before` are used on both sides, so a row with the right text under a new id
        // reads "new" and fails.
        QCOMPARE(named_rows(stored_rows(catalogue.db.conn(), id), before), expected_rows(before, changes));
        QCOMPARE(get_test(catalogue.db.conn(), id)->value(QStringLiteral("report_config")).toString(),
                 config.isEmpty() ? config_before : config);
    }

    // A stored report's results find their parameters by test, name and group, and a report
    // open for editing corrects a reference through the parameter's id: a save that changes no
    // name keeps both for every result.
    void a_reports_results_keep_their_parameters_data()
    {
        // None of these edits touches a name or a group, because the check below demands the same
        // ids and names after the save.
        QTest::addColumn<QString>("test");
        QTest::addColumn<FormEdit>("edit");
        QTest::newRow("CBC, untouched") << "Complete Blood Count (CBC)" << FormEdit([](TestFormWidget*) {});
        QTest::newRow("CBC, a unit") << "Complete Blood Count (CBC)" << FormEdit([](TestFormWidget* form) {
            type_into(form->group_widgets.at(1)->parameter_rows.at(0)->unit_input, QStringLiteral("/cmm"));
        });
        QTest::newRow("smear, an expected normal")
            << "Peripheral Blood Smear Examination" << FormEdit([](TestFormWidget* form) {
                   pick(form->pos_neg_widget->rows.at(3)->expected_combo, QStringLiteral("Normal"));
               });
        QTest::newRow("dengue, a method") << "Dengue Profile (NS1, IgM, IgG)" << FormEdit([](TestFormWidget* form) {
            type_into(form->pos_neg_widget->rows.at(2)->method_input, QStringLiteral("ELISA"));
        });
        QTest::newRow("FNAC, a default text")
            << "FNAC (Fine Needle Aspiration Cytology)" << FormEdit([](TestFormWidget* form) {
                   type_into(form->descriptive_widget->rows.at(0)->default_input, QStringLiteral("Thyroid"));
               });
        // The Widal appears here only untouched: an edited cell would replace its four rows with
        // new grid rows, as the edit test expects, and their ids would be lost.
        QTest::newRow("widal, untouched") << "Widal Test (Typhoid)" << FormEdit([](TestFormWidget*) {});
        QTest::newRow("grid titration, a cell") << "Brucella titre" << FormEdit([](TestFormWidget* form) {
            pick(titration_cell(form->titration_widget, 0, QStringLiteral("1/40")), QStringLiteral("+"));
        });
    }
    void a_reports_results_keep_their_parameters()
    {
        QFETCH(QString, test);
        QFETCH(FormEdit, edit);
        CatalogueDesk catalogue;
        Db& conn = catalogue.db.conn();
        add_grid_titration(conn);
        const qint64 id = catalogue.test_named(test);
        const qint64 report = catalogue.db.add_report(catalogue.db.add_patient(), id);
        // Holds each parameter's id and name as they were before the save, to be compared with the
        // state afterwards.
        QMap<qint64, QString> held;
        for (const Record& parameter : list_test_parameters(conn, id)) {
            const QString name = parameter.value(QStringLiteral("parameter_name")).toString();
            held.insert(parameter.value(QStringLiteral("id")).toLongLong(), name);
            // Each result copies the parameter's name and group as text and stores no parameter
            // id. This is why a save that altered either text would leave the result without its
            // parameter.
            conn.execute(QStringLiteral("INSERT INTO report_parameters (report_id, parameter_name, result_value, "
                                        "test_id, test_name, parameter_group) VALUES (?, ?, 'x', ?, ?, ?)"),
                         {report, name, id, test, parameter.value(QStringLiteral("parameter_group"))});
        }
        conn.commit();
        // Without parameters there would be no results either, and both later checks would pass on
        // nothing.
        QVERIFY(!held.isEmpty());

        catalogue.open(id);
        edit(&catalogue.form);
        catalogue.save();

        QSet<QString> catalogue_keys;
        QMap<qint64, QString> ids_after;
        for (const Record& parameter : list_test_parameters(conn, id)) {
            const QString name = parameter.value(QStringLiteral("parameter_name")).toString();
            // The group is trimmed here and in the lookup below, so blanks around it do not part a
            // result from its parameter. A NULL group turns into an empty string on both sides and
            // matches an empty one.
            catalogue_keys.insert(
                result_key(id, name, parameter.value(QStringLiteral("parameter_group")).toString().trimmed()));
            ids_after.insert(parameter.value(QStringLiteral("id")).toLongLong(), name);
        }
        // Equal maps mean that no parameter was dropped, added, renamed or given another id.
        QCOMPARE(ids_after, held);
        // The report's rows are read after the save and each must still lead to a parameter. The
        // key goes into the failure message, so a lost result can be told from the others.
        for (const Record& result :
             conn.query(QStringLiteral("SELECT * FROM report_parameters WHERE report_id = ?"), {report})) {
            const QString key = result_key(id, result.value(QStringLiteral("parameter_name")).toString(),
                                           result.value(QStringLiteral("parameter_group")).toString().trimmed());
            QVERIFY2(catalogue_keys.contains(key), qPrintable(key));
        }
    }
};

QTEST_MAIN(TestFormSavesTest)
#include "test_test_form_saves.moc"
