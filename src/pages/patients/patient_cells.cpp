#include "pages/patients/patient_cells.h"

#include "core/utc_stamp.h"

namespace {

QString text_of(const Record& row, const QString& key) { return row.value(key).toString(); }

}  // namespace

QString patient_display_name(const Record& patient)
{
    const QString title = text_of(patient, QStringLiteral("title"));
    const QString names = text_of(patient, QStringLiteral("first_name")) + QLatin1Char(' ')
                          + text_of(patient, QStringLiteral("last_name"));
    return (title.isEmpty() ? names : title + QLatin1Char(' ') + names).trimmed();
}

QString patient_collector_name(const Record& patient)
{
    return (text_of(patient, QStringLiteral("collector_first_name")) + QLatin1Char(' ')
            + text_of(patient, QStringLiteral("collector_last_name")))
        .trimmed();
}

QString patient_registered_text(const QVariant& created_at)
{
    const QString stored = created_at.toString();
    if (stored.isEmpty()) return QStringLiteral("Unknown");
    const QString day = local_date_of_stamp(stored);
    return day.isEmpty() ? stored.left(10) : day;
}
