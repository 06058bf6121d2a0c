#include "pages/clinics/clinic_form_widget.h"

#include "pages/forms/form_look.h"
#include "ui/theme.h"
#include "ui/widgets/form_navigation/phone_row.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

ClinicFormWidget::ClinicFormWidget(Db& conn, ClinicSaveCallback on_save, std::function<void()> on_cancel,
                                   QWidget* parent)
    : RecordFormWidget(conn, QStringLiteral("ClinicFormWidget"),
                       {QStringLiteral("Add New Hospital"), QStringLiteral("Edit Hospital")}, std::move(on_save),
                       std::move(on_cancel), parent)
{
    auto* grid = field_grid(2, 20, 14);
    name_input = new ModernInput(QStringLiteral("Hospital Name"));
    address_input = new ModernInput(QStringLiteral("Address"));
    contact_input = new ModernInput(QStringLiteral("Contact Number"));
    const PhoneRow phone_row = build_phone_row(contact_input, db_conn, current_theme);
    phone_container = phone_row.container;
    phone_country_combo = phone_row.combo;
    grid->addWidget(form_labelled(QStringLiteral("Hospital Name *"), name_input), 0, 0);
    grid->addWidget(form_labelled(QStringLiteral("Address"), address_input), 0, 1);
    grid->addWidget(form_labelled(QStringLiteral("Contact Number"), phone_container), 1, 0, 1, 2);
    card_layout->addLayout(grid);
    add_buttons();

    _tab_order = {name_input, address_input, contact_input};
    install_form_navigation();
}

void ClinicFormWidget::load_data(const Record& clinic)
{
    if (!show_mode(clinic)) {
        for (ModernInput* input : {name_input, address_input, contact_input}) input->clear();
        return;
    }
    show_from_start(name_input, text_of(clinic, "name"));
    show_from_start(address_input, text_of(clinic, "address"));
    show_from_start(contact_input, text_of(clinic, "contact_number"));
}

QVariantMap ClinicFormWidget::get_data() const
{
    return {
        {QStringLiteral("name"), name_input->text().trimmed()},
        {QStringLiteral("address"), address_input->text().trimmed()},
        {QStringLiteral("contact_number"), phone_with_dialling_code(contact_input->text(), phone_country_combo)},
    };
}

ValidationMessage ClinicFormWidget::first_failure(const QVariantMap& values) const
{
    return run_validations({
        validate_required(values.value(QStringLiteral("name")), QStringLiteral("Hospital Name")),
        validate_phone(values.value(QStringLiteral("contact_number")).toString()),
    });
}
