/*
 * Stores, lists and deletes patients' advances, and ties them to the receipt that deducts them.
 * Creating, deleting and tying take a write and work on its connection; the lookups take a
 * connection directly. Queries that show test names splice in SQL built by shared helpers around a
 * report id expression, so the table aliases used here must agree with those expressions. Lookups
 * over a list of reports drop repeated ids first and count only advances whose status is 'active',
 * while the single-row lookups ignore the status.
 */
#include "data/repositories/advance_payments.h"

#include "data/calendar_date.h"
#include "data/connection.h"
#include "data/input_map.h"
#include "data/money.h"
#include "data/repositories/report_tests_sql.h"
#include "data/transaction.h"

namespace {

// Spliced as SQL into linked_test_names_sql, so it only works in a query that aliases
// advance_payments as ap.
const QString kAdvanceReport = QStringLiteral("ap.report_id");

// The report's first test's name; null when the advance names no report.
const QString kFirstTestName = QStringLiteral(
    "(SELECT ft.name FROM reports fr JOIN diagnostic_tests ft ON ft.id = fr.test_id WHERE fr.id = ap.report_id)");

}  // namespace

qint64 create_advance_payment(const Transaction& write, qint64 patient_id, std::optional<qint64> report_id,
                              double amount, const QString& payment_mode, const QString& payment_date,
                              const QString& notes)
{
    Db& db_conn = write.connection();
    // Both checks come before the insert, so a refused amount or date leaves no row behind.
    require_amount(amount, QStringLiteral("Advance amount"));
    require_calendar_date(payment_date, QStringLiteral("Payment date"));
    // NULLIF turns an empty date into NULL and COALESCE then takes the current UTC time; a null
    // date ends the same way.
    db_conn.execute(
        QStringLiteral(
            "INSERT INTO advance_payments (patient_id, report_id, amount, payment_mode, payment_date, notes) "
            "VALUES (?, ?, ?, ?, COALESCE(NULLIF(?, ''), datetime('now')), ?)"),
        {patient_id, optional_param(report_id), amount, payment_mode, payment_date, notes});
    return db_conn.last_insert_id();
}

namespace {

// Every advance with its columns and what the list shows of its patient and tests, newest first.
QString advances_listed_sql(const QString& advance_columns)
{
    // Names come from the linked tests first, then from the report's own test, then 'Unknown'. The
    // left join keeps an advance whose patient row is missing; a NULL first or last name makes the
    // whole joined name NULL, which also shows as 'Unknown'. The id settles the order of advances
    // created at the same moment.
    return QStringLiteral(
               "SELECT %1, COALESCE(p.first_name || ' ' || p.last_name, 'Unknown') AS "
               "patient_name, p.phone AS patient_phone, "
               "COALESCE(%2, %3, 'Unknown') AS test_names "
               "FROM advance_payments ap LEFT JOIN patients p ON p.id = ap.patient_id "
               "ORDER BY ap.created_at DESC, ap.id DESC")
        .arg(advance_columns, linked_test_names_sql(kAdvanceReport), kFirstTestName);
}

}  // namespace

Records get_all_advance_payments(Db& db_conn) { return db_conn.query(advances_listed_sql(QStringLiteral("ap.*"))); }

QList<ListedAdvance> list_advance_payments(Db& db_conn, std::optional<int> newest)
{
    QList<ListedAdvance> advances;
    // These four columns fill positions 0 to 3, and the shared query adds patient name, phone and
    // test names as 4 to 6. The row reader below goes by position, so a column added or moved here
    // shifts its numbers.
    QString sql = advances_listed_sql(QStringLiteral("ap.id, ap.amount, ap.payment_mode, ap.payment_date"));
    QVariantList params;
    if (newest) {
        // The limit can simply be appended because the shared query ends with its ORDER BY.
        sql += QStringLiteral(" LIMIT ?");
        params << *newest;
    }
    db_conn.each_row(sql, params, [&](const RowCursor& row) {
        advances.append({.id = row.integer(0),
                         .amount = row.real(1),
                         .payment_mode = row.text(2),
                         .payment_date = row.text(3),
                         .patient_name = row.text(4),
                         .patient_phone = row.text(5),
                         .test_names = row.text(6)});
    });
    return advances;
}

std::optional<Record> get_advance_for_report(Db& db_conn, qint64 report_id)
{
    return db_conn.query_one(QStringLiteral("SELECT * FROM advance_payments WHERE report_id = ? LIMIT 1"), {report_id});
}

std::optional<Record> get_advance_payment(Db& db_conn, qint64 payment_id)
{
    return db_conn.query_one(QStringLiteral("SELECT * FROM advance_payments WHERE id = ?"), {payment_id});
}

bool delete_advance_payment(const Transaction& write, qint64 payment_id)
{
    Db& db_conn = write.connection();
    return db_conn.execute(QStringLiteral("DELETE FROM advance_payments WHERE id = ?"), {payment_id}) > 0;
}

Records get_reports_for_advance(Db& db_conn, qint64 patient_id)
{
    const QString report = QStringLiteral("r.id");
    // The price follows the same fallback as the names: the linked tests' price, then the price of
    // the report's own test, then 0. The advance is read through subqueries rather than a join, so
    // a report with two advances still gives one row, with the amount of one of them.
    return db_conn.query(
        QStringLiteral("SELECT r.id AS report_id, r.report_date, COALESCE(%1, t.name, 'Unknown') AS test_names, "
                       "COALESCE(%2, t.price, 0) AS total_price, "
                       "EXISTS (SELECT 1 FROM advance_payments a WHERE a.report_id = r.id) AS has_advance, "
                       "(SELECT a.amount FROM advance_payments a WHERE a.report_id = r.id LIMIT 1) AS advance_amount "
                       "FROM reports r LEFT JOIN diagnostic_tests t ON t.id = r.test_id "
                       "WHERE r.patient_id = ? ORDER BY r.report_date DESC")
            .arg(linked_test_names_sql(report), linked_tests_price_sql(report)),
        {patient_id});
}

std::optional<Record> get_advance_for_sample(Db& db_conn, qint64 sample_id)
{
    return db_conn.query_one(QStringLiteral("SELECT * FROM advance_payments WHERE sample_id = ? LIMIT 1"), {sample_id});
}

Records get_samples_for_advance(Db& db_conn, qint64 patient_id) { return get_reports_for_advance(db_conn, patient_id); }

Records get_advance_payments_for_reports(Db& db_conn, const QList<qint64>& report_ids)
{
    // Without ids there is nothing to look up, and the IN list below would have no placeholders.
    if (report_ids.isEmpty()) return {};
    // Placeholders are counted from the reduced list, not from `report_ids`: ids 4, 4, 9 give two
    // placeholders and two values.
    const QVariantList params = distinct_ids(report_ids);
    return db_conn.query(
        QStringLiteral("SELECT ap.*, COALESCE(p.first_name || ' ' || p.last_name, 'Unknown') AS patient_name, "
                       "COALESCE(%1, 'Unknown') AS test_names "
                       "FROM advance_payments ap LEFT JOIN patients p ON p.id = ap.patient_id "
                       "WHERE ap.report_id IN (%2) AND ap.status = 'active' ORDER BY ap.created_at ASC, ap.id ASC")
            .arg(linked_test_names_sql(kAdvanceReport), placeholders(params.size())),
        params);
}

double get_total_advance_for_reports(Db& db_conn, const QList<qint64>& report_ids)
{
    if (report_ids.isEmpty()) return 0.0;
    const QVariantList params = distinct_ids(report_ids);
    // SUM over no rows is NULL, which COALESCE turns into 0, so reports without active advances
    // total 0.
    return db_conn
        .scalar(QStringLiteral("SELECT COALESCE(SUM(amount), 0) AS total FROM advance_payments "
                               "WHERE report_id IN (%1) AND status = 'active'")
                    .arg(placeholders(params.size())),
                params)
        .toDouble();
}

void mark_advances_deducted(const Transaction& write, const QList<qint64>& advance_ids, qint64 receipt_id)
{
    Db& db_conn = write.connection();
    if (advance_ids.isEmpty()) return;
    // The receipt id goes first because SET stands before the IN list, and it is left out of the
    // placeholder count: advances 7, 8, 7 give three values and two placeholders.
    QVariantList params{receipt_id};
    params += distinct_ids(advance_ids);
    db_conn.execute(QStringLiteral("UPDATE advance_payments SET receipt_id = ? WHERE id IN (%1)")
                        .arg(placeholders(params.size() - 1)),
                    params);
}

std::optional<QString> get_deducting_receipt_number(Db& db_conn, qint64 payment_id)
{
    // The inner join yields no row both when the advance has no receipt and when its receipt no
    // longer exists.
    const QVariant number = db_conn.scalar(QStringLiteral("SELECT rc.receipt_number FROM advance_payments ap "
                                                          "JOIN receipts rc ON rc.id = ap.receipt_id WHERE ap.id = ?"),
                                           {payment_id});
    if (!number.isValid() || number.isNull()) return std::nullopt;
    return number.toString();
}
