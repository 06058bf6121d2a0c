#include "pages/collection_centers/collection_centers_page.h"

#include "data/connection.h"
#include "data/repositories/collection_centers.h"
#include "data/transaction.h"
#include "operations/collection_centers/center_store.h"
#include "pages/collection_centers/collection_center_form_widget.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/toast.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/multi_select_toolbar.h"
#include "ui/widgets/row_actions.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>
#include <optional>

namespace {

const QString kModule = QStringLiteral("collection_centers");
constexpr int kFormView = 1;

bool is_record_id(const QVariant& id) { return id.isValid() && !id.isNull() && id.toLongLong() != 0; }

// A column the centre may leave empty: an empty cell then.
QTableWidgetItem* text_item(const Record& center, const char* key)
{
    return new QTableWidgetItem(center.value(QString::fromLatin1(key)).toString());
}

}  // namespace

const QList<ColumnDef> CollectionCentersPage::COLUMNS = {
    {QStringLiteral("ID"), 60, QStringLiteral("right"), QStringLiteral("fixed")},
    {QStringLiteral("Name"), 120, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Address"), 120, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Phone"), 120, QStringLiteral("left"), QStringLiteral("interactive")},
    {QStringLiteral("Manager"), 120, QStringLiteral("left"), QStringLiteral("interactive")},
    {QStringLiteral("Actions"), 120, QStringLiteral("left"), QStringLiteral("fixed")},
};

CollectionCentersPage::CollectionCentersPage(Db& conn, QWidget* parent)
    : ListPage(conn, kModule, QStringLiteral("CollectionCenters"), parent)
{
    card = new ModernCard;
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(0, 0, 0, 0);
    card_layout->setSpacing(0);
    table = new DataTable(COLUMNS);
    card_layout->addWidget(table);
    ms_toolbar = new MultiSelectToolbar([this] { _delete_selected_centers(); });
    ms_toolbar->connect_table(table);
    card_layout->insertWidget(0, ms_toolbar);
    table->enable_multi_select([this](int count) { ms_toolbar->update_count(count); });
    list_layout()->addWidget(card);
    set_table(table);

    form_widget = new CollectionCenterFormWidget(
        db_conn, [this](const QVariantMap& values, const QVariant& record_id) { _save_form_data(values, record_id); },
        [this] { _close_form(); });
    stacked_widget->addWidget(form_widget);
}

// Every centre comes at once, so no search reaches the query.
FetchFunction CollectionCentersPage::list_fetch(const QString&) const
{
    return [](Db& conn) { return QVariant::fromValue(list_collection_centers(conn)); };
}

void CollectionCentersPage::fill_table(const QVariant& result) { _populate_table(result.value<Records>()); }

void CollectionCentersPage::_populate_table(const Records& centers)
{
    centers_list = centers;
    fill_rows(centers_list, [this](int row, const Record& center, const RowRights& rights) {
        const qint64 center_id = center.value(QStringLiteral("id")).toLongLong();
        table->setItem(row, 0, new QTableWidgetItem(QString::number(center_id)));
        table->setItem(row, 1, text_item(center, "name"));
        table->setItem(row, 2, text_item(center, "address"));
        table->setItem(row, 3, text_item(center, "phone"));
        table->setItem(row, 4, text_item(center, "manager_name"));
        RowActions actions;
        if (rights.update) actions.add_edit_button([this, center] { edit_collection_center(center); });
        if (rights.remove) actions.add_delete_button([this, center_id] { delete_collection_center(center_id); });
        table->set_row_actions(row, actions);
    });
}

void CollectionCentersPage::add_collection_center()
{
    if (!enforce(QStringLiteral("create"))) return;
    form_widget->load_data();
    show_view(kFormView);
}

void CollectionCentersPage::edit_collection_center(const Record& center)
{
    if (!enforce(QStringLiteral("update"))) return;
    std::optional<Record> stored;
    try {
        stored = get_collection_center(db_conn, center.value(QStringLiteral("id")).toLongLong());
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to open the collection center:\n") + error_text(error));
        return;
    }
    if (!stored) {
        report_not_found();
        return;
    }
    form_widget->load_data(*stored);
    show_view(kFormView);
}

void CollectionCentersPage::_close_form() { show_view(0); }

void CollectionCentersPage::report_not_found()
{
    show_warning(this, QStringLiteral("Not Found"),
                 QStringLiteral("This collection center was not found. It may have been deleted."));
    refresh_data();
}

void CollectionCentersPage::_save_form_data(const QVariantMap& values, const QVariant& record_id)
{
    const bool editing = is_record_id(record_id);
    // The form followed the right when it was opened; the save asks again.
    if (!enforce(editing ? QStringLiteral("update") : QStringLiteral("create"))) return;
    std::optional<qint64> stored;
    try {
        stored = store_collection_center(db_conn, values, record_id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save:\n") + error_text(error));
        return;
    }
    if (!stored) {
        report_not_found();
        return;
    }
    show_toast(editing ? QStringLiteral("Collection center updated successfully")
                       : QStringLiteral("Collection center created successfully"),
               QStringLiteral("success"));
    refresh_data();
    _close_form();
}

void CollectionCentersPage::delete_collection_center(qint64 center_id)
{
    if (!enforce(QStringLiteral("delete"))) return;
    if (!show_question(
            this, QStringLiteral("Confirm Delete"),
            QStringLiteral(
                "Are you sure you want to delete this collection center?\n\nThis action cannot be undone."))) {
        return;
    }
    bool found = false;
    try {
        Transaction deletion(db_conn);
        found = delete_collection_center_pending(db_conn, center_id);
        deletion.complete();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to delete collection center:\n") + error_text(error));
        return;
    }
    if (!found) {
        report_not_found();
        return;
    }
    refresh_data();
    show_toast(QStringLiteral("Collection center deleted successfully"), QStringLiteral("success"));
}

void CollectionCentersPage::_delete_selected_centers()
{
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral("Delete %1 selected center(s)?\n\nThis cannot be undone.").arg(count);
            },
        .deleted_toast = [](qsizetype count) { return QStringLiteral("%1 center(s) deleted").arg(count); },
        // A centre deleted meanwhile is a failure, not a deletion.
        .delete_row = [this](qint64 id) { return delete_collection_center_pending(db_conn, id); },
    });
}
