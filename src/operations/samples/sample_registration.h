#pragma once

#include <QVariant>
#include <QVariantMap>

class Db;

// Stores a SampleSavePayload: a new sample with its tests when `record_id` is null, otherwise
// the changes of that sample (a cleared centre, collector or doctor stores none) with exactly
// the ticked tests. One transaction: on any error nothing of it stays and the error propagates;
// a sample that is gone is a DataError "not found". Returns the sample's row id.
qint64 store_sample(Db& conn, const QVariantMap& payload, const QVariant& record_id);

// Deletes the sample with its tests, report links and payments, all or nothing, and commits
// unless the caller's write scope holds it. Throws DataError when the sample is gone, so a delete
// that removed nothing is not reported as done.
void delete_stored_sample(Db& conn, qint64 sample_row_id);
