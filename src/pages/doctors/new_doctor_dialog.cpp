/*
 * Runs the doctor form in a chain dialog and reduces its result to the id and name the calling
 * form needs.
 */
#include "pages/doctors/new_doctor_dialog.h"

#include "operations/common/services.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/forms/chain_form_dialog.h"

std::optional<AddedDoctor> add_doctor_in_dialog(Services& services, QWidget* host)
{
    DoctorsService& doctors = services.doctors;
    const auto added = add_in_chain_dialog<DoctorFormWidget>(
        services, host,
        {QStringLiteral("New Doctor"), 850, QStringLiteral("doctors"), QStringLiteral("the doctor form")},
        [&doctors](const DoctorDraft& entered) { return doctors.add(entered.doctor); });
    // None when the dialog closed without a save or its form could not be built.
    if (!added) return std::nullopt;
    return AddedDoctor{added->id, added->data.doctor.name};
}
