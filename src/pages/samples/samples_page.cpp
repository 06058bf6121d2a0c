/*
 * Lists the samples in a table and runs the actions on them: adding and editing through a form in
 * the page's stack, deleting one row or the checked ones. A search text becomes the filter of a
 * load job, and its result fills the rows, with buttons according to the user's rights. Opening
 * the form, saving and deleting a single sample each ask for the right again, whatever buttons
 * were drawn. The form is built on first use and answers through two callbacks, one to save and
 * one to close.
 */
#include "pages/samples/samples_page.h"

#include "core/test_abbreviations.h"
#include "operations/common/services.h"
#include "operations/samples/samples_service.h"
#include "pages/samples/sample_form_widget.h"
#include "pages/samples/sample_status_delegate.h"
#include "permissions/guards.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/toast.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/multi_select_toolbar.h"
#include "ui/widgets/row_actions.h"

#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kModule = QStringLiteral("samples");
constexpr int kFormView = 1;
constexpr int kNotesShown = 30;

constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;

QString shortened_notes(const QString& notes)
{
    // Notes of 30 characters stay whole; 31 become the first 30 and three dots.
    return notes.size() > kNotesShown ? notes.left(kNotesShown) + QStringLiteral("...") : notes;
}

}  // namespace

// The label takes the room its cells need, up to a 16-character label (a generated one is "SMP-"
// and 8 hexadecimal digits, 12 on a clash); the tests take no share of their own, only the room
// their cells need where the view has it, and the names share the rest. On a small screen the
// texts keep their first words where they can, whole in their tips.
const QList<ColumnDef> SamplesPage::COLUMNS = {
    {QStringLiteral("ID"), 60, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Sample ID"), 0, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH,
     QStringLiteral("SMP-DDDDDDDDDDDD")},
    {QStringLiteral("Patient"), 155, QStringLiteral("left"), ColumnDef::NAME},
    {QStringLiteral("Test"), 0},
    {QStringLiteral("Center"), 150},
    {QStringLiteral("Collected By"), 110},
    {QStringLiteral("Collection Date"), 150, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Status"), 130, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Notes"), 60},
    {QStringLiteral("Actions"), 80, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
};

// Pairs each entry of COLUMNS with the way its cell reads a sample. The order must stay that of
// COLUMNS: DATE_COLUMN and STATUS_COLUMN are positions in it, and the constructor sets the badge
// delegate by STATUS_COLUMN.
QList<ListColumn<Sample>> SamplesPage::columns()
{
    // Every cell sits at the top left, as the names wrap.
    const auto top_left = [](ListColumn<Sample> column) { return column.with_alignment(kTopLeft); };
    return {
        {COLUMNS.at(0), [](const Sample& sample) { return QString::number(sample.id); }},
        top_left({COLUMNS.at(1), [](const Sample& sample) { return sample.label; }}),
        // Cut short on a small screen, the names and tests stay whole in their tooltips.
        top_left({COLUMNS.at(2),
                  [](const Sample& sample) {
                      // A missing name reads "Unknown" in the cell, while the tooltip gets the
                      // empty name itself.
                      return !sample.patient_name.isEmpty() ? sample.patient_name : QStringLiteral("Unknown");
                  }})
            .with_tool_tip([](const Sample& sample) { return sample.patient_name; }),
        top_left({COLUMNS.at(3), [](const Sample& sample) { return abbreviate_test_list(sample.test_names); },
                  QStringLiteral("No tests")})
            .with_tool_tip([](const Sample& sample) { return sample.test_names; }),
        top_left(
            {COLUMNS.at(4), [](const Sample& sample) { return sample.center_name; }, QStringLiteral("Not Specified")})
            .with_tool_tip([](const Sample& sample) { return sample.center_name; }),
        top_left({COLUMNS.at(5), [](const Sample& sample) { return sample.collected_by; }}),
        top_left({COLUMNS.at(DATE_COLUMN), [](const Sample& sample) { return sample.collection_date; }}),
        ListColumn<Sample>{COLUMNS.at(STATUS_COLUMN)}.with_data([](const Sample& sample, int role) {
            // The raw status goes out under its own role, and other roles get an invalid value;
            // SampleStatusDelegate reads that role and makes the shown word from it.
            return role == SampleStatusDelegate::STATUS_ROLE ? QVariant(sample.status) : QVariant();
        }),
        top_left({COLUMNS.at(8), [](const Sample& sample) { return shortened_notes(sample.notes); },
                  QStringLiteral("No notes")}),
        {COLUMNS.at(9)},
    };
}

// `services` is kept by reference and passed on to the form later, so it must outlive the page.
// `today` is stored for the form as well, which lets a caller set the date it works with.
SamplesPage::SamplesPage(Services& services, QWidget* parent, std::function<QDate()> today)
    : ListPage(services.samples, kModule, QStringLiteral("Samples"), parent), _services(services),
      _samples(services.samples), _rows(new RowListModel<Sample>(columns())), _today(std::move(today))
{
    const ListCard list_card = add_list_card();
    card = list_card.card;
    table = new ListTable(_rows, card);
    table->setFrameShape(QFrame::NoFrame);
    table->setItemDelegateForColumn(STATUS_COLUMN, new SampleStatusDelegate(table));
    list_card.column->addWidget(table);
    ms_toolbar = new MultiSelectToolbar([this] { _delete_selected_samples(); }, card);
    ms_toolbar->connect_table(table);
    // The toolbar connects to the table and so is made after it; position 0 still puts it above.
    list_card.column->insertWidget(0, ms_toolbar);
    table->enable_multi_select([this](int count) { ms_toolbar->update_count(count); });
    table->keep_first_words();
    set_table(table);
}

// Builds the form at the first call and returns the same one afterwards. The stack appends it, and
// open_form shows it as view 1 (kFormView), so no other view may be added to the stack before it.
// The stack becomes its parent, hence the null parent here.
SampleFormWidget* SamplesPage::form_widget()
{
    if (!_form_widget) {
        _form_widget = new SampleFormWidget(
            _services, [this](const Sample& sample) { _save_form_data(sample); }, [this] { close_form_asking(); },
            nullptr, _today);
        stacked_widget->addWidget(_form_widget);
    }
    return _form_widget;
}

LoadJob SamplesPage::list_read(const QString& search) const
{
    SampleListFilter filter;
    filter.limit = LIST_CUT;
    // Without a search text the filter carries the row limit alone.
    if (!search.isEmpty()) filter.search = search;
    return _samples.list_read(filter);
}

// The result must hold exactly a QList<Sample>; for another type value() gives an empty list, and
// the table would show no rows without any error.
void SamplesPage::fill_table(const QVariant& result) { _populate_table(result.value<QList<Sample>>()); }

void SamplesPage::_populate_table(const QList<Sample>& samples)
{
    // Read once per fill and copied into the callback, so the rows of one fill agree on their
    // buttons and the callback does not depend on this local.
    const RowRights rights = read_row_rights();
    _rows->set_rows(samples, [this, rights](const Sample& sample) { return row_actions(sample, rights); });
    show_rows();
}

// The edit button keeps a copy of the sample as it was at the fill, so the form opens with the
// listed values; deleting needs just the id. A button whose right is missing is left out.
RowActions SamplesPage::row_actions(const Sample& sample, const RowRights& rights)
{
    RowActions actions;
    if (rights.update) actions.add_edit_button([this, sample] { edit_sample(sample); });
    if (rights.remove) actions.add_delete_button([this, id = sample.id] { delete_sample(id); });
    return actions;
}

// `action` is the right to ask for, "create" or "update"; a default Sample opens the form for a
// new record. The view changes last, so a refused right or a failed load leaves the user where
// they were.
void SamplesPage::open_form(const QString& action, const Sample& sample)
{
    if (!enforce(action)) return;
    SampleFormWidget* form = form_widget();
    form->update_permissions();
    try {
        // The pickers come first, so that load_data sets the sample's values on refreshed entries.
        form->refresh_combos();
        form->load_data(sample);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to load the form:\n") + error_text(error));
        return;
    }
    show_view(kFormView);
    // Read back from the form rather than copied from `sample`: a default or a changed spelling
    // the form itself puts in then does not count as an edit.
    _opened_input = form->get_data();
}

bool SamplesPage::has_unsaved_edits() const
{
    // The form is null until first opened, so that test has to come first.
    return _form_widget && stacked_widget->currentWidget() == _form_widget && _form_widget->get_data() != _opened_input;
}

void SamplesPage::add_sample() { open_form(QStringLiteral("create"), {}); }

void SamplesPage::edit_sample(const Sample& sample) { open_form(QStringLiteral("update"), sample); }

void SamplesPage::_close_form()
{
    // With a ribbon, showing the list reloads it already.
    show_view(0);
    if (!current_nav_bar()) refresh_data();
}

void SamplesPage::_save_form_data(const Sample& sample)
{
    // A second press while a save runs (a nested event loop of a box) must not store twice.
    if (_saving) return;
    _saving = true;
    // Clears the flag on every way out, the early returns included; otherwise one refused save
    // would block all later ones.
    const auto done = qScopeGuard([this] { _saving = false; });

    // A refusal or an error from here on returns before _close_form, so the form stays open with
    // its input.
    if (!sample.patient_id) {
        show_warning(this, QStringLiteral("Validation Error"), QStringLiteral("Please select a patient"));
        return;
    }
    // A listed collector names the sample's collector too, also beside an empty name an older
    // version stored.
    if (sample.collected_by.isEmpty() && !sample.collector_id) {
        show_warning(this, QStringLiteral("Validation Error"), QStringLiteral("Collector name is required"));
        return;
    }
    const bool editing = sample.id != 0;
    // The form opened under the right; the save asks again.
    if (!enforce(editing ? QStringLiteral("update") : QStringLiteral("create"))) return;
    try {
        _samples.save(sample);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Save Failed"), QStringLiteral("Database error: ") + error_text(error));
        return;
    }
    show_toast(editing ? QStringLiteral("Sample updated successfully") : QStringLiteral("Sample added successfully"),
               QStringLiteral("success"));
    _close_form();
}

// Asks for the right, counts the reports that use the sample, has the user confirm, then removes
// it. If the count fails nothing is deleted, since the question could not tell the user what the
// deletion touches.
void SamplesPage::delete_sample(qint64 sample_row_id)
{
    if (!enforce(QStringLiteral("delete"))) return;
    QString question = QStringLiteral("Are you sure you want to delete sample #%1?").arg(sample_row_id);
    try {
        // The reports stay, without the sample; the question says how many.
        if (const qint64 reports = _samples.report_count(sample_row_id); reports > 0) {
            question += reports == 1 ? QStringLiteral("\n\n1 report uses this sample; it is kept, without the sample.")
                                     : QStringLiteral(
                                           "\n\n%1 reports use this sample; they are kept, without the "
                                           "sample.")
                                           .arg(reports);
        }
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Delete Failed"), QStringLiteral("Error: ") + error_text(error));
        return;
    }
    if (!show_question(this, QStringLiteral("Confirm Delete"), question)) return;
    try {
        _samples.remove(sample_row_id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Delete Failed"), QStringLiteral("Error: ") + error_text(error));
        return;
    }
    show_toast(QStringLiteral("Sample deleted successfully"), QStringLiteral("success"));
    // Reached only when remove() did not throw; after a failure the list stays as it is.
    refresh_data();
}

void SamplesPage::_delete_selected_samples()
{
    // The page supplies the wording and the service call; the shared routine of the checked rows
    // does the rest.
    delete_checked_rows({
        .question_title = QStringLiteral("Confirm Delete"),
        .question = [](qsizetype count) { return QStringLiteral("Delete %1 selected samples?").arg(count); },
        .deleted_toast = [](qsizetype count) { return QStringLiteral("%1 samples deleted").arg(count); },
        .delete_rows = [this](const QList<qint64>& ids) { return _samples.remove_each(ids); },
    });
}
