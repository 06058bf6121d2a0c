#include "pages/patients/patients_page.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/transaction.h"
#include "operations/patients/patient_records.h"
#include "operations/patients/patient_registration.h"
#include "operations/reports/stored_report_pages.h"
#include "pages/forms/new_report_wizard_form.h"
#include "pages/forms/patient_form_widget.h"
#include "pages/patients/patient_cells.h"
#include "pages/reports/report_output.h"
#include "pages/reports/report_share.h"
#include "permissions/guards.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/toast.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/multi_select_toolbar.h"
#include "ui/widgets/row_actions.h"

#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace {

const QString kModule = QStringLiteral("patients");
const QString kReportsModule = QStringLiteral("reports");

bool is_record_id(const QVariant& id) { return id.isValid() && !id.isNull() && id.toLongLong() != 0; }

}  // namespace

const QList<ColumnDef> PatientsPage::COLUMNS = {
    {QStringLiteral("ID"), 60, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Name"), 180},
    {QStringLiteral("Age"), 60, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Gender"), 90, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Phone"), 190, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Address"), 180},
    {QStringLiteral("Collector"), 140},
    {QStringLiteral("Center"), 140},
    {QStringLiteral("Registered"), 140, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Actions"), 190, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
};

PatientsPage::PatientsPage(Db& conn, QWidget* parent, std::function<QDate()> today)
    : ListPage(conn, kModule, QStringLiteral("Patients"), parent), _today(std::move(today))
{
    card = new ModernCard;
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(0, 0, 0, 0);
    card_layout->setSpacing(0);
    table = new DataTable(COLUMNS);
    card_layout->addWidget(table);
    ms_toolbar = new MultiSelectToolbar([this] { _delete_selected_patients(); });
    ms_toolbar->connect_table(table);
    card_layout->insertWidget(0, ms_toolbar);
    table->enable_multi_select([this](int count) { ms_toolbar->update_count(count); });
    list_layout()->addWidget(card);
    set_table(table);
}

PatientFormWidget* PatientsPage::registration_form()
{
    if (!_registration_form) {
        _registration_form = new PatientFormWidget(
            db_conn,
            [this](const QVariantMap& payload, const QVariant& record_id) { _save_form_data(payload, record_id); },
            [this] { close_form_asking(); });
        stacked_widget->addWidget(_registration_form);
    }
    return _registration_form;
}

NewReportWizardForm* PatientsPage::new_report_wizard()
{
    if (!_new_report_wizard) {
        _new_report_wizard = new NewReportWizardForm(
            db_conn,
            [this](const QVariantMap& payload, const QVariant& record_id) { _save_form_data(payload, record_id); },
            [this] { close_form_asking(); }, nullptr, _today);
        stacked_widget->addWidget(_new_report_wizard);
    }
    return _new_report_wizard;
}

FetchFunction PatientsPage::list_fetch(const QString& search) const
{
    return [search](Db& conn) { return QVariant::fromValue(load_patient_list(conn, search)); };
}

void PatientsPage::fill_table(const QVariant& result) { _populate_table(result.value<PatientListLoad>()); }

void PatientsPage::_populate_table(const PatientListLoad& load)
{
    patients_list = load.patients_list;
    const bool may_use_reports = can_read(this, kReportsModule);
    const bool may_share = may_use_reports && can_update(this, kReportsModule);
    fill_rows(patients_list, [&](int row, const Record& patient, const RowRights& rights) {
        fill_row(row, patient, load, rights.update, rights.remove, may_use_reports, may_share);
    });
}

void PatientsPage::fill_row(int row, const Record& patient, const PatientListLoad& load, bool may_update,
                            bool may_delete, bool may_use_reports, bool may_share)
{
    const qint64 patient_id = patient.value(QStringLiteral("id")).toLongLong();
    table->setRowHeight(row, 60);
    table->setItem(row, 0, new QTableWidgetItem(QString::number(patient_id)));
    table->setItem(row, 1, new QTableWidgetItem(patient_display_name(patient)));
    table->setItem(row, 2, placeholder_item(patient.value(QStringLiteral("age")), QStringLiteral("N/A")));
    table->setItem(row, 3, new QTableWidgetItem(patient.value(QStringLiteral("gender")).toString()));
    table->setItem(row, 4, placeholder_item(patient.value(QStringLiteral("phone"))));
    table->setItem(row, 5, placeholder_item(patient.value(QStringLiteral("address"))));
    table->setItem(row, 6, placeholder_item(patient_collector_name(patient), QStringLiteral("N/A")));
    table->setItem(row, 7,
                   placeholder_item(patient.value(QStringLiteral("collector_center_name")), QStringLiteral("N/A")));
    table->setItem(row, REGISTERED_COLUMN,
                   new QTableWidgetItem(patient_registered_text(patient.value(QStringLiteral("created_at")))));

    RowActions actions;
    if (may_update) actions.add_edit_button([this, patient] { edit_patient(patient); });
    if (may_delete) actions.add_delete_button([this, patient_id] { delete_patient(patient_id); });
    const qint64 report_id = load.latest_report_map.value(patient_id, 0);
    if (report_id != 0 && may_use_reports) {
        actions.add_custom_button(
            QStringLiteral("PDF"), [this, report_id] { download_patient_report(report_id); }, QStringLiteral("#2563EB"),
            QStringLiteral("download"));
        actions.add_custom_button(
            QStringLiteral("Print"), [this, report_id] { print_patient_report(report_id); }, QStringLiteral("#4B5563"),
            QStringLiteral("printer"));
    }
    // Sharing publishes the report: it takes the reports update right.
    if (report_id != 0 && may_share) {
        const auto share = [this, report_id] { share_patient_report(report_id); };
        if (load.shared_set.contains(report_id)) {
            actions.add_custom_button(QStringLiteral("Shared"), share, QStringLiteral("#10B981"),
                                      QStringLiteral("circle-check"));
        } else {
            actions.add_custom_button(QStringLiteral("Share"), share, QStringLiteral("#8B5CF6"),
                                      QStringLiteral("cloud-upload"));
        }
    }
    table->set_row_actions(row, actions);
}

void PatientsPage::open_form(const QString& action, const Record& record)
{
    if (!enforce(action)) return;
    try {
        registration_form()->refresh_collectors();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to load collectors:\n") + error_text(error));
        return;
    }
    registration_form()->load_data(record);
    show_view(stacked_widget->indexOf(registration_form()));
}

void PatientsPage::add_patient() { open_form(QStringLiteral("create"), {}); }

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

void PatientsPage::edit_patient(const Record& pat) { open_form(QStringLiteral("update"), pat); }

void PatientsPage::_close_form() { show_view(0); }

bool PatientsPage::has_unsaved_edits() const
{
    const QWidget* shown = stacked_widget->currentWidget();
    if (_registration_form && shown == _registration_form) return _registration_form->has_unsaved_input();
    if (_new_report_wizard && shown == _new_report_wizard) return _new_report_wizard->has_unsaved_input();
    return false;
}

void PatientsPage::_save_form_data(const QVariantMap& payload, const QVariant& record_id)
{
    // A second press while a save runs (a nested event loop of a box) must not store twice.
    if (_saving) return;
    _saving = true;
    const auto done = qScopeGuard([this] { _saving = false; });

    const bool editing = is_record_id(record_id);
    // The form's button followed the right when it was drawn; the save asks again.
    if (!enforce(editing ? QStringLiteral("update") : QStringLiteral("create"))) return;
    const bool is_wizard = payload.value(QStringLiteral("is_wizard")).toBool();
    QString done_message;
    try {
        if (!payload.contains(QStringLiteral("patient"))) throw std::runtime_error("missing 'patient'");
        Transaction save(db_conn);
        if (editing) {
            update_registered_patient(db_conn, record_id.toLongLong(), payload.value(QStringLiteral("patient")).toMap(),
                                      PATIENT_FORM_COLUMNS);
            done_message = QStringLiteral("Patient updated successfully");
        } else {
            register_new_patient(db_conn, payload);
            done_message = is_wizard ? QStringLiteral("Patient & Sample created! Redirecting to Reports...")
                                     : QStringLiteral("Patient registered successfully");
        }
        save.complete();
    } catch (const DataError& error) {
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
    auto* host = dynamic_cast<PageHost*>(main_window);
    if (is_wizard && !editing && host) {
        QMetaObject::invokeMethod(
            main_window, [host] { host->open_page(QStringLiteral("reports")); }, Qt::QueuedConnection);
    }
}

void PatientsPage::delete_patient(qint64 pat_id)
{
    if (!enforce(QStringLiteral("delete"))) return;
    if (!show_question(this, QStringLiteral("Confirm Delete"),
                       QStringLiteral("Are you sure you want to delete this patient?\n\n"
                                      "This action cannot be undone and will remove all associated test records."))) {
        return;
    }
    try {
        Transaction deletion(db_conn);
        delete_registered_patient(db_conn, pat_id);
        deletion.complete();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to delete patient:\n") + error_text(error));
        return;
    }
    // The patient's reports went with them; so do their shared files.
    delete_shared_files_of_deleted_reports(db_conn);
    refresh_data();
    show_toast(QStringLiteral("Patient deleted successfully"), QStringLiteral("success"));
}

void PatientsPage::_delete_selected_patients()
{
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral("Delete %1 selected patient(s)?\n\nThis cannot be undone.").arg(count);
            },
        .deleted_toast = [](qsizetype count) { return QStringLiteral("%1 patient(s) deleted").arg(count); },
        .delete_row = [this](qint64 id) { return delete_patient_record_pending(db_conn, id); },
        .after_delete = [this] { delete_shared_files_of_deleted_reports(db_conn); },
    });
}

std::optional<ReportContent> PatientsPage::report_for_action(qint64 report_id)
{
    if (!enforce_permission(this, kReportsModule, QStringLiteral("read"))) return std::nullopt;
    std::optional<ReportContent> report;
    try {
        report = load_report_content(db_conn, report_id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to fetch report:\n") + error_text(error));
        return std::nullopt;
    }
    if (!report || report->detail.isEmpty()) {
        show_warning(this, QStringLiteral("Not Found"), QStringLiteral("Report could not be fetched."));
        return std::nullopt;
    }
    return report;
}

void PatientsPage::download_patient_report(qint64 report_id)
{
    if (const std::optional<ReportContent> report = report_for_action(report_id)) {
        download_report_pdf(this, db_conn, *report);
    }
}

void PatientsPage::print_patient_report(qint64 report_id)
{
    if (const std::optional<ReportContent> report = report_for_action(report_id)) print_report(this, db_conn, *report);
}

void PatientsPage::share_patient_report(qint64 report_id)
{
    const std::optional<ReportContent> report = report_for_action(report_id);
    if (report && share_report_link(this, db_conn, report->detail)) refresh_data();
}
