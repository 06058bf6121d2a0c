/*
 * Builds and opens the database the benches measure on. The rows are made inside SQLite: the
 * INSERTs take them from a counter or from rows written before, and spread most links by a number
 * modulo the size of the table pointed to. Parents therefore have to be written before children,
 * from centres and doctors down to result rows. Opening fills a file that has no patients and
 * keeps one that has, while receipts and advances are added separately, on top of the stored
 * patients and reports.
 */
#include "bench_database.h"

#include "data/connection.h"
#include "data/local_db.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// "WITH RECURSIVE n(i) AS (...)" counting from 1 to `count`, ahead of an INSERT ... SELECT.
QString numbers(int count)
{
    // Counts 1, 2, 3 for a count of 3; a count of 0 still gives the row 1. The count is written
    // into the text, so it adds no `?` ahead of the statement's own values.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(count);
}

}  // namespace

void build_bench_database(Db& conn, const BenchDatabaseSize& size)
{
    constexpr int kCentres = 20;
    constexpr int kCollectors = 60;
    constexpr int kClinics = 10;
    constexpr int kDoctors = 40;
    constexpr int kPathologists = 5;

    conn.execute(numbers(kCentres)
                 + QStringLiteral("INSERT INTO collection_centers (name, address) "
                                  "SELECT 'Centre ' || i, i || ' Market Road' FROM n"));
    // MIN(id) + i % 20 stays on the 20 centres just written as long as their ids run without gaps:
    // with ids from 1, collector 20 gets centre 1 and collector 21 centre 2. The doctor, clinic
    // and pathologist links work the same way.
    conn.execute(numbers(kCollectors)
                     + QStringLiteral("INSERT INTO sample_collectors (first_name, last_name, center_id) "
                                      "SELECT 'Collector' || i, CASE WHEN i % 4 = 0 THEN NULL ELSE 'Team' || i END, "
                                      "(SELECT MIN(id) FROM collection_centers) + i % ? FROM n"),
                 {kCentres});
    conn.execute(numbers(kClinics) + QStringLiteral("INSERT INTO clinics (name) SELECT 'Clinic ' || i FROM n"));
    conn.execute(numbers(kDoctors)
                     + QStringLiteral("INSERT INTO doctors (name, clinic_id) "
                                      "SELECT 'Doctor ' || i, (SELECT MIN(id) FROM clinics) + i % ? FROM n"),
                 {kClinics});
    conn.execute(numbers(kPathologists)
                 + QStringLiteral("INSERT INTO pathologists (name, designation) "
                                  "SELECT 'Pathologist ' || i, 'Consultant' FROM n"));

    // Taken before the insert, so that `id >= first_test` later picks the bench tests and leaves
    // out those already in the catalogue.
    const qint64 first_test =
        conn.scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM diagnostic_tests")).toLongLong();
    conn.execute(
        numbers(size.tests)
        + QStringLiteral("INSERT INTO diagnostic_tests (name, price) SELECT 'Bench test ' || i, 100 + i FROM n"));
    // Pairs every bench test with every number: 50 tests by 10 give 500 rows, parameter 3 with the
    // range 3 to 30.
    conn.execute(numbers(size.results_per_report)
                     + QStringLiteral(
                         "INSERT INTO test_parameters (test_id, parameter_name, reference_low, reference_high, unit, "
                         "display_order) "
                         "SELECT t.id, 'Parameter ' || n.i, CAST(n.i AS TEXT), CAST(n.i * 10 AS TEXT), 'mg/dL', n.i "
                         "FROM diagnostic_tests t, n WHERE t.id >= ?"),
                 {first_test});

    const qint64 first_patient =
        conn.scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM patients")).toLongLong();
    // Names and phones follow from i, so what a search should match can be worked out: in the
    // default size Family42 belongs to 101 patients, and number 1234 has the phone 9800001234.
    conn.execute(
        numbers(size.patients)
            + QStringLiteral(
                "INSERT INTO patients (title, first_name, last_name, age, gender, phone, email, collector_id) "
                "SELECT CASE i % 3 WHEN 0 THEN 'Mr' WHEN 1 THEN 'Ms' ELSE '' END, 'Given' || i, 'Family' || (i % 997), "
                "i % 90, CASE i % 2 WHEN 0 THEN 'Male' ELSE 'Female' END, '98' || printf('%08d', i), "
                "'patient' || i || '@example.org', (SELECT MIN(id) FROM sample_collectors) + i % ? FROM n"),
        {kCollectors});

    const qint64 first_sample =
        conn.scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM samples")).toLongLong();
    conn.execute(
        QStringLiteral(
            "INSERT INTO samples (sample_id, patient_id, center_id, collector_id, doctor_id, collected_by, "
            "collection_date, status) "
            "SELECT 'BEN-' || p.id, p.id, (SELECT MIN(id) FROM collection_centers) + p.id % ?, p.collector_id, "
            "(SELECT MIN(id) FROM doctors) + p.id % ?, 'Collector' || (p.id % ?), "
            "date('2023-01-01', '+' || (p.id % 730) || ' days'), "
            "CASE p.id % 3 WHEN 0 THEN 'pending' WHEN 1 THEN 'processed' ELSE 'completed' END "
            "FROM patients p WHERE p.id >= ?"),
        {kCentres, kDoctors, kCollectors, first_patient});
    // The second test is the next one in the cycle: with 50 tests, sample 49 gets the tests at
    // offsets 49 and 0. The two differ as long as there are at least two tests.
    conn.execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) "
                                "SELECT s.id, ? + s.id % ? FROM samples s WHERE s.id >= ? "
                                "UNION ALL SELECT s.id, ? + (s.id + 1) % ? FROM samples s WHERE s.id >= ?"),
                 {first_test, size.tests, first_sample, first_test, size.tests, first_sample});

    const qint64 first_report =
        conn.scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM reports")).toLongLong();
    // (i - 1) % patients deals the reports out in turn: in the default size, numbers 1 and 100,001
    // both go to the first patient, which makes two reports for each.
    conn.execute(
        numbers(size.reports)
            + QStringLiteral("INSERT INTO reports (patient_id, test_id, result_value, report_date, referral_doctor_id) "
                             "SELECT ? + (i - 1) % ?, ? + i % ?, '', date('2023-01-01', '+' || (i % 730) || ' days'), "
                             "CASE WHEN i % 5 = 0 THEN NULL ELSE (SELECT MIN(id) FROM doctors) + i % ? END FROM n"),
        {first_patient, size.patients, first_test, size.tests, kDoctors});
    conn.execute(
        QStringLiteral("INSERT INTO report_tests (report_id, test_id) SELECT id, test_id FROM reports WHERE id >= ?"),
        {first_report});
    conn.execute(QStringLiteral("INSERT INTO report_samples (report_id, sample_id) "
                                "SELECT r.id, s.id FROM reports r JOIN samples s ON s.patient_id = r.patient_id "
                                "WHERE r.id >= ? AND s.id >= ?"),
                 {first_report, first_sample});
    conn.execute(QStringLiteral("INSERT INTO report_pathologists (report_id, pathologist_id) "
                                "SELECT id, (SELECT MIN(id) FROM pathologists) + id % ? FROM reports WHERE id >= ?"),
                 {kPathologists, first_report});
    // Two million rows in the default size. The ORDER BY writes a report's results one after
    // another, in parameter order. In report 1, parameter 6 has the value 7 and is marked
    // abnormal, as 7 % 7 is 0.
    conn.execute(
        numbers(size.results_per_report)
            + QStringLiteral(
                "INSERT INTO report_parameters (report_id, parameter_name, result_value, reference_range, unit, "
                "is_abnormal, test_id, test_name, parameter_group) "
                "SELECT r.id, 'Parameter ' || n.i, CAST((r.id + n.i) % 200 AS TEXT), '', 'mg/dL', "
                "(r.id + n.i) % 7 = 0, r.test_id, t.name, '' "
                "FROM reports r JOIN diagnostic_tests t ON t.id = r.test_id, n WHERE r.id >= ? "
                "ORDER BY r.id, n.i"),
        {first_report});
    conn.commit();
}

void add_bench_receipts(Db& conn)
{
    if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM receipts")).toLongLong() > 0) return;
    // The receipt takes its patient's id as its own, which lets the lines below name their receipt
    // without looking it up. Patient 4 gets receipt 4, RCPT-1004; with two reports, its lines of
    // 250 add up to the 500.
    conn.execute(QStringLiteral(
        "INSERT INTO receipts (id, receipt_number, patient_id, patient_name_snapshot, total_amount, grand_total, "
        "payment_status, amount_paid, due_amount, payment_mode, created_at) "
        "SELECT p.id, 'RCPT-' || (1000 + p.id), p.id, p.first_name || ' ' || p.last_name, 500, 500, 'Paid', 500, 0, "
        "'Cash', datetime('2024-01-01', '+' || (p.id % 700) || ' days', '+' || (p.id % 1440) || ' minutes') "
        "FROM patients p WHERE p.id % 2 = 0"));
    conn.execute(
        QStringLiteral("INSERT INTO receipt_items (receipt_id, report_id, test_name_snapshot, "
                       "unit_price_snapshot, quantity, subtotal) "
                       "SELECT r.patient_id, r.id, 'Bench test', 250, 1, 250 FROM reports r "
                       "WHERE r.patient_id % 2 = 0"));
    conn.commit();
}

// Advances already in the file are kept, even if they were made with another `every`. An `every`
// of 0 writes nothing, as SQLite's modulo by zero is NULL. Report 410 gets 100 + 410 % 400 = 110,
// by UPI.
void add_bench_advances(Db& conn, int every)
{
    if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM advance_payments")).toLongLong() > 0) return;
    conn.execute(QStringLiteral("INSERT INTO advance_payments (patient_id, report_id, amount, payment_mode, "
                                "payment_date, notes) "
                                "SELECT r.patient_id, r.id, 100 + r.id % 400, CASE r.id % 3 WHEN 0 THEN 'Cash' "
                                "WHEN 1 THEN 'Card' ELSE 'UPI' END, "
                                "datetime('2024-01-01', '+' || (r.id % 730) || ' days'), '' FROM reports r "
                                "WHERE r.id % ? = 0"),
                 {every});
    conn.commit();
}

// `folder` has to outlive the database when no path is given, since the file is deleted with the
// folder. `size` counts just for a file without patients; one already filled is used as it stands.
std::unique_ptr<LocalDatabase> open_bench_database(int argc, char** argv, const QTemporaryDir& folder,
                                                   const BenchDatabaseSize& size)
{
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : folder.filePath(QStringLiteral("bench.db"));
    auto database = std::make_unique<LocalDatabase>(path);
    Db& conn = database->get_connection();
    if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM patients")).toLongLong() == 0) {
        QElapsedTimer build;
        build.start();
        build_bench_database(conn, size);
        std::printf("built in %.1f s\n", build.elapsed() / 1000.0);
        std::fflush(stdout);
    }
    return database;
}

QString describe_bench_database(LocalDatabase& database, const QStringList& tables)
{
    QStringList counts;
    for (const QString& table : tables) {
        // A table name cannot be bound as a value, so it is joined into the SQL: pass names fixed
        // in the code.
        const qint64 rows =
            database.get_connection().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
        counts << QStringLiteral("%1 %2").arg(rows).arg(QString(table).replace(QLatin1Char('_'), QLatin1Char(' ')));
    }
    return database.db_path + QStringLiteral(": ") + counts.join(QStringLiteral(", "));
}
