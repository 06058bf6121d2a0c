#include "pages/diagnostic_tests/diagnostic_tests_page.h"

#include "data/connection.h"
#include "data/transaction.h"
#include "operations/diagnostic_tests/test_records.h"
#include "operations/diagnostic_tests/test_store.h"
#include "pages/diagnostic_tests/test_cells.h"
#include "pages/diagnostic_tests/test_form_widget.h"
#include "ui/message_box.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/inputs.h"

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

}  // namespace

// Categories, prices and buttons keep the room their cells need; the test's name takes the
// largest share of the rest, so that variants of one test ("ESR - Westergren", "ESR - Wintrobe")
// read apart, on two lines at most.
const QList<ColumnDef> DiagnosticTestsPage::COLUMNS = {
    {QStringLiteral("ID"), 70, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Category"), 0, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH,
     QStringLiteral("CLINICAL BIOCHEMISTRY")},
    {QStringLiteral("Test Name"), 340, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Report Type"), 110, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Price"), 0, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH, QStringLiteral("₹99999.00")},
    {QStringLiteral("Parameters"), 100, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Actions"), 120, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
};

DiagnosticTestsPage::DiagnosticTestsPage(Db& conn, QWidget* parent)
    : RecordListPage(
        conn, QStringLiteral("diagnostic_tests"), QStringLiteral("Tests"), COLUMNS, kTexts,
        [this] { _delete_selected_tests(); }, parent)
{
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFrameShape(QFrame::NoFrame);
}

// The whole catalogue comes at once, so no search reaches the query.
FetchFunction DiagnosticTestsPage::list_fetch(const QString&) const
{
    return [](Db& conn) { return QVariant::fromValue(test_records(conn)); };
}

void DiagnosticTestsPage::fill_table(const QVariant& result) { _populate_table(result.value<Records>()); }

TestFormWidget* DiagnosticTestsPage::form_widget()
{
    if (!_form_widget) {
        _form_widget = new TestFormWidget(
            db_conn,
            [this](const QVariantMap& payload, const QVariant& record_id) { _save_form_data(payload, record_id); },
            [this] { close_form_asking(); });
        stacked_widget->addWidget(_form_widget);
    }
    return _form_widget;
}

void DiagnosticTestsPage::_populate_table(const Records& tests_list)
{
    fill_rows(tests_list, [this](int row, const Record& test, const RowRights& rights) {
        const qint64 test_id = set_id_item(row, test);
        table->setRowHeight(row, 60);
        table->setItem(row, 1, new QTableWidgetItem(test_category_text(test)));
        table->setItem(row, 2, new QTableWidgetItem(test.value(QStringLiteral("name")).toString()));
        table->setItem(row, 3, new QTableWidgetItem(test_report_type_text(test)));
        table->setItem(row, 4, new QTableWidgetItem(test_price_text(test)));
        table->setItem(row, 5, new QTableWidgetItem(test_parameter_count_text(test)));
        set_row_buttons(
            row, rights, [this, test_id] { edit_test(test_id); }, [this, test_id] { delete_test(test_id); });
    });
}

QVariantMap DiagnosticTestsPage::form_input() const { return _form_widget ? _form_widget->get_data() : QVariantMap(); }

void DiagnosticTestsPage::load_form(const Record& test) { form_widget()->load_data(test); }

void DiagnosticTestsPage::on_form_shown() { form_widget()->name_input->setFocus(Qt::OtherFocusReason); }

void DiagnosticTestsPage::add_test() { open_new_record(); }

void DiagnosticTestsPage::edit_test(qint64 test_id)
{
    open_stored_record([this, test_id] { return test_record(db_conn, test_id); });
}

void DiagnosticTestsPage::_save_form_data(const QVariantMap& payload, const QVariant& record_id)
{
    if (!may_save(record_id)) return;
    if (payload.value(QStringLiteral("test")).toMap().value(QStringLiteral("name")).toString().isEmpty()) {
        show_warning(this, QStringLiteral("Validation Error"), QStringLiteral("Test name is required"));
        return;
    }
    if (payload.value(QStringLiteral("parameters")).toList().isEmpty()) {
        show_warning(this, QStringLiteral("Validation Error"), QStringLiteral("At least one parameter is required"));
        return;
    }
    store_record(payload, record_id, [this](const QVariantMap& test, const QVariant& id) {
        const bool editing = is_record_id(id);
        if (editing && !test_record_exists(db_conn, id.toLongLong())) return false;
        Transaction save(db_conn);
        store_test_payload(db_conn, test, editing ? id : QVariant());
        save.complete();
        return true;
    });
}

void DiagnosticTestsPage::delete_test(qint64 test_id)
{
    if (!enforce(QStringLiteral("delete"))) return;
    try {
        if (!test_record_exists(db_conn, test_id)) {
            report_not_found();
            return;
        }
        // Deleting would strip the test from stored samples and reports; they keep it instead.
        const TestUsage usage = test_usage(db_conn, test_id);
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
                   [this, test_id] { return delete_test_record(db_conn, test_id); });
}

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
        .delete_row =
            [this, &in_use](qint64 id) {
                // A row deleted meanwhile is a failure, not a deletion; a test in use stays.
                if (!test_record_exists(db_conn, id)) return false;
                if (test_usage(db_conn, id).any()) {
                    ++in_use;
                    return false;
                }
                return delete_test_record(db_conn, id);
            },
        .failure_note =
            [&in_use] {
                if (in_use == 0) return QString();
                return QStringLiteral("%1 used by stored samples or reports and kept.")
                    .arg(in_use == 1 ? QStringLiteral("1 test is") : QStringLiteral("%1 tests are").arg(in_use));
            },
    });
}
