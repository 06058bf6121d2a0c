#pragma once

#include "data/record.h"

#include <QString>

class PendingCopies;
class Transaction;

// The largest logo the settings card takes.
inline constexpr qint64 kLogoLimitBytes = 2 * 1024 * 1024;

// The laboratory's billing identity as the general settings card saves it.
struct LabIdentity {
    QString company_name;
    QString address;
    QString tagline;
    QString currency_name;
    QString currency_symbol;
    // The stored logo path kept as it is, a file picked anywhere else, or empty for no logo.
    QString logo;
};

// The identity in the system settings row.
LabIdentity lab_identity_from_record(const Record& settings);

// Writes the identity and the logo path into the system settings as one write. A logo other than
// the stored one is copied into uploads/logos first and the copy's path, relative to the data
// folder, is stored; no logo stores NULL. The logo must be a picture of at most kLogoLimitBytes
// (picture_refusal): anything else is refused with a DataError, nothing copied or written. The
// copy is made in `copies`, for the caller to keep once its write is committed.
void store_lab_identity(const Transaction& write, const LabIdentity& identity, PendingCopies& copies);

// The stored logo as a file to show: its path when the file exists, else empty.
QString stored_logo_file(const QString& stored);
