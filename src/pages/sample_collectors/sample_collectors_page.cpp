/*
 * Connects the collectors list, its form and the service. A list read runs as a job whose result
 * fills the table; the rows are shown with the photos that came along, and a second job decodes
 * the rest. Adding and editing open the shared form, whose save callback leads back to
 * _save_form_data. Record handling such as opening, saving and deleting goes through the base
 * page, which receives the service calls as callbacks.
 */
#include "pages/sample_collectors/sample_collectors_page.h"

#include "operations/sample_collectors/collector_list_load.h"
#include "operations/sample_collectors/sample_collectors_service.h"
#include "pages/sample_collectors/collector_form_widget.h"
#include "pages/sample_collectors/collector_photo_delegate.h"
#include "pages/sample_collectors/collector_rows.h"
#include "ui/theme.h"
#include "ui/widgets/list_table.h"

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

}  // namespace

// The order is relied on elsewhere: PHOTO_COLUMN is the index of "Photo" here, and the row model
// picks its definitions by position.
const QList<ColumnDef> SampleCollectorsPage::COLUMNS = {
    {QStringLiteral("ID"), 60, QStringLiteral("right")},
    {QStringLiteral("Name")},
    {QStringLiteral("Age"), 70, QStringLiteral("right")},
    {QStringLiteral("Gender"), 90},
    {QStringLiteral("Address")},
    {QStringLiteral("Center"), 160},
    // The picture is of one size: the column keeps it and its header whole.
    {QStringLiteral("Photo"), 70, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Actions"), 120},
};

// Creates the model before delegating, so that the same object can go to the base class and into
// _rows.
SampleCollectorsPage::SampleCollectorsPage(SampleCollectorsService& collectors, QWidget* parent)
    : SampleCollectorsPage(collectors, new CollectorRows, parent)
{}

SampleCollectorsPage::SampleCollectorsPage(SampleCollectorsService& collectors, CollectorRows* rows, QWidget* parent)
    : DraftListPage(
        collectors, QStringLiteral("sample_collectors"), QStringLiteral("SampleCollectors"), rows, kTexts,
        [this] { _delete_selected_collectors(); }, parent),
      form_widget([this] {
          // Runs at first use, not here: _collectors is declared after form_widget and is not yet
          // bound while form_widget is being constructed.
          auto* form = new CollectorFormWidget(
              _collectors,
              [this](const SampleCollector& entered, std::optional<qint64> record_id) {
                  _save_form_data(entered, record_id);
              },
              [this] { close_form_asking(); });
          // The stack becomes the form's parent and so deletes it.
          stacked_widget->addWidget(form);
          return form;
      }),
      _collectors(collectors), _rows(rows)
{
    list_table->set_row_height(ROW_HEIGHT);
    // A view does not take ownership of its delegate, so the table is also made its parent.
    list_table->setItemDelegateForColumn(PHOTO_COLUMN, new CollectorPhotoDelegate(list_table));
    cut_notice()->setText(
        QStringLiteral("Showing the first %1 by name \u2014 search to find the others").arg(LIST_CUT));
}

LoadJob SampleCollectorsPage::list_read(const QString& search) const
{
    // The ring takes the theme's colour of now; the worker must not read the live theme.
    return _collectors.list_read(search, CollectorPhotoDelegate::PHOTO_SIZE, QColor(current_theme.primary));
}

void SampleCollectorsPage::fill_table(const QVariant& result) { _populate_table(result.value<CollectorListLoad>()); }

void SampleCollectorsPage::_populate_table(const CollectorListLoad& load)
{
    // Kept in the same order as the model's rows, because the later photo read finds its rows by
    // position in this list.
    collectors_list = load.collectors_list;
    // Read once per fill and copied into the callback, so the rows of one fill agree on their
    // buttons.
    const RowRights rights = read_row_rights();
    _rows->set_collectors(collectors_list, load.photos, [this, rights](const SampleCollector& collector) {
        // The id is copied because a click comes long after this reference to the collector has
        // ended.
        const qint64 collector_id = collector.id;
        return row_buttons(
            rights, [this, collector_id] { edit_collector(collector_id); },
            [this, collector_id] { delete_collector(collector_id); });
    });
    show_rows();
    // The photos that came along cover the first rows, so their count is the first row still to
    // do: 20 photos mean rows 0 to 19 are done and decoding goes on at row 20.
    load_later_photos(load.photos.size());
}

void SampleCollectorsPage::load_later_photos(qsizetype first)
{
    // Photos of rows a newer fill replaced are not decoded on.
    _later_photos.request_stop();
    // A stop source cannot be reset once stopped, so the new read needs a fresh one.
    _later_photos = std::stop_source();
    // A stop request can come too late for a read that has already finished, so its result is also
    // checked by number: photos read for fill 3 arrive when the counter is at 4 and are dropped
    // instead of landing on the new rows.
    const int generation = ++_photo_generation;
    // Placed after the stop and the count, so that a short list with nothing left to decode still
    // ends the work of the fill before it.
    if (first >= collectors_list.size()) return;
    _photo_loader.load(_collectors.later_photos_read(collectors_list, first, CollectorPhotoDelegate::PHOTO_SIZE,
                                                     QColor(current_theme.primary), _later_photos.get_token()),
                       [this, first, generation](const QVariant& result) {
                           if (generation != _photo_generation) return;
                           _rows->set_photos(first, result.value<QList<QImage>>());
                       });
}

// Asks a decode still under way to stop, as its photos no longer have a page to go to.
SampleCollectorsPage::~SampleCollectorsPage() { _later_photos.request_stop(); }

SampleCollector SampleCollectorsPage::form_input() const { return form_widget->get_data(); }

void SampleCollectorsPage::add_collector()
{
    open_new_record([this] {
        form_widget->refresh_centers();
        form_widget->load_data();
    });
}

void SampleCollectorsPage::edit_collector(qint64 collector_id)
{
    open_stored_record([this, collector_id] {
        // Read again by id rather than taken from collectors_list, which may be out of date; false
        // reports that the record is gone.
        const std::optional<SampleCollector> stored = _collectors.collector(collector_id);
        if (!stored) return false;
        // Has to come before load_data: refreshing leaves no centre chosen, so the other order
        // would lose the collector's centre.
        form_widget->refresh_centers();
        form_widget->load_data(*stored);
        return true;
    });
}

void SampleCollectorsPage::_save_form_data(const SampleCollector& entered, std::optional<qint64> record_id)
{
    // The callback holds `entered` by reference and is valid only while this call runs.
    save_record(record_id, full_name(entered), [this, &entered, record_id] {
        SampleCollector collector = entered;
        // The form delivers id 0. A new collector keeps it, while an edited one gets its own id
        // back: record_id 7 gives 7.
        collector.id = record_id.value_or(0);
        return _collectors.save(collector).has_value();
    });
}

void SampleCollectorsPage::delete_collector(qint64 collector_id)
{
    delete_record([this, collector_id] { return _collectors.remove(collector_id); });
}

void SampleCollectorsPage::_delete_selected_collectors()
{
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral("Delete %1 selected collector(s)?\n\nThis cannot be undone.").arg(count);
            },
        .deleted_toast = [](qsizetype count) { return QStringLiteral("%1 collector(s) deleted").arg(count); },
        .delete_rows = [this](const QList<qint64>& ids) { return _collectors.remove_each(ids); },
    });
}
