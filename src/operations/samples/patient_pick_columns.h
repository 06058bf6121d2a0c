#pragma once

#include "data/record.h"
#include "operations/samples/patient_pick.h"

// From a row of the patients list, which joins in the collector's centre.
PatientPick patient_pick_from_record(const Record& row);
