#include "render/patient_age.h"

#include "render/report_dates.h"
#include "render/settings_values.h"

namespace {

QDate stored_day(const Record& report, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QVariant value = report.value(QString::fromLatin1(key));
        if (is_absent(value)) continue;
        const QDate day = read_report_date(value_text(value).trimmed());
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

std::optional<ExactAge> exact_age(const Record& report)
{
    const QDate birth = stored_day(report, {"dob", "patient_dob"});
    const QDate day = stored_day(report, {"collection_date", "sample_collection_date", "report_date"});
    if (!birth.isValid() || !day.isValid() || birth > day) return std::nullopt;
    return ExactAge{birth.daysTo(day), whole_months(birth, day)};
}

std::optional<QString> infant_age_text(const Record& report)
{
    const std::optional<ExactAge> age = exact_age(report);
    if (!age || age->months >= 24) return std::nullopt;
    return age->months == 0 ? counted(age->days, "day", "days") : counted(age->months, "month", "months");
}

QString printed_age(const Record& report)
{
    if (const std::optional<QString> infant = infant_age_text(report)) return *infant;
    const QVariant stored = report.value(QStringLiteral("age"));
    return is_absent(stored) ? QString() : value_text(stored);
}
