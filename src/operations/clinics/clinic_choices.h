#pragma once

#include "operations/common/named_choice.h"

#include <QString>

class ClinicsService;

// The hospitals a doctor's form picks from, by name in byte order.
NamedChoices clinic_choices(const ClinicsService& clinics);
// Stores a hospital with its name alone, as a form adds a missing one; the new id. A blank name
// is refused as the hospital form refuses it, writing nothing.
qint64 add_named_clinic(ClinicsService& clinics, const QString& name);
