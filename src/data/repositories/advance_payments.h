#pragma once

#include "data/record.h"

#include <QList>
#include <QString>
#include <optional>

class Db;
class Transaction;

// Money a patient pays against a report before it is billed. An advance outlives its report:
// deleting the report leaves the advance with no report, still tied to the receipt that
// deducted it. The writes run on the write they are handed.

// `payment_date` empty stores the database's current UTC time. An amount below 0 or not finite is
// refused with a DataError, nothing written. Nothing checks that the report is the patient's or
// that it has no advance yet.
qint64 create_advance_payment(const Transaction& write, qint64 patient_id, std::optional<qint64> report_id,
                              double amount, const QString& payment_mode = {}, const QString& payment_date = {},
                              const QString& notes = {});
// Every advance, newest first, with patient_name, patient_phone and test_names.
Records get_all_advance_payments(Db& db_conn);
// What the advances list shows of each advance, in the same order; a null is an empty text.
struct ListedAdvance {
    qint64 id = 0;
    double amount = 0;
    QString payment_mode;
    QString payment_date;
    QString patient_name;
    QString patient_phone;
    QString test_names;
};
// With `newest`, only that many of the newest.
QList<ListedAdvance> list_advance_payments(Db& db_conn, std::optional<int> newest = std::nullopt);
// An advance of the report, whatever its status.
std::optional<Record> get_advance_for_report(Db& db_conn, qint64 report_id);
// The advance with that id, every column; nothing when none has it.
std::optional<Record> get_advance_payment(Db& db_conn, qint64 payment_id);
// False when no advance has that id.
bool delete_advance_payment(const Transaction& write, qint64 payment_id);
// The patient's reports as advance candidates (report_id, report_date, test_names, total_price,
// has_advance, advance_amount), latest report date first.
Records get_reports_for_advance(Db& db_conn, qint64 patient_id);
// An advance recorded against the sample (by its row id), whatever its status.
std::optional<Record> get_advance_for_sample(Db& db_conn, qint64 sample_id);
// An older name of get_reports_for_advance.
Records get_samples_for_advance(Db& db_conn, qint64 patient_id);
// The active advances of the reports, oldest first, with patient_name and test_names; an id given
// twice counts once.
Records get_advance_payments_for_reports(Db& db_conn, const QList<qint64>& report_ids);
// The sum of the active advances of the reports; an id given twice counts once.
double get_total_advance_for_reports(Db& db_conn, const QList<qint64>& report_ids);
// Ties the advances to the receipt that deducts them, so the tie outlives their reports; left to
// the caller's write scope. Deleting the receipt unties them.
void mark_advances_deducted(const Transaction& write, const QList<qint64>& advance_ids, qint64 receipt_id);
// The number of the stored receipt that deducted the advance; nothing when none did or that
// receipt is gone.
std::optional<QString> get_deducting_receipt_number(Db& db_conn, qint64 payment_id);
