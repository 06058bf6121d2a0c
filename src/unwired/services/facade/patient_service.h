#pragma once

#include "data/record.h"

// Patients, each call on a connection of its own; every write is committed when the call returns.
class PatientService {
public:
    // The 500 newest patients with their sample collector's names and centre.
    Records list() const;
    qint64 create(const Record& data) const;
    // Keys that `data` lacks keep their stored values; an id that names no patient changes nothing.
    void update(qint64 patient_id, const Record& data) const;
    // The patient's samples, reports and payments go with it.
    void remove(qint64 patient_id) const;
};
