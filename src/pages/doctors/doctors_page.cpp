#include "pages/doctors/doctors_page.h"

#include "data/connection.h"
#include "operations/doctors/doctor_records.h"
#include "pages/doctors/doctor_cells.h"
#include "pages/doctors/doctor_form_widget.h"
#include "ui/widgets/data_table.h"

#include <QHeaderView>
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

DoctorsPage::DoctorsPage(Db& conn, QWidget* parent)
    : RecordListPage(
        conn, QStringLiteral("doctors"), QStringLiteral("Doctors"), COLUMNS, kTexts,
        [this] { _delete_selected_doctors(); }, parent)
{
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFrameShape(QFrame::NoFrame);
    table->verticalHeader()->setDefaultSectionSize(ROW_HEIGHT);

    form_widget = new DoctorFormWidget(
        db_conn, [this](const QVariantMap& values, const QVariant& doctor_id) { _save_form_data(values, doctor_id); },
        [this] { close_form_asking(); });
    stacked_widget->addWidget(form_widget);
}

FetchFunction DoctorsPage::list_fetch(const QString& search) const
{
    return [search](Db& conn) { return QVariant::fromValue(doctor_records(conn, search)); };
}

void DoctorsPage::fill_table(const QVariant& result) { _populate_table(result.value<Records>()); }

void DoctorsPage::_populate_table(const Records& doctors)
{
    doctors_list = doctors;
    fill_rows(doctors_list, [this](int row, const Record& doctor, const RowRights& rights) {
        const qint64 doctor_id = set_id_item(row, doctor);
        table->setItem(row, 1, new QTableWidgetItem(doctor_display_name(doctor.value(QStringLiteral("name")))));
        table->setItem(row, 2, placeholder_item(doctor.value(QStringLiteral("education"))));
        table->setItem(row, 3,
                       placeholder_item(doctor.value(QStringLiteral("clinic_name")), QStringLiteral("No Hospital")));
        table->setItem(row, 4, placeholder_item(doctor.value(QStringLiteral("contact_number"))));
        table->setItem(row, 5, placeholder_item(doctor.value(QStringLiteral("email"))));
        table->setItem(row, 6,
                       new QTableWidgetItem(commission_text(doctor.value(QStringLiteral("commission_percent")))));
        set_row_buttons(
            row, rights, [this, doctor] { edit_doctor(doctor); }, [this, doctor_id] { delete_doctor(doctor_id); });
    });
}

QVariantMap DoctorsPage::form_input() const { return form_widget->get_data(); }

void DoctorsPage::load_form(const Record& doctor) { form_widget->load_data(doctor); }

void DoctorsPage::add_doctor() { open_new_record(); }

void DoctorsPage::edit_doctor(const Record& doctor)
{
    open_stored_record([this, doctor] { return doctor_record(db_conn, doctor.value(QStringLiteral("id")).toLongLong()); });
}

void DoctorsPage::_save_form_data(const QVariantMap& values, const QVariant& doctor_id)
{
    save_record(values, doctor_id, store_in_transaction(create_doctor_record, update_doctor_record));
}

void DoctorsPage::delete_doctor(qint64 doctor_id)
{
    delete_record([this, doctor_id] { return delete_doctor_record(db_conn, doctor_id); });
}

void DoctorsPage::_delete_selected_doctors()
{
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral("Delete %1 selected doctor(s)?\n\nThis cannot be undone.").arg(count);
            },
        .deleted_toast = [](qsizetype count) { return QStringLiteral("%1 doctor(s) deleted").arg(count); },
        // A doctor deleted meanwhile is a failure, not a deletion.
        .delete_row = [this](qint64 id) { return delete_doctor_record(db_conn, id); },
    });
}
