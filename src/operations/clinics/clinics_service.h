#pragma once

#include "operations/clinics/clinic.h"
#include "operations/common/entry_checks.h"
#include "operations/common/named_choice.h"
#include "operations/common/service_base.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

class Db;

// The clinics that refer patients: listed, read, stored and deleted. Each write commits, or
// throws with the database as it was.
class ClinicsService : public ServiceBase {
public:
    explicit ClinicsService(Db& db);

    // Every clinic by name, read on a pool thread: a QList<Clinic> in the QVariant.
    std::function<QVariant()> clinics_read() const;
    // The clinic as stored now; none when no clinic has that id.
    std::optional<Clinic> clinic(qint64 clinic_id) const;
    // What the hospital form refuses: no name, a malformed phone number other than the one
    // stored (`stored_number`, the edited clinic's). The first such message, or nothing.
    static ValidationMessage entry_failure(const Clinic& clinic,
                                           const std::optional<QString>& stored_number = std::nullopt);
    // Stores a new clinic when its id is 0, else updates the one with its id, writing only the
    // values that differ from the row as stored now; false when that one is gone. What
    // entry_failure finds (against the number stored now) is refused with a DataError of its
    // message, writing nothing.
    bool save(const Clinic& clinic);
    // False when no clinic has that id. The clinic's doctors stay, without a clinic.
    bool remove(qint64 clinic_id);
    // Deletes the clinics in one write, each on its own: one gone meanwhile is a failure. The
    // number that failed.
    int remove_each(const QList<qint64>& clinic_ids);
    // The hospitals a doctor's form picks from, by name in byte order.
    NamedChoices choices() const;
    // Stores a hospital with its name alone, as a form adds a missing one; the new id.
    qint64 add_named(const QString& name);
};
