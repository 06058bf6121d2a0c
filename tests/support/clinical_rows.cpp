/*
 * The add_ functions each hand one INSERT with bound values to a shared helper, which commits it
 * and returns the new row's id. That id serves as the foreign key of later calls, so rows are made
 * parents first: a patient and a test before their report, a clinic before its doctor. count_rows
 * then tells how many rows match a condition.
 */
#include "support/clinical_rows.h"

#include "data/connection.h"

namespace {

// The commit covers whatever is pending on `conn`, not just this row, so a call made in the middle
// of a caller's transaction ends that transaction. If execute throws, the function leaves before
// the commit and returns no id.
qint64 insert(Db& conn, const QString& sql, const QVariantList& params)
{
    conn.execute(sql, params);
    const qint64 id = conn.last_insert_id();
    conn.commit();
    return id;
}

}  // namespace

qint64 add_patient(Db& conn, const QString& first_name, const QString& last_name, const QVariant& title)
{
    return insert(conn, QStringLiteral("INSERT INTO patients (title, first_name, last_name) VALUES (?, ?, ?)"),
                  {title, first_name, last_name});
}

// The price is fixed at 100; a test that needs another has to update the row itself.
qint64 add_test(Db& conn, const QString& name, const QString& report_config)
{
    return insert(conn, QStringLiteral("INSERT INTO diagnostic_tests (name, price, report_config) VALUES (?, 100, ?)"),
                  {name, report_config});
}

qint64 add_test_parameter(Db& conn, qint64 test_id, const QString& name, const QVariant& low, const QVariant& high,
                          const QString& group)
{
    return insert(conn,
                  QStringLiteral("INSERT INTO test_parameters (test_id, parameter_name, reference_low, reference_high, "
                                 "parameter_group) VALUES (?, ?, ?, ?, ?)"),
                  {test_id, name, low, high, group});
}

// Links no sample: that takes a separate step with the returned id.
qint64 add_report(Db& conn, qint64 patient_id, qint64 test_id, const QVariant& referral_doctor_id)
{
    return insert(conn,
                  QStringLiteral("INSERT INTO reports (patient_id, test_id, report_date, referral_doctor_id) "
                                 "VALUES (?, ?, '2024-03-02', ?)"),
                  {patient_id, test_id, referral_doctor_id});
}

// `label` is stored in the sample_id column, while the value returned is the row's numeric id, the
// one to use when linking the sample to a report.
qint64 add_sample(Db& conn, qint64 patient_id, const QString& label, const QString& collection_date,
                  const QVariant& center_id)
{
    return insert(
        conn,
        QStringLiteral("INSERT INTO samples (sample_id, patient_id, collected_by, collection_date, center_id) "
                       "VALUES (?, ?, 'Ravi', ?, ?)"),
        {label, patient_id, collection_date, center_id});
}

qint64 add_center(Db& conn, const QString& name, const QVariant& address)
{
    return insert(conn, QStringLiteral("INSERT INTO collection_centers (name, address) VALUES (?, ?)"),
                  {name, address});
}

qint64 add_collector(Db& conn, const QString& first_name, const QVariant& last_name, const QVariant& center_id)
{
    return insert(conn,
                  QStringLiteral("INSERT INTO sample_collectors (first_name, last_name, center_id) VALUES (?, ?, ?)"),
                  {first_name, last_name, center_id});
}

qint64 add_clinic(Db& conn, const QString& name)
{
    return insert(conn, QStringLiteral("INSERT INTO clinics (name) VALUES (?)"), {name});
}

qint64 add_doctor(Db& conn, const QString& name, const QVariant& clinic_id)
{
    return insert(conn, QStringLiteral("INSERT INTO doctors (name, clinic_id) VALUES (?, ?)"), {name, clinic_id});
}

qint64 add_pathologist(Db& conn, const QString& name)
{
    return insert(conn, QStringLiteral("INSERT INTO pathologists (name) VALUES (?)"), {name});
}

// `table` and `where` become part of the SQL text, so only `params` may carry values: "reports"
// with "patient_id = ?" and {3} runs SELECT COUNT(*) FROM reports WHERE patient_id = ?, with 3
// bound.
qint64 count_rows(Db& conn, const QString& table, const QString& where, const QVariantList& params)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params).toLongLong();
}
