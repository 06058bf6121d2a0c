/*
 * Drives the result section of the report entry form against a temporary database: building cards
 * from the catalogue, typing, custom rows, flags, range corrections, saving and reopening. Lab
 * supplies the database and a signed-in account, and EntryForm hosts the section and hands it the
 * ticked tests through a callback, so a test fills selected first and then asks for a load. Cards
 * may still be arriving after that call, and most reads of the section finish the build. The tests
 * about a half-built panel therefore look at its child widgets directly. Results leave through
 * test_groups and come back through load_results.
 */
#include "auth/auth_manager.h"
#include "data/connection.h"
#include "data/local_db.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/tests.h"
#include "operations/reports/stored_test_groups.h"
#include "pages/reports/parameter_result_row.h"
#include "pages/reports/result_section.h"
#include "pages/reports/test_result_card.h"
#include "pages/reports/titration_result_table.h"
#include "permissions/guards.h"
#include "render/results/result_rows.h"
#include "support/committed.h"
#include "support/known_account.h"
#include "support/modal_answer.h"
#include "support/program_style.h"
#include "support/shot_path.h"
#include "support/shown_box.h"
#include "support/temp_app_data.h"
#include "ui/theme.h"
#include "ui/widgets/form_navigation/form_navigation_mixin.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// These names are looked up by exact text in the built-in catalogue, and test_id reads the found
// row without checking that there is one. A name changed there has to be changed here too.
const QString kCbc = QStringLiteral("Complete Blood Count (CBC)");
const QString kUrine = QStringLiteral("Urine Routine Examination");
const QString kPregnancy = QStringLiteral("Urine Pregnancy Test (UPT)");
const QString kPap = QStringLiteral("Pap Smear (Cervical Cytology)");
const QString kWidal = QStringLiteral("Widal Test (Typhoid)");

// The program's own database with its built-in catalogue, and a signed-in account.
class Lab {
public:
    // The default account is an admin, for whom the range correction is offered; the last test
    // passes a role and rights of its own to see it withheld.
    explicit Lab(const QString& role = QStringLiteral("admin"), const QString& permissions = QStringLiteral("{}"))
        : database_(app_.root() + QStringLiteral("/lab.db")), auth_(database_)
    {
        add_known_account(conn(), QStringLiteral("lead"), role, permissions);
        // Without a signed-in account the checks of rights would mean nothing, so a refusal ends
        // the whole run.
        if (!auth_.login(QStringLiteral("lead"), kKnownPassword)) qFatal("sign-in refused");
        // The grid of a titration test comes from parameters stored one per antigen and dilution.
        const qint64 widal = test_id(kWidal);
        // The catalogue's own Widal parameters are cleared first, so the grid has exactly the four
        // cells made below.
        delete_all_test_parameters(committed(conn()), widal);
        for (const QString& antigen : {QStringLiteral("Typhi O"), QStringLiteral("Typhi H")}) {
            for (const QString& dilution : {QStringLiteral("1/200"), QStringLiteral("1/20")}) {
                // The names come out as "Typhi O (1/200)" and so on, with the antigen as the
                // group: the rows and the columns of the grid. The "-" is what an untouched cell
                // starts with.
                create_test_parameter(committed(conn()), widal,
                                      {{"parameter_name", antigen + " (" + dilution + ")"},
                                       {"parameter_group", antigen},
                                       {"reference_low", "-"}});
            }
        }
        conn().commit();
    }

    Db& conn() { return database_.get_connection(); }
    AuthManager* auth() { return &auth_; }
    // Must be called while diagnostic_tests can be read; the test that renames this table takes
    // its ids beforehand.
    qint64 test_id(const QString& name)
    {
        return conn()
            .query_one(QStringLiteral("SELECT id FROM diagnostic_tests WHERE name = ?"), {name})
            ->value("id")
            .toLongLong();
    }
    // Whole rows in a fixed order, so that two readings can be compared position by position.
    Records catalogue_rows(qint64 test)
    {
        return conn().query(QStringLiteral("SELECT * FROM test_parameters WHERE test_id = ? ORDER BY id"), {test});
    }

private:
    // The order matters: the database path is taken from app_ and the sign-in works on database_,
    // and members are set up as declared. They are destroyed in reverse, so the folder goes last.
    TempAppData app_;
    LocalDatabase database_;
    AuthManager auth_;
};

// A stand-in for the report entry form: the section in a scroll body, Enter walking its inputs.
class EntryForm : public QWidget, public FormNavigationMixin {
public:
    // The callback reads selected whenever the section asks, so a test can change the list at any
    // time, but the change shows only after the next load.
    EntryForm(Lab& lab) : reports(lab.conn()), section(new ResultSection(reports, [this] { return selected; }))
    {
        // Set before any card is built, because the offered buttons depend on the account's
        // rights.
        set_auth_manager(this, lab.auth());
        auto* layout = new QVBoxLayout(this);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setWidget(section);
        layout->addWidget(scroll);
        // Each change of the rows makes the Enter order anew, so it holds no input of a removed
        // row. It uses built_inputs because editable_inputs would finish a build still under way,
        // and the cards would no longer come one by one.
        QObject::connect(section, &ResultSection::rows_changed, section, [this] {
            _tab_order = section->built_inputs();
            install_form_navigation();
        });
        resize(900, 700);
    }

    // Declared before section, whose constructor is given reports and a callback that reads
    // selected.
    QList<qint64> selected;
    ReportsService reports;
    ResultSection* section;
};

// Finds the first row of that name, or null. A custom row goes by the text typed in its name box,
// a catalogue row by its parameter name, and a titration grid is passed over. The call to
// parameter_rows finishes a build under way, and a row found before a reload must be looked up
// again after it.
ParameterResultRow* row_named(ResultSection& section, const QString& name)
{
    for (QWidget* entry : section.parameter_rows()) {
        auto* row = qobject_cast<ParameterResultRow*>(entry);
        if (row && (row->is_custom ? row->name_input->text() : row->param_name) == name) return row;
    }
    return nullptr;
}

// Picks the entries of one widget type, as parameter_rows mixes single rows with whole titration
// grids.
template <typename T>
QList<T*> entries_of(const ResultSection& section)
{
    QList<T*> found;
    for (QWidget* entry : section.parameter_rows()) {
        if (auto* typed = qobject_cast<T*>(entry)) found.append(typed);
    }
    return found;
}

// Replaces the content of a line edit or combo box, where plain key clicks would add to it: with
// "-" in a grid cell, typing "+" must give "+" and not "-+". A combo box passed here has to be
// editable, since it has no line edit otherwise.
void type_into(QWidget* input, const QString& text)
{
    input->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(input)) line->selectAll();
    if (auto* combo = qobject_cast<QComboBox*>(input)) combo->lineEdit()->selectAll();
    QTest::keyClicks(input, text);
}

// The id serves for the order only and is not returned: saving deletes and inserts the rows, so a
// correct second save may give them other ids.
QList<QVariantList> stored_rows(Db& conn, qint64 report_id)
{
    QList<QVariantList> rows;
    for (const Record& row :
         conn.query(QStringLiteral("SELECT parameter_name, result_value, reference_range, unit, test_id, test_name, "
                                   "parameter_group FROM report_parameters WHERE report_id = ? ORDER BY id"),
                    {report_id})) {
        rows.append({row.value("parameter_name"), row.value("result_value"), row.value("reference_range"),
                     row.value("unit"), row.value("test_id"), row.value("test_name"), row.value("parameter_group")});
    }
    return rows;
}

// What the reports page does with the payload's groups on save: the report's rows replaced.
void save_groups(Db& conn, qint64 report_id, const Records& groups)
{
    // Deleting first makes a second save replace the rows instead of doubling them. Only this
    // report's rows go.
    delete_all_report_parameters(committed(conn), report_id);
    for (const Record& group : groups) {
        for (const QVariant& param : group.value("params").toList()) {
            // Test id and name are kept once on the group, while the table wants them on each row,
            // so they are copied into each one here.
            Record data = param.toMap();
            data.insert(QStringLiteral("test_id"), group.value("test_id"));
            data.insert(QStringLiteral("test_name"), group.value("test_name"));
            create_report_parameter(committed(conn), report_id, data);
        }
    }
    conn.commit();
}

// Goes through the same records as the other overload, so the conversion to records is tested
// along with the save.
void save_groups(Db& conn, qint64 report_id, const QList<TestResults>& groups)
{
    save_groups(conn, report_id, test_results_to_records(groups));
}

// A stored result in each of three tests: a CBC row, a urine row and a cell of the Widal grid.
QList<TestResults> stored_panel(Lab& lab)
{
    // Sets the three fields that matter here and leaves the rest of the row at its defaults.
    const auto result = [](const QString& name, const QString& value, const QString& group) {
        ResultRow row;
        row.parameter_name = name;
        row.result_value = value;
        row.parameter_group = group;
        return row;
    };
    // Three tests are needed for the build to be caught between cards. The stored group of a
    // result goes with its name, as with Typhi O for the grid cell.
    return {{.test_id = lab.test_id(kCbc),
             .test_name = kCbc,
             .params = {result(QStringLiteral("Hemoglobin (Hb)"), QStringLiteral("13.5"),
                               QStringLiteral("RBC PARAMETERS"))},
             .report_type = QStringLiteral("reference_range")},
            {.test_id = lab.test_id(kUrine),
             .test_name = kUrine,
             .params = {result(QStringLiteral("Colour"), QStringLiteral("Amber"), QString())},
             .report_type = QStringLiteral("reference_range")},
            {.test_id = lab.test_id(kWidal),
             .test_name = kWidal,
             .params = {result(QStringLiteral("Typhi O (1/20)"), QStringLiteral("+"), QStringLiteral("Typhi O"))},
             .report_type = QStringLiteral("titration")}};
}

// The form shown with the stored panel's tests and their results on their way in: its first card
// is built, the others are to come.
bool start_stored_panel(Lab& lab, EntryForm& form)
{
    // Shown before loading; the callers rely on the return value, because without an exposed
    // window the state they check is not given.
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return false;
    const QList<TestResults> stored = stored_panel(lab);
    for (const TestResults& group : stored) form.selected.append(group.test_id);
    // The ticked tests must be in selected by now, and the results are handed over after the load:
    // those of the later cards have no row yet and wait until it is built.
    form.section->_load_all_checked_test_parameters(ResultSection::CarryOver::Nothing);
    form.section->load_results(stored);
    return true;
}

// The stored panel's three results as the section reads them back.
QStringList panel_results(const QList<TestResults>& groups)
{
    // Other rows are left out, such as the untouched grid cells, which are handed out as "-".
    // Sorting makes the answer independent of the order of the cards, which follows the test ids.
    QStringList found;
    for (const TestResults& group : groups) {
        for (const ResultRow& row : group.params) {
            if (QStringList{"Hemoglobin (Hb)", "Colour", "Typhi O (1/20)"}.contains(row.parameter_name))
                found << row.parameter_name + QLatin1Char('=') + row.result_value;
        }
    }
    found.sort();
    return found;
}

// Each call adds a patient too, and each new id is read before the next insert replaces it. The
// report starts without any stored results.
qint64 add_report(Db& conn, qint64 test_id)
{
    conn.execute(QStringLiteral("INSERT INTO patients (first_name, last_name, phone) VALUES ('Asha', 'Rao', '555')"));
    const qint64 patient = conn.last_insert_id();
    conn.execute(QStringLiteral("INSERT INTO reports (patient_id, test_id, report_date) VALUES (?, ?, '2026-01-10')"),
                 {patient, test_id});
    const qint64 report = conn.last_insert_id();
    conn.commit();
    return report;
}

}  // namespace

class ResultSectionTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void the_section_is_assembled_from_the_catalogue()
    {
        Lab lab;
        EntryForm form(lab);
        // Not in the order of their ids on purpose, or as far as the catalogue allows: the cards
        // must come sorted by id, whatever the order of ticking.
        const QList<qint64> ids{lab.test_id(kWidal), lab.test_id(kPap), lab.test_id(kPregnancy), lab.test_id(kUrine),
                                lab.test_id(kCbc)};
        form.selected = ids;
        form.section->_load_all_checked_test_parameters();
        QList<qint64> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        QList<qint64> card_ids;
        for (TestResultCard* card : form.section->test_cards()) card_ids.append(card->_test_id.toLongLong());
        QCOMPARE(card_ids, sorted);
        // The object name carries the test id, so a card can be addressed by its test.
        QCOMPARE(form.section->test_cards().first()->objectName(),
                 QStringLiteral("testContainer_%1").arg(sorted.first()));

        // One parameter of each kind of test is looked at: a range test shows "12 - 16" and its
        // group, a positive or negative test gets a combo box, and a descriptive one gets a text
        // edit and hands out no range.
        ParameterResultRow* hb = row_named(*form.section, QStringLiteral("Hemoglobin (Hb)"));
        QVERIFY(hb);
        QCOMPARE(hb->ref_range_input->text(), QStringLiteral("12 - 16"));
        QCOMPARE(hb->parameter_group, QStringLiteral("RBC PARAMETERS"));
        QVERIFY(qobject_cast<QComboBox*>(row_named(*form.section, QStringLiteral("Urine hCG"))->result_input));
        QCOMPARE(row_named(*form.section, QStringLiteral("Colour"))->ref_range_input->text(),
                 QStringLiteral("Pale Yellow"));
        auto* adequacy = row_named(*form.section, QStringLiteral("Specimen Adequacy"));
        QVERIFY(qobject_cast<QTextEdit*>(adequacy->result_input));
        QCOMPARE(adequacy->get_data().reference_range, QString());
        // The four Widal parameters share a single grid, so they count as one entry.
        QCOMPARE(entries_of<TitrationResultTable>(*form.section).size(), 1);
        // Enter may stop only at inputs the section still holds.
        for (const NavEntry& entry : form.nav_widgets())
            QVERIFY(form.section->editable_inputs().contains(entry.widget.data()));

        // A new form is made for each theme after the style is set, so its widgets are built with
        // that theme's colours.
        for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
            style_as_the_program(theme);
            EntryForm shown(lab);
            shown.selected = {lab.test_id(kCbc), lab.test_id(kPregnancy), lab.test_id(kPap), lab.test_id(kWidal)};
            shown.section->_load_all_checked_test_parameters();
            shown.setObjectName(QStringLiteral("ResultSectionShot"));
            // Has Qt paint the style sheet's background on this plain widget. The object name in
            // the selector keeps the colour from the widgets inside.
            shown.setAttribute(Qt::WA_StyledBackground);
            shown.setStyleSheet(
                QStringLiteral("QWidget#ResultSectionShot { background: %1; }").arg(current_theme.bg_main));
            // Much taller than the usual 700, because the cards sit in a scroll area and a picture
            // shows only its visible part.
            shown.resize(900, 2600);
            QVERIFY(shown.grab().save(shot_path(QStringLiteral("result_section_%1").arg(theme))));
        }
        // The style belongs to the whole application, so it is put back for the tests that follow.
        ThemeManager::set_theme(QStringLiteral("light"));
        drop_program_style();
    }

    void enter_walks_the_results_and_get_data_groups_them()
    {
        Lab lab;
        EntryForm form(lab);
        const qint64 cbc = lab.test_id(kCbc);
        const qint64 widal = lab.test_id(kWidal);
        form.selected = {cbc, lab.test_id(kPregnancy), widal};
        form.section->_load_all_checked_test_parameters();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Focus is checked below, and a widget only has it in an active window.
        form.activateWindow();

        QWidget* hb = row_named(*form.section, QStringLiteral("Hemoglobin (Hb)"))->result_input;
        type_into(hb, QStringLiteral("13.5"));
        // Return in a result box must lead to the next parameter's box. The check retries, as the
        // focus need not have moved at once.
        QTest::keyClick(hb, Qt::Key_Return);
        QWidget* next = row_named(*form.section, QStringLiteral("Hematocrit (HCT)"))->result_input;
        QTRY_COMPARE(QApplication::focusWidget(), next);
        QTest::keyClicks(next, QStringLiteral("41"));
        type_into(row_named(*form.section, QStringLiteral("Urine hCG"))->result_input, QStringLiteral("Positive"));
        auto* table = entries_of<TitrationResultTable>(*form.section).first();
        // Cell 1 is Typhi H (1/20), as the last checks confirm: the Typhi H cells come first
        // although Typhi O was stored first.
        type_into(table->get_editable_inputs().at(1), QStringLiteral("+"));
        TestResultCard* cbc_card = form.section->test_cards().first();
        // The interpretation boxes are filled only after the card's switch has been turned on.
        QTest::mouseClick(cbc_card->_interp_active, Qt::LeftButton);
        // A long test name shows from its start, not its tail.
        QCOMPARE(cbc_card->_interp_test_name_input->cursorPosition(), 0);
        // The outer spaces are there to be trimmed; the handed out text is "Mild anaemia".
        cbc_card->_interp_text_input->setText(QStringLiteral("  Mild anaemia  "));

        const QList<TestResults> groups = form.section->test_groups();
        QCOMPARE(groups.size(), 3);
        const QList<ResultRow>& cbc_params = groups.at(0).params;
        QCOMPARE(groups.at(0).test_id, cbc);
        QCOMPARE(groups.at(0).report_type, QStringLiteral("reference_range"));
        // Rows without a result are left out, so of all the CBC parameters only the two typed ones
        // are handed out.
        QCOMPARE(cbc_params.size(), 2);
        const ResultRow& first = cbc_params.first();
        QCOMPARE(first.result_value, QStringLiteral("13.5"));
        QCOMPARE(first.reference_range, QStringLiteral("12 - 16"));
        // The interpretation belongs to the card but travels on a result row, and is read here
        // from the first of the test.
        QCOMPARE(first.interpretation_text, QStringLiteral("Mild anaemia"));
        QCOMPARE(first.interpretation_name, kCbc);
        // Widal was ticked last but comes second, since the groups follow the cards.
        QCOMPARE(groups.at(1).test_id, widal);
        QCOMPARE(groups.at(2).report_type, QStringLiteral("pos_neg"));
        const QList<ResultRow>& widal_params = groups.at(1).params;
        // A grid hands out all its cells, the three untouched ones with their "-", unlike the
        // empty rows of the CBC.
        QCOMPARE(widal_params.size(), 4);
        QCOMPARE(widal_params.at(1).parameter_name, QStringLiteral("Typhi H (1/20)"));
        QCOMPARE(widal_params.at(1).result_value, QStringLiteral("+"));
        QCOMPARE(widal_params.at(0).result_value, QStringLiteral("-"));
    }

    void typed_results_carry_over_only_within_one_sample_data()
    {
        QTest::addColumn<bool>("sample_changed");
        QTest::newRow("test selection changed") << false;
        QTest::newRow("sample changed") << true;
    }

    // Unticking a test rebuilds the section for the same sample, so the work typed for the tests
    // that stay must be kept. With another sample the same values would end up on the wrong
    // patient's report.
    void typed_results_carry_over_only_within_one_sample()
    {
        QFETCH(bool, sample_changed);
        Lab lab;
        EntryForm form(lab);
        const qint64 cbc = lab.test_id(kCbc);
        form.selected = {cbc, lab.test_id(kPregnancy)};
        form.section->_load_all_checked_test_parameters();
        row_named(*form.section, QStringLiteral("Hemoglobin (Hb)"))->get_editable_inputs();
        QTest::keyClicks(row_named(*form.section, QStringLiteral("Hemoglobin (Hb)"))->result_input,
                         QStringLiteral("13.5"));
        // The row is added with an empty record and marked custom. It gets a name but no result,
        // so the check below also covers a row that is carried for its name alone.
        form.section->add_parameter_row({}, true, cbc, kCbc);
        ParameterResultRow* custom = qobject_cast<ParameterResultRow*>(form.section->parameter_rows().last());
        custom->name_input->setText(QStringLiteral("Blood Film"));

        form.selected = {cbc};
        // The build replaces the rows, so the pointers taken before it, custom among them, are not
        // used again.
        form.section->_load_all_checked_test_parameters(sample_changed ? ResultSection::CarryOver::Nothing
                                                                       : ResultSection::CarryOver::Typed);
        const QString hb = row_named(*form.section, QStringLiteral("Hemoglobin (Hb)"))->get_data().result_value;
        QCOMPARE(hb, sample_changed ? QString() : QStringLiteral("13.5"));
        QCOMPARE(row_named(*form.section, QStringLiteral("Blood Film")) != nullptr, !sample_changed);
        // The Enter order must have followed the rebuild and not lead to an input of the old rows.
        for (const NavEntry& entry : form.nav_widgets())
            QVERIFY(form.section->editable_inputs().contains(entry.widget.data()));
    }

    void navigation_never_visits_a_removed_row()
    {
        Lab lab;
        EntryForm form(lab);
        // With a single test ticked there is no question which one the new row belongs to, so no
        // dialog has to be answered.
        form.selected = {lab.test_id(kPregnancy)};
        form.section->_load_all_checked_test_parameters();
        form.section->add_custom_parameter();
        auto* custom = qobject_cast<ParameterResultRow*>(form.section->parameter_rows().last());
        QVERIFY(custom && custom->is_custom);
        // A custom row takes the report type of its test, and with it the kind of result box.
        QCOMPARE(custom->report_type, QStringLiteral("pos_neg"));
        // Taken before the click, and afterwards only compared by address: the row is gone by then
        // and its inputs must not be touched.
        const QList<QWidget*> inputs = custom->get_editable_inputs();
        QTest::mouseClick(custom->remove_btn, Qt::LeftButton);
        QVERIFY(!form.section->parameter_rows().contains(custom));
        for (const NavEntry& entry : form.nav_widgets()) QVERIFY(!inputs.contains(entry.widget.data()));
        // The one stop left is the test's own result, Urine hCG.
        QCOMPARE(form.nav_widgets().size(), 1);
    }

    void a_custom_row_goes_below_the_chosen_test_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("second test chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    void a_custom_row_goes_below_the_chosen_test()
    {
        QFETCH(bool, accept);
        Lab lab;
        EntryForm form(lab);
        form.selected = {lab.test_id(kCbc), lab.test_id(kPregnancy), lab.test_id(kPap)};
        form.section->_load_all_checked_test_parameters();
        const int entries = form.section->parameter_rows().size();
        // Second in the order of the cards, which is also the order in the dialog: index 1 there
        // has to lead to this card.
        TestResultCard* second = form.section->test_cards().at(1);
        // The references stay valid because add_custom_parameter opens the dialog and returns only
        // once it is closed.
        answer_next_modal([&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Select Test"));
            auto* combo = dialog->findChild<QComboBox*>();
            combo->setCurrentIndex(1);
            click_button(dialog, accept ? QStringLiteral("Add") : QStringLiteral("Cancel"));
        });
        form.section->add_custom_parameter();
        if (!accept) {
            // Cancelling adds nothing, neither an empty row nor one under the first test.
            QCOMPARE(form.section->parameter_rows().size(), entries);
            return;
        }
        // A new row is last in parameter_rows wherever it stands on screen. Its place is checked
        // in the layout, where it comes directly after its card and before the third one.
        auto* row = qobject_cast<ParameterResultRow*>(form.section->parameter_rows().last());
        QVERIFY(row && row->is_custom);
        QCOMPARE(row->test_id.toLongLong(), second->_test_id.toLongLong());
        const int card_at = form.section->params_layout->indexOf(second);
        QCOMPARE(form.section->params_layout->indexOf(row), card_at + 1);
        // The type comes from the chosen test, the pregnancy test, and not from the first card's
        // range test.
        QCOMPARE(row->report_type, QStringLiteral("pos_neg"));
    }

    void a_stored_report_reopens_and_saves_byte_equal()
    {
        Lab lab;
        const qint64 cbc = lab.test_id(kCbc);
        const qint64 widal = lab.test_id(kWidal);
        const qint64 report = add_report(lab.conn(), cbc);
        // A second report on the same test, to show that saving the first leaves its row alone.
        const qint64 other = add_report(lab.conn(), cbc);
        // Tags in a test name, and in a parameter name below, must go through unchanged and be
        // shown as typed.
        lab.conn().execute(QStringLiteral("UPDATE diagnostic_tests SET name = 'Widal <b>Test</b>' WHERE id = ?"),
                           {widal});
        lab.conn().commit();
        {
            // This form lives only within the block, so whatever the second form shows can have
            // come only from the database.
            EntryForm form(lab);
            form.selected = {cbc, widal};
            form.section->_load_all_checked_test_parameters();
            QTest::keyClicks(row_named(*form.section, QStringLiteral("Hemoglobin (Hb)"))->result_input,
                             QStringLiteral("13.5"));
            QTest::keyClicks(row_named(*form.section, QStringLiteral("MCV"))->result_input, QStringLiteral("88"));
            entries_of<TitrationResultTable>(*form.section)
                .first()
                ->set_result(QStringLiteral("Typhi H (1/20)"), QStringLiteral("Typhi H"), "+");
            form.section->add_parameter_row({}, true, cbc, kCbc);
            auto* custom = qobject_cast<ParameterResultRow*>(form.section->parameter_rows().last());
            custom->name_input->setText(QStringLiteral("Blood <b>Film</b>"));
            QTest::keyClicks(custom->result_input, QStringLiteral("Normocytic"));
            save_groups(lab.conn(), report, form.section->test_groups());
            // Written from plain records, so the other report has one row that no form has
            // touched.
            save_groups(
                lab.conn(), other,
                {{{"test_id", cbc},
                  {"test_name", kCbc},
                  {"params", QVariantList{Record{{"parameter_name", "Hemoglobin (Hb)"}, {"result_value", "9.1"}}}}}});
        }
        const QList<QVariantList> before = stored_rows(lab.conn(), report);
        // Three rows of the CBC, namely Hb, MCV and the custom one, and the four cells of the
        // grid, of which three hold their "-".
        QCOMPARE(before.size(), 3 + 4);

        EntryForm form(lab);
        // The ticked tests are taken from the stored groups themselves, so the form opens with
        // exactly the tests that have results.
        const Records stored = stored_test_groups(lab.conn(), report);
        for (const Record& group : stored) form.selected.append(group.value("test_id").toLongLong());
        form.section->_load_all_checked_test_parameters(ResultSection::CarryOver::Nothing);
        form.section->load_results(test_results_from_records(stored));
        QCOMPARE(row_named(*form.section, QStringLiteral("Hemoglobin (Hb)"))->get_data().result_value,
                 QStringLiteral("13.5"));
        QVERIFY(row_named(*form.section, QStringLiteral("Blood <b>Film</b>")));
        // Counts the labels met, since the loop would also pass if no label showed a tag at all.
        int marked_up = 0;
        for (const QLabel* label : form.section->findChildren<QLabel*>()) {
            if (!label->text().contains(QLatin1Char('<'))) continue;
            ++marked_up;
            // A label guesses the format unless told otherwise and would draw the name in bold
            // with its tags gone.
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        QVERIFY(marked_up > 0);
        save_groups(lab.conn(), report, form.section->test_groups());
        // Nothing was typed in between, so opening and saving must give back the same rows in the
        // same order: names with their tags, ranges, units and groups.
        QCOMPARE(stored_rows(lab.conn(), report), before);
        QCOMPARE(stored_rows(lab.conn(), other).size(), 1);
    }

    // The pathologist's flag on a row is stored with it, carried while tests are ticked, shown
    // again when the report reopens, and cleared as it was set; the printed row follows it.
    void the_abnormal_flag_is_stored_reopened_and_cleared()
    {
        Lab lab;
        const qint64 cbc = lab.test_id(kCbc);
        const qint64 urine = lab.test_id(kUrine);
        const qint64 report = add_report(lab.conn(), cbc);
        // Reads from the database at each call, so the same lambda serves after both saves. The
        // parameter names are the keys and must therefore differ within the report.
        const auto flags = [&] {
            QHash<QString, int> stored;
            for (const Record& row : list_report_parameters(lab.conn(), report))
                stored.insert(row.value("parameter_name").toString(), row.value("is_abnormal").toInt());
            return stored;
        };
        {
            EntryForm form(lab);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.selected = {cbc};
            form.section->_load_all_checked_test_parameters();
            ParameterResultRow* hb = row_named(*form.section, QStringLiteral("Hemoglobin (Hb)"));
            QVERIFY(!hb->is_flagged());
            // Both Hb and MCV get a result, because a row without one would not be stored and its
            // flag could not be read back.
            type_into(hb->result_input, QStringLiteral("13.5"));
            type_into(row_named(*form.section, QStringLiteral("MCV"))->result_input, QStringLiteral("88"));
            QTest::mouseClick(hb->flag_btn, Qt::LeftButton);
            form.section->add_parameter_row({}, true, cbc, kCbc);
            auto* custom = qobject_cast<ParameterResultRow*>(form.section->parameter_rows().last());
            custom->name_input->setText(QStringLiteral("Blood Film"));
            type_into(custom->result_input, QStringLiteral("Target cells"));
            QTest::mouseClick(custom->flag_btn, Qt::LeftButton);
            // Ticking another test rebuilds the rows; the flags stay with their results.
            form.selected = {cbc, urine};
            form.section->_load_all_checked_test_parameters();
            QVERIFY(row_named(*form.section, QStringLiteral("Hemoglobin (Hb)"))->is_flagged());
            QVERIFY(row_named(*form.section, QStringLiteral("Blood Film"))->is_flagged());
            QVERIFY(!row_named(*form.section, QStringLiteral("MCV"))->is_flagged());
            // Saved after the rebuild, so the stored flags are those that were carried over, not
            // those first clicked.
            save_groups(lab.conn(), report, form.section->test_groups());
        }
        QCOMPARE(flags(), (QHash<QString, int>{{"Hemoglobin (Hb)", 1}, {"MCV", 0}, {"Blood Film", 1}}));
        // A result inside its range prints marked when flagged.
        for (const Record& row : list_report_parameters(lab.conn(), report)) {
            const bool flagged = row.value("is_abnormal").toInt() == 1;
            // The stored row is turned back into a ResultRow, as for printing; MCV, with its 0,
            // must come out without the abnormal mark.
            QCOMPARE(result_mark(ResultRow::from_record(row), false) == ResultMark::Abnormal, flagged);
        }

        EntryForm form(lab);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const Records stored = stored_test_groups(lab.conn(), report);
        form.selected = {cbc};
        // Nothing is carried over here, so the flags seen below come from load_results alone.
        form.section->_load_all_checked_test_parameters(ResultSection::CarryOver::Nothing);
        form.section->load_results(test_results_from_records(stored));
        ParameterResultRow* hb = row_named(*form.section, QStringLiteral("Hemoglobin (Hb)"));
        QVERIFY(hb->is_flagged());
        QVERIFY(!row_named(*form.section, QStringLiteral("MCV"))->is_flagged());
        QVERIFY(row_named(*form.section, QStringLiteral("Blood Film"))->is_flagged());
        // The same button sets and clears the flag: this click takes Hb back to 0 and leaves Blood
        // Film at 1.
        QTest::mouseClick(hb->flag_btn, Qt::LeftButton);
        save_groups(lab.conn(), report, form.section->test_groups());
        QCOMPARE(flags(), (QHash<QString, int>{{"Hemoglobin (Hb)", 0}, {"MCV", 0}, {"Blood Film", 1}}));
    }

    // A panel's cards come one on each turn of the event loop, so the window is never held for
    // the whole of it; whatever reads the section first finishes it, stored results and all.
    void a_panel_comes_card_by_card_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::newRow("the loop turns") << "";
        QTest::newRow("results") << "test_groups";
        QTest::newRow("Enter inputs") << "editable_inputs";
        QTest::newRow("rows") << "parameter_rows";
        QTest::newRow("cards") << "test_cards";
        QTest::newRow("a custom row") << "add_parameter_row";
        QTest::newRow("untouched?") << "is_at_rest";
    }

    // Each line starts from the same half-built panel and reads it in one way. Whatever the way,
    // the end must be the same: three cards, the stored results in place and no busy cursor.
    void a_panel_comes_card_by_card()
    {
        QFETCH(QString, reader);
        Lab lab;
        EntryForm form(lab);
        QVERIFY(start_stored_panel(lab, form));
        ResultSection& section = *form.section;
        // The first card is built within the load call itself; the other two wait for the event
        // loop, which has not turned since. Children are counted because test_cards would finish
        // the build.
        QVERIFY(section.is_building());
        QCOMPARE(section.findChildren<TestResultCard*>().size(), 1);
        QVERIFY(QApplication::overrideCursor());

        if (reader.isEmpty()) {
            // A timer of zero fires whenever the loop comes round and notes how many cards there
            // are. Had the last two come in one go, the count would jump from 1 to 3 and never
            // show 2.
            QSet<qsizetype> seen;
            QTimer ticker;
            QObject::connect(&ticker, &QTimer::timeout, &section,
                             [&] { seen.insert(section.findChildren<TestResultCard*>().size()); });
            ticker.start(0);
            QTRY_VERIFY(!section.is_building());
            QVERIFY2(seen.contains(2), "the loop never turned between the second and the third card");
        } else if (reader == QLatin1String("test_groups")) {
            // Called for its effect: it must not answer with the first card's results alone, or a
            // save at this moment would lose the others.
            section.test_groups();
        } else if (reader == QLatin1String("editable_inputs")) {
            section.editable_inputs();
        } else if (reader == QLatin1String("parameter_rows")) {
            section.parameter_rows();
        } else if (reader == QLatin1String("test_cards")) {
            section.test_cards();
        } else if (reader == QLatin1String("add_parameter_row")) {
            section.add_parameter_row({}, true, lab.test_id(kCbc), kCbc);
            // The three cards take places 0 to 2. Place 3 shows that they were all put in before
            // the new row.
            QCOMPARE(section.params_layout->indexOf(section.parameter_rows().last()), 3);
        } else {
            // No mark_at_rest came before, so here the question itself completes the build; the
            // next test has it answered without.
            section.is_at_rest();
        }
        QVERIFY(!section.is_building());
        QCOMPARE(section.test_cards().size(), 3);
        QCOMPARE(section.findChildren<TestResultCard*>().size(), 3);
        QVERIFY(!QApplication::overrideCursor());
        // Amber and "+" belong to cards that did not exist when the results were loaded, so they
        // must have been kept until then.
        QCOMPARE(panel_results(section.test_groups()),
                 (QStringList{"Colour=Amber", "Hemoglobin (Hb)=13.5", "Typhi O (1/20)=+"}));
        // Enter walks every card once the last has come.
        QCOMPARE(form.nav_widgets().size(), section.editable_inputs().size());
        QVERIFY(entries_of<TitrationResultTable>(section).size() == 1);
    }

    // The untouched state is each card's as it came: a result typed in the first card before
    // the others have come is a change, a stored result shown in a later card is not.
    void what_is_typed_while_cards_come_is_a_change_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("typed in the first card") << true;
        QTest::newRow("nothing typed") << false;
    }

    void what_is_typed_while_cards_come_is_a_change()
    {
        QFETCH(bool, typed);
        Lab lab;
        EntryForm form(lab);
        QVERIFY(start_stored_panel(lab, form));
        ResultSection& section = *form.section;
        // Marked while two cards are missing; those have to join the untouched state when they
        // arrive.
        section.mark_at_rest();
        if (typed) {
            // Looked up as child widgets, for row_named would finish the build and leave nothing
            // to test.
            const QList<ParameterResultRow*> first_card = section.findChildren<ParameterResultRow*>();
            QVERIFY(!first_card.isEmpty());
            type_into(first_card.last()->result_input, QStringLiteral("9"));
        }
        // Typing alone must not have hurried the build, or the checks below would start from a
        // finished panel.
        QVERIFY(section.is_building());
        // Untouched, the answer needs none of the cards still to come.
        QCOMPARE(section.is_at_rest(), !typed);
        // With something typed, the question completes the build before it answers; untouched, the
        // cards go on coming at their own pace.
        QCOMPARE(section.is_building(), !typed);
        QTRY_VERIFY(!section.is_building());
        // Asked again with all cards in: the stored Amber and "+" shown by then must not count as
        // changes.
        QCOMPARE(section.is_at_rest(), !typed);
    }

    // Another sample or a cleared form while cards are still to come: none of the old cards
    // or stored results turn up later, and the busy cursor goes.
    void a_new_build_drops_the_cards_still_to_come_data()
    {
        QTest::addColumn<bool>("cleared");
        QTest::newRow("another sample") << false;
        QTest::newRow("cleared") << true;
    }

    void a_new_build_drops_the_cards_still_to_come()
    {
        QFETCH(bool, cleared);
        Lab lab;
        EntryForm form(lab);
        QVERIFY(start_stored_panel(lab, form));
        ResultSection& section = *form.section;
        QVERIFY(section.is_building());
        const qint64 urine = lab.test_id(kUrine);
        if (cleared) {
            section._clear_parameters();
        } else {
            form.selected = {urine};
            // A single test needs only the first card, which is built at once, so nothing is under
            // way after this call either.
            section._load_all_checked_test_parameters(ResultSection::CarryOver::Nothing);
        }
        QVERIFY(!section.is_building());
        QVERIFY(!QApplication::overrideCursor());
        // Gives a leftover turn of the old build the time to run, if there were one; it would show
        // as an extra card.
        QTest::qWait(50);
        // A widget given to deleteLater remains a child until its event is handled. Handling those
        // events now keeps the old cards out of the count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<TestResultCard*> cards = section.findChildren<TestResultCard*>();
        QCOMPARE(cards.size(), cleared ? 0 : 1);
        if (!cleared) QCOMPARE(cards.first()->_test_id.toLongLong(), urine);
        // The urine card is there in one case, but its Colour row must be empty: the "Amber" of
        // the dropped build may not find its way into it.
        QCOMPARE(panel_results(section.test_groups()), QStringList());
    }

    // A stored result no row takes comes as a plain row once the last card is in, on a turn of
    // its own: a catalogue that cannot be read by then loses it no more than it stops the program.
    void a_stored_result_no_row_takes_survives_a_failed_read()
    {
        Lab lab;
        EntryForm form(lab);
        QVERIFY(start_stored_panel(lab, form));
        ResultSection& section = *form.section;
        ResultRow film;
        film.parameter_name = QStringLiteral("Blood Film");
        film.result_value = QStringLiteral("Normocytic");
        // Given for the CBC card that is already built, under a name no catalogue row has, so it
        // has to wait for the end of the build to get a row of its own.
        section.load_results({{.test_id = lab.test_id(kCbc), .test_name = kCbc, .params = {film}, .report_type = {}}});
        QVERIFY(section.is_building());
        // From here on a read of diagnostic_tests fails, in the middle of the build. Ids can no
        // longer be looked up by name either.
        lab.conn().execute(QStringLiteral("ALTER TABLE diagnostic_tests RENAME TO diagnostic_tests_gone"));
        QTRY_VERIFY(!section.is_building());
        const QList<ParameterResultRow*> rows = section.findChildren<ParameterResultRow*>();
        // Only a custom row counts, found by its typed name.
        const auto custom = std::find_if(rows.begin(), rows.end(), [](const ParameterResultRow* row) {
            return row->is_custom && row->name_input->text() == QLatin1String("Blood Film");
        });
        QVERIFY(custom != rows.end());
        QCOMPARE((*custom)->get_data().result_value, QStringLiteral("Normocytic"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void ranges_are_corrected_in_place_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("written") << false;
        QTest::newRow("second write fails") << true;
    }

    void ranges_are_corrected_in_place()
    {
        QFETCH(bool, fails);
        Lab lab;
        const qint64 cbc = lab.test_id(kCbc);
        // The state to compare with, taken before anything is touched.
        const Records before = lab.catalogue_rows(cbc);
        const qint64 mcv_id =
            lab.conn()
                .query_one(
                    QStringLiteral("SELECT id FROM test_parameters WHERE test_id = ? AND parameter_name = 'MCV'"),
                    {cbc})
                ->value("id")
                .toLongLong();
        if (fails) {
            // Refuses an update of the MCV row and no other. The Hb correction is written without
            // trouble and has to be undone when MCV fails, which is what the comparison of all
            // rows shows.
            lab.conn().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON test_parameters WHEN OLD.id = %1 "
                                              "BEGIN SELECT RAISE(ABORT, 'catalogue is locked'); END")
                                   .arg(mcv_id));
            lab.conn().commit();
        }
        EntryForm form(lab);
        form.selected = {cbc};
        form.section->_load_all_checked_test_parameters();
        ParameterResultRow* hb = row_named(*form.section, QStringLiteral("Hemoglobin (Hb)"));
        ParameterResultRow* mcv = row_named(*form.section, QStringLiteral("MCV"));
        QPushButton* edit = nullptr;
        // The search stays within the parent of the Hb row. The button is known by its text, which
        // changes once it is pressed.
        for (QPushButton* button : hb->parentWidget()->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("✏ Edit")) edit = button;
        }
        QVERIFY(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("✔ Done"));
        QVERIFY(!hb->ref_range_input->isReadOnly());
        // The first text is a lone upper limit, the second a pair with an en dash. They must be
        // stored as no low with high 17, and as low 82 with high 98.
        hb->ref_range_input->setText(QStringLiteral("≤ 17"));
        mcv->ref_range_input->setText(QStringLiteral("82 – 98"));
        mcv->unit_input->setText(QStringLiteral("fl"));
        ShownBox box;
        // Armed only for the failing case, since a successful write shows no dialog to answer. The
        // message is kept in box for the checks after the click.
        if (fails)
            answer_next_modal([&](QDialog* dialog) {
                box = read_box(dialog);
                dialog->accept();
            });
        // The second click on the same button is the one that writes.
        QTest::mouseClick(edit, Qt::LeftButton);
        // A failed write keeps the corrections typed and editable.
        QCOMPARE(hb->ref_range_input->isReadOnly(), !fails);
        QCOMPARE(edit->isChecked(), fails);

        const Records after = lab.catalogue_rows(cbc);
        // Corrections update rows and add none, and both readings are sorted by id, so equal
        // positions mean the same parameter.
        for (int i = 0; i < before.size(); ++i) {
            const Record& row = after.at(i);
            const QString name = row.value("parameter_name").toString();
            // After a failure each row must be as before, Hb included; after a success, each row
            // except the two corrected ones.
            if (fails || (name != QLatin1String("MCV") && name != QLatin1String("Hemoglobin (Hb)"))) {
                QCOMPARE(row, before.at(i));
            } else if (name == QLatin1String("MCV")) {
                QCOMPARE(row.value("reference_low").toString(), QStringLiteral("82"));
                QCOMPARE(row.value("reference_high").toString(), QStringLiteral("98"));
                QCOMPARE(row.value("unit").toString(), QStringLiteral("fl"));
            } else {
                QCOMPARE(row.value("reference_low").toString(), QString());
                QCOMPARE(row.value("reference_high").toString(), QStringLiteral("17"));
            }
        }
        // Checked in both cases: a transaction left open after the refusal would draw later writes
        // into it.
        QVERIFY(!lab.conn().in_transaction());
        if (fails) {
            QVERIFY(box.message.contains(QStringLiteral("catalogue is locked")));
            QCOMPARE(edit->text(), QStringLiteral("✔ Done"));
            QCOMPARE(hb->ref_range_input->text(), QStringLiteral("≤ 17"));
            // The text box keeps what was typed, but the row's own data still holds the
            // catalogue's 16, since 17 was never stored.
            QCOMPARE(hb->param_data.reference_high, QStringLiteral("16"));
        } else {
            QCOMPARE(hb->get_data().reference_range, QStringLiteral("≤ 17"));
        }
    }

    void the_correction_needs_the_catalogue_update_right()
    {
        // The account may create, read and update reports but has no right on the catalogue.
        // Results can be entered, yet the ranges that all reports share are not open to it.
        Lab lab(QStringLiteral("staff"), QStringLiteral(R"({"reports": ["create", "read", "update"]})"));
        EntryForm form(lab);
        form.selected = {lab.test_id(kCbc)};
        form.section->_load_all_checked_test_parameters();
        // The buttons of the whole section are gone through, so the correction may not be offered
        // anywhere in it.
        for (QPushButton* button : form.section->findChildren<QPushButton*>())
            QVERIFY(button->text() != QStringLiteral("✏ Edit"));
    }
};

QTEST_MAIN(ResultSectionTest)
#include "test_result_section.moc"
