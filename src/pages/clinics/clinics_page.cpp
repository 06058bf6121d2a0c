#include "pages/clinics/clinics_page.h"

#include "data/connection.h"
#include "operations/clinics/clinic_records.h"
#include "pages/clinics/clinic_form_widget.h"
#include "ui/widgets/data_table.h"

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

}  // namespace

const QList<ColumnDef> ClinicsPage::COLUMNS = {
    {QStringLiteral("ID"), 70, QStringLiteral("right")},
    {QStringLiteral("Name")},
    {QStringLiteral("Address")},
    {QStringLiteral("Contact Number")},
    {QStringLiteral("Actions")},
};

ClinicsPage::ClinicsPage(Db& conn, QWidget* parent)
    : RecordListPage(
        conn, QStringLiteral("clinics"), QStringLiteral("Clinics"), COLUMNS, kTexts,
        [this] { _delete_selected_clinics(); }, parent)
{
    form_widget = new ClinicFormWidget(
        db_conn, [this](const QVariantMap& values, const QVariant& record_id) { _save_form_data(values, record_id); },
        [this] { close_form_asking(); });
    stacked_widget->addWidget(form_widget);
}

// Every hospital comes at once, so no search reaches the query.
FetchFunction ClinicsPage::list_fetch(const QString&) const
{
    return [](Db& conn) { return QVariant::fromValue(clinic_records(conn)); };
}

void ClinicsPage::fill_table(const QVariant& result) { _populate_table(result.value<Records>()); }

void ClinicsPage::_populate_table(const Records& clinics)
{
    clinics_list = clinics;
    fill_rows(clinics_list, [this](int row, const Record& clinic, const RowRights& rights) {
        const qint64 clinic_id = set_id_item(row, clinic);
        table->setItem(row, 1, new QTableWidgetItem(clinic.value(QStringLiteral("name")).toString()));
        table->setItem(row, 2, placeholder_item(clinic.value(QStringLiteral("address"))));
        table->setItem(row, 3, placeholder_item(clinic.value(QStringLiteral("contact_number"))));
        set_row_buttons(
            row, rights, [this, clinic] { edit_clinic(clinic); }, [this, clinic_id] { delete_clinic(clinic_id); });
    });
}

QVariantMap ClinicsPage::form_input() const { return form_widget->get_data(); }

void ClinicsPage::load_form(const Record& clinic) { form_widget->load_data(clinic); }

void ClinicsPage::add_clinic() { open_new_record(); }

void ClinicsPage::edit_clinic(const Record& clinic)
{
    open_stored_record([this, clinic] { return clinic_record(db_conn, clinic.value(QStringLiteral("id")).toLongLong()); });
}

void ClinicsPage::_save_form_data(const QVariantMap& values, const QVariant& record_id)
{
    save_record(values, record_id, store_in_transaction(create_clinic_record, update_clinic_record));
}

void ClinicsPage::delete_clinic(qint64 clinic_id)
{
    delete_record([this, clinic_id] { return delete_clinic_record(db_conn, clinic_id); });
}

void ClinicsPage::_delete_selected_clinics()
{
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral("Delete %1 selected hospital(s)?\n\nThis cannot be undone.").arg(count);
            },
        .deleted_toast = [](qsizetype count) { return QStringLiteral("%1 hospital(s) deleted").arg(count); },
        // A hospital deleted meanwhile is a failure, not a deletion.
        .delete_row = [this](qint64 id) { return delete_clinic_record(db_conn, id); },
    });
}
