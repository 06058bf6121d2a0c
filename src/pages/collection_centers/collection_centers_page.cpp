/*
 * Shows the collection centres in a table and connects its buttons, the entry form and the centres
 * service. The list read ends in fill_table(), which passes the centres on to _populate_table() to
 * be kept and turned into rows. Opening a record fetches it again by id and loads it into the
 * form; saving comes back through the form's callback to _save_form_data(). Deleting takes one of
 * two paths, by a row's button or for the ticked rows together.
 */
#include "pages/collection_centers/collection_centers_page.h"

#include "operations/common/services.h"
#include "pages/collection_centers/collection_center_form_widget.h"
#include "ui/widgets/list_table_model.h"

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

// A column the centre leaves empty shows an empty cell.
RowListModel<CollectionCenter>* center_rows()
{
    // Positions 0 to 5 must match the order of COLUMNS. Position 5 has no text function, as the
    // row's buttons go there.
    const QList<ColumnDef>& defs = CollectionCentersPage::COLUMNS;
    return new RowListModel<CollectionCenter>({
        {defs[0], [](const CollectionCenter& center) { return QString::number(center.id); }},
        {defs[1], [](const CollectionCenter& center) { return center.name; }},
        {defs[2], [](const CollectionCenter& center) { return center.address; }},
        {defs[3], [](const CollectionCenter& center) { return center.phone; }},
        {defs[4], [](const CollectionCenter& center) { return center.manager_name; }},
        {defs[5]},
    });
}

}  // namespace

// center_rows() picks these by index, so adding, removing or moving a column means changing both
// lists together.
const QList<ColumnDef> CollectionCentersPage::COLUMNS = {
    {QStringLiteral("ID"), 60, QStringLiteral("right"), QStringLiteral("fixed")},
    {QStringLiteral("Name"), 120, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Address"), 120, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Phone"), 120, QStringLiteral("left"), QStringLiteral("interactive")},
    {QStringLiteral("Manager"), 120, QStringLiteral("left"), QStringLiteral("interactive")},
    {QStringLiteral("Actions"), 120, QStringLiteral("left"), QStringLiteral("fixed")},
};

// Creates the model before the base class is built, because the base needs it as an argument and
// _rows must point to the same one.
CollectionCentersPage::CollectionCentersPage(Services& services, QWidget* parent)
    : CollectionCentersPage(services, center_rows(), parent)
{}

// The callbacks given to the base and to form_widget capture this page while it is still being
// built. None of them may run before the constructor ends, as _centers is set after form_widget.
CollectionCentersPage::CollectionCentersPage(Services& services, RowListModel<CollectionCenter>* rows, QWidget* parent)
    : DraftListPage(
        services.collection_centers, QStringLiteral("collection_centers"), QStringLiteral("CollectionCenters"), rows,
        kTexts, [this] { _delete_selected_centers(); }, parent),
      form_widget([this, &settings = services.settings] {
          // Runs when the form is first needed, not in the constructor. It holds the settings by
          // reference, so the services must outlive the page.
          auto* form = new CollectionCenterFormWidget(
              settings,
              [this](const CollectionCenter& entered, std::optional<qint64> record_id) {
                  _save_form_data(entered, record_id);
              },
              [this] { close_form_asking(); });
          // The stack becomes the form's parent and owner; the pointer returned is for access and
          // must not be deleted separately.
          stacked_widget->addWidget(form);
          return form;
      }),
      _centers(services.collection_centers), _rows(rows)
{}

// Every centre comes at once, so no search reaches the query.
LoadJob CollectionCentersPage::list_read(const QString&) const { return _centers.centers_read(); }

// A result of another type converts to an empty list, so the table would be emptied without an
// error.
void CollectionCentersPage::fill_table(const QVariant& result)
{
    _populate_table(result.value<QList<CollectionCenter>>());
}

void CollectionCentersPage::_populate_table(const QList<CollectionCenter>& centers)
{
    centers_list = centers;
    // One reading serves all rows, so a change in rights reaches the buttons at the next fill.
    const RowRights rights = read_row_rights();
    _rows->set_rows(centers_list, [this, rights](const CollectionCenter& center) {
        // Copied because the click handlers outlive the reference to `center`, which is meant for
        // this call only.
        const qint64 center_id = center.id;
        return row_buttons(
            rights, [this, center_id] { edit_collection_center(center_id); },
            [this, center_id] { delete_collection_center(center_id); });
    });
    show_rows();
}

CollectionCenter CollectionCentersPage::form_input() const { return form_widget->get_data(); }

void CollectionCentersPage::add_collection_center()
{
    // load_data() without an argument clears what an earlier record left in the form.
    open_new_record([this] { form_widget->load_data(); });
}

void CollectionCentersPage::edit_collection_center(qint64 center_id)
{
    open_stored_record([this, center_id] {
        // Fetched from the service and not from centers_list, which may be older than the stored
        // record. When nothing is found the form is not loaded, and the false result reports it.
        const std::optional<CollectionCenter> stored = _centers.center(center_id);
        if (stored) form_widget->load_data(*stored);
        return stored.has_value();
    });
}

void CollectionCentersPage::_save_form_data(const CollectionCenter& entered, std::optional<qint64> record_id)
{
    // The callback refers to the caller's `entered`, so it cannot be kept for later; it works on a
    // copy because the id has to be changed.
    save_record(record_id, entered.name, [this, &entered, record_id] {
        CollectionCenter center = entered;
        // An edit of centre 7 is saved under id 7; without a record_id the id is 0, which marks a
        // new centre.
        center.id = record_id.value_or(0);
        // save() returns an optional, of which only success or failure matters here.
        return _centers.save(center).has_value();
    });
}

void CollectionCentersPage::delete_collection_center(qint64 center_id)
{
    delete_record([this, center_id] { return _centers.remove(center_id); });
}

void CollectionCentersPage::_delete_selected_centers()
{
    // The count fills %1 in both texts: with three rows ticked the question reads "Delete 3
    // selected center(s)?". The ids go to the service in one call, not through
    // delete_collection_center().
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral("Delete %1 selected center(s)?\n\nThis cannot be undone.").arg(count);
            },
        .deleted_toast = [](qsizetype count) { return QStringLiteral("%1 center(s) deleted").arg(count); },
        .delete_rows = [this](const QList<qint64>& ids) { return _centers.remove_each(ids); },
    });
}
