/*
 * Picks the wizard flag and the patient out of a form's payload; a missing flag reads as false.
 */
#include "operations/patients/patient_save_input.h"

PatientSaveInput patient_save_input(const QVariantMap& payload)
{
    PatientSaveInput input;
    input.is_wizard = payload.value(QStringLiteral("is_wizard")).toBool();
    const auto patient = payload.find(QStringLiteral("patient"));
    // An empty patient map still counts as present; only a missing key leaves it unset.
    if (patient != payload.end()) input.patient = patient->toMap();
    return input;
}
