/*
 * Hands each call to the repository function that does the work, with the connection and arguments
 * unchanged, and returns its result as it comes.
 */
#include "operations/receipts/receipt_records.h"

#include "data/repositories/billable_patients.h"
#include "data/repositories/receipts.h"

std::optional<Record> receipt_with_items(Db& conn, qint64 receipt_id)
{
    return get_receipt_with_items(conn, receipt_id);
}

Records receipt_records(Db& conn, const QString& search) { return get_all_receipts(conn, search); }

// The caller has to commit, so the deletion can share a transaction with other writes and is lost
// if that transaction is rolled back.
bool delete_receipt_record_pending(Db& conn, qint64 receipt_id) { return delete_receipt_pending(conn, receipt_id); }

Records billable_patient_records(Db& conn, const QString& search, int limit)
{
    return get_patients_from_reports(conn, search, limit);
}

Records billable_report_records(Db& conn, qint64 patient_id) { return get_reports_for_patient(conn, patient_id); }

Records billable_test_records(Db& conn, qint64 patient_id) { return get_report_tests_for_billing(conn, patient_id); }

QList<qint64> receipted_report_ids(Db& conn, qint64 patient_id) { return get_receipted_report_ids(conn, patient_id); }
