/*
 * Runs the report list and the report entry form as two views of one stack. A load comes in
 * through fill_table, and each row gets buttons that hold their own copy of its report. Creating
 * and editing both pass through open_form, which wires the Save button, shows the form and fills
 * it afterwards from the event loop. A successful save closes the form and reloads the list. Since
 * a row's buttons keep the rights of the moment the list was filled, creating, editing, deleting
 * and saving ask for the right again when they run.
 */
#include "pages/reports/reports_page.h"

#include "core/errors.h"
#include "core/logging.h"
#include "core/test_abbreviations.h"
#include "operations/common/services.h"
#include "operations/pathologists/pathologist.h"
#include "pages/reports/read_only_test_list_widget.h"
#include "pages/reports/report_entry_payload.h"
#include "pages/reports/report_form_widget.h"
#include "pages/reports/report_output.h"
#include "pages/reports/report_preview_dialog.h"
#include "pages/reports/report_quick_view.h"
#include "pages/reports/report_share.h"
#include "pages/samples/sample_combo_box.h"
#include "permissions/guards.h"
#include "render/page/report_pages.h"
#include "ui/busy_work.h"
#include "ui/icon_combo_box.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/theme_colors.h"
#include "ui/toast.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"
#include "ui/widgets/row_actions.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kModule = QStringLiteral("reports");

// The cells sit at the top left, but for the centred id.
ListColumn<ReportHeader> top_left(const ColumnDef& column, ListColumn<ReportHeader>::Text text)
{
    return ListColumn<ReportHeader>{column, std::move(text)}.with_alignment(Qt::AlignLeft | Qt::AlignTop);
}

// Title, first and last name, those that are there, one blank apart.
QString patient_name(const ReportHeader& report)
{
    QStringList parts;
    // Empty parts are left out before joining, so a missing title or first name leaves no stray
    // blank.
    for (const QString& part : {report.patient_title, report.first_name, report.last_name}) {
        if (!part.isEmpty()) parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

// The order is fixed: columns() picks the entries by position and DATE_COLUMN names the second
// one. Whoever moves or inserts a column has to change both.
const QList<ColumnDef> ReportsPage::COLUMNS = {
    {QStringLiteral("ID"), 70, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Date"), 150, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Patient"), 280, QStringLiteral("left"), ColumnDef::NAME},
    {QStringLiteral("Test"), 280},
    {QStringLiteral("Status"), 160, QStringLiteral("center"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Actions"), 240, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
};

// Pairs each column with the function that makes its text. The status is the same fixed word for
// every report, the test list is shortened with the full text as tool tip, and the actions column
// has no text.
QList<ListColumn<ReportHeader>> ReportsPage::columns()
{
    return {
        ListColumn<ReportHeader>{COLUMNS.at(0), [](const ReportHeader& report) { return QString::number(report.id); }}
            .with_alignment(Qt::AlignCenter),
        top_left(COLUMNS.at(DATE_COLUMN), [](const ReportHeader& report) { return report.report_date; }),
        top_left(COLUMNS.at(2), patient_name),
        top_left(COLUMNS.at(3), [](const ReportHeader& report) { return abbreviate_test_list(report.test_name); })
            .with_tool_tip([](const ReportHeader& report) { return report.test_name; }),
        top_left(COLUMNS.at(4), [](const ReportHeader&) { return QStringLiteral("Generated"); }),
        {COLUMNS.at(5)},
    };
}

// `today` is kept as a function and handed on to the form as such, not as a date fixed when the
// page is built.
ReportsPage::ReportsPage(Services& services, QWidget* parent, std::function<QDate()> today)
    : ListPage(services.reports, kModule, QStringLiteral("Reports"), parent), _services(services),
      _reports(services.reports), _rows(new RowListModel<ReportHeader>(columns())), _today(std::move(today))
{
    const ListCard list_card = add_list_card();
    card = list_card.card;
    table = new ListTable(_rows, card);
    list_card.column->addWidget(table);
    set_table(table);
}

ReportFormWidget* ReportsPage::form_widget()
{
    if (!_form_widget) {
        // Saving is wired to the Save button at each opening.
        // Made inside the stack it is shown in: moved there later, all it holds would be restyled.
        _form_widget = new ReportFormWidget(
            _services, {}, [this] { close_form_asking(); }, stacked_widget, _today);
        stacked_widget->addWidget(_form_widget);
        // Needed here because on_showing passes over a form that has not been built yet.
        _form_widget->update_permissions();
    }
    return _form_widget;
}

LoadJob ReportsPage::list_read(const QString& search) const { return _reports.list_read(search); }

void ReportsPage::fill_table(const QVariant& result)
{
    // If the variant holds another type, value() gives a default-constructed ReportList rather
    // than an error, so list_read and this method have to agree on the type.
    const ReportList load = result.value<ReportList>();
    _populate_table(load.reports, load.shared);
}

void ReportsPage::_populate_table(const QList<ReportHeader>& data_list, const QSet<qint64>& shared_set)
{
    // Read once for the whole fill, so all rows of one load show buttons under the same rights.
    const RowRights rights = read_row_rights();
    // A row's buttons are made when it is first drawn: they keep their own copy of the set.
    _rows->set_rows(data_list, [this, shared_set, rights](const ReportHeader& report) {
        return row_actions(report, shared_set.contains(report.id), rights);
    });
    show_rows();
}

// Every lambda captures the report by value, because the button is pressed long after the
// reference passed in here has served. Generate, Download and Print are offered to everyone who
// sees the list; the rest depends on the rights.
RowActions ReportsPage::row_actions(const ReportHeader& report, bool shared, const RowRights& rights)
{
    const bool may_update = rights.update;
    RowActions actions;
    actions.add_custom_button(
        QStringLiteral("Generate"), [this, report] { generate_report(report); }, REPORT_GENERATE_BUTTON,
        QStringLiteral("file-report"));
    actions.add_custom_button(
        QStringLiteral("Download"), [this, report] { download_pdf(report); }, REPORT_PDF_BUTTON,
        QStringLiteral("download"));
    actions.add_custom_button(
        QStringLiteral("Print"), [this, report] { print_pdf(report); }, REPORT_PRINT_BUTTON, QStringLiteral("printer"));
    // Sharing publishes the report: it takes the update right, as editing does.
    if (may_update) {
        const auto share = [this, report] { upload_to_drive_and_share(report); };
        // Both buttons start the same action; only label, colour and icon tell whether a link is
        // stored already.
        if (shared) {
            actions.add_custom_button(QStringLiteral("Shared"), share, REPORT_SHARED_BUTTON,
                                      QStringLiteral("circle-check"));
        } else {
            actions.add_custom_button(QStringLiteral("Share"), share, REPORT_SHARE_BUTTON,
                                      QStringLiteral("cloud-upload"));
        }
    }
    if (may_update) actions.add_edit_button([this, report] { edit_report(report); });
    if (rights.remove) actions.add_delete_button([this, report] { delete_report(report); });
    return actions;
}

void ReportsPage::add_record() { create_report(); }

void ReportsPage::on_showing()
{
    if (_form_widget) _form_widget->update_permissions();
}

// View 0 of the stack is the list. Nothing is asked here about unsaved edits; the form's own close
// callback goes through close_form_asking.
void ReportsPage::_close_form() { show_view(0); }

// There are edits to lose only when the form exists, is the view on screen and has a recorded
// starting state. That state is missing while the form is still loading and after a failed load,
// and the answer is then false.
bool ReportsPage::has_unsaved_edits() const
{
    return _form_widget && stacked_widget->currentWidget() == _form_widget && _opened_entry
           && _form_widget->has_changed_from(*_opened_entry);
}

void ReportsPage::open_form(const std::function<void()>& save, const std::function<void()>& load)
{
    // Removes every earlier connection of the button's clicked signal. Without this, opening a new
    // report and then report 7 for editing would leave both saves connected, and one press would
    // run the two of them.
    disconnect(form_widget()->save_btn, &QPushButton::clicked, nullptr, nullptr);
    connect(form_widget()->save_btn, &QPushButton::clicked, this, [save] { save(); });
    // The state of the previous opening must not be compared with the form while the new one
    // loads.
    _opened_entry.reset();
    show_view(stacked_widget->indexOf(form_widget()));
    // Every form opens at its top, on the sample, wherever the last one was left.
    form_widget()->form_scroll->verticalScrollBar()->setValue(0);
    const QPointer<ReportsPage> page = this;
    // A zero timer runs the loading only after control is back in the event loop, so the caller
    // returns with the form already switched to. With the page as context the call is dropped if
    // the page is destroyed first.
    QTimer::singleShot(0, this, [page, load] {
        if (!page) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on the early return after a failure as well.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        try {
            load();
        } catch (const std::exception& error) {
            // The form shows what was set before the failure.
            get_logger(QStringLiteral("src.pages.reports"))
                .error(QStringLiteral("Loading the report form failed: ") + error_text(error));
            return;
        }
        // Scrolled up again, as filling the form may have moved it.
        page->form_widget()->form_scroll->verticalScrollBar()->setValue(0);
        page->form_widget()->_focus_first_field();
        // Taken last, so that what the loading itself filled in does not count as an edit by the
        // user.
        page->_opened_entry = page->form_widget()->header_data();
    });
}

void ReportsPage::create_report()
{
    if (!enforce(QStringLiteral("create"))) return;
    ReportFormWidget* form = form_widget();
    {
        // The sample box and the test list stay silent while they are reset, so their handlers
        // don't react to a half-cleared form. The blockers end with this scope. The other boxes
        // are not blocked and still send their signals.
        const QSignalBlocker sample_blocker(form->sample_combo);
        const QSignalBlocker tests_blocker(form->test_widget);
        form->hdr->setText(QStringLiteral("New Report"));
        form->_report_patient_id = QVariant();
        form->remarks_input->setHtml(QString());
        form->sample_combo->setCurrentIndex(0);
        form->center_combo->setCurrentIndex(0);
        form->test_widget->set_selected_test_ids({});
        // Called by hand, since the blocked test list does not announce that its selection is now
        // empty.
        form->_clear_parameters();
    }
    form->show_report_date(QString());
    form->doctor_combo->setCurrentIndex(0);
    open_form([this] { save_new(); },
              [form] {
                  form->_ensure_combos_loaded();
                  // Sets every tick anew: the defaults are ticked, and what an earlier report had
                  // chosen is unticked.
                  for (QAction* action : std::as_const(form->_pathologist_actions)) {
                      action->setChecked(pathologist_from_record(action->data().toMap()).is_default);
                  }
                  form->_update_pathologist_btn_text();
              });
}

void ReportsPage::edit_report(const ReportHeader& data_row)
{
    if (!enforce(QStringLiteral("update"))) return;
    // The id is copied out because both lambdas below run after this call has returned, when the
    // reference may no longer be valid.
    const qint64 report_id = data_row.id;
    form_widget()->hdr->setText(QStringLiteral("Edit Report #%1").arg(report_id));
    // Removes the parameters of the report shown before, so they don't stand under the new heading
    // until the loading has run.
    form_widget()->_clear_parameters();
    open_form([this, report_id] { save_edit(report_id); }, [this, report_id] { load_for_edit(report_id); });
}

void ReportsPage::load_for_edit(qint64 report_id)
{
    // Comes before load_data, so the boxes are filled by the time the report's entries are to be
    // selected in them.
    form_widget()->_ensure_combos_loaded();
    const std::optional<ReportHeader> detail = _reports.find(report_id);
    if (!detail) return;
    // The form picks the sample by its row id, not by the label the detail carries.
    form_widget()->load_data(*detail, _reports.first_sample_of(report_id), _reports.results_by_test(report_id),
                             _reports.pathologist_ids_of(report_id));
}

bool ReportsPage::pickers_name_their_entries()
{
    const std::optional<QString> failure = form_widget()->typed_doctor_failure();
    if (failure) show_warning(this, QStringLiteral("Validation Error"), *failure);
    return !failure;
}

// Stores the form as a new report. Every check and every failure returns before the form is
// closed, so the user's input stays there to be corrected.
void ReportsPage::save_new()
{
    // A second press while a box of this save is open must not store twice.
    if (_saving) return;
    _saving = true;
    // Clears the flag on every way out, including the early returns below; otherwise one refused
    // save would block all later ones.
    const auto done = qScopeGuard([this] { _saving = false; });
    // The right is asked first, and the pickers are looked at only if it is held, so at most one
    // of the two checks reports a problem.
    if (!enforce(QStringLiteral("create")) || !pickers_name_their_entries()) return;
    const ReportEntry entry = form_widget()->get_data();
    if (!entry.is_complete()) {
        show_warning(this, QStringLiteral("Warning"), INCOMPLETE_REPORT_MESSAGE);
        return;
    }
    try {
        // A DataError is shown with its own message under "Validation Error"; anything else gets
        // the general title and the "Failed to save" prefix.
        _reports.create(entry, signed_in_user_id(this));
    } catch (const DataError& error) {
        show_error(this, QStringLiteral("Validation Error"), error.message());
        return;
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save: ") + error_text(error));
        return;
    }
    show_toast(QStringLiteral("Report saved successfully!"), QStringLiteral("success"));
    _close_form();
    refresh_data();
}

// Works like save_new and shares its _saving flag, so neither save can start while the other is
// running. The id comes from the opening of the form, through the lambda given to open_form.
void ReportsPage::save_edit(qint64 report_id)
{
    if (_saving) return;
    _saving = true;
    const auto done = qScopeGuard([this] { _saving = false; });
    if (!enforce(QStringLiteral("update")) || !pickers_name_their_entries()) return;
    const ReportEntry entry = form_widget()->get_data();
    // Unticking every test would wipe the report's results.
    if (!entry.is_complete()) {
        show_warning(this, QStringLiteral("Warning"), INCOMPLETE_REPORT_MESSAGE);
        return;
    }
    try {
        _reports.update(report_id, entry);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to update: ") + error_text(error));
        return;
    }
    show_toast(QStringLiteral("Report updated!"), QStringLiteral("success"));
    _close_form();
    refresh_data();
}

void ReportsPage::delete_report(const ReportHeader& data_row)
{
    if (!enforce(QStringLiteral("delete"))) return;
    // The id is turned into a string so that all three values fit the one arg call, which leaves
    // any "%" in a name alone.
    const QString question = QStringLiteral("Delete report #%1 for %2 %3?\nThis cannot be undone.")
                                 .arg(QString::number(data_row.id), data_row.first_name, data_row.last_name);
    if (!show_question(this, QStringLiteral("Confirm Delete"), question)) return;
    try {
        _reports.remove(data_row.id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to delete: ") + error_text(error));
        return;
    }
    // Runs only after the report is really gone, because the clean-up looks for share files whose
    // report no longer exists. Its own failures are logged there, so the list is reloaded either
    // way.
    delete_shared_files_of_deleted_reports(_reports);
    refresh_data();
}

void ReportsPage::view_report(const ReportHeader& data_row)
{
    // The pointer is null when the report has disappeared since the list was loaded; nothing opens
    // then.
    const std::unique_ptr<QDialog> dialog = make_report_quick_view(this, _reports, data_row.id);
    if (dialog) dialog->exec();
}

void ReportsPage::generate_report(const ReportHeader& data_row)
{
    // Declared outside the try block so that exec can run after it: an error from a button's
    // action while the preview is open is not reported as a failed preview.
    std::unique_ptr<QDialog> dialog;
    try {
        // Styling and content are read before the busy work starts; only the page layout runs
        // inside it.
        Json styling = _reports.active_styling();
        std::optional<ReportContent> content = _reports.content(data_row.id);
        ReportPages pages;
        // Long reports take a while to lay out: the window keeps painting meanwhile.
        if (content) run_busy([&] { pages = paginate_report(std::move(*content), styling); });
        // Also reached when the report has no content, since `pages` then keeps its empty initial
        // value. One warning covers both cases.
        if (pages.pages.isEmpty()) {
            show_warning(this, QStringLiteral("No Data"),
                         QStringLiteral("Could not generate preview — no content found."));
            return;
        }
        PreviewActions actions;
        actions.print = [this, data_row] { print_pdf(data_row); };
        actions.download = [this, data_row] { download_pdf(data_row); };
        // Without the update right the action stays empty, and the preview leaves out its Share
        // button.
        if (can_update(this, kModule)) actions.share = [this, data_row] { upload_to_drive_and_share(data_row); };
        dialog = make_report_preview(this, data_row, pages, actions);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Preview failed: ") + error_text(error));
        return;
    }
    dialog->exec();
}

void ReportsPage::download_pdf(const ReportHeader& data_row) { download_report_pdf(this, _reports, data_row); }

void ReportsPage::print_pdf(const ReportHeader& data_row) { print_report(this, _reports, data_row); }

void ReportsPage::upload_to_drive_and_share(const ReportHeader& data_row)
{
    // The list is read again only when the stored link changed, so that the row's button can turn
    // from "Share" to "Shared".
    if (share_report_link(this, _reports, data_row)) refresh_data();
}
