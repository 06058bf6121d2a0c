#pragma once

#include "data/record.h"
#include "operations/patients/patient.h"
#include "operations/patients/patient_draft.h"

// From a row of the patients table, the list's joined columns included when it has them.
Patient patient_from_record(const Record& row);
// The patients table's columns of `patient`, for a form or a write; a missing age or collector
// is null.
Record patient_to_record(const Patient& patient);
// The columns of `patient` the patient form edits, as it hands them over untouched.
PatientDraft patient_draft(const Patient& patient);
