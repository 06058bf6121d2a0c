#pragma once

#include "render/results/range_patient.h"

#include <QString>

#include <optional>

// The words an age is counted in ("hours", "h", "days", "wk", "months", "m", "yrs", …), as
// alternatives of an expression; "m" after a number is months.
const QString& age_unit_words();

// Who a labelled zone of a reference range is for, read from its label: a sex ("Male", "M",
// "Women"), an age ("Cord blood", "Newborn", "Neonate", "Infant", "Child", "Adolescent", "Adult",
// "Elderly", "1-12 years", "< 1 month", "60 years and above", "0-24 hours", "48 h", "Day 2",
// "Days 3-5"), both ("Boys", "Postmenopausal"),
// a state the report does not record ("Pregnancy", "2nd trimester", "Premature"), or nobody in
// particular.
struct ZonePopulation {
    std::optional<RangePatient::Sex> sex;
    std::optional<AgeSpan> age;
    // No patient of a report is known to be in the zone's state, so it is never theirs.
    bool unrecorded_state = false;
    // The label counts the age in hours or days ("0-24 hours", ">72 h", "Day 2", "3-5 days"), as
    // a newborn's bands do.
    bool in_hours_or_days = false;

    static ZonePopulation of_label(const QString& label);

    // The label names something about its patients, and all of it fits `patient`.
    bool names(const RangePatient& patient) const;
    // The label names a group `patient` is known not to be in: the other sex, an age apart from
    // theirs, or a state the report does not record.
    bool excludes(const RangePatient& patient) const;
    // The same, age aside: the other sex or a state the report does not record.
    bool excludes_but_for_age(const RangePatient& patient) const;
    // Of two zones that both name a patient, the first names them more closely: it names more
    // (a sex and an age), an age within the other's, or a narrower age.
    bool closer_than(const ZonePopulation& other) const;
};
