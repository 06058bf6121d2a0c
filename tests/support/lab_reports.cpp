/*
 * Builds a small set of linked laboratory records and reads them back through the repositories.
 * The constructor stores the patient and the test that each report refers to; the report methods
 * then add reports, and add_result, sign and detail work on the report id those return. Repository
 * writes go through committed(), which commits at the end of its statement, so the next statement
 * finds them stored.
 */
#include "support/lab_reports.h"
#include "support/committed.h"

#include "data/connection.h"
#include "data/repositories/pathologists.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/reports.h"
#include "support/clinical_rows.h"

LabReports::LabReports()
{
    Db& conn = db.conn();
    patient = create_patient(committed(conn), {{"title", "Ms"},
                                               {"first_name", "Mira"},
                                               {"last_name", "Sen"},
                                               {"age", 41},
                                               {"gender", "Female"},
                                               {"phone", "98450 11223"},
                                               {"email", "m.sen@example.org"},
                                               {"dob", "1983-01-02"}});
    cbc = add_test(conn, QStringLiteral("CBC"));
}

qint64 LabReports::referred_report()
{
    Db& conn = db.conn();
    // Arguments are evaluated first, so the clinic exists before the doctor that refers to it.
    // Each call of this method adds another clinic, doctor, centre and sample.
    const qint64 doctor = add_doctor(conn, QStringLiteral("Iyer"), add_clinic(conn, QStringLiteral("City Clinic")));
    const qint64 report = add_report(conn, patient, cbc, doctor);
    const qint64 sample =
        add_sample(conn, patient, QStringLiteral("S-1"), QStringLiteral("2024-03-01"), add_center(conn, "North"));
    assign_samples(committed(conn), report, {sample});
    return report;
}

qint64 LabReports::walk_in_report() { return add_report(db.conn(), patient, cbc); }

void LabReports::add_result(qint64 report_id, const Record& row)
{
    create_report_parameter(committed(db.conn()), report_id, row);
    db.conn().commit();
}

Record LabReports::detail(qint64 report_id)
{
    // A report that is not found gives an empty Record rather than an error, so a test should
    // check for a field it expects.
    return get_all_tests_for_report(db.conn(), report_id).value_or(Record{});
}

Records LabReports::sign(qint64 report_id, const Records& pathologists)
{
    QVariantList ids;
    // Each pathologist is committed separately, so if a later one throws, the earlier ones stay
    // stored but are not linked to the report.
    for (const Record& pathologist : pathologists) ids << create_pathologist(committed(db.conn()), pathologist);
    assign_pathologists(committed(db.conn()), report_id, ids);
    return get_report_pathologists(db.conn(), report_id);
}
