/*
 * Small dialogs that add a hospital or a doctor and store it through the services. Each
 * constructor lays out its fields and then calls finish(); check_required() gives the message for
 * input that must not be stored, and write_record() passes the trimmed input to the service and
 * returns its id. The doctor dialog fills its hospital picker from the clinics service, and its
 * plus button opens the hospital dialog over it, with a refill of the picker as the follow-up.
 */
#include "pages/forms/quick_add_dialogs.h"

#include "operations/clinics/clinics_service.h"
#include "operations/common/services.h"
#include "operations/doctors/doctor.h"
#include "pages/forms/searchable_combo.h"
#include "ui/icon_combo_box.h"
#include "ui/popup_list_look.h"
#include "ui/theme.h"
#include "ui/widgets/inputs.h"

#include <QPushButton>

QuickAddClinicDialog::QuickAddClinicDialog(ClinicsService& clinics, QWidget* parent)
    : QuickAddDialog(QStringLiteral("clinics"), QStringLiteral("Add Hospital"), parent, 500, 300),
      name_input(new ModernInput(QStringLiteral("Hospital Name *"))), _clinics(clinics)
{
    add_field(QStringLiteral("Hospital Name *"), name_input);
    finish({name_input});
    // One field: the form dialogs' minimums would open it at 800 x 500.
    use_exact_size({500, 300});
}

ValidationMessage QuickAddClinicDialog::check_required() const
{
    return required(name_input, QStringLiteral("Hospital Name is required"));
}

qint64 QuickAddClinicDialog::write_record() { return _clinics.add_named(trimmed_text(name_input)); }

QuickAddDoctorDialog::QuickAddDoctorDialog(Services& services, QWidget* parent)
    : QuickAddDialog(QStringLiteral("doctors"), QStringLiteral("Add Doctor"), parent),
      name_input(new ModernInput(QStringLiteral("Doctor Name *"))),
      contact_input(new ModernInput(QStringLiteral("Contact Number"))),
      clinic_combo(make_picker(QStringLiteral("Search Hospital..."))), _services(services)
{
    _populate_clinics();
    add_field(QStringLiteral("Name *"), name_input);
    add_field(QStringLiteral("Contact Number"), contact_input);
    QPushButton* plus = add_picker_row(QStringLiteral("Hospital"), clinic_combo, QStringLiteral("clinics"));
    connect(plus, &QPushButton::clicked, this, &QuickAddDoctorDialog::on_quick_add_clinic);
    finish({name_input, contact_input, clinic_combo});
}

// Runs at construction and as the refill after a quick add. Each fill clears the picker and lands
// on entry 0, the no-hospital one, with the combo's signals blocked, so an earlier choice is not
// kept by this call.
void QuickAddDoctorDialog::_populate_clinics()
{
    fill_picker(clinic_combo, named_entries(_services.clinics.choices()), popup_list_sheet(current_theme),
                QStringLiteral("-- No Hospital --"));
}

void QuickAddDoctorDialog::on_quick_add_clinic()
{
    QuickAddClinicDialog dialog(_services.clinics, this);
    run_quick_add(dialog, clinic_combo, [this] { _populate_clinics(); });
}

ValidationMessage QuickAddDoctorDialog::check_required() const
{
    // The same contact check as the full doctor form.
    return run_validations(
        {required(name_input, QStringLiteral("Name is required")), validate_phone(trimmed_text(contact_input))});
}

qint64 QuickAddDoctorDialog::write_record()
{
    Doctor doctor;
    doctor.name = trimmed_text(name_input);
    // The no-hospital entry holds no data, which toLongLong() would turn into id 0; without a
    // choice clinic_id keeps its default instead.
    if (has_choice(clinic_combo)) doctor.clinic_id = clinic_combo->currentData().toLongLong();
    doctor.contact_number = trimmed_text(contact_input);
    return _services.doctors.add(doctor);
}
