#include "pages/pathologists/pathologists_page.h"

#include "data/connection.h"
#include "data/repositories/pathologists.h"
#include "data/transaction.h"
#include "operations/pathologists/pathologist_store.h"
#include "pages/pathologists/pathologist_form_widget.h"
#include "pages/pathologists/signature_cell.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/toast.h"
#include "ui/widgets/badges.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/multi_select_toolbar.h"
#include "ui/widgets/row_actions.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>
#include <optional>

namespace {

const QString kModule = QStringLiteral("pathologists");
constexpr int kFormView = 1;
constexpr int kDefaultColumn = 4;
constexpr int kSignatureColumn = 5;

bool is_record_id(const QVariant& id) { return id.isValid() && !id.isNull() && id.toLongLong() != 0; }

QString delete_question(qint64 signed_reports)
{
    QString text = QStringLiteral("Are you sure you want to delete this pathologist?\n\n");
    if (signed_reports > 0) {
        text += QStringLiteral("They signed %1 report(s); those reports will print without their signature.\n\n")
                    .arg(signed_reports);
    }
    return text + QStringLiteral("This action cannot be undone.");
}

}  // namespace

const QList<ColumnDef> PathologistsPage::COLUMNS = {
    {QStringLiteral("ID"), 70, QStringLiteral("right")},
    {QStringLiteral("Name")},
    {QStringLiteral("Education")},
    {QStringLiteral("Designation")},
    {QStringLiteral("Default"), 90, QStringLiteral("center")},
    {QStringLiteral("Signature")},
    {QStringLiteral("Actions"), 120},
};

PathologistsPage::PathologistsPage(Db& conn, QWidget* parent)
    : ListPage(conn, kModule, QStringLiteral("Pathologists"), parent)
{
    card = new ModernCard;
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(0, 0, 0, 0);
    card_layout->setSpacing(0);
    table = new DataTable(COLUMNS);
    ms_toolbar = new MultiSelectToolbar([this] { _delete_selected_pathologists(); });
    card_layout->addWidget(ms_toolbar);
    card_layout->addWidget(table);
    ms_toolbar->connect_table(table);
    table->enable_multi_select([this](int count) { ms_toolbar->update_count(count); });
    list_layout()->addWidget(card);
    set_table(table);

    form_widget = new PathologistFormWidget(
        db_conn, [this](const QVariantMap& values, const QVariant& record_id) { _save_form_data(values, record_id); },
        [this] { _close_form(); });
    stacked_widget->addWidget(form_widget);
}

// Every pathologist comes at once, so no search reaches the query.
FetchFunction PathologistsPage::list_fetch(const QString&) const
{
    return [](Db& conn) { return QVariant::fromValue(list_pathologists(conn)); };
}

void PathologistsPage::fill_table(const QVariant& result) { _populate_table(result.value<Records>()); }

void PathologistsPage::_populate_table(const Records& pathologists)
{
    pathologists_list = pathologists;
    fill_rows(pathologists_list, [this](int row, const Record& pathologist, const RowRights& rights) {
        const qint64 id = pathologist.value(QStringLiteral("id")).toLongLong();
        table->setItem(row, 0, new QTableWidgetItem(QString::number(id)));
        table->setItem(row, 1, new QTableWidgetItem(pathologist.value(QStringLiteral("name")).toString()));
        table->setItem(row, 2, placeholder_item(pathologist.value(QStringLiteral("education"))));
        table->setItem(row, 3, placeholder_item(pathologist.value(QStringLiteral("designation"))));
        set_default_cell(row, pathologist.value(QStringLiteral("is_default")).toLongLong() != 0);
        table->setCellWidget(row, kSignatureColumn,
                             create_signature_widget(pathologist.value(QStringLiteral("signature")).toString()));
        RowActions actions;
        if (rights.update) actions.add_edit_button([this, id] { edit_pathologist(id); });
        if (rights.remove) actions.add_delete_button([this, id] { delete_pathologist(id); });
        table->set_row_actions(row, actions);
    });
}

void PathologistsPage::set_default_cell(int row, bool is_default)
{
    if (!is_default) {
        // A row that was default at the last fill keeps no badge.
        table->removeCellWidget(row, kDefaultColumn);
        table->setItem(row, kDefaultColumn, new QTableWidgetItem);
        return;
    }
    table->takeItem(row, kDefaultColumn);
    auto* holder = new QWidget;
    holder->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new StatusBadge(QStringLiteral("Default"), QStringLiteral("success")), 0, Qt::AlignCenter);
    table->setCellWidget(row, kDefaultColumn, holder);
}

void PathologistsPage::add_pathologist()
{
    if (!enforce(QStringLiteral("create"))) return;
    form_widget->load_data();
    show_view(kFormView);
}

void PathologistsPage::edit_pathologist(qint64 pathologist_id)
{
    if (!enforce(QStringLiteral("update"))) return;
    std::optional<Record> pathologist;
    try {
        pathologist = get_pathologist(db_conn, pathologist_id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to load pathologist:\n") + error_text(error));
        return;
    }
    if (!pathologist) {
        report_not_found();
        return;
    }
    form_widget->load_data(*pathologist);
    show_view(kFormView);
}

void PathologistsPage::_close_form() { show_view(0); }

void PathologistsPage::report_not_found()
{
    show_warning(this, QStringLiteral("Not Found"),
                 QStringLiteral("This pathologist was not found. It may have been deleted."));
    refresh_data();
}

void PathologistsPage::_save_form_data(const QVariantMap& values, const QVariant& record_id)
{
    const bool editing = is_record_id(record_id);
    // The form followed the right when it was opened; the save asks again.
    if (!enforce(editing ? QStringLiteral("update") : QStringLiteral("create"))) return;
    std::optional<qint64> stored;
    try {
        stored = store_pathologist(db_conn, values, record_id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save:\n") + error_text(error));
        return;
    }
    if (!stored) {
        report_not_found();
        return;
    }
    show_toast(
        editing ? QStringLiteral("Pathologist updated successfully") : QStringLiteral("Pathologist added successfully"),
        QStringLiteral("success"));
    refresh_data();
    _close_form();
}

void PathologistsPage::delete_pathologist(qint64 pathologist_id)
{
    if (!enforce(QStringLiteral("delete"))) return;
    qint64 signed_reports = 0;
    try {
        signed_reports = count_signed_reports(db_conn, pathologist_id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to delete pathologist:\n") + error_text(error));
        return;
    }
    if (!show_question(this, QStringLiteral("Confirm Delete"), delete_question(signed_reports))) return;
    bool found = false;
    try {
        Transaction deletion(db_conn);
        found = ::delete_pathologist(db_conn, pathologist_id);
        deletion.complete();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to delete pathologist:\n") + error_text(error));
        return;
    }
    if (!found) {
        report_not_found();
        return;
    }
    refresh_data();
    show_toast(QStringLiteral("Pathologist deleted successfully"), QStringLiteral("success"));
}

void PathologistsPage::_delete_selected_pathologists()
{
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral("Delete %1 selected pathologist(s)?\n\nThis cannot be undone.").arg(count);
            },
        .deleted_toast = [](qsizetype count) { return QStringLiteral("%1 pathologist(s) deleted").arg(count); },
        // A row deleted meanwhile is a failure, not a deletion.
        .delete_row = [this](qint64 id) { return ::delete_pathologist(db_conn, id); },
    });
}
