#pragma once

#include <QVariant>
#include <QVariantMap>

#include <optional>

class PendingCopies;
class Transaction;

// Stores what the collector form hands over ({first_name, last_name, age, gender, address,
// photo_path, id_card_path, center_id}): a new collector when `record_id` is null or 0, else an
// update of that one, as one write. Empty texts and a null age or centre are stored as NULL, so
// a field emptied in the form is emptied in the row.
//
// A photo or ID card outside uploads/collectors is copied in first ("photo_" or "idcard_", eight
// hexadecimal characters and its image format's extension; a file that is no picture of at most
// 5 MB is refused, see picture_refusal) and the copy's path, relative to the data folder, is
// stored; one already there is stored as it is, once it passes the same check. An image path
// that names no file stores nothing: a new collector gets none, a stored one keeps its own.
//
// The id stored, or nothing when the collector to update is gone (nothing copied or written).
// Throws when a copy fails (the message names the file). The copies are made in `copies`, for
// the caller to keep once its write is committed.
std::optional<qint64> store_sample_collector(const Transaction& write, const QVariantMap& data,
                                             const QVariant& record_id, PendingCopies& copies);
