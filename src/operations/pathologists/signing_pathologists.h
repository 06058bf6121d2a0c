#pragma once

#include "data/record.h"
#include "operations/pathologists/pathologist.h"
#include "render/page/signing_pathologist.h"

#include <QList>

// The signature block's signers, built where the pathologists are read.
SigningPathologist signing_pathologist_of(const Pathologist& pathologist);
SigningPathologists signing_pathologists_of(const QList<Pathologist>& pathologists);

// From pathologists rows as stored or linked to a report; a row naming its image
// `signature_path` is read the same.
SigningPathologist signing_pathologist_from_record(const Record& row);
SigningPathologists signing_pathologists_from_records(const Records& rows);
