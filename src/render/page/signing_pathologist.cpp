/*
 * Turns database rows into the signers a signature block prints, one per row in row order; the
 * list form converts each row through the single-row form.
 */
#include "render/page/signing_pathologist.h"

#include "render/settings_values.h"

SigningPathologist SigningPathologist::of_record(const Record& row)
{
    SigningPathologist signer{
        .name = value_text(row.value(QStringLiteral("name"))),
        .designation = value_text(row.value(QStringLiteral("designation"))),
        .education = value_text(row.value(QStringLiteral("education"))),
        .signature = value_text(row.value(QStringLiteral("signature"))),
    };
    // The `signature` column wins; `signature_path` is read only when that one gives empty text.
    if (signer.signature.isEmpty()) signer.signature = value_text(row.value(QStringLiteral("signature_path")));
    return signer;
}

SigningPathologists signing_pathologists_of(const Records& rows)
{
    SigningPathologists signers;
    signers.reserve(rows.size());
    for (const Record& row : rows) signers.append(SigningPathologist::of_record(row));
    return signers;
}
