#pragma once

#include "render/report_heading.h"

#include <QString>

#include <optional>

// How old a report's patient was on the day the sample was taken (the report's day when the
// collection day is not known), counted from the date of birth.
struct ExactAge {
    qint64 days = 0;
    int months = 0;  // whole calendar months
};

// Nothing when the date of birth or the day is unknown, or the birth lies after the day.
std::optional<ExactAge> exact_age(const ReportHeading& report);

// A patient under two years whose date of birth is known: "12 days" under a month, else
// "4 months"; nothing otherwise, where the stored whole years stand.
std::optional<QString> infant_age_text(const ReportHeading& report);

// The age as the report prints it: infant_age_text, else the stored age as text (empty when
// none is stored).
QString printed_age(const ReportHeading& report);
