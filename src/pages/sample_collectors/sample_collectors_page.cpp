#include "pages/sample_collectors/sample_collectors_page.h"

#include "data/connection.h"
#include "operations/common/off_thread_read.h"
#include "operations/sample_collectors/collector_list_load.h"
#include "operations/sample_collectors/collector_records.h"
#include "operations/sample_collectors/collector_store.h"
#include "pages/forms/collector_entry.h"
#include "pages/sample_collectors/collector_form_widget.h"
#include "pages/sample_collectors/collector_photo_delegate.h"
#include "ui/theme.h"
#include "ui/widgets/data_table.h"

#include <QColor>
#include <QLabel>
#include <QStackedWidget>

namespace {

const RecordListPage::RecordTexts kTexts{
    .noun = QStringLiteral("sample collector"),
    .open_failed = QStringLiteral("Failed to open the collector form:\n"),
    .added_toast = QStringLiteral("Sample collector added successfully"),
    .updated_toast = QStringLiteral("Sample collector updated successfully"),
    .deleted_toast = QStringLiteral("Sample collector deleted successfully"),
    .delete_failed = QStringLiteral("Failed to delete collector:\n"),
};
constexpr int kPhotoColumn = 6;
const QString kNone = QStringLiteral("\u2014");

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
    : RecordListPage(
        conn, QStringLiteral("sample_collectors"), QStringLiteral("SampleCollectors"), COLUMNS, kTexts,
        [this] { _delete_selected_collectors(); }, parent)
{
    table->verticalHeader()->setDefaultSectionSize(ROW_HEIGHT);
    table->setItemDelegateForColumn(kPhotoColumn, new CollectorPhotoDelegate(table));
    cut_notice()->setText(
        QStringLiteral("Showing the first %1 by name \u2014 search to find the others").arg(LIST_CUT));

    form_widget = new CollectorFormWidget(
        db_conn, [this](const QVariantMap& values, const QVariant& record_id) { _save_form_data(values, record_id); },
        [this] { close_form_asking(); });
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
        const qint64 collector_id = set_id_item(row, collector);
        table->setItem(row, 1, new QTableWidgetItem(collector_full_name(collector)));
        table->setItem(row, 2, placeholder_item(collector.value(QStringLiteral("age")), kNone));
        table->setItem(row, 3, placeholder_item(collector.value(QStringLiteral("gender")), kNone));
        table->setItem(row, 4, placeholder_item(collector.value(QStringLiteral("address")), kNone));
        table->setItem(
            row, 5, placeholder_item(collector.value(QStringLiteral("center_name")), QStringLiteral("Not Assigned")));
        table->setItem(row, kPhotoColumn, CollectorPhotoDelegate::photo_item(load.photos.value(row)));
        set_row_buttons(
            row, rights, [this, collector] { edit_collector(collector); },
            [this, collector_id] { delete_collector(collector_id); });
    });
    load_later_photos(load.photos.size());
}

void SampleCollectorsPage::load_later_photos(qsizetype first)
{
    // Photos of rows a newer fill replaced are not decoded on.
    _later_photos.request_stop();
    _later_photos = std::stop_source();
    const int generation = ++_photo_generation;
    if (first >= collectors_list.size()) return;
    const Records rows = collectors_list;
    const QColor ring(current_theme.primary);
    const std::stop_token wanted = _later_photos.get_token();
    _photo_loader.load(
        off_thread_read(db_conn,
                        [rows, first, ring, wanted](Db&) {
                            return QVariant::fromValue(collector_photos(rows, first, rows.size(),
                                                                        CollectorPhotoDelegate::PHOTO_SIZE, ring,
                                                                        PhotoCores::Half, wanted));
                        }),
        [this, first, generation](const QVariant& result) {
            if (generation != _photo_generation) return;
            const QList<QImage> photos = result.value<QList<QImage>>();
            for (qsizetype i = 0; i < photos.size() && first + i < table->rowCount(); ++i) {
                table->setItem(static_cast<int>(first + i), kPhotoColumn,
                               CollectorPhotoDelegate::photo_item(photos.at(i)));
            }
        });
}

SampleCollectorsPage::~SampleCollectorsPage() { _later_photos.request_stop(); }

QVariantMap SampleCollectorsPage::form_input() const { return form_widget->get_data(); }

void SampleCollectorsPage::load_form(const Record& collector)
{
    form_widget->refresh_centers();
    form_widget->load_data(collector);
}

void SampleCollectorsPage::add_collector() { open_new_record(); }

void SampleCollectorsPage::edit_collector(const Record& collector)
{
    open_stored_record(
        [this, collector] { return collector_record(db_conn, collector.value(QStringLiteral("id")).toLongLong()); });
}

void SampleCollectorsPage::_save_form_data(const QVariantMap& values, const QVariant& record_id)
{
    save_record(values, record_id, [this](const QVariantMap& input, const QVariant& id) {
        return store_sample_collector(db_conn, input, id).has_value();
    });
}

void SampleCollectorsPage::delete_collector(qint64 collector_id)
{
    delete_record([this, collector_id] { return delete_collector_record_pending(db_conn, collector_id); });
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
        .delete_row = [this](qint64 id) { return delete_collector_record_pending(db_conn, id); },
    });
}
