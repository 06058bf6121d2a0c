#include "pages/doctors/doctors_page.h"

#include "operations/common/services.h"
#include "pages/doctors/doctor_cells.h"
#include "pages/doctors/doctor_form_widget.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"

#include <QStackedWidget>

namespace {

const RecordListPage::RecordTexts kTexts{
    .noun = QStringLiteral("doctor"),
    .open_failed = QStringLiteral("Failed to open the doctor form:\n"),
    .added_toast = QStringLiteral("Doctor added successfully"),
    .updated_toast = QStringLiteral("Doctor updated successfully"),
    .deleted_toast = QStringLiteral("Doctor deleted successfully"),
    .delete_failed = QStringLiteral("Failed to delete doctor:\n"),
};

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
    {QStringLiteral("ID"), 70, QStringLiteral("right")},
    {QStringLiteral("Name")},
    {QStringLiteral("Education")},
    {QStringLiteral("Hospital")},
    {QStringLiteral("Contact")},
    {QStringLiteral("Email")},
    {QStringLiteral("Commission"), 120, QStringLiteral("right")},
    {QStringLiteral("Actions")},
};

DoctorsPage::DoctorsPage(Services& services, QWidget* parent) : DoctorsPage(services, doctor_rows(), parent) {}

DoctorsPage::DoctorsPage(Services& services, RowListModel<Doctor>* rows, QWidget* parent)
    : RecordListPage(
        services.doctors, QStringLiteral("doctors"), QStringLiteral("Doctors"), rows, kTexts,
        [this] { _delete_selected_doctors(); }, parent),
      form_widget([this, &services] {
          auto* form = new DoctorFormWidget(
              services,
              [this](const QVariantMap& values, const QVariant& doctor_id) { _save_form_data(values, doctor_id); },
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

void DoctorsPage::fill_table(const QVariant& result) { _populate_table(result.value<QList<Doctor>>()); }

void DoctorsPage::_populate_table(const QList<Doctor>& doctors)
{
    const RowRights rights = read_row_rights();
    _rows->set_rows(doctors, [this, rights](const Doctor& doctor) {
        const qint64 doctor_id = doctor.id;
        return row_buttons(
            rights, [this, doctor_id] { edit_doctor(doctor_id); }, [this, doctor_id] { delete_doctor(doctor_id); });
    });
    show_rows();
}

const QList<Doctor>& DoctorsPage::doctors_list() const { return _rows->rows(); }

QVariantMap DoctorsPage::form_input() const { return form_widget->get_data(); }

void DoctorsPage::load_form(const Record& doctor)
{
    form_widget->load_data(doctor.isEmpty() ? std::nullopt : std::optional<Doctor>(doctor_from_record(doctor)));
}

void DoctorsPage::add_doctor() { open_new_record(); }

void DoctorsPage::edit_doctor(qint64 doctor_id)
{
    // As stored now, not as listed: another desk may have changed it since the list was read.
    open_stored_record([this, doctor_id]() -> std::optional<Record> {
        const std::optional<Doctor> stored = _doctors.doctor(doctor_id);
        if (!stored) return std::nullopt;
        return doctor_to_row(*stored);
    });
}

void DoctorsPage::_save_form_data(const QVariantMap& values, const QVariant& doctor_id)
{
    save_record(values, doctor_id, [this](const QVariantMap& input, const QVariant& id) {
        Doctor doctor = doctor_from_record(input);
        if (!is_record_id(id)) {
            _doctors.add(doctor);
            return true;
        }
        doctor.id = id.toLongLong();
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
