#pragma once

#include "operations/common/entry_checks.h"
#include "operations/common/service_base.h"
#include "operations/doctors/doctor.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class Db;

// The referring doctors. Every method that writes stores its change or, when it throws, leaves
// the database as it was.
class DoctorsService : public ServiceBase {
public:
    explicit DoctorsService(Db& conn) : ServiceBase(conn) {}

    // Newest first, at most `limit`; `search` (when not empty) matches the doctor's or the
    // clinic's name.
    QList<Doctor> doctors(const QString& search = {}, int limit = 500);
    // doctors(search) read on a pool thread: a QList<Doctor> in the QVariant.
    std::function<QVariant()> list_read(const QString& search) const;
    // Nothing when no doctor has that id.
    std::optional<Doctor> doctor(qint64 doctor_id);
    // What the doctor form refuses: no name, a malformed email or phone number other than the
    // one `stored` (the edited doctor as read) holds, a commission outside 0 to 100 % (NaN
    // included). The first such message, or nothing.
    static ValidationMessage entry_failure(const Doctor& doctor, const std::optional<Doctor>& stored = std::nullopt);
    // Stores a new doctor (its id and clinic name are not read) and gives its id.
    qint64 add(const Doctor& doctor);
    // Stores the doctor's values under its id, writing only those that differ from the row as
    // stored now, which they are checked against; false when no doctor has that id.
    bool update(const Doctor& doctor);
    // Both refuse what entry_failure finds with a DataError of its message, writing nothing.
    // The doctor's samples and reports stay, without a doctor. False when no doctor has that id.
    bool remove(qint64 doctor_id);
    // Deletes the doctors in one write, each on its own: one gone meanwhile is a failure. The
    // number that failed.
    int remove_each(const QList<qint64>& doctor_ids);

    // The hospitals a doctor can be filed under, by name in byte order.
    QList<DoctorHospital> hospitals() const;
};
