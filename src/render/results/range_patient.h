#pragma once

#include "data/record.h"
#include "render/report_heading.h"

#include <optional>

// Years of age from `from` up to, not including, `to`.
struct AgeSpan {
    double from = 0;
    double to = 0;
    bool within(const AgeSpan& other) const { return from >= other.from && to <= other.to; }
    bool operator==(const AgeSpan&) const = default;
};

// The patient a reference range is read for: what the zones of a range can name.
struct RangePatient {
    enum class Sex { Unknown, Male, Female };

    Sex sex = Sex::Unknown;
    // Where the patient's age lies: the day counted from the date of birth, else the stored
    // whole year; nothing when neither is known.
    std::optional<AgeSpan> age;

    static RangePatient of_report(const ReportHeading& report);

    bool operator==(const RangePatient&) const = default;
};
