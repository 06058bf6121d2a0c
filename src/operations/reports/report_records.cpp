/*
 * Hands each call's arguments unchanged to one repository function and returns its result as it
 * stands. No transaction is opened and no exception caught here, so both are the caller's concern.
 */
#include "operations/reports/report_records.h"

#include "data/repositories/report_links.h"
#include "data/repositories/reports.h"

std::optional<Record> report_record(Db& conn, qint64 report_id) { return get_report(conn, report_id); }

std::optional<Record> report_with_results(Db& conn, qint64 report_id)
{
    return get_all_tests_for_report(conn, report_id);
}

std::optional<Record> report_of_sample(Db& conn, qint64 sample_id)
{
    return get_grouped_report_by_sample(conn, sample_id);
}

Records report_records(Db& conn, const QString& search) { return list_reports(conn, search); }

// The id stays a QVariant on the way in and out; ReportsService::latest_referral_doctor turns the
// result of the same read into an optional id.
QVariant latest_referral_doctor_id(Db& conn, const QVariant& patient_id)
{
    return get_latest_referral_doctor_id(conn, patient_id);
}

Records report_pathologist_records(Db& conn, qint64 report_id) { return get_report_pathologists(conn, report_id); }

Records report_test_records(Db& conn, qint64 report_id) { return get_report_tests(conn, report_id); }

QVariant first_linked_sample_id(Db& conn, qint64 report_id) { return get_first_linked_sample_id(conn, report_id); }

qint64 report_count_of_sample(Db& conn, qint64 sample_row_id) { return count_reports_of_sample(conn, sample_row_id); }

// The deletion lasts only once the caller commits on this same connection.
bool delete_report_record_pending(Db& conn, qint64 report_id) { return delete_report_pending(conn, report_id); }
