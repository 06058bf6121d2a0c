/*
 * Turns a row of the doctors hierarchy query into a HierarchyDoctor, with a fallback for each text
 * the row lacks.
 */
#include "operations/dashboard/hierarchy_doctor.h"

namespace {

// A missing key gives an invalid QVariant and a NULL column a null one; both take the fallback. An
// empty text that is not null is kept, so it does not become "Unknown".
QString text_or(const Record& record, const QString& key, const QString& fallback = {})
{
    const QVariant value = record.value(key);
    return value.isValid() && !value.isNull() ? value.toString() : fallback;
}

}  // namespace

HierarchyDoctor hierarchy_doctor_from_record(const Record& record)
{
    return {
        .id = record.value(QStringLiteral("id")).toLongLong(),
        .name = text_or(record, QStringLiteral("name"), QStringLiteral("Unknown")),
        .specialty = text_or(record, QStringLiteral("specialty"), QStringLiteral("General")),
        .qualification = text_or(record, QStringLiteral("qualification")),
        .contact = text_or(record, QStringLiteral("contact")),
        .patients = record.value(QStringLiteral("patients")).toLongLong(),
        .revenue = record.value(QStringLiteral("revenue")).toDouble(),
        .status = text_or(record, QStringLiteral("status"), QStringLiteral("Active")),
    };
}
