/*
 * Writes and reads bills held in two tables, receipts and receipt_items, and gathers the tests and
 * reports of a patient that a bill can draw on. The key lists at the top decide which values are
 * required and also the order in which they are bound, so they must stay in step with the INSERT
 * statements. Whether a report is billed is not stored on the report: it follows from a line
 * joined to its receipt, so deleting a receipt makes its reports billable again. The writes don't
 * commit; that is left to whoever holds the transaction.
 */
#include "data/repositories/receipts.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/input_map.h"
#include "data/money.h"
#include "data/repositories/report_tests_sql.h"
#include "data/repositories/report_worth_sql.h"
#include "data/transaction.h"

namespace {

// Bound by position: the order must be that of the INSERT's columns from patient_id to due_amount.
// A key added here needs its column and placeholder there, at the same place.
const QStringList kReceiptKeys = {
    QStringLiteral("patient_id"),
    QStringLiteral("patient_name_snapshot"),
    QStringLiteral("total_amount"),
    QStringLiteral("discount"),
    QStringLiteral("tax"),
    QStringLiteral("grand_total"),
    QStringLiteral("payment_status"),
    QStringLiteral("amount_paid"),
    QStringLiteral("due_amount"),
};
// Also bound by position, after receipt_id, test_id and report_id in the line's INSERT.
const QStringList kItemKeys = {QStringLiteral("test_name_snapshot"), QStringLiteral("unit_price_snapshot"),
                               QStringLiteral("quantity"), QStringLiteral("subtotal")};

// The amounts of money that may never be negative, under their key, with the name a refusal gives.
using Amounts = QList<QPair<QString, QString>>;
// Kept apart from the list below because update_receipt_payment checks just this amount and the
// due one.
const QPair<QString, QString> kAmountPaid = {QStringLiteral("amount_paid"), QStringLiteral("Amount paid")};
const QPair<QString, QString> kAmountDue = {QStringLiteral("due_amount"), QStringLiteral("Amount due")};
const Amounts kReceiptAmounts = {{QStringLiteral("total_amount"), QStringLiteral("Total")},
                                 {QStringLiteral("discount"), QStringLiteral("Discount")},
                                 {QStringLiteral("tax"), QStringLiteral("Tax")},
                                 {QStringLiteral("grand_total"), QStringLiteral("Grand total")},
                                 kAmountPaid,
                                 kAmountDue};
const Amounts kItemAmounts = {{QStringLiteral("unit_price_snapshot"), QStringLiteral("Unit price")},
                              {QStringLiteral("quantity"), QStringLiteral("Quantity")},
                              {QStringLiteral("subtotal"), QStringLiteral("Line subtotal")}};

void require_amounts(const Record& data, const Amounts& amounts)
{
    for (const auto& [key, label] : amounts) require_amount(data.value(key), label);
}

// The id the next receipt will get. The table's AUTOINCREMENT never hands out an id twice, and
// sqlite_sequence remembers the highest one even after the newest receipts are deleted, so a
// number built on it is never issued again.
qint64 next_receipt_id(Db& db_conn)
{
    // The outer MAX has two arguments and so is SQLite's scalar form, not the aggregate. Each
    // COALESCE turns the null of an empty table into 0, which makes the first id 1. With a
    // remembered seq of 7 and a highest stored id of 5 the result is 8.
    return db_conn
        .scalar(QStringLiteral("SELECT MAX(COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'receipts'), 0), "
                               "COALESCE((SELECT MAX(id) FROM receipts), 0)) + 1"))
        .toLongLong();
}

// Gives ten values, the nine required ones and then payment_mode; create_receipt puts the number
// in front to fill its eleven placeholders.
QVariantList receipt_values(const Record& data)
{
    QVariantList values;
    for (const QString& key : kReceiptKeys) values.append(required_value(data, key));
    require_amounts(data, kReceiptAmounts);
    values.append(value_or(data, QStringLiteral("payment_mode"), QString()));
    return values;
}

QVariantList item_values(const Record& item)
{
    // The two optional ids come first, as in the INSERT, and stay null when absent, so a line can
    // be billed without naming a test or a report.
    QVariantList values = {value_or(item, QStringLiteral("test_id"), QVariant()),
                           value_or(item, QStringLiteral("report_id"), QVariant())};
    for (const QString& key : kItemKeys) values.append(required_value(item, key));
    require_amounts(item, kItemAmounts);
    return values;
}

// A report is billed once: the first report of `items` that a stored line already names is
// refused, with the receipt that bills it. Read inside the receipt's write, so a receipt stored
// meanwhile through another form counts.
void refuse_billed_reports(Db& db_conn, const Records& items)
{
    QList<qint64> report_ids;
    for (const Record& item : items) {
        const QVariant report_id = item.value(QStringLiteral("report_id"));
        // Lines that name no report can't clash with an earlier bill and are left out of the
        // check.
        if (report_id.isValid() && !report_id.isNull()) report_ids.append(report_id.toLongLong());
    }
    // Without this return the query would be built with an empty IN list.
    if (report_ids.isEmpty()) return;
    // One report may fill several lines of the same receipt, one per test, so repeats among the
    // new lines are merged, not refused. The check looks at stored lines alone, which is why it
    // has to run before the new ones are inserted.
    const QVariantList params = distinct_ids(report_ids);
    // The order is by receipt id, so when several of the reports are billed already, the message
    // names one from the oldest receipt concerned.
    const std::optional<Record> billed =
        db_conn.query_one(QStringLiteral("SELECT ri.report_id, rc.receipt_number FROM receipt_items ri "
                                         "JOIN receipts rc ON rc.id = ri.receipt_id WHERE ri.report_id IN (%1) "
                                         "ORDER BY rc.id LIMIT 1")
                              .arg(placeholders(params.size())),
                          params);
    if (!billed) return;
    throw DataError(QStringLiteral("Report #%1 is already billed on receipt %2.")
                        .arg(billed->value(QStringLiteral("report_id")).toString(),
                             billed->value(QStringLiteral("receipt_number")).toString()));
}

}  // namespace

// Goes from checks to writes: values and amounts, then reports already billed, then the number,
// the receipt row and last its lines, which need the receipt's id.
qint64 create_receipt(const Transaction& write, const Record& data, const Records& items)
{
    Db& db_conn = write.connection();
    // Every required value is read and every amount checked before anything is written.
    const QVariantList receipt = receipt_values(data);
    QList<QVariantList> lines;
    lines.reserve(items.size());
    for (const Record& item : items) lines.append(item_values(item));

    refuse_billed_reports(db_conn, items);
    // Must be read before the INSERT and within the same write, as the number foretells the id
    // that the row is about to get. Id 8 gives RCPT-1008; another receipt inserted in between
    // would break that match.
    const QString number = QStringLiteral("RCPT-") + QString::number(next_receipt_id(db_conn) + 1000);
    db_conn.execute(
        QStringLiteral(
            "INSERT INTO receipts (receipt_number, patient_id, patient_name_snapshot, total_amount, discount, "
            "tax, grand_total, payment_status, amount_paid, due_amount, payment_mode) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QVariantList{number} + receipt);
    // Read before the lines go in, since their own inserts would replace the last id.
    const qint64 receipt_id = db_conn.last_insert_id();
    for (const QVariantList& line : lines) {
        db_conn.execute(QStringLiteral("INSERT INTO receipt_items (receipt_id, test_id, report_id, test_name_snapshot, "
                                       "unit_price_snapshot, quantity, subtotal) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        QVariantList{receipt_id} + line);
    }
    return receipt_id;
}

Records get_all_receipts(Db& db_conn, const QString& search)
{
    // Stays empty or ends in a blank, because the query below sets ORDER BY directly behind it.
    QString where;
    QVariantList params;
    if (!search.isEmpty()) {
        where = QStringLiteral(
            "WHERE receipt_number LIKE ? OR patient_name_snapshot LIKE ? OR payment_status LIKE ? "
            "OR payment_mode LIKE ? ");
        // One copy of the pattern for each of the four LIKE placeholders.
        params = QVariantList(4, like_pattern(search));
    }
    // The id settles the order of receipts that share a created_at, so the cut at 500 is stable.
    return db_conn.query(
        QStringLiteral("SELECT * FROM receipts %1ORDER BY created_at DESC, id DESC LIMIT 500").arg(where), params);
}

std::optional<Record> get_receipt_with_items(Db& db_conn, qint64 receipt_id)
{
    std::optional<Record> receipt =
        db_conn.query_one(QStringLiteral("SELECT * FROM receipts WHERE id = ?"), {receipt_id});
    if (!receipt) return std::nullopt;
    // A receipt without lines still gets an "items" entry, an empty list.
    QVariantList items;
    for (const Record& item :
         db_conn.query(QStringLiteral("SELECT * FROM receipt_items WHERE receipt_id = ?"), {receipt_id})) {
        items.append(item);
    }
    receipt->insert(QStringLiteral("items"), items);
    return receipt;
}

bool update_receipt_payment(const Transaction& write, qint64 receipt_id, const Record& data)
{
    Db& db_conn = write.connection();
    // The values follow the order of the SET clause, with the id last for the WHERE.
    const QVariantList params = {required_value(data, QStringLiteral("payment_status")),
                                 required_value(data, QStringLiteral("amount_paid")),
                                 required_value(data, QStringLiteral("due_amount")),
                                 value_or(data, QStringLiteral("payment_mode"), QString()), receipt_id};
    // Both amounts are checked before the UPDATE, so a refusal leaves the stored row as it was.
    require_amounts(data, {kAmountPaid, kAmountDue});
    const int updated = db_conn.execute(
        QStringLiteral("UPDATE receipts SET payment_status = ?, amount_paid = ?, due_amount = ?, payment_mode = ? "
                       "WHERE id = ?"),
        params);
    // SQLite counts a matched row even when its values stay the same, so saving an unchanged
    // payment still returns true.
    return updated > 0;
}

bool delete_receipt(const Transaction& write, qint64 receipt_id)
{
    Db& db_conn = write.connection();
    // The lines go first, so that at no point a line refers to a receipt that is gone. Their count
    // is ignored: the result depends on the receipt row alone.
    db_conn.execute(QStringLiteral("DELETE FROM receipt_items WHERE receipt_id = ?"), {receipt_id});
    return db_conn.execute(QStringLiteral("DELETE FROM receipts WHERE id = ?"), {receipt_id}) > 0;
}

Records get_patient_tests_for_billing(Db& db_conn, qint64 patient_id)
{
    // The inner joins leave out samples without tests and tests no longer in the catalogue. The
    // price is the catalogue's present one.
    return db_conn.query(
        QStringLiteral("SELECT t.id AS test_id, t.name AS test_name, t.price AS test_price FROM samples s "
                       "JOIN sample_tests st ON st.sample_id = s.id JOIN diagnostic_tests t ON t.id = st.test_id "
                       "WHERE s.patient_id = ?"),
        {patient_id});
}

Records get_reports_for_patient(Db& db_conn, qint64 patient_id)
{
    // The linked tests, else the report's first test t, else "Unknown" and 0.
    const QString report = QStringLiteral("r.id");
    // The LEFT JOIN keeps reports whose own test is unset or missing; an inner join would drop
    // them even when they have linked tests.
    return db_conn.query(
        QStringLiteral("SELECT r.id AS report_id, r.report_date, COALESCE(%1, t.name, 'Unknown') AS test_name, "
                       "COALESCE(%2, t.price, 0) AS total_price "
                       "FROM reports r LEFT JOIN diagnostic_tests t ON t.id = r.test_id "
                       "WHERE r.patient_id = ? ORDER BY r.report_date DESC")
            .arg(linked_test_names_sql(report), linked_tests_price_sql(report)),
        {patient_id});
}

std::optional<QString> get_receipt_number_for_report(Db& db_conn, qint64 report_id)
{
    const QVariant number =
        db_conn.scalar(QStringLiteral("SELECT rc.receipt_number FROM receipt_items ri JOIN receipts rc "
                                      "ON rc.id = ri.receipt_id WHERE ri.report_id = ? ORDER BY rc.id LIMIT 1"),
                       {report_id});
    // Covers both a report that no receipt bills and a stored number that is null.
    if (!number.isValid() || number.isNull()) return std::nullopt;
    return number.toString();
}

QList<qint64> get_receipted_report_ids(Db& db_conn, qint64 patient_id)
{
    QList<qint64> ids;
    // DISTINCT because a report billed test by test has several lines. Null ids are filtered out
    // here, as toLongLong would turn them into a report id of 0. The patient is the receipt's, not
    // looked up from the report.
    const QList<Row> rows = db_conn.rows(QStringLiteral("SELECT DISTINCT ri.report_id FROM receipt_items ri "
                                                        "JOIN receipts rc ON rc.id = ri.receipt_id "
                                                        "WHERE rc.patient_id = ? AND ri.report_id IS NOT NULL"),
                                         {patient_id});
    for (const Row& row : rows) ids.append(row.value(0).toLongLong());
    return ids;
}

Records get_report_tests_for_billing(Db& db_conn, qint64 patient_id)
{
    // The aliases t and rt come from the shared joins, so this query depends on their names.
    // Sorting by r.id first keeps the rows of one report together.
    return db_conn.query(QStringLiteral("SELECT r.id AS report_id, t.id AS test_id, t.name AS test_name, "
                                        "COALESCE(t.price, 0) AS price FROM reports r %1 "
                                        "WHERE r.patient_id = ? ORDER BY r.id, rt.rowid")
                             .arg(kReportWorthJoins),
                         {patient_id});
}
