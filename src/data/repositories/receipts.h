#pragma once

#include "data/record.h"

#include <QList>
#include <QString>
#include <optional>

class Db;
class Transaction;

// Bills: receipts with their lines under generated numbers, and the read-only questions of the
// new-receipt form. The writes run on the write they are handed.

// Stores the receipt and its lines as one unit under the next number ("RCPT-" and 1000 plus the
// new id, so a number is never issued twice, deletions included). `data` needs patient_id, patient_name_snapshot,
// total_amount, discount, tax, grand_total, payment_status, amount_paid, due_amount (payment_mode optional, empty
// text); each line needs test_name_snapshot, unit_price_snapshot, quantity, subtotal (test_id and report_id optional,
// null). A discount, amount paid, unit price or line subtotal below 0 or not a finite number is refused with a
// DataError before anything is written. A report is billed once: a line naming a report that a stored receipt's line
// already names refuses the whole receipt with a DataError naming the report and that receipt.
qint64 create_receipt(const Transaction& write, const Record& data, const Records& items);
// The 500 newest receipts, newest first; with a search text, the 500 newest of those in the whole
// table whose number, patient name, payment status or payment mode matches it as a LIKE pattern
// "%text%".
Records get_all_receipts(Db& db_conn, const QString& search = {});
// The receipt with its lines under "items".
std::optional<Record> get_receipt_with_items(Db& db_conn, qint64 receipt_id);
// Sets payment_status, amount_paid, due_amount (required) and payment_mode (empty text when
// absent); an amount paid below 0 or not finite is refused as by create_receipt.
// False when no receipt has that id.
bool update_receipt_payment(const Transaction& write, qint64 receipt_id, const Record& data);
// Deletes the receipt with its lines; false when no receipt has that id.
bool delete_receipt(const Transaction& write, qint64 receipt_id);

// Every test ordered on the patient's samples (test_id, test_name, test_price), repeats kept.
Records get_patient_tests_for_billing(Db& db_conn, qint64 patient_id);
// The patient's reports (report_id, report_date, test_name joined by ", ", total_price), latest
// report date first.
Records get_reports_for_patient(Db& db_conn, qint64 patient_id);
// The number of the oldest stored receipt with a line billing the report; nothing when none does.
std::optional<QString> get_receipt_number_for_report(Db& db_conn, qint64 report_id);
// The reports named by a line of any of the patient's receipts.
QList<qint64> get_receipted_report_ids(Db& db_conn, qint64 patient_id);
// The tests each of the patient's reports bills, one row per test (report_id, test_id, test_name,
// price at today's catalogue price, 0 when it has none): its linked tests, else its own test; a
// test missing from the catalogue bills nothing. Report by report, in link order.
Records get_report_tests_for_billing(Db& db_conn, qint64 patient_id);
