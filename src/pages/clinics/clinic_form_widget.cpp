#include "pages/clinics/clinic_form_widget.h"

#include "operations/clinics/clinics_service.h"
#include "operations/settings/settings_service.h"
#include "pages/forms/form_look.h"
#include "ui/theme.h"
#include "ui/widgets/form_navigation/phone_row.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

ClinicFormWidget::ClinicFormWidget(const SettingsService& settings, ClinicSaveCallback on_save,
                                   std::function<void()> on_cancel, QWidget* parent)
    : DraftFormWidget(QStringLiteral("ClinicFormWidget"),
                      {QStringLiteral("Add New Hospital"), QStringLiteral("Edit Hospital")}, std::move(on_save),
                      std::move(on_cancel), parent)
{
    auto* grid = field_grid(2, 20, 14);
    name_input = new ModernInput(QStringLiteral("Hospital Name"));
    address_input = new ModernInput(QStringLiteral("Address"));
    contact_input = new ModernInput(QStringLiteral("Contact Number"));
    const PhoneRow phone_row = build_phone_row(contact_input, settings, current_theme);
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

void ClinicFormWidget::load_data(const std::optional<Clinic>& clinic)
{
    show_mode(clinic ? std::optional<qint64>(clinic->id) : std::nullopt);
    _texts.start_new();
    if (!clinic) {
        for (ModernInput* input : {name_input, address_input}) input->clear();
        phone_container->show_new();
        return;
    }
    _texts.show(name_input, clinic->name);
    _texts.show(address_input, clinic->address);
    phone_container->show_stored(clinic->contact_number);
}

Clinic ClinicFormWidget::get_data() const
{
    return {
        .name = _texts.text_of(name_input),
        .address = _texts.text_of(address_input),
        .contact_number = phone_container->phone(),
    };
}

ValidationMessage ClinicFormWidget::first_failure(const Clinic& clinic) const
{
    return ClinicsService::entry_failure(clinic, phone_container->stored_phone());
}
