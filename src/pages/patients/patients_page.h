#pragma once

#include "operations/patients/patient_list_load.h"
#include "operations/patients/patient_registration.h"
#include "operations/reports/stored_report_pages.h"
#include "pages/base/list_page.h"
#include "pages/page_hooks.h"
#include "ui/widgets/list_table_model.h"

#include <QDate>
#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

class ListTable;
class ModernCard;
class MultiSelectToolbar;
class NewReportWizardForm;
class PatientFormWidget;
class PatientsService;
struct Services;

// The front desk's patients: the 500 newest (a search looks through all of them) with their
// collector, centre and registration date, the newest report's PDF, print and share, and in the
// page's stack the patient form and the new-report wizard. `today` dates a new sample and report.
class PatientsPage : public ListPage, public NewRecordPage {
    Q_OBJECT

public:
    explicit PatientsPage(Services& services, QWidget* parent = nullptr,
                          std::function<QDate()> today = &QDate::currentDate);

    void add_patient();
    // Opens the wizard reset for a new patient, with its pick lists reloaded.
    void add_patient_wizard();
    void start_new_record() override { add_patient_wizard(); }
    // Opens the form on the listed patient as stored now; one gone meanwhile is not found.
    void edit_patient(const Patient& listed);
    void _close_form();
    bool has_unsaved_edits() const override;
    // What a form handed over; `patient_id` is the edited patient's, none for a new one. Nothing
    // of a save that fails stays, and the form keeps its input.
    void _save_form_data(const PatientRegistration& registration, std::optional<qint64> patient_id);
    void delete_patient(qint64 pat_id);
    void _delete_selected_patients();
    void download_patient_report(qint64 report_id);
    void print_patient_report(qint64 report_id);
    // The newest report's Google Drive link; the list reloads once a link was stored.
    void share_patient_report(qint64 report_id);

    void _populate_table(const PatientList& load);

    static constexpr int REGISTERED_COLUMN = 8;

    ModernCard* card;
    MultiSelectToolbar* ms_toolbar;
    ListTable* table;
    // The forms of the stack, each built at its first use: the wizard alone takes longer to
    // build than the list takes to load.
    PatientFormWidget* registration_form();
    NewReportWizardForm* new_report_wizard();
    // The rows of the last load, newest first.
    const QList<PatientRow>& patients_list() const { return _rows->rows(); }

protected:
    LoadJob list_read(const QString& search) const override;
    void fill_table(const QVariant& result) override;
    bool has_row_cut() const override { return true; }
    QString search_placeholder() const override { return QStringLiteral("Search patients..."); }
    int date_column() const override { return REGISTERED_COLUMN; }
    void add_record() override { add_patient(); }

private:
    // The list's columns over its rows.
    static QList<ListColumn<PatientRow>> columns();
    void open_form(const QString& action, const Patient& patient);
    // The buttons of a row under the rights of the fill.
    RowActions row_actions(const PatientRow& row, const RowRights& rights, bool may_use_reports, bool may_share);
    // The report behind a row's button with what it prints, read once after the reports right;
    // nothing when refused or gone.
    std::optional<StoredReport> report_for_action(qint64 report_id);

    Services& _services;
    PatientsService& _patients;
    RowListModel<PatientRow>* _rows;
    bool _saving = false;
    std::function<QDate()> _today;
    PatientFormWidget* _registration_form = nullptr;
    NewReportWizardForm* _new_report_wizard = nullptr;
};
