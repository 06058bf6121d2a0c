#pragma once

#include <QVariant>
#include <QVariantMap>

#include <optional>

class PendingCopies;
class Transaction;

// Stores what the pathologist form hands over ({name, education, designation, signature,
// is_default}): a new pathologist when `record_id` is null or 0, else an update of that one, as
// one write. A signature other than the one stored is copied into uploads/signatures first and
// the copy's path, relative to the data folder, is what is stored; an empty one clears it. A
// signature that is no picture of at most 5 MB (picture_refusal) is refused with a DataError.
// The id stored, or nothing when the pathologist to update is gone (nothing copied or written).
// Throws when the copy fails. The copy is made in `copies`, for the caller to keep once its write
// is committed.
std::optional<qint64> store_pathologist(const Transaction& write, const QVariantMap& data, const QVariant& record_id,
                                        PendingCopies& copies);
