#include "pages/doctors/doctors_page.h"

#include "data/connection.h"
#include "data/repositories/doctors.h"
#include "data/transaction.h"
#include "pages/doctors/doctor_cells.h"
#include "pages/doctors/doctor_form_widget.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/toast.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/multi_select_toolbar.h"
#include "ui/widgets/row_actions.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kModule = QStringLiteral("doctors");
constexpr int kFormView = 1;

bool is_record_id(const QVariant& id) { return id.isValid() && !id.isNull() && id.toLongLong() != 0; }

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

DoctorsPage::DoctorsPage(Db& conn, QWidget* parent) : ListPage(conn, kModule, QStringLiteral("Doctors"), parent)
{
    card = new ModernCard;
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(0, 0, 0, 0);
    card_layout->setSpacing(0);
    table = new DataTable(COLUMNS);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFrameShape(QFrame::NoFrame);
    table->verticalHeader()->setDefaultSectionSize(ROW_HEIGHT);
    card_layout->addWidget(table);
    ms_toolbar = new MultiSelectToolbar([this] { _delete_selected_doctors(); });
    ms_toolbar->connect_table(table);
    card_layout->insertWidget(0, ms_toolbar);
    table->enable_multi_select([this](int count) { ms_toolbar->update_count(count); });
    list_layout()->addWidget(card);
    set_table(table);

    form_widget = new DoctorFormWidget(
        db_conn, [this](const QVariantMap& values, const QVariant& doctor_id) { _save_form_data(values, doctor_id); },
        [this] { _close_form(); });
    stacked_widget->addWidget(form_widget);
}

FetchFunction DoctorsPage::list_fetch(const QString& search) const
{
    return [search](Db& conn) { return QVariant::fromValue(list_doctors(conn, search)); };
}

void DoctorsPage::fill_table(const QVariant& result) { _populate_table(result.value<Records>()); }

void DoctorsPage::_populate_table(const Records& doctors)
{
    doctors_list = doctors;
    fill_rows(doctors_list, [this](int row, const Record& doctor, const RowRights& rights) {
        const qint64 doctor_id = doctor.value(QStringLiteral("id")).toLongLong();
        table->setItem(row, 0, new QTableWidgetItem(QString::number(doctor_id)));
        table->setItem(row, 1, new QTableWidgetItem(doctor_display_name(doctor.value(QStringLiteral("name")))));
        table->setItem(row, 2, placeholder_item(doctor.value(QStringLiteral("education"))));
        table->setItem(row, 3,
                       placeholder_item(doctor.value(QStringLiteral("clinic_name")), QStringLiteral("No Hospital")));
        table->setItem(row, 4, placeholder_item(doctor.value(QStringLiteral("contact_number"))));
        table->setItem(row, 5, placeholder_item(doctor.value(QStringLiteral("email"))));
        table->setItem(row, 6,
                       new QTableWidgetItem(commission_text(doctor.value(QStringLiteral("commission_percent")))));
        RowActions actions;
        if (rights.update) actions.add_edit_button([this, doctor] { edit_doctor(doctor); });
        if (rights.remove) actions.add_delete_button([this, doctor_id] { delete_doctor(doctor_id); });
        table->set_row_actions(row, actions);
    });
}

bool DoctorsPage::open_form(const Record& doctor)
{
    try {
        form_widget->load_data(doctor);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to open the doctor form:\n") + error_text(error));
        return false;
    }
    show_view(kFormView);
    return true;
}

void DoctorsPage::add_doctor()
{
    if (!enforce(QStringLiteral("create"))) return;
    open_form({});
}

void DoctorsPage::edit_doctor(const Record& doctor)
{
    if (!enforce(QStringLiteral("update"))) return;
    std::optional<Record> stored;
    try {
        stored = get_doctor(db_conn, doctor.value(QStringLiteral("id")).toLongLong());
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to open the doctor form:\n") + error_text(error));
        return;
    }
    if (!stored) {
        report_not_found();
        return;
    }
    open_form(*stored);
}

void DoctorsPage::_close_form() { show_view(0); }

void DoctorsPage::report_not_found()
{
    show_warning(this, QStringLiteral("Not Found"),
                 QStringLiteral("This doctor was not found. It may have been deleted."));
    refresh_data();
}

void DoctorsPage::_save_form_data(const QVariantMap& values, const QVariant& doctor_id)
{
    const bool editing = is_record_id(doctor_id);
    // The form followed the right when it was opened; the save asks again.
    if (!enforce(editing ? QStringLiteral("update") : QStringLiteral("create"))) return;
    bool found = true;
    try {
        Transaction save(db_conn);
        if (editing) {
            found = update_doctor(db_conn, doctor_id.toLongLong(), values);
        } else {
            create_doctor(db_conn, values);
        }
        save.complete();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save:\n") + error_text(error));
        return;
    }
    if (!found) {
        report_not_found();
        return;
    }
    refresh_data();
    _close_form();
    show_toast(editing ? QStringLiteral("Doctor updated successfully") : QStringLiteral("Doctor added successfully"),
               QStringLiteral("success"));
}

void DoctorsPage::delete_doctor(qint64 doctor_id)
{
    if (!enforce(QStringLiteral("delete"))) return;
    if (!show_question(
            this, QStringLiteral("Confirm Delete"),
            QStringLiteral("Are you sure you want to delete this doctor?\n\nThis action cannot be undone."))) {
        return;
    }
    bool found = false;
    try {
        Transaction deletion(db_conn);
        found = ::delete_doctor(db_conn, doctor_id);
        deletion.complete();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to delete doctor:\n") + error_text(error));
        return;
    }
    if (!found) {
        report_not_found();
        return;
    }
    refresh_data();
    show_toast(QStringLiteral("Doctor deleted successfully"), QStringLiteral("success"));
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
        .delete_row = [this](qint64 id) { return ::delete_doctor(db_conn, id); },
    });
}
