#pragma once

#include "data/sample_list_filter.h"
#include "operations/collection_centers/collection_center.h"
#include "operations/common/entry_checks.h"
#include "operations/common/service_base.h"
#include "operations/doctors/doctor.h"
#include "operations/patients/patient.h"
#include "operations/sample_collectors/sample_collector.h"
#include "operations/samples/patient_pick.h"
#include "operations/samples/sample.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Db;

// The collected specimens: what the sample pages and pickers read, and every write of a sample
// with its tests. A write is all or nothing: it is stored when the call returns, or it throws
// and the database is as it was.
class SamplesService : public ServiceBase {
public:
    explicit SamplesService(Db& conn) : ServiceBase(conn) {}

    // Newest collection first, with the patient, centre, collector and test names.
    QList<Sample> list(const SampleListFilter& filter = {}) const;
    // list as a page loads it off its thread, as a QList<Sample>.
    std::function<QVariant()> list_read(const SampleListFilter& filter) const;
    // With the patient's name and phone and the centre's name and address; nothing for an
    // unknown id.
    std::optional<Sample> find(qint64 sample_id) const;
    // The ids of the tests ordered on the sample, by test name.
    QList<qint64> test_ids_of(qint64 sample_id) const;
    // How many reports the sample is linked to.
    qint64 report_count(qint64 sample_id) const;

    // What the sample form refuses: no patient, no test. The first such message, or nothing.
    static ValidationMessage entry_failure(const Sample& sample);
    // Stores a new sample with its tests (id 0), or the changes of a stored one with exactly its
    // tests (a cleared centre, collector or doctor stores none). Returns the sample's row id; a
    // sample that is gone is a DataError "not found". What entry_failure finds, and a collection
    // date that is blank or no yyyy-MM-dd calendar day (a stored one handed back unchanged aside), are
    // refused with a DataError, writing nothing.
    qint64 save(const Sample& sample);
    // Deletes the sample with its tests, report links and payments; a DataError "not found"
    // when it is gone, so a delete that removed nothing is not reported as done.
    void remove(qint64 sample_id);
    // Deletes each sample on its own in one write; how many were gone meanwhile or failed.
    int remove_each(const QList<qint64>& sample_ids);

    // What the sample and report forms' pickers list: newest first, at most `limit`, matching
    // `search` when it is not empty (centres: every one, by name); a single one by id, nothing
    // for an unknown id.
    QList<PatientPick> patients_to_pick(const QString& search, int limit) const;
    std::optional<Patient> patient_to_pick(qint64 patient_id) const;
    QList<Doctor> doctors_to_pick(const QString& search, int limit) const;
    std::optional<Doctor> doctor_to_pick(qint64 doctor_id) const;
    QList<CollectionCenter> centers_to_pick() const;
    std::optional<CollectionCenter> center_to_pick(qint64 center_id) const;
    QList<SampleCollector> collectors_to_pick(const QString& search, int limit) const;
    std::optional<SampleCollector> collector_to_pick(qint64 collector_id) const;
};
