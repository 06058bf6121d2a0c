#include "operations/pathologists/signing_pathologists.h"

#include "render/settings_values.h"

SigningPathologist signing_pathologist_of(const Pathologist& pathologist)
{
    return {.name = pathologist.name,
            .designation = pathologist.designation,
            .education = pathologist.education,
            .signature = pathologist.signature};
}

SigningPathologists signing_pathologists_of(const QList<Pathologist>& pathologists)
{
    SigningPathologists signers;
    signers.reserve(pathologists.size());
    for (const Pathologist& pathologist : pathologists) signers.append(signing_pathologist_of(pathologist));
    return signers;
}

SigningPathologist signing_pathologist_from_record(const Record& row)
{
    SigningPathologist signer{
        .name = value_text(row.value(QStringLiteral("name"))),
        .designation = value_text(row.value(QStringLiteral("designation"))),
        .education = value_text(row.value(QStringLiteral("education"))),
        .signature = value_text(row.value(QStringLiteral("signature"))),
    };
    if (signer.signature.isEmpty()) signer.signature = value_text(row.value(QStringLiteral("signature_path")));
    return signer;
}

SigningPathologists signing_pathologists_from_records(const Records& rows)
{
    SigningPathologists signers;
    signers.reserve(rows.size());
    for (const Record& row : rows) signers.append(signing_pathologist_from_record(row));
    return signers;
}
