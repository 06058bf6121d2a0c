#pragma once

#include "operations/advance_payments/advance_entry.h"
#include "operations/advance_payments/advance_payment.h"
#include "operations/common/entry_checks.h"
#include "operations/common/service_base.h"
#include "operations/patients/patient.h"

#include <QList>
#include <QString>

#include <optional>

class Db;

// Advance payments: money a patient pays against a report before it is billed. Every method that
// writes stores all of its work or, when it throws, leaves the database as it was.
class AdvancesService : public ServiceBase {
public:
    explicit AdvancesService(Db& conn) : ServiceBase(conn) {}

    // What the advance screens never hand over: an amount that is not above zero or past the
    // largest one kept, no payment date or one that is no yyyy-MM-dd calendar day. The first such
    // message, or nothing.
    static ValidationMessage entry_failure(const AdvanceEntry& entry);
    // Refuses what entry_failure finds with a DataError of its message, writing nothing.
    // Stores the advance as one write, unless the report has an advance by then, whatever its
    // status and whoever stored it: the report is read again inside the write, which holds the
    // database's write lock. A report a receipt already bills, or an amount above the report's
    // price (its tests as the new-receipt form bills them), is refused with a DataError saying
    // so. Nothing stays of a refused or failed save; errors propagate.
    AdvanceSave record(const AdvanceEntry& entry);
    // The advances list's load (an AdvanceListLoad), ready for a loader's pool thread; with
    // `newest`, of only that many of the newest advances.
    std::function<QVariant()> list_read(std::optional<int> newest = std::nullopt) const;
    // Deletes the advance; false when no advance has that id. An advance whose report a receipt
    // bills was deducted on it, and is refused with a DataError naming that receipt.
    bool remove(qint64 payment_id);

    // Whether an advance may be taken for the report at all: not once a receipt bills it, since
    // no receipt would deduct it. The save refuses such a report, and the choosers do not offer
    // it.
    bool report_takes_advance(qint64 report_id);
    // The patient's reports an advance can be paid towards (those no receipt bills yet), latest
    // report date first.
    QList<AdvanceReport> reports_for_advance(qint64 patient_id);
    // The patients to choose from, newest first, at most `limit`; `search` (when not empty)
    // matches the name or the phone.
    QList<Patient> patients(const QString& search = {}, int limit = 500);
    // The currency symbol the advance screens show ("₹" without one).
    QString currency();
};
