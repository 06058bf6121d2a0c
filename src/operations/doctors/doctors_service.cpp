#include "operations/doctors/doctors_service.h"

#include "data/repositories/doctors.h"
#include "data/transaction.h"

QList<Doctor> DoctorsService::doctors(const QString& search, int limit)
{
    QList<Doctor> doctors;
    for (const Record& row : list_doctors(db(), search, limit)) doctors << doctor_from_record(row);
    return doctors;
}

std::optional<Doctor> DoctorsService::doctor(qint64 doctor_id)
{
    const std::optional<Record> row = get_doctor(db(), doctor_id);
    if (!row) return std::nullopt;
    return doctor_from_record(*row);
}

qint64 DoctorsService::add(const Doctor& doctor)
{
    Transaction save(db());
    const qint64 id = create_doctor(db(), doctor_to_record(doctor));
    save.complete();
    return id;
}

bool DoctorsService::update(const Doctor& doctor)
{
    Transaction save(db());
    const bool found = update_doctor(db(), doctor.id, doctor_to_record(doctor));
    save.complete();
    return found;
}

bool DoctorsService::remove(qint64 doctor_id)
{
    Transaction deletion(db());
    const bool found = delete_doctor(db(), doctor_id);
    deletion.complete();
    return found;
}
