/*
 * Lists the pathologists in a table and adds, edits and deletes them through the service. A read's
 * result arrives in fill_table, which turns each pathologist into a row with its signature
 * thumbnail and action buttons. Those buttons and the form's callbacks lead back into the page's
 * methods, which wrap the service calls in the base page's shared steps for opening, saving and
 * deleting. The row model is shared by the base page and the cell widget callbacks.
 */
#include "pages/pathologists/pathologists_page.h"

#include "operations/pathologists/pathologists_service.h"
#include "pages/pathologists/pathologist_form_widget.h"
#include "pages/pathologists/signature_cell.h"
#include "ui/widgets/badges.h"
#include "ui/widgets/list_table.h"

#include <QHBoxLayout>
#include <QStackedWidget>

#include <exception>

namespace {

const RecordListPage::RecordTexts kTexts{
    .noun = QStringLiteral("pathologist"),
    .open_failed = QStringLiteral("Failed to load pathologist:\n"),
    .added_toast = QStringLiteral("Pathologist added successfully"),
    .updated_toast = QStringLiteral("Pathologist updated successfully"),
    .deleted_toast = QStringLiteral("Pathologist deleted successfully"),
    .delete_failed = QStringLiteral("Failed to delete pathologist:\n"),
};

// The warning about signed reports appears from one report up: 3 gives "They signed 3 report(s)",
// while 0 leaves just the question and the closing line.
QString delete_question(qint64 signed_reports)
{
    QString text = QStringLiteral("Are you sure you want to delete this pathologist?\n\n");
    if (signed_reports > 0) {
        text += QStringLiteral("They signed %1 report(s); those reports will print without their signature.\n\n")
                    .arg(signed_reports);
    }
    return text + QStringLiteral("This action cannot be undone.");
}

// Pairs each column definition with the function that yields its text, by position, so reordering
// COLUMNS means reordering these entries too. An empty education or designation has "Not Provided"
// as its substitute.
RowListModel<PathologistRow>* pathologist_rows()
{
    const QList<ColumnDef>& defs = PathologistsPage::COLUMNS;
    const QString not_provided = QStringLiteral("Not Provided");
    using Row = PathologistRow;
    // The last three columns have no text function: the default badge, the signature and the
    // action buttons are widgets supplied by the page.
    return new RowListModel<Row>({
        {defs[0], [](const Row& row) { return QString::number(row.pathologist.id); }},
        {defs[1], [](const Row& row) { return row.pathologist.name; }},
        {defs[2], [](const Row& row) { return row.pathologist.education; }, not_provided},
        {defs[3], [](const Row& row) { return row.pathologist.designation; }, not_provided},
        {defs[4]},
        {defs[5]},
        {defs[6]},
    });
}

QWidget* create_default_badge()
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("DefaultBadgeCell"));
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* badge = new StatusBadge(QStringLiteral("Default"), QStringLiteral("success"));
    badge->setObjectName(QStringLiteral("DefaultBadge"));
    layout->addWidget(badge, 0, Qt::AlignCenter);
    return holder;
}

}  // namespace

// The order is part of the contract: pathologist_rows indexes this list from 0 to 6, and
// DEFAULT_COLUMN and SIGNATURE_COLUMN must keep pointing at their columns.
const QList<ColumnDef> PathologistsPage::COLUMNS = {
    {QStringLiteral("ID"), 70, QStringLiteral("right")},
    {QStringLiteral("Name")},
    {QStringLiteral("Education")},
    {QStringLiteral("Designation")},
    {QStringLiteral("Default"), 90, QStringLiteral("center")},
    {QStringLiteral("Signature")},
    {QStringLiteral("Actions"), 120},
};

// Delegates so that one model pointer can go both to the base class and to _rows. The base is
// constructed before any member, so the model has to exist before either.
PathologistsPage::PathologistsPage(PathologistsService& pathologists, QWidget* parent)
    : PathologistsPage(pathologists, pathologist_rows(), parent)
{}

PathologistsPage::PathologistsPage(PathologistsService& pathologists, RowListModel<PathologistRow>* rows,
                                   QWidget* parent)
    : DraftListPage(
        pathologists, QStringLiteral("pathologists"), QStringLiteral("Pathologists"), rows, kTexts,
        [this] { _delete_selected_pathologists(); }, parent),
      _pathologists(pathologists), _rows(rows)
{
    // Looks the row up in the model when the cell is built; null means the cell gets no badge.
    list_table->set_cell_widgets(DEFAULT_COLUMN, [this](int row) {
        return _rows->row(row).pathologist.is_default ? create_default_badge() : nullptr;
    });
    list_table->set_cell_widgets(SIGNATURE_COLUMN,
                                 [this](int row) { return create_signature_widget(_rows->row(row).signature); });
    // The callbacks capture the page, which holds the form in its stack, and run on later user
    // actions rather than during construction.
    form_widget = new PathologistFormWidget(
        [this](const Pathologist& entered, std::optional<qint64> record_id) { _save_form_data(entered, record_id); },
        [this] { close_form_asking(); });
    stacked_widget->addWidget(form_widget);
}

// Every pathologist comes at once, so no search reaches the query.
LoadJob PathologistsPage::list_read(const QString&) const { return _pathologists.pathologists_read(); }

// The variant must hold exactly QList<Pathologist>, the type the read produces; with another type,
// value() yields an empty list and the table shows no rows.
void PathologistsPage::fill_table(const QVariant& result) { _populate_table(result.value<QList<Pathologist>>()); }

// Keeps the plain list and builds the display rows from it. Thumbnails are made here once per load
// and stored in the row, so the signature cell does not have to make them again.
void PathologistsPage::_populate_table(const QList<Pathologist>& pathologists)
{
    pathologists_list = pathologists;
    QList<PathologistRow> rows;
    for (const Pathologist& pathologist : pathologists)
        rows << PathologistRow{pathologist, signature_thumbnail(pathologist.signature)};
    // Read once per fill and copied into the button factory, so all rows of one load are built
    // with the same rights.
    const RowRights rights = read_row_rights();
    _rows->set_rows(rows, [this, rights](const PathologistRow& row) {
        // The buttons capture the id by value, because the row reference need not outlive this
        // call while a click comes later.
        const qint64 id = row.pathologist.id;
        return row_buttons(
            rights, [this, id] { edit_pathologist(id); }, [this, id] { delete_pathologist(id); });
    });
    show_rows();
}

Pathologist PathologistsPage::form_input() const { return form_widget->get_data(); }

void PathologistsPage::add_pathologist()
{
    open_new_record([this] { form_widget->load_data(); });
}

// Reads the pathologist again by id instead of using the listed copy, so the form starts from the
// stored values. When the record no longer exists the form is left unfilled and false tells
// open_stored_record so.
void PathologistsPage::edit_pathologist(qint64 pathologist_id)
{
    open_stored_record([this, pathologist_id] {
        const std::optional<Pathologist> stored = _pathologists.pathologist(pathologist_id);
        if (stored) form_widget->load_data(*stored);
        return stored.has_value();
    });
}

// The form's data has no id, so it is added here: editing record 7 saves with id 7, a new entry
// with id 0.
void PathologistsPage::_save_form_data(const Pathologist& entered, std::optional<qint64> record_id)
{
    // The entered data is captured by reference, so the function must run before this method
    // returns; deferring it would need a copy.
    save_record(record_id, entered.name, [this, &entered, record_id] {
        Pathologist pathologist = entered;
        pathologist.id = record_id.value_or(0);
        return _pathologists.save(pathologist).has_value();
    });
}

void PathologistsPage::delete_pathologist(qint64 pathologist_id)
{
    // The right to delete is checked before anything is read or asked.
    if (!enforce(QStringLiteral("delete"))) return;
    qint64 signed_reports = 0;
    try {
        // Counted before the question, which quotes the number. If the count fails, the deletion
        // stops with a message rather than asking without the warning.
        signed_reports = _pathologists.signed_reports(pathologist_id);
    } catch (const std::exception& error) {
        show_failure(kTexts.delete_failed, error);
        return;
    }
    confirm_delete(delete_question(signed_reports),
                   [this, pathologist_id] { return _pathologists.remove(pathologist_id); });
}

// The question, the toast and the removal are handed over as functions because the number of
// ticked rows and their ids are known only to the shared deletion step. With 3 rows ticked the
// question reads "Delete 3 selected pathologist(s)?"; unlike the single deletion, it does not
// count signed reports.
void PathologistsPage::_delete_selected_pathologists()
{
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral("Delete %1 selected pathologist(s)?\n\nThis cannot be undone.").arg(count);
            },
        .deleted_toast = [](qsizetype count) { return QStringLiteral("%1 pathologist(s) deleted").arg(count); },
        .delete_rows = [this](const QList<qint64>& ids) { return _pathologists.remove_each(ids); },
    });
}
