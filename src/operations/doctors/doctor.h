#pragma once

#include "data/record.h"

#include <QMetaType>
#include <QString>

#include <optional>

// A referring doctor, with the name of the clinic it works at.
struct Doctor {
    qint64 id = 0;
    QString name;
    QString education;
    std::optional<qint64> clinic_id;
    // Read with the doctor; a write leaves it alone.
    QString clinic_name;
    QString contact_number;
    QString email;
    QString address;
    double commission_percent = 0;
    QString created_at;

    bool operator==(const Doctor&) const = default;
};

Q_DECLARE_METATYPE(Doctor)

// What the doctor form holds: the doctor as entered (id 0, no clinic name or creation time) and
// the title picked before the name, which the doctors store does not keep.
struct DoctorDraft {
    QString title;
    Doctor doctor;

    bool operator==(const DoctorDraft&) const = default;
};

// A hospital a doctor can be filed under, as the doctor form offers it.
struct DoctorHospital {
    qint64 id = 0;
    QString name;
};

// The doctors row (with clinic_name, as the doctors repository reads it) and back; to_record
// gives the seven values a write stores.
Doctor doctor_from_record(const Record& record);
Record doctor_to_record(const Doctor& doctor);
// A clinics row's id and name.
DoctorHospital doctor_hospital_from_record(const Record& record);
