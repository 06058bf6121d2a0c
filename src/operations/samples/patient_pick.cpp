#include "operations/samples/patient_pick.h"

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
        .id = row.value(QStringLiteral("id")).toLongLong(),
        .collector_id = stored_id(row, "collector_id"),
        .center_id = stored_id(row, "collector_center_id"),
    };
}
