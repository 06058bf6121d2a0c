#pragma once

#include "operations/patients/patient.h"

#include <optional>

// A patient as the sample form picks one: who collects from them, and at which centre, is what
// a new sample of theirs starts with. An id stored as 0 or empty counts as none.
struct PatientPick {
    Patient patient;
    std::optional<qint64> collector_id;
    std::optional<qint64> center_id;
};
