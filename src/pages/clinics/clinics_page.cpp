#include "pages/clinics/clinics_page.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/clinics.h"
#include "data/transaction.h"
#include "pages/clinics/clinic_form_widget.h"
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

const QString kModule = QStringLiteral("clinics");
constexpr int kFormView = 1;

bool is_record_id(const QVariant& id) { return id.isValid() && !id.isNull() && id.toLongLong() != 0; }

}  // namespace

const QList<ColumnDef> ClinicsPage::COLUMNS = {
    {QStringLiteral("ID"), 70, QStringLiteral("right")},
    {QStringLiteral("Name")},
    {QStringLiteral("Address")},
    {QStringLiteral("Contact Number")},
    {QStringLiteral("Actions")},
};

ClinicsPage::ClinicsPage(Db& conn, QWidget* parent) : ListPage(conn, kModule, QStringLiteral("Clinics"), parent)
{
    card = new ModernCard;
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(0, 0, 0, 0);
    card_layout->setSpacing(0);
    table = new DataTable(COLUMNS);
    card_layout->addWidget(table);
    ms_toolbar = new MultiSelectToolbar([this] { _delete_selected_clinics(); });
    ms_toolbar->connect_table(table);
    card_layout->insertWidget(0, ms_toolbar);
    table->enable_multi_select([this](int count) { ms_toolbar->update_count(count); });
    list_layout()->addWidget(card);
    set_table(table);

    form_widget = new ClinicFormWidget(
        db_conn, [this](const QVariantMap& values, const QVariant& record_id) { _save_form_data(values, record_id); },
        [this] { _close_form(); });
    stacked_widget->addWidget(form_widget);
}

// Every hospital comes at once, so no search reaches the query.
FetchFunction ClinicsPage::list_fetch(const QString&) const
{
    return [](Db& conn) { return QVariant::fromValue(list_clinics(conn)); };
}

void ClinicsPage::fill_table(const QVariant& result) { _populate_table(result.value<Records>()); }

void ClinicsPage::_populate_table(const Records& clinics)
{
    clinics_list = clinics;
    fill_rows(clinics_list, [this](int row, const Record& clinic, const RowRights& rights) {
        const qint64 clinic_id = clinic.value(QStringLiteral("id")).toLongLong();
        table->setItem(row, 0, new QTableWidgetItem(QString::number(clinic_id)));
        table->setItem(row, 1, new QTableWidgetItem(clinic.value(QStringLiteral("name")).toString()));
        table->setItem(row, 2, placeholder_item(clinic.value(QStringLiteral("address"))));
        table->setItem(row, 3, placeholder_item(clinic.value(QStringLiteral("contact_number"))));
        RowActions actions;
        if (rights.update) actions.add_edit_button([this, clinic] { edit_clinic(clinic); });
        if (rights.remove) actions.add_delete_button([this, clinic_id] { delete_clinic(clinic_id); });
        table->set_row_actions(row, actions);
    });
}

void ClinicsPage::add_clinic()
{
    if (!enforce(QStringLiteral("create"))) return;
    form_widget->load_data();
    show_view(kFormView);
}

void ClinicsPage::edit_clinic(const Record& clinic)
{
    if (!enforce(QStringLiteral("update"))) return;
    std::optional<Record> stored;
    try {
        stored = get_clinic(db_conn, clinic.value(QStringLiteral("id")).toLongLong());
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to open the hospital:\n") + error_text(error));
        return;
    }
    if (!stored) {
        report_not_found();
        return;
    }
    form_widget->load_data(*stored);
    show_view(kFormView);
}

void ClinicsPage::_close_form() { show_view(0); }

void ClinicsPage::report_not_found()
{
    show_warning(this, QStringLiteral("Not Found"),
                 QStringLiteral("This hospital was not found. It may have been deleted."));
    refresh_data();
}

void ClinicsPage::_save_form_data(const QVariantMap& values, const QVariant& record_id)
{
    const bool editing = is_record_id(record_id);
    // The form followed the right when it was opened; the save asks again.
    if (!enforce(editing ? QStringLiteral("update") : QStringLiteral("create"))) return;
    bool found = true;
    try {
        Transaction save(db_conn);
        if (editing) {
            found = update_clinic(db_conn, record_id.toLongLong(), values);
        } else {
            create_clinic(db_conn, values);
        }
        save.complete();
    } catch (const DataError& error) {
        show_error(this, QStringLiteral("Validation Error"), error.message());
        return;
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save:\n") + error_text(error));
        return;
    }
    if (!found) {
        report_not_found();
        return;
    }
    show_toast(
        editing ? QStringLiteral("Hospital updated successfully") : QStringLiteral("Hospital added successfully"),
        QStringLiteral("success"));
    refresh_data();
    _close_form();
}

void ClinicsPage::delete_clinic(qint64 clinic_id)
{
    if (!enforce(QStringLiteral("delete"))) return;
    if (!show_question(
            this, QStringLiteral("Confirm Delete"),
            QStringLiteral("Are you sure you want to delete this hospital?\n\nThis action cannot be undone."))) {
        return;
    }
    bool found = false;
    try {
        Transaction deletion(db_conn);
        found = ::delete_clinic(db_conn, clinic_id);
        deletion.complete();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to delete clinic:\n") + error_text(error));
        return;
    }
    if (!found) {
        report_not_found();
        return;
    }
    refresh_data();
    show_toast(QStringLiteral("Hospital deleted successfully"), QStringLiteral("success"));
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
        .delete_row = [this](qint64 id) { return ::delete_clinic(db_conn, id); },
    });
}
