#include "pages/diagnostic_tests/diagnostic_tests_page.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/tests.h"
#include "data/transaction.h"
#include "operations/diagnostic_tests/test_store.h"
#include "pages/diagnostic_tests/test_cells.h"
#include "pages/diagnostic_tests/test_form_widget.h"
#include "permissions/guards.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/toast.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/multi_select_toolbar.h"
#include "ui/widgets/row_actions.h"

#include <QFrame>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kModule = QStringLiteral("diagnostic_tests");
constexpr int kFormView = 1;

bool is_record_id(const QVariant& id) { return id.isValid() && !id.isNull() && id.toLongLong() != 0; }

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

const QList<ColumnDef> DiagnosticTestsPage::COLUMNS = {
    {QStringLiteral("ID"), 70, QStringLiteral("right"), QStringLiteral("fixed")},
    {QStringLiteral("Category"), 120, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Test Name"), 120, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Report Type"), 120, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Price"), 120, QStringLiteral("right"), QStringLiteral("interactive")},
    {QStringLiteral("Parameters"), 120, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Actions"), 120, QStringLiteral("left"), QStringLiteral("fixed")},
};

DiagnosticTestsPage::DiagnosticTestsPage(Db& conn, QWidget* parent)
    : ListPage(conn, kModule, QStringLiteral("Tests"), parent)
{
    card = new ModernCard;
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(0, 0, 0, 0);
    card_layout->setSpacing(0);
    table = new DataTable(COLUMNS);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFrameShape(QFrame::NoFrame);
    card_layout->addWidget(table);
    ms_toolbar = new MultiSelectToolbar([this] { _delete_selected_tests(); });
    ms_toolbar->connect_table(table);
    card_layout->insertWidget(0, ms_toolbar);
    table->enable_multi_select([this](int count) { ms_toolbar->update_count(count); });
    list_layout()->addWidget(card);
    set_table(table);
}

// The whole catalogue comes at once, so no search reaches the query.
FetchFunction DiagnosticTestsPage::list_fetch(const QString&) const
{
    return [](Db& conn) { return QVariant::fromValue(list_tests(conn)); };
}

void DiagnosticTestsPage::fill_table(const QVariant& result) { _populate_table(result.value<Records>()); }

TestFormWidget* DiagnosticTestsPage::form_widget()
{
    if (!_form_widget) {
        _form_widget = new TestFormWidget(
            db_conn,
            [this](const QVariantMap& payload, const QVariant& record_id) { _save_form_data(payload, record_id); },
            [this] { _close_form(); });
        stacked_widget->addWidget(_form_widget);
    }
    return _form_widget;
}

void DiagnosticTestsPage::_populate_table(const Records& tests_list)
{
    fill_rows(tests_list, [this](int row, const Record& test, const RowRights& rights) {
        const qint64 test_id = test.value(QStringLiteral("id")).toLongLong();
        table->setRowHeight(row, 60);
        table->setItem(row, 0, new QTableWidgetItem(QString::number(test_id)));
        table->setItem(row, 1, new QTableWidgetItem(test_category_text(test)));
        table->setItem(row, 2, new QTableWidgetItem(test.value(QStringLiteral("name")).toString()));
        table->setItem(row, 3, new QTableWidgetItem(test_report_type_text(test)));
        table->setItem(row, 4, new QTableWidgetItem(test_price_text(test)));
        table->setItem(row, 5, new QTableWidgetItem(test_parameter_count_text(test)));
        RowActions actions;
        if (rights.update) actions.add_edit_button([this, test_id] { edit_test(test_id); });
        if (rights.remove) actions.add_delete_button([this, test_id] { delete_test(test_id); });
        table->set_row_actions(row, actions);
    });
}

bool DiagnosticTestsPage::open_form(const Record& test)
{
    try {
        form_widget()->load_data(test);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to open the test form:\n") + error_text(error));
        return false;
    }
    show_view(kFormView);
    // The form opens on its first field, never on a parameter row further down.
    form_widget()->name_input->setFocus(Qt::OtherFocusReason);
    return true;
}

void DiagnosticTestsPage::add_test()
{
    if (!enforce(QStringLiteral("create"))) return;
    open_form({});
}

void DiagnosticTestsPage::report_not_found()
{
    show_warning(this, QStringLiteral("Not Found"),
                 QStringLiteral("This test was not found. It may have been deleted."));
    refresh_data();
}

void DiagnosticTestsPage::edit_test(qint64 test_id)
{
    if (!enforce(QStringLiteral("update"))) return;
    std::optional<Record> test;
    try {
        test = get_test(db_conn, test_id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to open the test form:\n") + error_text(error));
        return;
    }
    if (!test) {
        report_not_found();
        return;
    }
    open_form(*test);
}

void DiagnosticTestsPage::_close_form() { show_view(0); }

void DiagnosticTestsPage::_save_form_data(const QVariantMap& payload, const QVariant& record_id)
{
    const bool editing = is_record_id(record_id);
    // The form followed the right when it was opened; the save asks again.
    if (!enforce(editing ? QStringLiteral("update") : QStringLiteral("create"))) return;
    if (payload.value(QStringLiteral("test")).toMap().value(QStringLiteral("name")).toString().isEmpty()) {
        show_warning(this, QStringLiteral("Validation Error"), QStringLiteral("Test name is required"));
        return;
    }
    if (payload.value(QStringLiteral("parameters")).toList().isEmpty()) {
        show_warning(this, QStringLiteral("Validation Error"), QStringLiteral("At least one parameter is required"));
        return;
    }
    try {
        if (editing && !test_exists(db_conn, record_id.toLongLong())) {
            report_not_found();
            return;
        }
        Transaction save(db_conn);
        store_test_payload(db_conn, payload, editing ? record_id : QVariant());
        save.complete();
    } catch (const DataError& error) {
        show_error(this, QStringLiteral("Validation Error"), error.message());
        return;
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save test:\n") + error_text(error));
        return;
    }
    show_toast(editing ? QStringLiteral("Diagnostic test updated successfully")
                       : QStringLiteral("Diagnostic test added successfully"),
               QStringLiteral("success"));
    refresh_data();
    _close_form();
}

void DiagnosticTestsPage::delete_test(qint64 test_id)
{
    if (!enforce(QStringLiteral("delete"))) return;
    try {
        if (!test_exists(db_conn, test_id)) {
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
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to delete test:\n") + error_text(error));
        return;
    }
    if (!show_question(this, QStringLiteral("Confirm Delete"),
                       QStringLiteral("Are you sure you want to delete this test?\n\nThis will also delete all its "
                                      "parameters.\n\nThis action cannot be undone."))) {
        return;
    }
    bool found = false;
    try {
        Transaction deletion(db_conn);
        found = ::delete_test(db_conn, test_id);
        deletion.complete();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to delete test:\n") + error_text(error));
        return;
    }
    if (!found) {
        report_not_found();
        return;
    }
    refresh_data();
    show_toast(QStringLiteral("Diagnostic test deleted successfully"), QStringLiteral("success"));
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
                if (!test_exists(db_conn, id)) return false;
                if (test_usage(db_conn, id).any()) {
                    ++in_use;
                    return false;
                }
                return ::delete_test(db_conn, id);
            },
        .failure_note =
            [&in_use] {
                if (in_use == 0) return QString();
                return QStringLiteral("%1 used by stored samples or reports and kept.")
                    .arg(in_use == 1 ? QStringLiteral("1 test is") : QStringLiteral("%1 tests are").arg(in_use));
            },
    });
}
