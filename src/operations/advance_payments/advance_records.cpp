/*
 * Gives a patient's reports as raw rows without those report_takes_advance turns down, and leaves
 * the commit of a deletion to its caller.
 */
#include "operations/advance_payments/advance_records.h"

#include "data/repositories/advance_payments.h"
#include "operations/advance_payments/advance_entry.h"

Records advance_report_records(Db& conn, qint64 patient_id)
{
    Records reports = get_reports_for_advance(conn, patient_id);
    // Removing in place keeps the remaining reports in the query's order.
    reports.removeIf([&conn](const Record& report) {
        return !report_takes_advance(conn, report.value(QStringLiteral("report_id")).toLongLong());
    });
    return reports;
}

bool delete_advance_record_pending(Db& conn, qint64 payment_id)
{
    return delete_advance_payment_pending(conn, payment_id);
}
