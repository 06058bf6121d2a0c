/*
 * Reads clinics as Clinic values and runs its writes through in_one_write or delete_each. save
 * takes id 0 for a new clinic and any other id for an edit. A new clinic is checked before the
 * write opens, while an edit is checked inside it, because the check needs the phone number stored
 * at that moment.
 */
#include "operations/clinics/clinics_service.h"
#include "operations/common/named_rows.h"

#include "data/changed_columns.h"
#include "data/repositories/clinics.h"
#include "data/transaction.h"
#include "operations/common/typed_rows.h"

ClinicsService::ClinicsService(Db& db) : ServiceBase(db) {}

std::function<QVariant()> ClinicsService::clinics_read() const
{
    return read_off_thread(
        [](Db& conn) { return QVariant::fromValue(typed_rows(list_clinics(conn), clinic_from_record)); });
}

std::optional<Clinic> ClinicsService::clinic(qint64 clinic_id) const
{
    const std::optional<Record> row = get_clinic(db(), clinic_id);
    if (!row) return std::nullopt;
    return clinic_from_record(*row);
}

// The name is checked first, so a clinic with no name and a malformed number is refused for its
// name.
ValidationMessage ClinicsService::entry_failure(const Clinic& clinic, const std::optional<QString>& stored_number)
{
    return first_of({
        required_failure(clinic.name, QStringLiteral("Hospital Name")),
        changed_phone_failure(clinic.contact_number, stored_number),
    });
}

bool ClinicsService::save(const Clinic& clinic)
{
    if (clinic.id == 0) refuse_on(entry_failure(clinic));
    Record values = clinic_to_record(clinic);
    // The id leaves both records: a new row must not be given id 0, and an edit compares only the
    // other three columns.
    values.remove(QStringLiteral("id"));
    return in_one_write([&](const Transaction& write) {
        if (clinic.id != 0) {
            // Read in the write, so the values compared are the ones the update replaces.
            const std::optional<Record> row = get_clinic(write.connection(), clinic.id);
            if (!row) return false;
            const Clinic stored = clinic_from_record(*row);
            // A malformed number already stored passes when left as it was, so the clinic's other
            // values can still be edited.
            refuse_on(entry_failure(clinic, stored.contact_number));
            Record read = clinic_to_record(stored);
            read.remove(QStringLiteral("id"));
            const Record changed = changed_columns(values, read);
            // Saving an unchanged clinic succeeds without an update; changing only the address
            // sends only that column.
            return changed.isEmpty() || update_clinic(write, clinic.id, changed);
        }
        create_clinic(write, values);
        return true;
    });
}

bool ClinicsService::remove(qint64 clinic_id)
{
    return in_one_write([clinic_id](const Transaction& write) { return delete_clinic(write, clinic_id); });
}

int ClinicsService::remove_each(const QList<qint64>& clinic_ids)
{
    // A clinic deleted meanwhile is a failure, not a deletion.
    return delete_each(clinic_ids, [](const Transaction& write, qint64 id) { return delete_clinic(write, id); });
}

NamedChoices ClinicsService::choices() const
{
    NamedChoices choices;
    for (const Record& row : list_clinics(db())) choices.append(named_choice(row));
    return choices;
}

qint64 ClinicsService::add_named(const QString& name)
{
    Clinic named;
    named.name = name;
    refuse_on(entry_failure(named));
    qint64 id = 0;
    in_one_write([&](const Transaction& write) {
        id = create_clinic(write, {{QStringLiteral("name"), name}});
        return true;
    });
    return id;
}
