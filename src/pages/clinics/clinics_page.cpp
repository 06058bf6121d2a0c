/*
 * Lists the hospitals as table rows and routes each add, edit, save and delete between the base
 * page, the form and the clinics service. A finished list read arrives in fill_table(), which
 * keeps a copy in clinics_list and rebuilds the rows with their buttons. Edits and saves go by id
 * to the service, so clinics_list serves the display only. The form is created on first use and
 * hands its input back through the callbacks given to it then.
 */
#include "pages/clinics/clinics_page.h"

#include "operations/common/services.h"
#include "pages/clinics/clinic_form_widget.h"
#include "ui/widgets/list_table_model.h"

#include <QStackedWidget>

namespace {

const RecordListPage::RecordTexts kTexts{
    .noun = QStringLiteral("hospital"),
    .open_failed = QStringLiteral("Failed to open the hospital:\n"),
    .added_toast = QStringLiteral("Hospital added successfully"),
    .updated_toast = QStringLiteral("Hospital updated successfully"),
    .deleted_toast = QStringLiteral("Hospital deleted successfully"),
    .delete_failed = QStringLiteral("Failed to delete clinic:\n"),
    .data_error_is_validation = true,
};

RowListModel<Clinic>* clinic_rows()
{
    // Cells are tied to COLUMNS by position, so a column inserted there shifts each index after
    // it. The last entry has no text function because its cells hold the buttons made in
    // _populate_table().
    const QList<ColumnDef>& defs = ClinicsPage::COLUMNS;
    return new RowListModel<Clinic>({
        {defs[0], [](const Clinic& clinic) { return QString::number(clinic.id); }},
        {defs[1], [](const Clinic& clinic) { return clinic.name; }},
        {defs[2], [](const Clinic& clinic) { return clinic.address; }, QStringLiteral("Not Provided")},
        {defs[3], [](const Clinic& clinic) { return clinic.contact_number; }, QStringLiteral("Not Provided")},
        {defs[4]},
    });
}

}  // namespace

const QList<ColumnDef> ClinicsPage::COLUMNS = {
    {QStringLiteral("ID"), 70, QStringLiteral("right")},
    {QStringLiteral("Name")},
    {QStringLiteral("Address")},
    {QStringLiteral("Contact Number")},
    {QStringLiteral("Actions")},
};

// Delegates so that clinic_rows() runs once and the same model pointer reaches both the base class
// and _rows.
ClinicsPage::ClinicsPage(Services& services, QWidget* parent) : ClinicsPage(services, clinic_rows(), parent) {}

// The base receives a callback into this object before _clinics and _rows are set, so it may be
// invoked only after construction has finished.
ClinicsPage::ClinicsPage(Services& services, RowListModel<Clinic>* rows, QWidget* parent)
    : DraftListPage(
        services.clinics, QStringLiteral("clinics"), QStringLiteral("Clinics"), rows, kTexts,
        [this] { _delete_selected_clinics(); }, parent),
      form_widget([this, &settings = services.settings] {
          auto* form = new ClinicFormWidget(
              settings,
              [this](const Clinic& entered, std::optional<qint64> clinic_id) { _save_form_data(entered, clinic_id); },
              [this] { close_form_asking(); });
          // The form is created without a parent; adding it to the stack gives it one, which then
          // deletes it.
          stacked_widget->addWidget(form);
          return form;
      }),
      _clinics(services.clinics), _rows(rows)
{}

// Every hospital comes at once, so no search reaches the query.
LoadJob ClinicsPage::list_read(const QString&) const { return _clinics.clinics_read(); }

// QVariant::value() gives an empty list when the result holds another type, so a mismatch would
// show as an empty table, not as an error.
void ClinicsPage::fill_table(const QVariant& result) { _populate_table(result.value<QList<Clinic>>()); }

void ClinicsPage::_populate_table(const QList<Clinic>& clinics)
{
    clinics_list = clinics;
    // Read once per fill and copied into the row callback, so all rows of one fill follow the same
    // rights.
    const RowRights rights = read_row_rights();
    _rows->set_rows(clinics_list, [this, rights](const Clinic& clinic) {
        // The buttons are clicked long after this call, so they keep a copy of the id and not the
        // reference to the row.
        const qint64 clinic_id = clinic.id;
        return row_buttons(
            rights, [this, clinic_id] { edit_clinic(clinic_id); }, [this, clinic_id] { delete_clinic(clinic_id); });
    });
    show_rows();
}

Clinic ClinicsPage::form_input() const { return form_widget->get_data(); }

void ClinicsPage::add_clinic()
{
    open_new_record([this] { form_widget->load_data(); });
}

void ClinicsPage::edit_clinic(qint64 clinic_id)
{
    open_stored_record([this, clinic_id] {
        // Returning false for a hospital that is gone leaves the form's content untouched.
        const std::optional<Clinic> stored = _clinics.clinic(clinic_id);
        if (stored) form_widget->load_data(*stored);
        return stored.has_value();
    });
}

void ClinicsPage::_save_form_data(const Clinic& entered, std::optional<qint64> clinic_id)
{
    // `entered` is captured by reference, so the callback must run before this method returns.
    save_record(clinic_id, entered.name, [this, &entered, clinic_id] {
        Clinic clinic = entered;
        // The id comes from the argument, not from the form: editing hospital 12 saves with id 12,
        // a new one with id 0.
        clinic.id = clinic_id.value_or(0);
        return _clinics.save(clinic);
    });
}

void ClinicsPage::delete_clinic(qint64 clinic_id)
{
    delete_record([this, clinic_id] { return _clinics.remove(clinic_id); });
}

void ClinicsPage::_delete_selected_clinics()
{
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral("Delete %1 selected hospital(s)?\n\nThis cannot be undone.").arg(count);
            },
        .deleted_toast = [](qsizetype count) { return QStringLiteral("%1 hospital(s) deleted").arg(count); },
        .delete_rows = [this](const QList<qint64>& ids) { return _clinics.remove_each(ids); },
    });
}
