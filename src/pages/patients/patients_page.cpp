/*
 * Shows the patients list and runs what its buttons start: registering, editing and deleting
 * patients, and downloading, printing or sharing a patient's newest report. A list read delivers a
 * PatientList, which goes into the row model together with buttons built under the rights held at
 * that moment. Both forms live in the page's stack, with the list at index 0, and both hand their
 * input to _save_form_data, which stores it, reloads the list and returns to it. Because a row's
 * buttons keep the rights of the fill, the handlers ask for a right again when pressed.
 */
#include "pages/patients/patients_page.h"

#include "core/errors.h"
#include "operations/common/services.h"
#include "pages/forms/new_report_wizard_form.h"
#include "pages/forms/patient_form_widget.h"
#include "pages/patients/patient_cells.h"
#include "pages/reports/report_output.h"
#include "pages/reports/report_share.h"
#include "permissions/guards.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/theme_colors.h"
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

const QString kModule = QStringLiteral("patients");
const QString kReportsModule = QStringLiteral("reports");
// List rows are taller than the look's 48 px: the buttons of a row with a report need the room.
constexpr int kRowHeight = 60;

}  // namespace

// Each entry pairs a column's definition with the function that reads its text from a row; some
// add a text for an empty value, so a patient without an age gives an empty string and the column
// carries "N/A". The order matters: REGISTERED_COLUMN is 8, counted from ID as 0, and
// date_column() returns it. A column inserted before Registered needs that constant raised.
// Actions has no text function, since its content comes from row_actions().
QList<ListColumn<PatientRow>> PatientsPage::columns()
{
    const QString not_given = QStringLiteral("N/A");
    const QString not_provided = QStringLiteral("Not Provided");
    return {
        {{QStringLiteral("ID"), 60, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH},
         [](const PatientRow& row) { return QString::number(row.patient.id); }},
        {{QStringLiteral("Name"), 180, QStringLiteral("left"), ColumnDef::NAME}, [](const PatientRow& row) { return patient_display_name(row.patient); }},
        {{QStringLiteral("Age"), 60, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH},
         [](const PatientRow& row) { return row.patient.age ? QString::number(*row.patient.age) : QString(); },
         not_given},
        {{QStringLiteral("Gender"), 80, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
         [](const PatientRow& row) { return row.patient.gender; }},
        {{QStringLiteral("Phone"), 120, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
         [](const PatientRow& row) { return row.patient.phone; },
         not_provided},
        {{QStringLiteral("Address"), 180}, [](const PatientRow& row) { return row.patient.address; }, not_provided},
        {{QStringLiteral("Collector"), 140},
         [](const PatientRow& row) { return patient_collector_name(row.patient); },
         not_given},
        {{QStringLiteral("Center"), 140},
         [](const PatientRow& row) { return row.patient.collector_center_name; },
         not_given},
        {{QStringLiteral("Registered"), 100, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
         [](const PatientRow& row) { return patient_registered_text(row.patient.created_at); }},
        {{QStringLiteral("Actions"), 120, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH}},
    };
}

// Builds only the list and its toolbar. `today` is kept in _today because the wizard that needs it
// is built later, at its first use.
PatientsPage::PatientsPage(Services& services, QWidget* parent, std::function<QDate()> today)
    : ListPage(services.patients, kModule, QStringLiteral("Patients"), parent), _services(services),
      _patients(services.patients), _rows(new RowListModel<PatientRow>(columns())), _today(std::move(today))
{
    const ListCard list_card = add_list_card();
    card = list_card.card;
    table = new ListTable(_rows, card);
    table->set_row_height(kRowHeight);
    list_card.column->addWidget(table);
    ms_toolbar = new MultiSelectToolbar([this] { _delete_selected_patients(); }, card);
    ms_toolbar->connect_table(table);
    // Index 0 puts the toolbar above the table, although the table had to be created first for
    // connect_table().
    list_card.column->insertWidget(0, ms_toolbar);
    table->enable_multi_select([this](int count) { ms_toolbar->update_count(count); });
    set_table(table);
}

// Builds the form at the first call and returns the same one afterwards. addWidget() makes the
// stack its owner, so the page must not delete it.
PatientFormWidget* PatientsPage::registration_form()
{
    if (!_registration_form) {
        _registration_form = new PatientFormWidget(
            _services,
            [this](const PatientRegistration& registration, std::optional<qint64> patient_id) {
                _save_form_data(registration, patient_id);
            },
            [this] { close_form_asking(); });
        stacked_widget->addWidget(_registration_form);
    }
    return _registration_form;
}

// Built once, like registration_form(), but also given _today. Both forms save through
// _save_form_data, which tells them apart by from_wizard().
NewReportWizardForm* PatientsPage::new_report_wizard()
{
    if (!_new_report_wizard) {
        _new_report_wizard = new NewReportWizardForm(
            _services,
            [this](const PatientRegistration& registration, std::optional<qint64> patient_id) {
                _save_form_data(registration, patient_id);
            },
            [this] { close_form_asking(); }, nullptr, _today);
        stacked_widget->addWidget(_new_report_wizard);
    }
    return _new_report_wizard;
}

LoadJob PatientsPage::list_read(const QString& search) const { return _patients.list_read(search); }

// The job made by list_read() must deliver exactly a PatientList: value() gives a
// default-constructed one when the variant holds a type it cannot convert.
void PatientsPage::fill_table(const QVariant& result) { _populate_table(result.value<PatientList>()); }

void PatientsPage::_populate_table(const PatientList& load)
{
    // Rights are read once a fill and copied into the lambda below, so all rows of one fill agree.
    // Sharing needs both the read and the update right on reports.
    const RowRights rights = read_row_rights();
    const bool may_use_reports = can_read(this, kReportsModule);
    const bool may_share = may_use_reports && can_update(this, kReportsModule);
    _rows->set_rows(load.rows, [this, rights, may_use_reports, may_share](const PatientRow& row) {
        return row_actions(row, rights, may_use_reports, may_share);
    });
    show_rows();
}

RowActions PatientsPage::row_actions(const PatientRow& row, const RowRights& rights, bool may_use_reports,
                                     bool may_share)
{
    RowActions actions;
    const Patient& patient = row.patient;
    // The edit button holds a copy of the patient and the other buttons only an id, so no handler
    // refers to a row that a later fill has replaced.
    if (rights.update) actions.add_edit_button([this, patient] { edit_patient(patient); });
    if (rights.remove) actions.add_delete_button([this, id = patient.id] { delete_patient(id); });
    // An id of 0 stands for a patient without a report; such a row gets neither the PDF and print
    // buttons nor a share button.
    const qint64 report_id = row.latest_report_id;
    if (report_id != 0 && may_use_reports) {
        actions.add_custom_button(
            QStringLiteral("PDF"), [this, report_id] { download_patient_report(report_id); }, REPORT_PDF_BUTTON,
            QStringLiteral("download"));
        actions.add_custom_button(
            QStringLiteral("Print"), [this, report_id] { print_patient_report(report_id); }, REPORT_PRINT_BUTTON,
            QStringLiteral("printer"));
    }
    // Sharing publishes the report: it takes the reports update right.
    if (report_id != 0 && may_share) {
        const auto share = [this, report_id] { share_patient_report(report_id); };
        // Both variants run the same handler; only the caption, style and icon show whether the
        // report is already shared.
        if (row.report_shared) {
            actions.add_custom_button(QStringLiteral("Shared"), share, REPORT_SHARED_BUTTON,
                                      QStringLiteral("circle-check"));
        } else {
            actions.add_custom_button(QStringLiteral("Share"), share, REPORT_SHARE_BUTTON,
                                      QStringLiteral("cloud-upload"));
        }
    }
    return actions;
}

// Common way into the patient form for a new and an edited patient; `action` is the right to ask
// for. The right and the collectors come first, so a refusal or a failed read returns before the
// form is filled or shown, and the user stays on the current view.
void PatientsPage::open_form(const QString& action, const Patient& patient)
{
    if (!enforce(action)) return;
    try {
        // The first use also builds the form here, so an exception thrown while building it is
        // reported as well.
        registration_form()->refresh_collectors();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to load collectors:\n") + error_text(error));
        return;
    }
    registration_form()->load_data(patient);
    // The form's index depends on which of the two forms was opened first, so it is looked up and
    // not written as a number.
    show_view(stacked_widget->indexOf(registration_form()));
}

// A default-constructed Patient stands for the new record; otherwise the path is the one
// edit_patient takes.
void PatientsPage::add_patient() { open_form(QStringLiteral("create"), {}); }

// Keeps the order of open_form: right, collectors, reset, show. The view changes only when all of
// the earlier steps succeeded.
void PatientsPage::add_patient_wizard()
{
    if (!enforce(QStringLiteral("create"))) return;
    try {
        new_report_wizard()->refresh_collectors();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to load collectors:\n") + error_text(error));
        return;
    }
    new_report_wizard()->load_data();
    show_view(stacked_widget->indexOf(new_report_wizard()));
}

void PatientsPage::edit_patient(const Patient& listed)
{
    // As stored now, not as listed: another desk may have changed them since the list was read.
    std::optional<Patient> stored;
    try {
        // Only the id of the listed patient is used; the other fields of the copy held by the
        // button may be out of date. The update right is asked afterwards, in open_form.
        stored = _patients.patient(listed.id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to open the patient:\n") + error_text(error));
        return;
    }
    if (!stored) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Patient with ID %1 does not exist").arg(listed.id));
        // The list still shows a row that is no longer stored, so it is read again.
        refresh_data();
        return;
    }
    open_form(QStringLiteral("update"), *stored);
}

void PatientsPage::_close_form() { show_view(0); }

// Only the form on show counts; input left in a hidden form is not reported. The members are
// tested directly because registration_form() and new_report_wizard() would build a form just to
// ask it.
bool PatientsPage::has_unsaved_edits() const
{
    const QWidget* shown = stacked_widget->currentWidget();
    if (_registration_form && shown == _registration_form) return _registration_form->has_unsaved_input();
    if (_new_report_wizard && shown == _new_report_wizard) return _new_report_wizard->has_unsaved_input();
    return false;
}

// Stores what either form handed over. `patient_id` chooses between update and registration, and
// an update uses only the patient part of the registration. from_wizard() affects the message and,
// for a new patient, the reset and the move to the reports page. Each failure returns before the
// toast and before the form is closed.
void PatientsPage::_save_form_data(const PatientRegistration& registration, std::optional<qint64> patient_id)
{
    // A second press while a save runs (a nested event loop of a box) must not store twice.
    if (_saving) return;
    _saving = true;
    // The guard clears the flag on each way out, early returns and escaping exceptions included. A
    // flag left set would make the page ignore all later saves.
    const auto done = qScopeGuard([this] { _saving = false; });

    const bool editing = patient_id.has_value();
    // The form's button followed the right when it was drawn; the save asks again.
    if (!enforce(editing ? QStringLiteral("update") : QStringLiteral("create"))) return;
    const bool is_wizard = registration.from_wizard();
    QString done_message;
    try {
        if (editing) {
            _patients.update_patient(*patient_id, registration.patient);
            done_message = QStringLiteral("Patient updated successfully");
        } else {
            _patients.register_patient(registration);
            done_message = is_wizard ? QStringLiteral("Patient & Sample created! Redirecting to Reports...")
                                     : QStringLiteral("Patient registered successfully");
        }
    } catch (const DataError& error) {
        // Handlers are tried in order, so this one stands before the general one: a DataError
        // shows its own message under a validation title, while other exceptions get the "Failed
        // to save" text.
        show_error(this, QStringLiteral("Validation Error"), error.message());
        return;
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save:\n") + error_text(error));
        return;
    }
    show_toast(done_message, QStringLiteral("success"));
    // What was stored leaves the wizard at once, so no later press can hand it over again.
    if (is_wizard && !editing) new_report_wizard()->load_data();
    refresh_data();
    _close_form();
    // The new report is finished on the reports page; the main window checks that right itself.
    QWidget* main_window = window();
    // The cast gives null when the top-level window is no PageHost; the save is then complete
    // without a change of page.
    auto* host = dynamic_cast<PageHost*>(main_window);
    if (is_wizard && !editing && host) {
        // Queued, so the page changes from the event loop, after this function has returned and
        // _saving is cleared. main_window is also the context object: if it is destroyed first, Qt
        // drops the call and `host` is not used.
        QMetaObject::invokeMethod(
            main_window, [host] { host->open_page(QStringLiteral("reports")); }, Qt::QueuedConnection);
    }
}

// The right is asked before the question, so a refused user is not made to confirm first. A failed
// delete returns before the shared files are touched.
void PatientsPage::delete_patient(qint64 pat_id)
{
    if (!enforce(QStringLiteral("delete"))) return;
    if (!show_question(this, QStringLiteral("Confirm Delete"),
                       QStringLiteral("Are you sure you want to delete this patient?\n\n"
                                      "This action cannot be undone and will remove all associated test records."))) {
        return;
    }
    try {
        _patients.delete_patient(pat_id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to delete patient:\n") + error_text(error));
        return;
    }
    // The patient's reports went with them; so do their shared files.
    delete_shared_files_of_deleted_reports(_services.reports);
    refresh_data();
    show_toast(QStringLiteral("Patient deleted successfully"), QStringLiteral("success"));
}

void PatientsPage::_delete_selected_patients()
{
    // Supplies what is particular to patients: the wording and the two steps. With three rows the
    // question reads "Delete 3 selected patient(s)?". As in delete_patient, the shared files are
    // cleared after the rows are deleted.
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral("Delete %1 selected patient(s)?\n\nThis cannot be undone.").arg(count);
            },
        .deleted_toast = [](qsizetype count) { return QStringLiteral("%1 patient(s) deleted").arg(count); },
        .delete_rows = [this](const QList<qint64>& ids) { return _patients.delete_patients(ids); },
        .after_delete = [this] { delete_shared_files_of_deleted_reports(_services.reports); },
    });
}

// The common first step of the download, print and share handlers. A failed read and a missing
// report are both reported here, so a caller that gets nothing simply stops.
std::optional<StoredReport> PatientsPage::report_for_action(qint64 report_id)
{
    // The right belongs to the reports module, not to the page's own, so the module is named
    // explicitly.
    if (!enforce_permission(this, kReportsModule, QStringLiteral("read"))) return std::nullopt;
    std::optional<StoredReport> report;
    try {
        // Read at the press, so the action works on the report as stored then and not on what the
        // list last loaded.
        report = _patients.stored_report(report_id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to fetch report:\n") + error_text(error));
        return std::nullopt;
    }
    if (!report) {
        show_warning(this, QStringLiteral("Not Found"), QStringLiteral("Report could not be fetched."));
        return std::nullopt;
    }
    return report;
}

void PatientsPage::download_patient_report(qint64 report_id)
{
    if (const std::optional<StoredReport> report = report_for_action(report_id)) {
        download_report_pdf(this, _services.reports, *report);
    }
}

void PatientsPage::print_patient_report(qint64 report_id)
{
    if (const std::optional<StoredReport> report = report_for_action(report_id)) {
        print_report(this, _services.reports, *report);
    }
}

void PatientsPage::share_patient_report(qint64 report_id)
{
    const std::optional<StoredReport> report = report_for_action(report_id);
    // The Share or Shared caption is chosen while the table is filled, so a newly shared report
    // shows up only after a reload.
    if (report && share_report_link(this, _services.reports, *report)) refresh_data();
}
