#pragma once

#include "data/record.h"

#include <QList>
#include <QString>
#include <optional>

class Db;

// The receipts and what a receipt form reads to bill a patient.

// With its items; nothing when no receipt has that id.
std::optional<Record> receipt_with_items(Db& conn, qint64 receipt_id);
// `search` (when not empty) as the receipts list searches.
Records receipt_records(Db& conn, const QString& search = {});
// Deletes without committing; false when no receipt has that id.
bool delete_receipt_record_pending(Db& conn, qint64 receipt_id);
// The patients who have reports, to bill; `limit` -1 is all of them.
Records billable_patient_records(Db& conn, const QString& search = {}, int limit = -1);
// The patient's reports, to bill.
Records billable_report_records(Db& conn, qint64 patient_id);
// The tests of the patient's reports with their prices, to bill.
Records billable_test_records(Db& conn, qint64 patient_id);
// The reports named by a line of any of the patient's receipts.
QList<qint64> receipted_report_ids(Db& conn, qint64 patient_id);
