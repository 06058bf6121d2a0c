/*
 * Reads a patient's sex and age from a report heading, turning either an exact age or whole years
 * into the same half-open span of years.
 */
#include "render/results/range_patient.h"

#include "render/patient_age.h"
#include "render/settings_values.h"

namespace {

constexpr double kDaysPerYear = 365.25;

RangePatient::Sex sex_of(const QString& gender)
{
    // A missing gender arrives as an empty string and ends as Unknown.
    const QString word = gender.trimmed().toLower();
    if (word == QLatin1String("m") || word == QLatin1String("male")) return RangePatient::Sex::Male;
    if (word == QLatin1String("f") || word == QLatin1String("female")) return RangePatient::Sex::Female;
    return RangePatient::Sex::Unknown;
}

}  // namespace

RangePatient RangePatient::of_report(const ReportHeading& report)
{
    RangePatient patient;
    patient.sex = sex_of(report.gender.value_or(QString()));
    if (const std::optional<ExactAge> exact = exact_age(report)) {
        const double days = static_cast<double>(exact->days);
        // The span is one day wide: 1000 days give about 2.738 to 2.741.
        patient.age = AgeSpan{days / kDaysPerYear, (days + 1) / kDaysPerYear};
        return patient;
    }
    // "45" gives 45 to 46; "45 years", a negative number or nothing leaves the age unset.
    bool whole = false;
    const int years = report.age.trimmed().toInt(&whole);
    if (whole && years >= 0) patient.age = AgeSpan{static_cast<double>(years), static_cast<double>(years) + 1};
    return patient;
}
