#include "operations/samples/patient_pick_columns.h"

#include "operations/patients/patient_columns.h"

namespace {

std::optional<qint64> stored_id(const Record& row, const char* key)
{
    const QVariant value = row.value(QString::fromLatin1(key));
    if (!value.isValid() || value.isNull() || value.toString().isEmpty() || value.toString() == QStringLiteral("0")) {
        return std::nullopt;
    }
    return value.toLongLong();
}

}  // namespace

PatientPick patient_pick_from_record(const Record& row)
{
    return {
        .patient = patient_from_record(row),
        .collector_id = stored_id(row, "collector_id"),
        .center_id = stored_id(row, "collector_center_id"),
    };
}
