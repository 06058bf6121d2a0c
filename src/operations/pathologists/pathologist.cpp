#include "operations/pathologists/pathologist.h"

Pathologist pathologist_from_record(const Record& record)
{
    return {
        .id = record.value(QStringLiteral("id")).toLongLong(),
        .name = record.value(QStringLiteral("name")).toString(),
        .education = record.value(QStringLiteral("education")).toString(),
        .designation = record.value(QStringLiteral("designation")).toString(),
        .signature = record.value(QStringLiteral("signature")).toString(),
        // Stored as 0 or 1, handed over by the form as a bool.
        .is_default = record.value(QStringLiteral("is_default")).toLongLong() != 0,
    };
}

Record pathologist_to_record(const Pathologist& pathologist)
{
    return {{QStringLiteral("id"), pathologist.id},
            {QStringLiteral("name"), pathologist.name},
            {QStringLiteral("education"), pathologist.education},
            {QStringLiteral("designation"), pathologist.designation},
            {QStringLiteral("signature"), pathologist.signature},
            {QStringLiteral("is_default"), pathologist.is_default}};
}
