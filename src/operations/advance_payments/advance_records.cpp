#include "operations/advance_payments/advance_records.h"

#include "data/repositories/advance_payments.h"

Records advance_report_records(Db& conn, qint64 patient_id) { return get_reports_for_advance(conn, patient_id); }

bool delete_advance_record_pending(Db& conn, qint64 payment_id)
{
    return delete_advance_payment_pending(conn, payment_id);
}
