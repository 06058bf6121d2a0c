#pragma once

#include "operations/patients/patient.h"

#include <QString>

// The texts of the patients list's cells.

// Title, first and last name joined by blanks; the title only when there is one.
QString patient_display_name(const Patient& patient);
// The collector's first and last name; empty for a patient without a collector.
QString patient_collector_name(const Patient& patient);
// The local day of the UTC stamp created_at, "05 Mar 2026"; its first ten characters when it is
// no stamp; "Unknown" when empty.
QString patient_registered_text(const QString& created_at);
