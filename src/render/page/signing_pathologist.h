#pragma once

#include "data/record.h"

#include <QList>
#include <QString>

// A pathologist who signs a report, as the signature block prints them: the lines under the
// signature and their own signature image (a stored path; empty for none, when the template's
// image stands in).
struct SigningPathologist {
    QString name{};
    QString designation{};
    QString education{};
    QString signature{};

    // From a pathologists row; a row naming its image `signature_path` is read the same.
    static SigningPathologist of_record(const Record& row);
};

using SigningPathologists = QList<SigningPathologist>;

SigningPathologists signing_pathologists_of(const Records& rows);
