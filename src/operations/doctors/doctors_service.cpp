#include "operations/doctors/doctors_service.h"

#include "data/changed_columns.h"
#include "data/repositories/clinics.h"
#include "data/repositories/doctors.h"
#include "data/transaction.h"

namespace {

// The form offers 0 to 100 %; no caller stores more, less, infinity or NaN.
ValidationMessage commission_failure(double percent)
{
    if (percent >= 0 && percent <= 100) return std::nullopt;
    return QStringLiteral("Commission must be between 0 and 100.");
}

QList<Doctor> doctors_of(const Records& rows)
{
    QList<Doctor> doctors;
    doctors.reserve(rows.size());
    for (const Record& row : rows) doctors << doctor_from_record(row);
    return doctors;
}

}  // namespace

QList<Doctor> DoctorsService::doctors(const QString& search, int limit)
{
    return doctors_of(list_doctors(db(), search, limit));
}

std::function<QVariant()> DoctorsService::list_read(const QString& search) const
{
    return read_off_thread([search](Db& conn) { return QVariant::fromValue(doctors_of(list_doctors(conn, search))); });
}

std::optional<Doctor> DoctorsService::doctor(qint64 doctor_id)
{
    const std::optional<Record> row = get_doctor(db(), doctor_id);
    if (!row) return std::nullopt;
    return doctor_from_record(*row);
}

ValidationMessage DoctorsService::entry_failure(const Doctor& doctor, const std::optional<Doctor>& stored)
{
    return first_of({
        required_failure(doctor.name, QStringLiteral("Doctor Name")),
        changed_email_failure(doctor.email, stored ? std::optional(stored->email) : std::nullopt),
        changed_phone_failure(doctor.contact_number, stored ? std::optional(stored->contact_number) : std::nullopt),
        commission_failure(doctor.commission_percent),
    });
}

qint64 DoctorsService::add(const Doctor& doctor)
{
    refuse_on(entry_failure(doctor));
    qint64 id = 0;
    in_one_write([&](const Transaction& write) {
        id = create_doctor(write, doctor_to_record(doctor));
        return true;
    });
    return id;
}

bool DoctorsService::update(const Doctor& doctor)
{
    return in_one_write([&](const Transaction& write) {
        // Read in the write, so the values compared are the ones the update replaces.
        const std::optional<Record> row = get_doctor(write.connection(), doctor.id);
        if (!row) return false;
        const Doctor stored = doctor_from_record(*row);
        refuse_on(entry_failure(doctor, stored));
        const Record changed = changed_columns(doctor_to_record(doctor), doctor_to_record(stored));
        return changed.isEmpty() || update_doctor(write, doctor.id, changed);
    });
}

bool DoctorsService::remove(qint64 doctor_id)
{
    return in_one_write([doctor_id](const Transaction& write) { return delete_doctor(write, doctor_id); });
}

int DoctorsService::remove_each(const QList<qint64>& doctor_ids)
{
    // A doctor deleted meanwhile is a failure, not a deletion.
    return delete_each(doctor_ids, [](const Transaction& write, qint64 id) { return delete_doctor(write, id); });
}

QList<DoctorHospital> DoctorsService::hospitals() const
{
    QList<DoctorHospital> hospitals;
    for (const Record& row : list_clinics(db())) hospitals << doctor_hospital_from_record(row);
    return hospitals;
}
