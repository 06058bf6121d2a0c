#include "pages/sample_collectors/sample_collectors_page.h"

#include "data/connection.h"
#include "data/repositories/sample_collectors.h"
#include "data/transaction.h"
#include "operations/sample_collectors/collector_list_load.h"
#include "operations/sample_collectors/collector_store.h"
#include "pages/forms/collector_entry.h"
#include "pages/sample_collectors/collector_form_widget.h"
#include "pages/sample_collectors/collector_photo_delegate.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/theme.h"
#include "ui/toast.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/multi_select_toolbar.h"
#include "ui/widgets/row_actions.h"

#include <QColor>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>
#include <optional>

namespace {

const QString kModule = QStringLiteral("sample_collectors");
constexpr int kFormView = 1;
constexpr int kPhotoColumn = 6;
const QString kNone = QStringLiteral("\u2014");

bool is_record_id(const QVariant& id) { return id.isValid() && !id.isNull() && id.toLongLong() != 0; }

}  // namespace

const QList<ColumnDef> SampleCollectorsPage::COLUMNS = {
    {QStringLiteral("ID"), 60, QStringLiteral("right")},
    {QStringLiteral("Name")},
    {QStringLiteral("Age"), 70, QStringLiteral("right")},
    {QStringLiteral("Gender"), 90},
    {QStringLiteral("Address")},
    {QStringLiteral("Center"), 160},
    {QStringLiteral("Photo"), 70},
    {QStringLiteral("Actions"), 120},
};

SampleCollectorsPage::SampleCollectorsPage(Db& conn, QWidget* parent)
    : ListPage(conn, kModule, QStringLiteral("SampleCollectors"), parent)
{
    card = new ModernCard;
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(0, 0, 0, 0);
    card_layout->setSpacing(0);
    table = new DataTable(COLUMNS);
    table->verticalHeader()->setDefaultSectionSize(ROW_HEIGHT);
    table->setItemDelegateForColumn(kPhotoColumn, new CollectorPhotoDelegate(table));
    card_layout->addWidget(table);
    ms_toolbar = new MultiSelectToolbar([this] { _delete_selected_collectors(); });
    ms_toolbar->connect_table(table);
    card_layout->insertWidget(0, ms_toolbar);
    table->enable_multi_select([this](int count) { ms_toolbar->update_count(count); });
    list_layout()->addWidget(card);
    set_table(table);
    cut_notice()->setText(
        QStringLiteral("Showing the first %1 by name \u2014 search to find the others").arg(LIST_CUT));

    form_widget = new CollectorFormWidget(
        db_conn, [this](const QVariantMap& values, const QVariant& record_id) { _save_form_data(values, record_id); },
        [this] { _close_form(); });
    stacked_widget->addWidget(form_widget);
}

FetchFunction SampleCollectorsPage::list_fetch(const QString& search) const
{
    // The ring takes the theme's colour of now; the worker must not read the live theme.
    const QColor ring(current_theme.primary);
    return [search, ring](Db& conn) {
        return QVariant::fromValue(load_collector_list(conn, search, CollectorPhotoDelegate::PHOTO_SIZE, ring));
    };
}

void SampleCollectorsPage::fill_table(const QVariant& result) { _populate_table(result.value<CollectorListLoad>()); }

void SampleCollectorsPage::_populate_table(const CollectorListLoad& load)
{
    collectors_list = load.collectors_list;
    fill_rows(collectors_list, [this, &load](int row, const Record& collector, const RowRights& rights) {
        const qint64 collector_id = collector.value(QStringLiteral("id")).toLongLong();
        table->setItem(row, 0, new QTableWidgetItem(QString::number(collector_id)));
        table->setItem(row, 1, new QTableWidgetItem(collector_full_name(collector)));
        table->setItem(row, 2, placeholder_item(collector.value(QStringLiteral("age")), kNone));
        table->setItem(row, 3, placeholder_item(collector.value(QStringLiteral("gender")), kNone));
        table->setItem(row, 4, placeholder_item(collector.value(QStringLiteral("address")), kNone));
        table->setItem(
            row, 5, placeholder_item(collector.value(QStringLiteral("center_name")), QStringLiteral("Not Assigned")));
        table->setItem(row, kPhotoColumn, CollectorPhotoDelegate::photo_item(load.photos.value(row)));
        RowActions actions;
        if (rights.update) actions.add_edit_button([this, collector] { edit_collector(collector); });
        if (rights.remove) actions.add_delete_button([this, collector_id] { delete_collector(collector_id); });
        table->set_row_actions(row, actions);
    });
}

bool SampleCollectorsPage::open_form(const Record& collector)
{
    try {
        form_widget->refresh_centers();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to open the collector form:\n") + error_text(error));
        return false;
    }
    form_widget->load_data(collector);
    show_view(kFormView);
    return true;
}

void SampleCollectorsPage::add_collector()
{
    if (!enforce(QStringLiteral("create"))) return;
    open_form({});
}

void SampleCollectorsPage::edit_collector(const Record& collector)
{
    if (!enforce(QStringLiteral("update"))) return;
    std::optional<Record> stored;
    try {
        stored = get_sample_collector(db_conn, collector.value(QStringLiteral("id")).toLongLong());
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to open the collector form:\n") + error_text(error));
        return;
    }
    if (!stored) {
        report_not_found();
        return;
    }
    open_form(*stored);
}

void SampleCollectorsPage::_close_form() { show_view(0); }

void SampleCollectorsPage::report_not_found()
{
    show_warning(this, QStringLiteral("Not Found"),
                 QStringLiteral("This sample collector was not found. It may have been deleted."));
    refresh_data();
}

void SampleCollectorsPage::_save_form_data(const QVariantMap& values, const QVariant& record_id)
{
    const bool editing = is_record_id(record_id);
    // The form followed the right when it was opened; the save asks again.
    if (!enforce(editing ? QStringLiteral("update") : QStringLiteral("create"))) return;
    std::optional<qint64> stored;
    try {
        stored = store_sample_collector(db_conn, values, record_id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save:\n") + error_text(error));
        return;
    }
    if (!stored) {
        report_not_found();
        return;
    }
    show_toast(editing ? QStringLiteral("Sample collector updated successfully")
                       : QStringLiteral("Sample collector added successfully"),
               QStringLiteral("success"));
    refresh_data();
    _close_form();
}

void SampleCollectorsPage::delete_collector(qint64 collector_id)
{
    if (!enforce(QStringLiteral("delete"))) return;
    if (!show_question(
            this, QStringLiteral("Confirm Delete"),
            QStringLiteral(
                "Are you sure you want to delete this sample collector?\n\nThis action cannot be undone."))) {
        return;
    }
    bool found = false;
    try {
        Transaction deletion(db_conn);
        found = delete_sample_collector_pending(db_conn, collector_id);
        deletion.complete();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to delete collector:\n") + error_text(error));
        return;
    }
    if (!found) {
        report_not_found();
        return;
    }
    refresh_data();
    show_toast(QStringLiteral("Sample collector deleted successfully"), QStringLiteral("success"));
}

void SampleCollectorsPage::_delete_selected_collectors()
{
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral("Delete %1 selected collector(s)?\n\nThis cannot be undone.").arg(count);
            },
        .deleted_toast = [](qsizetype count) { return QStringLiteral("%1 collector(s) deleted").arg(count); },
        // A collector deleted meanwhile is a failure, not a deletion.
        .delete_row = [this](qint64 id) { return delete_sample_collector_pending(db_conn, id); },
    });
}
