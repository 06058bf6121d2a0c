#pragma once

#include "render/results/range_patient.h"

#include <QString>

#include <optional>

// Who a labelled zone of a reference range is for, read from its label: a sex ("Male", "M",
// "Women"), an age ("Newborn", "Infant", "Child", "Adult", "1-12 years", "< 1 month",
// "60 years and above"), both, or nobody in particular.
struct ZonePopulation {
    std::optional<RangePatient::Sex> sex;
    std::optional<AgeSpan> age;

    static ZonePopulation of_label(const QString& label);

    // The label names something about its patients, and all of it fits `patient`.
    bool names(const RangePatient& patient) const;
    // Of two zones that both name a patient, the first names them more closely: it names more
    // (a sex and an age), or a narrower age.
    bool closer_than(const ZonePopulation& other) const;
};
