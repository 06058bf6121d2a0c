#pragma once

#include "data/record.h"
#include "data/sample_list_filter.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class Db;
class Transaction;

// The optional columns of a new sample. `sample_id` is the label; blank means "generate one".
struct NewSampleOptions {
    QVariant center_id = {};
    QVariant collector_id = {};
    QVariant doctor_id = {};
    QVariant status = QStringLiteral("pending");
    QVariant notes = {};
    QVariant sample_id = {};
};

// The columns an update writes; a null value leaves its column as stored.
struct SampleChanges {
    QVariant patient_id = {};
    QVariant collected_by = {};
    QVariant collection_date = {};
    QVariant center_id = {};
    QVariant collector_id = {};
    QVariant doctor_id = {};
    QVariant status = {};
    QVariant notes = {};
    QVariant sample_id = {};  // the label; blank after trimming keeps the stored one
    // A null centre, collector or doctor stores none instead of keeping the stored one.
    bool clear_unset_references = false;
};

// "SMP-" and 8 upper-case hex digits that no sample carries yet (12 unchecked digits after 20
// collisions).
QString generate_sample_id(Db& conn);

// Samples with patient_name, center_name, collector_full_name and test_names, by collection
// date then creation time, newest first.
Records list_samples(Db& conn, const SampleListFilter& filter = {});
// The sample with patient_name, patient_phone, center_name and center_address.
std::optional<Record> get_sample(Db& conn, qint64 sample_id);
Records get_samples_by_patient(Db& conn, qint64 patient_id);
Records get_samples_by_center(Db& conn, qint64 center_id);

// Refuses (DataError, nothing written) an unknown patient or centre and a label already in use;
// returns the row id.
qint64 create_sample(const Transaction& write, qint64 patient_id, const QVariant& collected_by,
                     const QVariant& collection_date, const NewSampleOptions& options = {});
// Writes only the given columns; false when nothing was given or no sample has that
// id. Refuses (DataError) a label that another sample carries.
bool update_sample(const Transaction& write, qint64 sample_id_pk, const SampleChanges& changes);
// False when no sample has that id. The sample's tests, report links and payments go
// with it.
bool delete_sample(const Transaction& write, qint64 sample_id);

// Replaces the sample's ordered tests (a repeated id is stored once).
void assign_tests_to_sample(const Transaction& write, qint64 sample_id, const QList<qint64>& test_ids);
// The ordered tests as catalogue rows, by name.
Records get_sample_tests(Db& conn, qint64 sample_id);
// How many samples have the test ordered.
qint64 count_samples_of_test(Db& conn, qint64 test_id);
// False when the test was not ordered on the sample.
bool remove_test_from_sample(const Transaction& write, qint64 sample_id, qint64 test_id);
