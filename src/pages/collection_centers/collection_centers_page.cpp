#include "pages/collection_centers/collection_centers_page.h"

#include "data/connection.h"
#include "operations/collection_centers/center_records.h"
#include "operations/collection_centers/center_store.h"
#include "pages/collection_centers/collection_center_form_widget.h"
#include "ui/widgets/data_table.h"

#include <QStackedWidget>

namespace {

const RecordListPage::RecordTexts kTexts{
    .noun = QStringLiteral("collection center"),
    .open_failed = QStringLiteral("Failed to open the collection center:\n"),
    .added_toast = QStringLiteral("Collection center created successfully"),
    .updated_toast = QStringLiteral("Collection center updated successfully"),
    .deleted_toast = QStringLiteral("Collection center deleted successfully"),
    .delete_failed = QStringLiteral("Failed to delete collection center:\n"),
};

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
    : RecordListPage(
        conn, QStringLiteral("collection_centers"), QStringLiteral("CollectionCenters"), COLUMNS, kTexts,
        [this] { _delete_selected_centers(); }, parent)
{
    form_widget = new CollectionCenterFormWidget(
        db_conn, [this](const QVariantMap& values, const QVariant& record_id) { _save_form_data(values, record_id); },
        [this] { close_form_asking(); });
    stacked_widget->addWidget(form_widget);
}

// Every centre comes at once, so no search reaches the query.
FetchFunction CollectionCentersPage::list_fetch(const QString&) const
{
    return [](Db& conn) { return QVariant::fromValue(center_records(conn)); };
}

void CollectionCentersPage::fill_table(const QVariant& result) { _populate_table(result.value<Records>()); }

void CollectionCentersPage::_populate_table(const Records& centers)
{
    centers_list = centers;
    fill_rows(centers_list, [this](int row, const Record& center, const RowRights& rights) {
        const qint64 center_id = set_id_item(row, center);
        table->setItem(row, 1, text_item(center, "name"));
        table->setItem(row, 2, text_item(center, "address"));
        table->setItem(row, 3, text_item(center, "phone"));
        table->setItem(row, 4, text_item(center, "manager_name"));
        set_row_buttons(
            row, rights, [this, center] { edit_collection_center(center); },
            [this, center_id] { delete_collection_center(center_id); });
    });
}

QVariantMap CollectionCentersPage::form_input() const { return form_widget->get_data(); }

void CollectionCentersPage::load_form(const Record& center) { form_widget->load_data(center); }

void CollectionCentersPage::add_collection_center() { open_new_record(); }

void CollectionCentersPage::edit_collection_center(const Record& center)
{
    open_stored_record(
        [this, center] { return center_record(db_conn, center.value(QStringLiteral("id")).toLongLong()); });
}

void CollectionCentersPage::_save_form_data(const QVariantMap& values, const QVariant& record_id)
{
    save_record(values, record_id, [this](const QVariantMap& input, const QVariant& id) {
        return store_collection_center(db_conn, input, id).has_value();
    });
}

void CollectionCentersPage::delete_collection_center(qint64 center_id)
{
    delete_record([this, center_id] { return delete_center_record_pending(db_conn, center_id); });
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
        .delete_row = [this](qint64 id) { return delete_center_record_pending(db_conn, id); },
    });
}
