/*
 * Runs the catalogue page: it lists the tests, opens one in the form, checks and stores what was
 * entered, and deletes tests singly or ticked. The base class drives the common flow, while this
 * code supplies the texts, the columns, the read job and the callbacks. Saving and single deletion
 * go through their checks in a fixed order, and the first one that fails ends the action before
 * the service stores or removes anything. The form is created late, so code that merely asks about
 * it has to cope with there being none.
 */
#include "pages/diagnostic_tests/diagnostic_tests_page.h"

#include "operations/diagnostic_tests/diagnostic_tests_service.h"
#include "pages/diagnostic_tests/test_cells.h"
#include "pages/diagnostic_tests/test_form_widget.h"
#include "ui/message_box.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"

#include <QFrame>
#include <QStackedWidget>

#include <exception>

namespace {

const RecordListPage::RecordTexts kTexts{
    .noun = QStringLiteral("test"),
    .open_failed = QStringLiteral("Failed to open the test form:\n"),
    .added_toast = QStringLiteral("Diagnostic test added successfully"),
    .updated_toast = QStringLiteral("Diagnostic test updated successfully"),
    .deleted_toast = QStringLiteral("Diagnostic test deleted successfully"),
    .delete_failed = QStringLiteral("Failed to delete test:\n"),
    .save_failed = QStringLiteral("Failed to save test:\n"),
    .data_error_is_validation = true,
};

// The first arg fills %1 and the second fills %2 and %3 together: 1 and "sample" give "1 sample",
// while 0 and "report" give "0 reports".
QString counted(qint64 count, const QString& word)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(word, count == 1 ? QString() : QStringLiteral("s"));
}

QString in_use_text(const TestUsage& usage)
{
    return QStringLiteral(
               "This test is used by %1 and %2, so it cannot be deleted.\n\n"
               "Samples and reports keep the tests they name; remove it from them first.")
        .arg(counted(usage.samples, QStringLiteral("sample")), counted(usage.reports, QStringLiteral("report")));
}

// Pairs the page's column definitions with the functions that produce the cell texts. The entries
// follow COLUMNS by position, so a column moved or inserted there has to be moved here as well.
// The last one, Actions, has no text function; its buttons come from _populate_table.
RowListModel<DiagnosticTest>* test_rows()
{
    const QList<ColumnDef>& defs = DiagnosticTestsPage::COLUMNS;
    // A name or category cut to "…" on a narrow view shows whole in its tip.
    const auto test_name = [](const DiagnosticTest& test) { return test.name; };
    return new RowListModel<DiagnosticTest>({
        {defs[0], [](const DiagnosticTest& test) { return QString::number(test.id); }},
        ListColumn<DiagnosticTest>(defs[1], test_category_text).with_tool_tip(test_category_text),
        ListColumn<DiagnosticTest>(defs[2], test_name).with_tool_tip(test_name),
        {defs[3], [](const DiagnosticTest& test) { return test_report_type_text(test.report_type); }},
        {defs[4], test_price_text},
        {defs[5], test_parameter_count_text},
        {defs[6]},
    });
}

}  // namespace

// Prices and buttons keep the room their cells need; the test's name takes the largest share of
// the rest, so that variants of one test ("ESR - Westergren", "ESR - Wintrobe") read apart; the
// category takes no share of its own, only the room its cells need where the view has it.
const QList<ColumnDef> DiagnosticTestsPage::COLUMNS = {
    {QStringLiteral("ID"), 70, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Category"), 0},
    {QStringLiteral("Test Name"), 340, QStringLiteral("left"), ColumnDef::NAME},
    {QStringLiteral("Report Type"), 110, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Price"), 0, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH, QStringLiteral("₹99999.00")},
    {QStringLiteral("Parameters"), 100, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Actions"), 120, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
};

// Creates the row model first and hands it to the private constructor, because the same pointer is
// needed twice: by the base class and as _rows.
DiagnosticTestsPage::DiagnosticTestsPage(DiagnosticTestsService& tests, QWidget* parent)
    : DiagnosticTestsPage(tests, test_rows(), parent)
{}

// The base class is constructed before _tests and _rows are set, so it is given the constructor's
// parameters rather than the members. The delete callback captures this and must not run until
// construction is done.
DiagnosticTestsPage::DiagnosticTestsPage(DiagnosticTestsService& tests, RowListModel<DiagnosticTest>* rows,
                                         QWidget* parent)
    : DraftListPage(
        tests, QStringLiteral("diagnostic_tests"), QStringLiteral("Tests"), rows, kTexts,
        [this] { _delete_selected_tests(); }, parent),
      _tests(tests), _rows(rows)
{
    list_table->set_row_height(60);
    list_table->keep_headers_whole();
    list_table->setFrameShape(QFrame::NoFrame);
}

// The whole catalogue comes at once, so no search reaches the query.
LoadJob DiagnosticTestsPage::list_read(const QString&) const { return _tests.tests_read(); }

void DiagnosticTestsPage::fill_table(const QVariant& result) { _populate_table(result.value<QList<DiagnosticTest>>()); }

// Creates the form on the first call and returns the same one afterwards. The stacked widget takes
// it over as a child, so nothing here deletes it. Saving and closing come back to the page through
// the two callbacks.
TestFormWidget* DiagnosticTestsPage::form_widget()
{
    if (!_form_widget) {
        _form_widget = new TestFormWidget(
            _tests,
            [this](const TestDraft& entered, std::optional<qint64> record_id) { _save_form_data(entered, record_id); },
            [this] { close_form_asking(); });
        stacked_widget->addWidget(_form_widget);
    }
    return _form_widget;
}

void DiagnosticTestsPage::_populate_table(const QList<DiagnosticTest>& tests)
{
    // Read once per fill, so all rows of one listing get their buttons by the same rights.
    const RowRights rights = read_row_rights();
    _rows->set_rows(tests, [this, rights](const DiagnosticTest& test) {
        // The callbacks keep a copy of the id instead of the row reference, so they do not depend
        // on how long the row lives.
        const qint64 test_id = test.id;
        return row_buttons(
            rights, [this, test_id] { edit_test(test_id); }, [this, test_id] { delete_test(test_id); });
    });
    show_rows();
}

// Looks at the member rather than calling form_widget(), so asking for the input never builds a
// form; before the first use the answer is an empty draft.
TestDraft DiagnosticTestsPage::form_input() const { return _form_widget ? _form_widget->get_data() : TestDraft(); }

void DiagnosticTestsPage::on_form_shown() { form_widget()->name_input->setFocus(Qt::OtherFocusReason); }

// The form is built on first use.
void DiagnosticTestsPage::add_test()
{
    open_new_record([this] { form_widget()->load_data(std::nullopt); });
}

void DiagnosticTestsPage::edit_test(qint64 test_id)
{
    // As stored now, not as listed: another desk may have changed it since the list was read.
    open_stored_record([this, test_id] {
        // A test deleted since the listing gives no value: the form is left untouched, and false
        // tells the caller that there is nothing to open.
        const std::optional<StoredTest> stored = _tests.test(test_id);
        if (stored) form_widget()->load_data(stored);
        return stored.has_value();
    });
}

// Checks in order whether saving is allowed, whether a name was given and whether the parameters
// are acceptable. The first failure ends the save, so the user sees one message at a time.
void DiagnosticTestsPage::_save_form_data(const TestDraft& entered, std::optional<qint64> record_id)
{
    if (!may_save(record_id)) return;
    // The checks below look at the converted values, not at the draft, so they judge exactly what
    // is handed to the service.
    const TestSave save = test_save_from_draft(entered);
    if (save.test.name.isEmpty()) {
        show_warning(this, QStringLiteral("Validation Error"), QStringLiteral("Test name is required"));
        return;
    }
    if (const ValidationMessage refused = DiagnosticTestsService::parameters_failure(save.parameters)) {
        show_warning(this, QStringLiteral("Validation Error"), *refused);
        return;
    }
    // The callback refers to the local save, so store_record has to run it before this method
    // returns. A new test has no record_id and goes to the service as 0, so 0 must stay free of
    // stored tests.
    store_record(record_id, save.test.name,
                 [this, &save, record_id] { return _tests.save(save, record_id.value_or(0)); });
}

// Stops early when the right is lacking, the test is gone or it is in use, and asks for
// confirmation after these checks. Errors from the two lookups are reported here, whereas the
// removal runs in the callback, outside this try block.
void DiagnosticTestsPage::delete_test(qint64 test_id)
{
    if (!enforce(QStringLiteral("delete"))) return;
    try {
        if (!_tests.exists(test_id)) {
            report_not_found();
            return;
        }
        // Deleting would strip the test from stored samples and reports; they keep it instead.
        const TestUsage usage = _tests.usage(test_id);
        if (usage.any()) {
            show_warning(this, QStringLiteral("Test In Use"), in_use_text(usage));
            return;
        }
    } catch (const std::exception& error) {
        show_failure(kTexts.delete_failed, error);
        return;
    }
    confirm_delete(QStringLiteral("Are you sure you want to delete this test?\n\nThis will also delete all its "
                                  "parameters.\n\nThis action cannot be undone."),
                   [this, test_id] { return _tests.remove(test_id); });
}

// Deletes the ticked rows after one question for all of them. remove_each receives in_use and
// failure_note words it, so the note has to be asked for after the deletion. Both callbacks refer
// to the local variable and must be finished with before this method returns.
void DiagnosticTestsPage::_delete_selected_tests()
{
    int in_use = 0;
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral(
                           "Delete %1 selected test(s)?\n\nThis will also delete all parameters.\n\n"
                           "This cannot be undone.")
                    .arg(count);
            },
        .deleted_toast = [](qsizetype count) { return QStringLiteral("%1 test(s) deleted").arg(count); },
        .delete_rows = [this, &in_use](const QList<qint64>& ids) { return _tests.remove_each(ids, in_use); },
        .failure_note =
            [&in_use] {
                // With 1 test kept the note begins "1 test is used by", with 3 it begins "3 tests
                // are used by", and with 0 it is empty.
                if (in_use == 0) return QString();
                return QStringLiteral("%1 used by stored samples or reports and kept.")
                    .arg(in_use == 1 ? QStringLiteral("1 test is") : QStringLiteral("%1 tests are").arg(in_use));
            },
    });
}
