#include "render/patient_age.h"

#include "render/report_dates.h"

namespace {

// The first of the stored days that reads as a date.
QDate stored_day(std::initializer_list<const QString*> days)
{
    for (const QString* stored : days) {
        const QDate day = read_report_date(stored->trimmed());
        if (day.isValid()) return day;
    }
    return {};
}

int whole_months(const QDate& birth, const QDate& day)
{
    int months = (day.year() - birth.year()) * 12 + day.month() - birth.month();
    // A month is complete on the same day of the month, or on the last day of a shorter month.
    if (birth.addMonths(months) > day) --months;
    return months;
}

QString counted(qint64 count, const char* one, const char* many)
{
    return QString::number(count) + QLatin1Char(' ') + QString::fromLatin1(count == 1 ? one : many);
}

}  // namespace

std::optional<ExactAge> exact_age(const ReportHeading& report)
{
    const QDate birth = stored_day({&report.dob});
    const QDate day = stored_day({&report.collection_date, &report.report_date});
    if (!birth.isValid() || !day.isValid() || birth > day) return std::nullopt;
    return ExactAge{birth.daysTo(day), whole_months(birth, day)};
}

std::optional<QString> infant_age_text(const ReportHeading& report)
{
    const std::optional<ExactAge> age = exact_age(report);
    if (!age || age->months >= 24) return std::nullopt;
    return age->months == 0 ? counted(age->days, "day", "days") : counted(age->months, "month", "months");
}

QString printed_age(const ReportHeading& report)
{
    if (const std::optional<QString> infant = infant_age_text(report)) return *infant;
    return report.age;
}
