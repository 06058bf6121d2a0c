#pragma once

#include "data/record.h"

#include <QtGlobal>

#include <optional>

// A patient as the sample form picks one: who collects from them, and at which centre, is what
// a new sample of theirs starts with. An id stored as 0 or empty counts as none.
struct PatientPick {
    qint64 id = 0;
    std::optional<qint64> collector_id;
    std::optional<qint64> center_id;
};

// From a row of the patients list, which joins in the collector's centre.
PatientPick patient_pick_from_record(const Record& row);
