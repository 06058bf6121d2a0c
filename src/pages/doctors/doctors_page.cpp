/*
 * Shows the doctors as a table and turns the page's actions into calls on the doctors service. A
 * load goes from list_read through fill_table to _populate_table, which fills the row model and
 * gives each row its buttons. Opening, saving and deleting pass a callback to the base page's
 * helpers, and the callback holds only the doctor-specific service or form call. The form and the
 * page are tied by two callbacks handed over when the form is built, one for saving and one for
 * closing.
 */
#include "pages/doctors/doctors_page.h"

#include "operations/common/services.h"
#include "pages/doctors/doctor_cells.h"
#include "pages/doctors/doctor_form_widget.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"

#include <QStackedWidget>

namespace {

// The two failure texts end in a line break, so an error text appended to them starts on its own
// line.
const RecordListPage::RecordTexts kTexts{
    .noun = QStringLiteral("doctor"),
    .open_failed = QStringLiteral("Failed to open the doctor form:\n"),
    .added_toast = QStringLiteral("Doctor added successfully"),
    .updated_toast = QStringLiteral("Doctor updated successfully"),
    .deleted_toast = QStringLiteral("Doctor deleted successfully"),
    .delete_failed = QStringLiteral("Failed to delete doctor:\n"),
};

// Getters are paired with COLUMNS by index: moving a column there without moving its entry here
// puts values under the wrong header. The last entry has no getter because the Actions cells hold
// buttons, not text.
RowListModel<Doctor>* doctor_rows()
{
    const QList<ColumnDef>& defs = DoctorsPage::COLUMNS;
    const QString not_provided = QStringLiteral("Not Provided");
    return new RowListModel<Doctor>({
        {defs[0], [](const Doctor& doctor) { return QString::number(doctor.id); }},
        {defs[1], [](const Doctor& doctor) { return doctor_display_name(doctor.name); }},
        {defs[2], [](const Doctor& doctor) { return doctor.education; }, not_provided},
        {defs[3], [](const Doctor& doctor) { return doctor.clinic_name; }, QStringLiteral("No Hospital")},
        {defs[4], [](const Doctor& doctor) { return doctor.contact_number; }, not_provided},
        {defs[5], [](const Doctor& doctor) { return doctor.email; }, not_provided},
        {defs[6], [](const Doctor& doctor) { return commission_text(doctor.commission_percent); }},
        {defs[7]},
    });
}

}  // namespace

const QList<ColumnDef> DoctorsPage::COLUMNS = {
    {QStringLiteral("ID"), 70, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Name"), 120, QStringLiteral("left"), ColumnDef::NAME},
    {QStringLiteral("Education")},
    {QStringLiteral("Hospital")},
    {QStringLiteral("Contact"), 120, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Email")},
    {QStringLiteral("Commission"), 120, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Actions"), 120, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
};

// Delegates so that one model pointer reaches both the base page and _rows; calling doctor_rows()
// in each place would create two models, and the one being filled would not be the one passed to
// the base.
DoctorsPage::DoctorsPage(Services& services, QWidget* parent) : DoctorsPage(services, doctor_rows(), parent) {}

// The form's builder keeps a reference to `services` and runs only when the form is first needed,
// so the services must outlive the page, not just this constructor.
DoctorsPage::DoctorsPage(Services& services, RowListModel<Doctor>* rows, QWidget* parent)
    : DraftListPage(
        services.doctors, QStringLiteral("doctors"), QStringLiteral("Doctors"), rows, kTexts,
        [this] { _delete_selected_doctors(); }, parent),
      form_widget([this, &services] {
          auto* form = new DoctorFormWidget(
              services,
              [this](const DoctorDraft& entered, std::optional<qint64> doctor_id) {
                  _save_form_data(entered, doctor_id);
              },
              [this] { close_form_asking(); });
          stacked_widget->addWidget(form);
          return form;
      }),
      _doctors(services.doctors), _rows(rows)
{
    list_table->setFrameShape(QFrame::NoFrame);
    list_table->set_row_height(ROW_HEIGHT);
}

LoadJob DoctorsPage::list_read(const QString& search) const { return _doctors.list_read(search); }

// QVariant::value gives an empty list when the variant holds another type, so the job from
// list_read must deliver exactly QList<Doctor>; a mismatch would show as a page without doctors,
// not as an error.
void DoctorsPage::fill_table(const QVariant& result) { _populate_table(result.value<QList<Doctor>>()); }

void DoctorsPage::_populate_table(const QList<Doctor>& doctors)
{
    // Read once per fill, so the rows of one load are all built with the same rights.
    const RowRights rights = read_row_rights();
    _rows->set_rows(doctors, [this, rights](const Doctor& doctor) {
        // The click handlers keep the id by value, since they run long after the reference to this
        // row has ended.
        const qint64 doctor_id = doctor.id;
        return row_buttons(
            rights, [this, doctor_id] { edit_doctor(doctor_id); }, [this, doctor_id] { delete_doctor(doctor_id); });
    });
    show_rows();
}

const QList<Doctor>& DoctorsPage::doctors_list() const { return _rows->rows(); }

DoctorDraft DoctorsPage::form_input() const { return form_widget->get_data(); }

// The form reads the hospitals afresh as it loads.
void DoctorsPage::add_doctor()
{
    open_new_record([this] { form_widget->load_data(); });
}

void DoctorsPage::edit_doctor(qint64 doctor_id)
{
    // As stored now, not as listed: another desk may have changed it since the list was read.
    open_stored_record([this, doctor_id] {
        // An empty result returns false without touching the form, which is how the base page
        // learns that the doctor is gone.
        const std::optional<Doctor> stored = _doctors.doctor(doctor_id);
        if (stored) form_widget->load_data(*stored);
        return stored.has_value();
    });
}

void DoctorsPage::_save_form_data(const DoctorDraft& entered, std::optional<qint64> doctor_id)
{
    // `entered` is captured by reference, so the callback has to run before this method returns.
    // It yields true after an add and the service's own answer after an update.
    save_record(doctor_id, entered.doctor.name, [this, &entered, doctor_id] {
        if (!doctor_id) {
            _doctors.add(entered.doctor);
            return true;
        }
        // The draft is const, so a copy takes the id of the opened record: saving with doctor_id 7
        // updates doctor 7, whatever id the form's data carries.
        Doctor doctor = entered.doctor;
        doctor.id = *doctor_id;
        return _doctors.update(doctor);
    });
}

void DoctorsPage::delete_doctor(qint64 doctor_id)
{
    delete_record([this, doctor_id] { return _doctors.remove(doctor_id); });
}

void DoctorsPage::_delete_selected_doctors()
{
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral("Delete %1 selected doctor(s)?\n\nThis cannot be undone.").arg(count);
            },
        .deleted_toast = [](qsizetype count) { return QStringLiteral("%1 doctor(s) deleted").arg(count); },
        .delete_rows = [this](const QList<qint64>& ids) { return _doctors.remove_each(ids); },
    });
}
